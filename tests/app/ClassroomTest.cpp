// Help, keyboard use, assistive tools and copying the picture.

#include "Frame.h"
#include "NumberText.h"
#include "SceneModel.h"
#include "ScopedLanguage.h"
#include "Clocks.h"
#include "AccessibleFactory.h"
#include "FormTest.h"
#include "HelpWindow.h"
#include "LessonLink.h"
#include "PictureDescription.h"
#include "PictureSpeech.h"
#include "QtGerman.h"
#include "Tfmain.h"
#include "TfmainSeam.h"
#include "Texts.h"
#include "Triangle.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using testing::AllOf;
using testing::Each;
using testing::Ge;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Le;
using testing::Not;

// Fixture for the tests below. Time stands still unless a test moves now_, so a test sets the
// clock forward, has a frame made by a repaint or a timer call, and can then expect exact times.
// Keys go through Type, which needs a focused widget, so the window is shown first.
class Classroom : public FormTest {
protected:
    Classroom() : FormTest(1'000'000) {}

    // The ASSERT inside ends only this helper, not the calling test; it does mark the test as
    // failed. The wait is needed because a window becomes active through events, after the call
    // has returned.
    void Activate(QWidget* window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // A key as the user types it: to whichever widget has the focus.
    void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The target is looked up at each key, so a test that moves the focus first also proves
        // that a shortcut works from there. Without a focused widget the key would have no
        // receiver, hence the check.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

};

// The help window is made at the first F1 and kept from then on: Escape only hides it, and the
// next F1 shows the same object again. The pointer from the first opening therefore stays good for
// the whole test.
TEST_F(Classroom, F1OpensOneHelpWindowThatEscapeCloses)
{
    Show();
    ASSERT_EQ(form_->Help(), nullptr);
    Type(Qt::Key_F1);
    HelpWindow* help = form_->Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    // Non-modal, so the main window can be activated and typed into while the help is open, as the
    // next steps do.
    EXPECT_EQ(help->windowModality(), Qt::NonModal);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Hilfe – Morvalis"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    // The frame's geometry includes the title bar and borders, so the whole window has to fit on
    // the screen's free area, not just its contents.
    EXPECT_TRUE(help->screen()->availableGeometry().contains(help->frameGeometry()));

    // From the field too, and with Shift: the same window, raised again.
    Activate(form_.get());
    speed_->setFocus();
    Type(Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    Activate(form_.get());
    Type(Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(form_->Help(), help);
    // Counted among the form's descendants, so a second window made by the later F1 presses would
    // show up even if Help() still returned the first.
    EXPECT_EQ(form_->findChildren<HelpWindow*>().size(), 1);

    // Escape in the text, which passes it on to its window.
    auto* text = help->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    // The main window is untouched by the help's closing.
    EXPECT_EQ(speed_->text(), QStringLiteral("0,30"));
    EXPECT_FALSE(timer_->isActive());

    Activate(form_.get());
    Type(Qt::Key_F1);
    EXPECT_EQ(form_->Help(), help);
    EXPECT_TRUE(help->isVisible());
}

// The numbers are computed by the scene's own functions and looked up in the help, so a change of
// formula or rounding that leaves the text behind fails here. The search runs over the raw HTML: a
// number in the text must not be broken up by tags or entities.
TEST_F(Classroom, TheHelpTextAgreesWithThePicture)
{
    const std::string help = HelpWindow::HelpHtml().toStdString();
    ASSERT_THAT(help, HasSubstr("<html"));
    // The worked example: 0.3 c on the design size, 2.5 s after a restart.
    const scene::SceneState at = scene::EvaluateScene(0, 2500, 0.3, 1008, 615);
    // 1 / √(1 − 0.3²) = 1 / √0.91 ≈ 1.0483, shown with three decimals and a comma. The 0.9 c
    // looked up below gives 1 / √0.19 ≈ 2.294.
    EXPECT_EQ(scene::FormatNumber(at.Dilatation, 1, 3), "1,048");
    for (const std::string& shown :
         {scene::FormatNumber(at.Dilatation, 1, 3), scene::FormatNumber(10.0 * at.RestDial, 1, 0),
          scene::FormatNumber(10.0 * at.MovingDial, 1, 0), scene::FormatDifference(at.TimeDifference, ","),
          core::TimeLabel(at), scene::FormatNumber(scene::EvaluateScene(0, 0, 0.9, 1008, 615).Dilatation, 1, 3)})
        EXPECT_THAT(help, HasSubstr(shown));
    // The keys it explains.
    for (const char* key :
         {"F1", "Alt+G", "Alt+U", "Strg+C", "Bild kopieren", "Strg+Plus", "Strg+Minus", "Strg+0", "Alt+T", "Ton"})
        EXPECT_THAT(help, HasSubstr(key));
}

TEST_F(Classroom, TheEnglishHelpAgreesWithTheEnglishPicture)
{
    // Set before the help and the captions are fetched, as both are read in the language in force
    // at the call. It holds for the rest of the test.
    const ScopedLanguage english("en");
    const std::string help = HelpWindow::HelpHtml().toStdString();
    ASSERT_THAT(help, HasSubstr("<html lang=\"en\""));
    const scene::SceneState at = scene::EvaluateScene(0, 2500, 0.3, 1008, 615);
    // The decimal point comes from the captions, so the factor is looked up as 1.048 here, where
    // the German help has 1,048. The clocks' and buttons' words are taken from the program's texts
    // too, so renaming one means changing the help with it.
    const scene::Captions words = core::text::PictureCaptions();
    for (const std::string& shown :
         {scene::FormatNumber(at.Dilatation, 1, 3, words.point), scene::FormatNumber(10.0 * at.RestDial, 1, 0),
          scene::FormatNumber(10.0 * at.MovingDial, 1, 0), scene::FormatDifference(at.TimeDifference, "."),
          core::TimeLabel(at), scene::FormatNumber(scene::EvaluateScene(0, 0, 0.9, 1008, 615).Dilatation, 1, 3, words.point),
          words.movingClock, words.restingClock, words.atRest, words.moving,
          std::string(core::text::Tr(core::text::kStart)), std::string(core::text::Tr(core::text::kStop))})
        EXPECT_THAT(help, HasSubstr(shown));
    for (const char* key : {"F1", "Alt+G", "Alt+U", "Ctrl+C", "Copy picture", "Ctrl+Plus", "Ctrl+Minus", "Ctrl+0"})
        EXPECT_THAT(help, HasSubstr(key));
}

// The teachers' tasks: their numbers are the picture's, and each link
// reads as the page will read it, without a warning. The help window shows
// the tasks without links, as its text follows none.
TEST_F(Classroom, TheTeachersTasksAgreeWithThePictureAndTheirLinksRead)
{
    // At 0.6 c the factor is 1 / √0.64 = 1.25, so 2 s for the resting clock are 1.6 s for the
    // moving one. At 0.8 c it is 1 / √0.36 ≈ 1.667.
    const scene::SceneState at = scene::EvaluateScene(0, 2000, 0.6, 1008, 615);
    const scene::SceneState fast = scene::EvaluateScene(0, 0, 0.8, 1008, 615);
    for (const char* file : {":/help.html", ":/help.en.html"}) {
        // The resource is read directly, not through HelpHtml, because HelpHtml gives out the text
        // without the links, as checked further down.
        QFile help(QString::fromLatin1(file));
        ASSERT_TRUE(help.open(QIODevice::ReadOnly)) << file;
        const QString html = QString::fromUtf8(help.readAll());
        const std::string point = QString::fromLatin1(file).contains(QStringLiteral(".en.")) ? "." : ",";
        for (const std::string& shown :
             {scene::FormatNumber(10.0 * at.RestDial, 1, 0), scene::FormatNumber(10.0 * at.MovingDial, 1, 0),
              scene::FormatNumber(fast.Dilatation, 1, 3, point)})
            EXPECT_THAT(html.toStdString(), HasSubstr(shown)) << file;
        const QRegularExpression link(QStringLiteral("<a class=\"lesson\" href=\"([^\"]*)\">"));
        int links = 0;
        for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
            // In an HTML attribute & is written as &amp;, and a browser undoes that before it
            // follows the link. The same is done here, or the settings after the first would be
            // read under wrong names.
            const std::string address = it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&")).toStdString();
            const core::lesson::Reading reading = core::lesson::Read(address, [](const std::string&) { return true; });
            EXPECT_THAT(reading.warnings, IsEmpty()) << file << " " << address;
            // An address that sets nothing could also read without a warning, so each link must at
            // least bring a speed.
            EXPECT_TRUE(reading.settings.speed.has_value()) << file << " " << address;
        }
        // Without the count the loop would pass when the pattern finds no link at all, for
        // instance after a change to the order of the attributes.
        EXPECT_EQ(links, 3) << file;
    }
    EXPECT_THAT(HelpWindow::HelpHtml().toStdString(), AllOf(HasSubstr("Für Lehrkräfte"), Not(HasSubstr("<a "))));
    // The print style sheet stays out of the shown text.
    QTextDocument shown;
    shown.setHtml(HelpWindow::HelpHtml());
    EXPECT_THAT(shown.toPlainText().toStdString(), AllOf(HasSubstr("Geschwindigkeit 0,6"), Not(HasSubstr("@media"))));
}

// The keys a help names, as QKeySequence's portable text: "Strg+Plus" is
// "Ctrl++", "Umschalt+F10" "Shift+F10", "die Pfeiltasten" "Up" and "Down".
std::set<QString> KeysNamedIn(const QString& html)
{
    // The plain text drops the tags, so a combination whose parts are marked up one by one still
    // reads as one run such as "Strg+C".
    QTextDocument document;
    document.setHtml(html);
    const QString text = document.toPlainText();
    // Combinations come first, so "Alt+F1" is taken whole and not as a bare F1. The look-ahead
    // after a single letter refuses one that begins a word: "Alt+Taste" does not count as Alt+T.
    static const QRegularExpression named(QStringLiteral(
        R"((?:(?:Strg|Ctrl|Alt|Umschalt|Shift)\+)+(?:F\d+|Plus|Minus|Tab|[A-Z0-9↑↓←→](?![\w]))|\bF\d+\b|\bEsc\b|[←→]|)"
        R"(Menütaste|Menu key|Leertaste|\bSpace\b|Eingabetaste|\bEnter\b|\bTab\b|Pfeiltasten|arrow keys)"));
    std::set<QString> keys;
    for (auto it = named.globalMatch(text); it.hasNext();) {
        QString key = it.next().captured();
        // One word stands for two keys here, which a replacement within one string cannot express,
        // so both are entered and the word table is skipped.
        if (key == QStringLiteral("Pfeiltasten") || key == QStringLiteral("arrow keys")) {
            keys.insert(QStringLiteral("Up"));
            keys.insert(QStringLiteral("Down"));
            continue;
        }
        const std::pair<const char*, const char*> words[] = {
            {"Strg", "Ctrl"}, {"Umschalt", "Shift"}, {"Plus", "+"}, {"Minus", "-"}, {"↑", "Up"}, {"↓", "Down"}, {"←", "Left"}, {"→", "Right"},
            {"Menütaste", "Menu"}, {"Menu key", "Menu"}, {"Leertaste", "Space"}, {"Eingabetaste", "Return"},
            {"Enter", "Return"}};
        // Every pair is tried on the key, so both parts of a combination get translated: "Alt+↑"
        // becomes "Alt+Up", and English names pass through unchanged where they are already
        // portable.
        for (const auto& [word, portable] : words)
            key.replace(QString::fromUtf8(word), QString::fromUtf8(portable));
        // The detour through QKeySequence gives the same spelling as the toString calls on the
        // bound keys, so the sets can be compared as strings. A key named several times is kept
        // once.
        keys.insert(QKeySequence(key, QKeySequence::PortableText).toString(QKeySequence::PortableText));
    }
    return keys;
}

// Each key the help names is one the program answers, and each key the
// window binds is named, in German and in English.
TEST_F(Classroom, TheHelpNamesExactlyTheKeysTheProgramHas)
{
    std::set<QString> bound;
    // Shortcuts and actions are gathered from the window itself rather than from a list, so a
    // newly bound key fails this test until both helps name it.
    for (const QShortcut* shortcut : form_->findChildren<QShortcut*>())
        for (const QKeySequence& key : shortcut->keys())
            bound.insert(key.toString(QKeySequence::PortableText));
    for (const QAction* action : form_->findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            bound.insert(key.toString(QKeySequence::PortableText));
    // Keys the widgets answer themselves (each tested where it is made):
    // the focus chain, the field's steps, the buttons and the picture's
    // reading, the help window's Escape and its headings.
    std::set<QString> known = bound;
    // These are added to known only. The check that the help names no foreign key uses known,
    // while the check that every key is named uses bound, so leaving one of these out of the help
    // is no failure.
    for (const char* key : {"Tab", "Shift+Tab", "Up", "Down", "Space", "Return", "Esc", "Alt+Up", "Alt+Down"})
        known.insert(QString::fromLatin1(key));
    // Second keys for the same thing, which the help need not name.
    const std::set<QString> alternates = {QStringLiteral("Ctrl+="), QStringLiteral("Enter")};

    for (const char* language : {"de", "en"}) {
        const ScopedLanguage scoped(language);
        const QString help = HelpWindow::HelpHtml();
        // Passages marked for the web edition must be gone from the program's help, or the keys
        // compared below would include ones named for the page.
        EXPECT_FALSE(help.contains(QStringLiteral("data-edition=\"web\""))) << language;
        const std::set<QString> named = KeysNamedIn(help);
        for (const QString& key : named)
            EXPECT_TRUE(known.count(key)) << language << ": the help names " << key.toStdString()
                                          << ", which the program does not answer";
        for (const QString& key : bound)
            EXPECT_TRUE(named.count(key) || alternates.count(key))
                << language << ": the help does not name " << key.toStdString();
    }
}

// Three numbers and some font name are demanded, not particular ones, so the test need not change
// with a new version or with the fonts of the machine.
TEST_F(Classroom, TheVersionLineNamesTheVersionAndTheFont)
{
    Show();
    Type(Qt::Key_F1);
    ASSERT_NE(form_->Help(), nullptr);
    const std::string line = form_->Help()->VersionText().toStdString();
    EXPECT_THAT(line, testing::MatchesRegex("Morvalis [0-9]+\\.[0-9]+\\.[0-9]+ · Schrift im Bild: .+"));

    // VersionLine takes the font's name as an argument, so both wordings can be checked whatever
    // font was found here.
    EXPECT_THAT(HelpWindow::VersionLine("").toStdString(), HasSubstr("Keine verwendbare Schrift gefunden"));
    EXPECT_THAT(HelpWindow::VersionLine("DejaVu Sans Book").toStdString(), HasSubstr("DejaVu Sans Book"));
}

// Return and keypad Enter each switch the clocks once, so a press counted twice, or one not
// counted, leaves the timer in the wrong state at the next check.
TEST_F(Classroom, ReturnAndEnterPressTheFocusedButtonButNotTheField)
{
    Show();
    ASSERT_TRUE(button_->hasFocus());
    // Moves the time on before the press, so the start tick checked below can only match if the
    // press itself set it.
    now_ += 500;
    Type(Qt::Key_Return);
    EXPECT_TRUE(timer_->isActive());
    EXPECT_EQ(button_->text(), QStringLiteral("Uhren anhalten"));
    EXPECT_EQ(TfmainSeam::StartTick(*form_), now_);
    Type(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(timer_->isActive());

    // A held key presses once.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    // The repeat event is built by hand, since keyClick sends only first presses. The clocks stand
    // still at this point, so a repeat taken for a press would start them.
    QApplication::sendEvent(button_, &repeat);
    EXPECT_FALSE(timer_->isActive());
    // Ctrl+Return is no press.
    Type(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(timer_->isActive());

    // The field still swallows Enter.
    speed_->setFocus();
    Type(Qt::Key_Return);
    Type(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(timer_->isActive());
    // Enter neither presses the button nor alters or reformats what is in the field.
    EXPECT_EQ(speed_->text(), QStringLiteral("0,30"));
}

TEST_F(Classroom, AltShortcutsReachTheFieldAndTheButton)
{
    Show();
    Type(Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(speed_->hasFocus());
    Type(Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(button_->hasFocus());
    // The clocks may start a moment after the key, so the test waits for the timer instead of
    // looking at it at once; 5 s is only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer_->isActive(); }, 5000));
}

// The clicks start off; Alt+T and the picture menu's checkable "Ton" switch
// them, wherever the focus is, and each shows the other's state. With or
// without an audio device the program runs on.
TEST_F(Classroom, AltTAndTheMenuEntrySwitchTheClicks)
{
    Show();
    auto* sound = box_->findChild<QAction*>(QStringLiteral("Sound"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->text(), QStringLiteral("Ton"));
    EXPECT_TRUE(sound->isCheckable());
    EXPECT_FALSE(form_->SoundOn());
    // Puts the focus into the field first, so Alt+T is tried away from both the button and the
    // picture.
    Type(Qt::Key_G, Qt::AltModifier);
    Type(Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(form_->SoundOn());
    EXPECT_TRUE(sound->isChecked());
    Type(Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer_->isActive(); }, 5000));
    // Triggering a checkable action flips it. The key has just switched it on, so this switches it
    // off, while the clocks are running.
    sound->trigger();
    EXPECT_FALSE(form_->SoundOn());
    EXPECT_FALSE(sound->isChecked());
}

// Views a picture as a QImage without copying it: the result borrows the pixels and holds only as
// long as they are neither redrawn nor freed. An image that is to be compared with a later frame
// needs copy(). RGB32 ignores the top byte of each pixel.
QImage Wrap(const canvas::Image& picture)
{
    return QImage(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                  picture.BytesPerLine(), QImage::Format_RGB32);
}

// Looks for one pixel of exactly the triangle's colour. pixel() reports an RGB32 pixel with full
// alpha, so the colour gets the same top byte: 204, 85, 0 becomes 0xFFCC5500. Smoothed edges mixed
// with the background do not count.
bool ShowsTriangle(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == (scene::kTriangleColor | 0xFF000000u))
                return true;
    return false;
}

// The triangle starts off; Alt+D, wherever the focus is, and the picture
// menu's checkable "Dreieck" put it on the picture and take it off, each
// showing the other's state. Off, the picture is the one it was before.
TEST_F(Classroom, AltDAndTheMenuEntryShowTheTriangle)
{
    Show();
    auto* triangle = box_->findChild<QAction*>(QStringLiteral("Triangle"));
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->text(), QStringLiteral("Dreieck"));
    EXPECT_TRUE(triangle->isCheckable());
    EXPECT_FALSE(triangle->isChecked());
    EXPECT_TRUE(box_->actions().contains(triangle)) << "an entry of the picture's menu";
    now_ += 2500;
    box_->repaint();
    // Copied, because it is compared after the picture has been drawn again; a mere view could
    // then be showing the new pixels and the comparison below would prove nothing.
    const QImage plain = Wrap(form_->Picture()).copy();
    ASSERT_FALSE(ShowsTriangle(plain));

    Type(Qt::Key_G, Qt::AltModifier);
    Type(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(triangle->isChecked());
    EXPECT_TRUE(ShowsTriangle(Wrap(form_->Picture()))) << "drawn at once, the clocks stopped";
    // The grab is what the box paints on the screen, Picture() what the form has composed. Both
    // are brought to one format, so equality means equal pixels.
    EXPECT_TRUE(box_->grab().toImage().convertToFormat(QImage::Format_RGB32) == Wrap(form_->Picture()))
        << "and shown";

    triangle->trigger();
    EXPECT_FALSE(triangle->isChecked());
    EXPECT_FALSE(ShowsTriangle(Wrap(form_->Picture())));
    // The clocks are stopped and now_ has not moved since, so the frame must match the first one
    // pixel for pixel: nothing of the triangle or its words may stay behind.
    EXPECT_TRUE(Wrap(form_->Picture()) == plain);

    // Running, it stays on every frame.
    Type(Qt::Key_D, Qt::AltModifier);
    // Starting the clocks must leave the option on; the frame 1.5 s later is composed anew and has
    // to carry the triangle again.
    Type(Qt::Key_U, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer_->isActive(); }, 5000));
    now_ += 1500;
    box_->repaint();
    EXPECT_TRUE(ShowsTriangle(Wrap(form_->Picture())));
}

// The picture with the keyboard focus shows it along its edges, over its
// white margin; the picture itself, copied or saved, stays as it is.
TEST_F(Classroom, ThePictureShowsItsFocusOutsideItsFigures)
{
    Show();
    const QImage unfocused = box_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Given as focus by Tab, the way a keyboard user arrives. The events are processed afterwards,
    // so the repaint caused by the change of focus is done before the grab.
    box_->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage focused = box_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = Wrap(form_->Picture());
    // The pixels are compared one to one, which needs both images to have the same size.
    ASSERT_EQ(focused.size(), picture.size());
    const QRgb highlight = box_->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const int band = TPaintBox::kFocusWidth;
    int banded = 0;
    int changed = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool edge = x < band || y < band || x >= picture.width() - band || y >= picture.height() - band;
            if (edge) {
                banded += focused.pixel(x, y) == highlight;
                // Only white margin lies under the band: no figure is hidden.
                changed += picture.pixel(x, y) != qRgb(255, 255, 255);
            } else {
                // Inside the band the box must show the picture unaltered. Together with the count
                // above, changed stays 0 only if the band covers nothing but white and touches
                // nothing else.
                changed += focused.pixel(x, y) != picture.pixel(x, y);
            }
        }
    // The area of a frame whose corners are counted once: for 10 x 6 pixels and a band of 1 it is
    // 2 · 1 · (10 + 6 − 2) = 28, which is 60 less the inner 8 x 4.
    EXPECT_EQ(banded, 2 * band * (picture.width() + picture.height() - 2 * band));
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(unfocused == picture) << "without the focus the box shows the picture alone";

    // Emptied first, so that an image found afterwards can only come from this Ctrl+C. It must
    // equal the picture without the focus band.
    QGuiApplication::clipboard()->clear();
    Type(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) == picture);
    // Once the focus has gone elsewhere the band must be wiped off again, not just left unpainted.
    button_->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(box_->grab().toImage().convertToFormat(QImage::Format_RGB32) == Wrap(form_->Picture()));
}

// Tab runs in a circle of three: button, field, picture and back to the button. A further widget
// that takes the focus by Tab would break the chain here.
TEST_F(Classroom, TheFocusFrameShowsFromTheStartAndTabReachesThePicture)
{
    Show();
    // Styles draw the focus frame only in windows marked so.
    EXPECT_TRUE(form_->testAttribute(Qt::WA_KeyboardFocusChange));
    EXPECT_TRUE(button_->hasFocus());
    Type(Qt::Key_Tab);
    EXPECT_TRUE(speed_->hasFocus());
    Type(Qt::Key_Tab);
    EXPECT_TRUE(box_->hasFocus());
    Type(Qt::Key_Tab);
    EXPECT_TRUE(button_->hasFocus());
}

// Copies the picture twice, by key with the clocks stopped and by menu entry while they run, and
// each time compares with the frame shown at that moment.
TEST_F(Classroom, CtrlCAndTheContextMenuCopyTheCurrentPicture)
{
    Show();
    QGuiApplication::clipboard()->clear();
    box_->setFocus();
    Type(Qt::Key_C, Qt::ControlModifier);
    QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), box_->size());
    // The device pixel ratio goes with the image, so that a program which honours it pastes the
    // picture at the size it has on the screen.
    EXPECT_EQ(copied.devicePixelRatio(), box_->devicePixelRatioF());
    EXPECT_TRUE(copied.convertToFormat(QImage::Format_RGB32) == Wrap(form_->Picture()));

    // A later frame of running clocks, copied through the context menu's entry.
    form_->Button1Click();
    now_ += 2500;
    box_->repaint();
    // The click set the start at the current now_, so 2500 ms later the repaint must have composed
    // a frame of exactly that age.
    ASSERT_EQ(TfmainSeam::LastFrame(*form_).ElapsedMs, 2500);
    EXPECT_EQ(box_->contextMenuPolicy(), Qt::CustomContextMenu);
    // Copy and presentation first; the options' entries follow.
    ASSERT_GE(box_->actions().size(), 3);
    QAction* copy = box_->actions().front();
    EXPECT_EQ(copy->text(), QStringLiteral("Bild kopieren"));
    EXPECT_EQ(box_->actions().at(1)->text(), QStringLiteral("Präsentation"));
    copy->trigger();
    const QImage later = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(later == Wrap(form_->Picture()));
    // Guards against a copy of an old frame: the clocks have moved by 2.5 s, so the two copies
    // must differ.
    EXPECT_FALSE(later == copied.convertToFormat(QImage::Format_RGB32));
}

// The picture's menu is reachable from the keyboard, where a blind user
// finds "Bild kopieren" and "Präsentation".
TEST_F(Classroom, ShiftF10AndTheMenuKeyOpenThePicturesMenu)
{
    Show();
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        box_->setFocus();
        Type(key, modifiers);
        // Looked up anew for each key, because the menu of the pass before may have been deleted.
        auto* menu = box_->findChild<QMenu*>(QStringLiteral("PictureMenu"));
        ASSERT_NE(menu, nullptr) << "key " << key;
        EXPECT_TRUE(menu->isVisible());
        ASSERT_EQ(menu->actions().size(), box_->actions().size());
        EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Bild kopieren"));
        // The first entry is chosen at once, so the user can press Enter or go on with the arrows,
        // and a screen reader has something to read out.
        EXPECT_EQ(menu->activeAction(), menu->actions().front());
        // What a screen reader is told of the chosen entry belongs to the
        // menu on screen, at every opening.
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(shown, nullptr);
        QAccessibleInterface* item = shown->child(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("Bild kopieren"));
        ASSERT_NE(item->parent(), nullptr) << "key " << key;
        EXPECT_EQ(item->parent()->object(), menu) << "key " << key;
        EXPECT_TRUE(item->rect().intersects(menu->geometry())) << "key " << key;
        menu->close();
        // Deletions by deleteLater wait for the event loop, which the test does not return to.
        // Sending them here removes the closed menu, so the next pass cannot find it by its name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The mouse opens the same menu.
    emit box_->customContextMenuRequested(QPoint(10, 10));
    auto* menu = box_->findChild<QMenu*>(QStringLiteral("PictureMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // After three openings there must be a single menu below the box: earlier ones are gone and do
    // not pile up.
    EXPECT_EQ(box_->findChildren<QMenu*>().size(), 1);
    menu->close();
}

// Ctrl+C also belongs to the picture, so with the focus in the field its text must win. The
// missing image shows that the picture was not copied as well.
TEST_F(Classroom, CtrlCInTheFieldStillCopiesItsText)
{
    Show();
    QGuiApplication::clipboard()->clear();
    speed_->setFocus();
    speed_->selectAll();
    Type(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("0,30"));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

// Every object below `root` in the accessibility tree.
void Collect(QAccessibleInterface* root, QList<QObject*>& objects)
{
    // Goes depth first and enters each object before its children. The root itself is not entered,
    // which lets the caller demand that no window role occurs below the window.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child == nullptr)
            continue;
        objects.append(child->object());
        Collect(child, objects);
    }
}

TEST_F(Classroom, ControlsHaveGermanNamesRolesAndDescriptions)
{
    Show();
    // The interfaces belong to Qt's accessibility cache and must not be deleted here. Null would
    // mean that no interface exists for the widget, so all three are checked before use.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(speed_);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(button_);
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(box_);
    ASSERT_TRUE(field && button && picture);

    EXPECT_EQ(field->role(), QAccessible::SpinBox);
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Geschwindigkeit der oberen Uhr in c"));
    EXPECT_EQ(field->text(QAccessible::Value), QStringLiteral("0,30"));
    EXPECT_TRUE(field->state().editable);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Uhren starten"));
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Zwei Lichtuhren"));
    EXPECT_THAT(picture->text(QAccessible::Description).toStdString(), HasSubstr("Zeit 0 Sekunden."));
    // Both controls act on the time, and their descriptions have to say so to someone who cannot
    // see the clocks react.
    for (QAccessibleInterface* control : {field, button})
        EXPECT_THAT(control->text(QAccessible::Description).toStdString(), HasSubstr("Zeit"));

    // The window is a window that is active, so a screen reader follows the
    // focus inside it; nothing inside takes itself for a window or its frame.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_TRUE(window->state().active);

    // The hidden light-pulse holder is not in the tree; the controls are.
    QList<QObject*> objects;
    Collect(window, objects);
    EXPECT_FALSE(objects.contains(form_->findChild<QLabel*>(QStringLiteral("Im2"))));
    for (QObject* shown : {static_cast<QObject*>(speed_), static_cast<QObject*>(button_), static_cast<QObject*>(box_)})
        EXPECT_TRUE(objects.contains(shown)) << shown->objectName().toStdString();
    for (QObject* object : objects) {
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(object)->role();
        EXPECT_NE(role, QAccessible::Window) << object->objectName().toStdString();
        EXPECT_NE(role, QAccessible::Border) << object->objectName().toStdString();
    }
}

// Assistive tools set the speed through the value interface and step it through the action
// interface. Both must take the same way as a step by hand: limits kept, time restarted, picture
// drawn.
TEST_F(Classroom, TheFieldsValueCanBeReadAndSetLikeAStep)
{
    Show();
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(speed_);
    ASSERT_NE(field, nullptr);
    QAccessibleValueInterface* value = field->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 0.9);
    EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 0.05);

    // The cases run in order and each starts from the value the one before left. 5.0 and −1.0 are
    // cut to the limits 0,90 and 0,00. The text "0,25" is refused for its comma, so 0,00 stays;
    // "0.25" is taken; "Unsinn" is refused and leaves 0,25.
    const struct {
        QVariant set;
        const char* shown;
    } cases[] = {{0.5, "0,50"}, {5.0, "0,90"}, {-1.0, "0,00"}, {QStringLiteral("0,25"), "0,00"},
                 {QStringLiteral("0.25"), "0,25"}, {QStringLiteral("Unsinn"), "0,25"}};
    for (const auto& c : cases) {
        now_ += 100;
        value->setCurrentValue(c.set);
        EXPECT_EQ(speed_->text(), QString::fromUtf8(c.shown)) << c.set.toString().toStdString();
    }
    // Set like a step: the change handler restarted the time and drew.
    EXPECT_DOUBLE_EQ(TfmainSeam::LastFrame(*form_).Speed, 0.25);
    // Each case moves the time on by 100 ms. The last one was refused and must not restart
    // anything, so the start is still that of the case before it, 100 ms ago.
    EXPECT_EQ(TfmainSeam::StartTick(*form_), now_ - 100);

    QAccessibleActionInterface* actions = field->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Up goes from 0,25 to 0,30; the two steps down then give 0,25 and 0,20, each by the step size
    // of 0.05 read above.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(speed_->text(), QStringLiteral("0,30"));
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(speed_->text(), QStringLiteral("0,20"));
}

// The field reports itself as a spin box, yet a screen reader must still be able to read, select
// and locate its characters as in a plain line edit.
TEST_F(Classroom, TheFieldKeepsALineEditsTextInterface)
{
    Show();
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(speed_);
    ASSERT_NE(field, nullptr);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 4);
    EXPECT_EQ(text->text(0, 4), QStringLiteral("0,30"));
    // Offsets beyond the text are cut to its ends, so this is all of it. A range that ends before
    // it begins gives an empty text.
    EXPECT_EQ(text->text(-5, 99), QStringLiteral("0,30"));
    EXPECT_EQ(text->text(3, 1), QString());

    // The end offset is exclusive: 2 to 4 takes the third and fourth character, the "30" of
    // "0,30".
    text->setSelection(0, 2, 4);
    EXPECT_EQ(speed_->selectedText(), QStringLiteral("30"));
    // Started at −1, which is no valid offset, so a call that leaves them unwritten cannot pass.
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(2, 4));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(1);
    EXPECT_EQ(speed_->cursorPosition(), 1);

    // Characters lie left to right inside the field, and are found again
    // at their places.
    const QRect field_ = QRect(speed_->mapToGlobal(QPoint(0, 0)), speed_->size());
    // Begins as a null rectangle with its left edge at 0; from then on each character must start
    // further right than the one before it.
    QRect before;
    for (int i = 0; i < 4; ++i) {
        const QRect at = text->characterRect(i);
        EXPECT_TRUE(field_.contains(at)) << i;
        EXPECT_GT(at.left(), before.left()) << i;
        // The middle of a character must lead back to its own offset, so the two directions of the
        // mapping agree.
        EXPECT_EQ(text->offsetAtPoint(at.center()), i);
        before = at;
    }
    // Offset 4 is the place behind the last character, where the caret may stand but nothing is
    // drawn, so there is no rectangle.
    EXPECT_TRUE(text->characterRect(4).isNull());
}

TEST_F(Classroom, ThePictureIsReadFreshAndTheTimeLabelToldOnceASecond)
{
    // 4096 ms before a 32-bit tick count wraps to 0. At 50 ms a frame the wrap comes at the 82nd
    // of the 400 frames, so times taken across it are tested as well.
    now_ = 0xFFFFF000u;
    Show();
    auto* label = form_->findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(label, nullptr);
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(box_);
    QTest::mouseClick(button_, Qt::LeftButton);
    ASSERT_TRUE(timer_->isActive());

    // 20 s of running clocks: the label's text follows every frame, its
    // accessible name about once a second; the picture's description is
    // always the frame's own.
    std::vector<std::uint32_t> renewed;
    QString name = label->accessibleName();
    int shownTexts = 0;
    for (int frame = 0; frame < 400; ++frame) {
        now_ += 50;
        const QString shown = label->text();
        // The timer's handler is called directly, so the frames follow now_ and not the machine's
        // real speed.
        form_->Timer6Timer();
        shownTexts += label->text() != shown;
        if (label->accessibleName() != name) {
            renewed.push_back(now_);
            name = label->accessibleName();
        }
        ASSERT_EQ(picture->text(QAccessible::Description).toStdString(),
                  core::PictureDescription::Describe(TfmainSeam::LastFrame(*form_), ","));
    }
    // Nearly every frame must change the text; a few may repeat it, as two neighbouring times can
    // round to the same digits.
    EXPECT_GE(shownTexts, 390);
    EXPECT_THAT(renewed.size(), testing::AllOf(Ge(18u), Le(21u)));
    std::vector<std::uint32_t> gaps;
    // Unsigned subtraction stays right across the wrap: from 0xFFFFFF00 to 0x00000300 gives 0x400,
    // that is 1024 ms.
    for (std::size_t i = 1; i < renewed.size(); ++i)
        gaps.push_back(renewed[i] - renewed[i - 1]);
    EXPECT_THAT(gaps, Each(Ge(PictureSpeech::kLabelIntervalMs)));

    // Stopped within the second: the label's accessible name still catches
    // up with the last frame, without a frame to come.
    now_ += 300;
    form_->Timer6Timer();
    // Kept before the clocks are stopped. No more frames come after that, so the name has to catch
    // up on its own, within the 2 s of the wait.
    const QString last = QString::fromStdString(core::SpokenTime(TfmainSeam::LastFrame(*form_)));
    QTest::mouseClick(button_, Qt::LeftButton);
    ASSERT_FALSE(timer_->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->accessibleName() == last; }, 2000))
        << label->accessibleName().toStdString() << " ≠ " << last.toStdString();
}

// Alt+Down and Alt+Up move the caret from heading to heading, and the test reads the block the
// caret stands in, which is what a screen reader would speak.
TEST_F(Classroom, TheHelpTextIsReadLineByLineAndHeadingByHeading)
{
    Show();
    Type(Qt::Key_F1);
    HelpWindow* help = form_->Help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(help)->role(), QAccessible::Window);

    // A text with a caret, not one static label.
    auto* text = help->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    QAccessibleInterface* document = QAccessible::queryAccessibleInterface(text);
    EXPECT_NE(document->role(), QAccessible::StaticText);
    ASSERT_NE(document->textInterface(), nullptr);
    EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);

    // Reads the block under the caret at each call, so the same lambda serves after every move.
    const auto line = [&] { return text->textCursor().block().text().trimmed().toStdString(); };
    // On one line, so a screen reader reads it whole (Qt keeps a line from
    // wrapping by making its blanks unbreakable).
    EXPECT_EQ(text->textCursor().block().text().replace(QChar(0xA0), QChar(' ')).trimmed().toStdString(),
              "Morvalis – Zeitdilatation mit Lichtuhren");
    // Counts the lines after layout at the window's real width, so a title that wraps fails even
    // though its text is right.
    EXPECT_EQ(text->textCursor().block().layout()->lineCount(), 1);
    QTest::keyClick(text, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(line(), "Was ist eine Lichtuhr?");
    QTest::keyClick(text, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(line(), "Was das Bild zeigt");
    QTest::keyClick(text, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(line(), "Was ist eine Lichtuhr?");
    // Past the last heading the caret stays.
    while (help->GoToHeading(true)) {
    }
    // GoToHeading returns false once there is no further heading, which ends the loop above with
    // the caret on the last one.
    const std::string last = line();
    // Finds the last heading a second way, backwards from the end of the document over all blocks
    // without a heading level, so the caret's place is not checked against the function that put
    // it there.
    QTextBlock lastHeading = text->document()->lastBlock();
    while (lastHeading.isValid() && lastHeading.blockFormat().headingLevel() == 0)
        lastHeading = lastHeading.previous();
    EXPECT_EQ(last, lastHeading.text().trimmed().toStdString());
    QTest::keyClick(text, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(line(), last);
}

// Qt brings its own words for context menus and key names; without its translation they would
// stand in English beside the program's German.
TEST_F(Classroom, QtsOwnTextsAreGerman)
{
    // Comes before the help and its context menu are made, because a menu gets its entries' words
    // when it is created.
    ASSERT_TRUE(InstallQtTranslation("de")) << "Qt's German translations are missing (Debian: qt6-translations-l10n)";
    auto* copy = box_->findChild<QAction*>(QStringLiteral("CopyPicture"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+C"));

    Show();
    Type(Qt::Key_F1);
    ASSERT_NE(form_->Help(), nullptr);
    auto* text = form_->Help()->findChild<QTextEdit*>();
    ASSERT_NE(text, nullptr);
    // createStandardContextMenu hands the menu over to the caller, so it is held in a unique_ptr
    // and deleted at the end of the test.
    const std::unique_ptr<QMenu> menu(text->createStandardContextMenu());
    std::vector<std::string> entries;
    // Strips what belongs to the menu and not to the word: the & that marks the access key and
    // everything from the tab on, where the shortcut stands. "&Kopieren\tStrg+C" becomes
    // "Kopieren".
    for (const QAction* action : menu->actions())
        entries.push_back(action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0).toStdString());
    // Only these two entries are demanded; Qt may add others to the menu.
    EXPECT_THAT(entries, IsSupersetOf({"Kopieren", "Alles auswählen"}));
}

} // namespace
