#include "BoxLayout.h"
#include "ImageMatch.h"
#include "QtText.h"
#include "ScopedLanguage.h"
#include "Texts.h"
#include "Tfmain.h"
#include "TfmainSeam.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two main windows on one hand-set clock: one the test zooms, one it never
// touches, to compare pictures at the same tick.
class ZoomForm : public testing::Test {
protected:
    void SetUp() override
    {
        // Both windows are made while now_ still holds its first value, so neither gets a head
        // start that would spoil the later picture comparison.
        zoomed_ = MakeForm();
        plain_ = MakeForm();
        // findChild looks up by object name and gives null when nothing matches; the assertion
        // then keeps the test body from running with a null pointer.
        box_ = zoomed_->findChild<TPaintBox*>(QStringLiteral("PB10"));
        speed_ = zoomed_->findChild<TSpinEdit*>(QStringLiteral("Rx1"));
        ASSERT_TRUE(box_ && speed_);
    }

    std::unique_ptr<Tfmain> MakeForm()
    {
        auto form = std::make_unique<Tfmain>(
            Environment{[this] { return now_; }, [] { return U','; }, [] {}});
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // The other window is shown last and may be the active one. A failed assertion here leaves
        // only this helper, not the calling test.
        zoomed_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(zoomed_.get()));
        QTest::keyClick(zoomed_.get(), static_cast<Qt::Key>(key), modifiers);
    }

    void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers)
    {
        // The event carries the same point twice, local to the target and on the screen. Its pixel
        // delta is empty, so only the angle delta speaks; 120 is one notch of a usual wheel.
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

    // Both windows draw a frame at the current tick.
    void DrawBoth()
    {
        zoomed_->PB10Paint();
        plain_->PB10Paint();
    }

    // Declared before the windows and so destroyed after them, since their clock reads it.
    std::uint32_t now_ = 500'000;
    std::unique_ptr<Tfmain> zoomed_;
    std::unique_ptr<Tfmain> plain_;
    TPaintBox* box_ = nullptr;
    TSpinEdit* speed_ = nullptr;
};

// The test screen is 1920 x 1080 without a window frame.
TEST_F(ZoomForm, CtrlPlusTwiceEnlargesTheWindowWithTheDesignLayoutAndCtrlZeroRestoresTodaysPixels)
{
    const std::uint32_t start = TfmainSeam::StartTick(*zoomed_);
    const QRect before = zoomed_->geometry();
    now_ += 1234;
    Key(Qt::Key_Plus);
    Key(Qt::Key_Plus);
    EXPECT_EQ(zoomed_->ZoomPercent(), 150);
    // Grown, it was moved to stay on the screen.
    EXPECT_NE(zoomed_->pos(), before.topLeft());
    // Drawn at once, without restarting the scene time, which stands still
    // while the clocks are stopped.
    EXPECT_EQ(TfmainSeam::StartTick(*zoomed_), start);
    EXPECT_EQ(TfmainSeam::LastFrame(*zoomed_).ElapsedMs, 0);
    // The window has grown by half: the design layout, 1.5 times as large.
    EXPECT_EQ(zoomed_->size(), QSize(1512, 923 + 91));
    EXPECT_EQ(zoomed_->Picture().Width(), 1512);
    EXPECT_EQ(zoomed_->Picture().Height(), 923);
    EXPECT_EQ(TfmainSeam::LastFrame(*zoomed_).CenterX, 504);
    EXPECT_EQ(TfmainSeam::LastFrame(*zoomed_).ClockHeight, 232);
    EXPECT_EQ(zoomed_->LastPlacement().rule, scene::BoxRule::AsDesigned);

    Key(Qt::Key_0);
    EXPECT_EQ(zoomed_->ZoomPercent(), 100);
    EXPECT_EQ(zoomed_->geometry(), before) << "Ctrl+0 left the window where the zoom moved it";
    now_ += 2000;
    DrawBoth();
    EXPECT_EQ(TfmainSeam::LastFrame(*zoomed_).CenterX, 504);
    EXPECT_TRUE(testsupport::SameImage(zoomed_->Picture(), plain_->Picture())) << "Ctrl+0 left a different picture";
}

// Once the window fills the screen, the picture grows only while the scene
// keeps its own layout; the steps beyond do nothing.
TEST_F(ZoomForm, BeyondTheScreenThePictureGrowsOnlyWhileItsLayoutFits)
{
    double scale = 1;
    // A step counts as refused when the percentage stays put; the scale must then be exactly the
    // old one. A step taken must enlarge the picture, but the scale may trail the percentage: 200
    // % of the 1008 design width would need 2016 pixels, more than the screen has.
    for (int step = 0; step < 5; ++step) {
        const int before = zoomed_->ZoomPercent();
        Key(Qt::Key_Plus);
        DrawBoth();
        const auto& placed = zoomed_->LastPlacement();
        EXPECT_EQ(placed.rule, scene::BoxRule::AsDesigned) << zoomed_->ZoomPercent() << " %";
        EXPECT_LE(zoomed_->width(), 1920);
        EXPECT_LE(zoomed_->height(), 1080);
        if (zoomed_->ZoomPercent() == before) {
            EXPECT_EQ(zoomed_->PictureScale(), scale) << "a refused step changed the picture";
        } else {
            EXPECT_GT(zoomed_->PictureScale(), scale) << zoomed_->ZoomPercent() << " %";
            EXPECT_LE(zoomed_->PictureScale(), zoomed_->ZoomPercent() / 100.0);
        }
        scale = zoomed_->PictureScale();
    }
    EXPECT_LT(zoomed_->ZoomPercent(), 300) << "300 % on full HD would squash the scene";
    // A strip of 91 rows leaves 989 of 1080, about 1.6 times the design height of 615.
    EXPECT_GT(scale, 1.5);
}

// F11 and Escape: full screen, the picture and the strip enlarged alike.
TEST_F(ZoomForm, PresentationFillsTheScreenAndEscapeLeavesIt)
{
    auto* strip = zoomed_->findChild<QWidget*>(QStringLiteral("Panel2"));
    ASSERT_TRUE(strip);
    Key(Qt::Key_F11, Qt::NoModifier);
    ASSERT_TRUE(TfmainSeam::Presenting(*zoomed_));
    QTest::qWait(50);
    DrawBoth();
    const double factor = 1080.0 / 615;
    EXPECT_DOUBLE_EQ(zoomed_->PictureScale(), factor);
    EXPECT_EQ(strip->height(), 160);
    EXPECT_EQ(zoomed_->LastPlacement().rule, scene::BoxRule::AsDesigned);
    Key(Qt::Key_Plus);
    EXPECT_EQ(zoomed_->ZoomPercent(), 100) << "zoom keys act during the presentation";

    Key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(TfmainSeam::Presenting(*zoomed_));
    QTest::qWait(50);
    EXPECT_EQ(strip->height(), 91);
    EXPECT_EQ(zoomed_->PictureScale(), 1.0);
}

// From a window almost as high as the screen (a maximized one under a
// panel) the full enlargement would draw the clocks smaller: the strip and
// the picture grow only as far as keeps them as tall.
TEST_F(ZoomForm, PresentationFromALargeWindowKeepsTheClocksAsTall)
{
    zoomed_->resize(1920, 980);
    QTest::qWait(50);
    DrawBoth();
    ASSERT_EQ(zoomed_->Picture().Height(), 980 - 91);
    const double window = scene::DrawnClockHeight(zoomed_->LastPlacement());
    Key(Qt::Key_F11, Qt::NoModifier);
    QTest::qWait(50);
    DrawBoth();
    const double scale = zoomed_->PictureScale();
    EXPECT_GE(scene::DrawnClockHeight(zoomed_->LastPlacement()), window) << "at " << scale;
    EXPECT_GT(scale, 1) << "the strip and the texts grow still";
    EXPECT_LT(scale, 1080.0 / 615);
    auto* strip = zoomed_->findChild<QWidget*>(QStringLiteral("Panel2"));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->height(), std::lround(91 * scale)) << "the strip and the picture enlarged alike";
    Key(Qt::Key_Escape, Qt::NoModifier);
}

TEST_F(ZoomForm, EveryZoomKeyStepsOnce)
{
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        int percent;
    };
    // The cases run in order on one window, so each percentage builds on the row before; moving or
    // adding a row changes those below it. The two rows that repeat the previous value are the
    // inputs that must do nothing.
    const Case cases[] = {
        {"Ctrl+Plus", Qt::Key_Plus, Qt::ControlModifier, 125},
        {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, 150},
        {"Ctrl and the keypad's plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 200},
        {"Ctrl+Minus", Qt::Key_Minus, Qt::ControlModifier, 150},
        {"plus without Ctrl", Qt::Key_Plus, Qt::NoModifier, 150},
        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, 100},
        {"Ctrl+Minus at 100 %", Qt::Key_Minus, Qt::ControlModifier, 100},
    };
    for (const Case& c : cases) {
        Key(c.key, c.modifiers);
        EXPECT_EQ(zoomed_->ZoomPercent(), c.percent) << c.what;
    }
}

TEST_F(ZoomForm, TheKeysZoomWhileTheSpeedFieldHasTheFocus)
{
    zoomed_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(zoomed_.get()));
    speed_->setFocus();
    const QString text = speed_->text();
    // Sent to the field itself, as Key() would address the window and bypass the focused widget.
    QTest::keyClick(speed_, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(zoomed_->ZoomPercent(), 125);
    EXPECT_EQ(speed_->text(), text) << "the field took the key as typing";
}

TEST_F(ZoomForm, CtrlWheelZoomsOverThePictureOnly)
{
    Wheel(box_, 120, Qt::ControlModifier);
    EXPECT_EQ(zoomed_->ZoomPercent(), 125);
    Wheel(box_, 120, Qt::NoModifier);
    EXPECT_EQ(zoomed_->ZoomPercent(), 125) << "the plain wheel zoomed";
    // The speed field's wheel does nothing, with Ctrl too.
    const QString text = speed_->text();
    // With Ctrl this could zoom, without it the number could change; the two checks below rule out
    // both.
    Wheel(speed_, 120, Qt::ControlModifier);
    Wheel(speed_, -120, Qt::NoModifier);
    EXPECT_EQ(zoomed_->ZoomPercent(), 125);
    EXPECT_EQ(speed_->text(), text);
    Wheel(box_, -120, Qt::ControlModifier);
    EXPECT_EQ(zoomed_->ZoomPercent(), 100);
}

// What in the control strip would cut a text or hide one control behind
// another, one line each.
std::vector<std::string> StripFaults(Tfmain& form)
{
    std::vector<std::string> faults;
    auto* strip = form.findChild<QWidget*>(QStringLiteral("Panel2"));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* explanation = form.findChild<QLabel*>(QStringLiteral("Label2"));
    if (!strip || !button || !explanation)
        return {"no strip"};
    const auto name = [](const QWidget* w) { return w->objectName().toStdString(); };
    std::vector<QWidget*> controls;
    for (const char* id : {"Label1", "Rx1", "Button1", "Label3", "Label2"})
        controls.push_back(strip->findChild<QWidget*>(QString::fromLatin1(id)));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!strip->rect().contains(controls[i]->geometry()))
            faults.push_back(name(controls[i]) + " leaves the strip");
        for (std::size_t j = 0; j < i; ++j)
            if (controls[i]->geometry().intersects(controls[j]->geometry()))
                faults.push_back(name(controls[i]) + " over " + name(controls[j]));
    }
    for (const char* id : {"Label1", "Label3"}) {
        const auto* label = strip->findChild<QLabel*>(QString::fromLatin1(id));
        if (label->width() < label->sizeHint().width())
            faults.push_back(std::string(id) + " cut: \"" + label->text().toStdString() + "\"");
    }
    const bool cutExplanation = explanation->wordWrap()
                                    ? explanation->height() < explanation->heightForWidth(explanation->width())
                                    : explanation->width() < explanation->sizeHint().width();
    if (cutExplanation)
        faults.push_back("Label2 cut");
    // Both captions the button takes, whichever it shows now.
    const QString shown = button->text();
    for (const std::string_view caption : {core::text::kStart, core::text::kStop}) {
        button->setText(Q(core::text::Tr(caption)));
        if (button->width() < button->sizeHint().width())
            faults.push_back("Button1 cut: \"" + button->text().toStdString() + "\"");
    }
    button->setText(shown);
    return faults;
}

// In every language the strip holds its texts uncut, beside each other, at
// the design size and enlarged for a presentation.
TEST(StripLanguages, TheStripHoldsItsTextsInEveryLanguage)
{
    for (const char* language : {"de", "en", "pseudo"}) {
        const ScopedLanguage speaking(language);
        Tfmain form(Environment{[] { return 500'000u; }, [] { return U','; }, [] {}});
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_THAT(StripFaults(form), testing::IsEmpty()) << language << " at the design size";
        form.TogglePresentation();
        QTest::qWait(50);
        EXPECT_THAT(StripFaults(form), testing::IsEmpty()) << language << " presenting";
        // Seen from the moving clock, with its own words for the field and
        // the explanation, enlarged and at the design size.
        form.ToggleMovingFrame();
        EXPECT_THAT(StripFaults(form), testing::IsEmpty()) << language << " presenting, seen from the moving clock";
        form.TogglePresentation();
        QTest::qWait(50);
        EXPECT_THAT(StripFaults(form), testing::IsEmpty()) << language << " seen from the moving clock";
    }
}

} // namespace
