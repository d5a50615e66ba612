/*
 * Drives the speed field with simulated keys, mouse, wheel, focus changes and pastes, and checks
 * its text, its number and how often it reports a change or beeps. Each test runs twice, with a
 * comma and with a point as the decimal separator, and the helper L turns the comma written in a
 * test into the separator of the run. A test usually sets a text through Start, which zeroes both
 * counters, then acts on the field and compares text and counters. The auto-repeat is mostly
 * stepped by hand through TSpinEditSeam, so that its tests need not wait for the real timer.
 */
#include "TSpinEdit.h"
#include "TSpinEditSeam.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The speed field alone, next to a button that can take the focus from it.
// Texts in the tests use ',' for the separator under test.
class SpinEdit : public testing::TestWithParam<char32_t> {
protected:
    // The window owns both children, so edit_ and other_ are plain pointers that die with window_.
    // The beep is replaced by a counter, and the change counter is connected only after the first
    // SetValue, which it therefore misses.
    void SetUp() override
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 80);
        edit_ = new TSpinEdit(window_.get());
        edit_->setGeometry(20, 20, 65, 22);
        other_ = new QPushButton(QStringLiteral("other"), window_.get());
        other_->setGeometry(120, 18, 100, 25);
        edit_->SetDecimalSeparator(GetParam());
        edit_->SetValue(0.3);
        edit_->SetBeep([this] { ++beeps_; });
        QObject::connect(edit_, &TSpinEdit::OnChange, [this] { ++changes_; });
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Replaces each ',' by the separator of the run and leaves other characters alone. With the
    // point, L("0,30") is "0.30"; a '.' in a test's text stays a point in both runs.
    QString L(std::string_view text) const
    {
        QString out;
        for (char c : text)
            out += c == ',' ? QString::fromStdU32String(std::u32string(1, GetParam())) : QString(QChar(c));
        return out;
    }

    // Puts a text in the field without counting it as a change under test.
    void Start(std::string_view text)
    {
        // The text goes in before the counters are cleared; the other way round, a change reported
        // for this setText would count in the test.
        edit_->setText(L(text));
        changes_ = 0;
        beeps_ = 0;
    }

    // The window has to be active first, since a widget reports hasFocus only inside the active
    // window.
    void Focus(QWidget* widget)
    {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(widget->hasFocus());
    }

    // A quarter of the way along both sides from the top left, well above the diagonal that rises
    // from bottom left to top right; LowerHalf mirrors it at three quarters.
    QPoint UpperHalf() const
    {
        const QRect r = edit_->ButtonRect();
        return r.topLeft() + QPoint(r.width() / 4, r.height() / 4);
    }
    QPoint LowerHalf() const
    {
        const QRect r = edit_->ButtonRect();
        return r.topLeft() + QPoint(3 * r.width() / 4, 3 * r.height() / 4);
    }

    // A move event names no button as its cause but lists the left one as held down, which is what
    // a drag looks like to the widget.
    void MoveHeld(QPoint position)
    {
        QMouseEvent move(QEvent::MouseMove, position, edit_->mapToGlobal(position), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(edit_, &move);
    }

    std::unique_ptr<QWidget> window_;
    TSpinEdit* edit_ = nullptr;
    QPushButton* other_ = nullptr;
    int beeps_ = 0;
    int changes_ = 0;
};

TEST_P(SpinEdit, TypingFilter)
{
    struct Case {
        const char* start;
        bool selectAll;
        const char* typed; // one key click per character, ',' the separator key
        const char* text;
        int changes;
        int beeps;
    };
    // Changes count accepted characters and beeps refused ones. In "eE5" after "1" the e passes,
    // the second exponent letter beeps and the 5 passes: "1e5", two changes, one beep. A typed '.'
    // enters the separator of the run, so ".5" after "1" gives "1,5" with the comma too.
    const Case cases[] = {
        {"0,30", false, "5", "0,305", 1, 0},
        {"", false, "0123456789", "0123456789", 10, 0},
        {"", false, "-1+2-", "-1+2-", 5, 0},
        {"0,30", false, ",", "0,30", 0, 1},
        {"0,30", false, ".", "0,30", 0, 1},
        {"1", false, ".5", "1,5", 2, 0},
        {"1", false, ",5", "1,5", 2, 0},
        {"1", false, "eE5", "1e5", 2, 1},
        {"1", false, "Ee", "1E", 1, 1},
        {"1", false, "a b%x", "1", 0, 5},
        {"0,30", true, "7", "7", 1, 0},
        // The separator counts outside the selection it replaces: ",5" typed
        // over the selected text means 0,5.
        {"0,30", true, ",", ",", 1, 0},
        {"0,30", true, ",5", ",5", 2, 0},
    };
    for (const auto& c : cases) {
        Start(c.start);
        if (c.selectAll)
            edit_->selectAll();
        else
            edit_->end(false);
        QTest::keyClicks(edit_, L(c.typed));
        EXPECT_EQ(edit_->text(), L(c.text)) << "\"" << c.start << "\" + \"" << c.typed << "\"";
        EXPECT_EQ(changes_, c.changes) << "\"" << c.start << "\" + \"" << c.typed << "\"";
        EXPECT_EQ(beeps_, c.beeps) << "\"" << c.start << "\" + \"" << c.typed << "\"";
    }
}

// Backspace and Delete each remove one character, which makes the two changes; moving, selecting
// and Escape add none.
TEST_P(SpinEdit, ControlKeysPassWithoutABeep)
{
    Start("0,30");
    edit_->end(false);
    QTest::keyClick(edit_, Qt::Key_Backspace);
    EXPECT_EQ(edit_->text(), L("0,3"));
    QTest::keyClick(edit_, Qt::Key_Home);
    QTest::keyClick(edit_, Qt::Key_Delete);
    EXPECT_EQ(edit_->text(), L(",3"));
    QTest::keyClick(edit_, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit_->selectedText(), L(",3"));
    QTest::keyClick(edit_, Qt::Key_Left);
    QTest::keyClick(edit_, Qt::Key_Escape);
    EXPECT_EQ(changes_, 2);
    EXPECT_EQ(beeps_, 0);
}

TEST_P(SpinEdit, ArrowKeysStepOncePerPressAndStopAtTheLimits)
{
    Start("0,30");
    QTest::keyClick(edit_, Qt::Key_Up);
    EXPECT_EQ(edit_->text(), L("0,35"));
    // From 0,35 eleven steps of 0,05 reach the upper limit 0,90, twelve changes with the first
    // press. The press after that leaves the text as it is and so reports nothing.
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(edit_, Qt::Key_Up);
    EXPECT_EQ(edit_->text(), L("0,90"));
    EXPECT_EQ(changes_, 12);
    QTest::keyClick(edit_, Qt::Key_Up);
    EXPECT_EQ(edit_->text(), L("0,90"));
    EXPECT_EQ(changes_, 12);

    changes_ = 0;
    // 0,90 is eighteen steps of 0,05 above the lower limit 0,00.
    for (int i = 0; i < 18; ++i)
        QTest::keyClick(edit_, Qt::Key_Down);
    EXPECT_EQ(edit_->text(), L("0,00"));
    EXPECT_EQ(changes_, 18);
    QTest::keyClick(edit_, Qt::Key_Down);
    EXPECT_EQ(changes_, 18);
    EXPECT_EQ(beeps_, 0);
}

TEST_P(SpinEdit, StepsStartFromTheTypedText)
{
    // The limit applies after the step: 5 less 0,05 is 4,95, which becomes 0,90. Limiting first
    // would give 0,85. An empty text counts as 0, so one step up gives 0,05.
    Start("5");
    QTest::keyClick(edit_, Qt::Key_Down);
    EXPECT_EQ(edit_->text(), L("0,90"));
    Start("");
    QTest::keyClick(edit_, Qt::Key_Up);
    EXPECT_EQ(edit_->text(), L("0,05"));
}

TEST_P(SpinEdit, PageKeysWheelAndEnterDoNothing)
{
    Start("0,30");
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Qt creates events as accepted, so the flag is cleared first; otherwise the check below
        // would pass even if the field ignored the key.
        press.ignore();
        QApplication::sendEvent(edit_, &press);
        // Accepted here, so it does not travel on to the form either.
        EXPECT_TRUE(press.isAccepted()) << key;
    }
    for (int delta : {120, -120, 360}) {
        const QPointF at(edit_->rect().center());
        QWheelEvent wheel(at, edit_->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit_, &wheel);
    }
    EXPECT_EQ(edit_->text(), L("0,30"));
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(beeps_, 0);
}

TEST_P(SpinEdit, LeavingTheFieldWritesTheValueBack)
{
    struct Case {
        const char* start;
        const char* text;
        int changes;
    };
    // The text is read as a number, held between 0 and 0,90 and written with two decimals. "1e-1"
    // becomes 0,10, while the unfinished "1e" counts as 0. "0,30" is already in that form, so no
    // change is reported.
    const Case cases[] = {
        {"5", "0,90", 1}, {"", "0,00", 1}, {"0,5", "0,50", 1}, {"-1", "0,00", 1},
        {"1e-1", "0,10", 1}, {"1e", "0,00", 1}, {"0,30", "0,30", 0},
    };
    for (const auto& c : cases) {
        // The field needs the focus before each case, since the previous one left it on the button
        // and only a real loss of focus writes the value back.
        Focus(edit_);
        Start(c.start);
        Focus(other_);
        EXPECT_EQ(edit_->text(), L(c.text)) << c.start;
        EXPECT_EQ(changes_, c.changes) << c.start;
    }
}

// The focus-out events are sent directly with the reason under test. The 5 is above the limit, so
// a write-back would show as 0,90.
TEST_P(SpinEdit, AContextMenuOrAnotherProgramIsNotLeaving)
{
    for (Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        Start("5");
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit_, &out);
        EXPECT_EQ(edit_->text(), L("5")) << reason;
    }
}

TEST_P(SpinEdit, TheButtonSplitsAlongItsRisingDiagonal)
{
    using Half = TSpinEdit::Half;
    const QRect r = edit_->ButtonRect();
    // A square inside the field's right end.
    EXPECT_EQ(r.width(), r.height());
    EXPECT_TRUE(edit_->rect().contains(r));
    EXPECT_GE(r.width(), 14);
    EXPECT_LE(edit_->width() - 1 - r.right(), 3);

    EXPECT_EQ(edit_->HalfAt(UpperHalf()), Half::Up);
    EXPECT_EQ(edit_->HalfAt(LowerHalf()), Half::Down);
    EXPECT_EQ(edit_->HalfAt(r.topLeft()), Half::Up);
    EXPECT_EQ(edit_->HalfAt(r.bottomRight()), Half::Down);
    // Just either side of the diagonal, near its middle.
    const int m = r.width() / 2;
    // On the diagonal x + y is the width less 1. For a width of 16, m is 8: the first point sums
    // to 13 and the second to 17, either side of 15.
    EXPECT_EQ(edit_->HalfAt(r.topLeft() + QPoint(m - 2, m - 1)), Half::Up);
    EXPECT_EQ(edit_->HalfAt(r.topLeft() + QPoint(m, m + 1)), Half::Down);
    EXPECT_EQ(edit_->HalfAt(QPoint(5, 10)), Half::None);
    EXPECT_EQ(edit_->HalfAt(r.topLeft() - QPoint(1, 0)), Half::None);
}

TEST_P(SpinEdit, APressFocusesTheFieldAndStepsAtOnce)
{
    Focus(other_);
    Start("0,30");
    QTest::mousePress(edit_, Qt::LeftButton, {}, UpperHalf());
    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_EQ(edit_->text(), L("0,35"));
    EXPECT_EQ(changes_, 1);
    QTest::mouseRelease(edit_, Qt::LeftButton, {}, UpperHalf());
    EXPECT_EQ(edit_->text(), L("0,35"));

    QTest::mousePress(edit_, Qt::LeftButton, {}, LowerHalf());
    QTest::mouseRelease(edit_, Qt::LeftButton, {}, LowerHalf());
    // Widgets see a double click as press, release, double click, release:
    // the double click on the button is one more press.
    QTest::mouseDClick(edit_, Qt::LeftButton, {}, LowerHalf());
    QTest::mouseRelease(edit_, Qt::LeftButton, {}, LowerHalf());
    // One step up to 0,35, then one down for the press and one for the double click: 0,25 after
    // three changes.
    EXPECT_EQ(edit_->text(), L("0,25"));
    EXPECT_EQ(changes_, 3);

    // Other buttons and the text area do not step.
    QTest::mouseClick(edit_, Qt::RightButton, {}, UpperHalf());
    QTest::mouseClick(edit_, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(edit_->text(), L("0,25"));
}

TEST_P(SpinEdit, AHeldHalfRepeatsAfter400AndThenEvery100Ms)
{
    Start("0,30");
    QTimer* repeat = TSpinEditSeam::RepeatTimer(*edit_);
    QTest::mousePress(edit_, Qt::LeftButton, {}, UpperHalf());
    EXPECT_EQ(edit_->text(), L("0,35"));
    EXPECT_TRUE(repeat->isActive());
    EXPECT_EQ(repeat->interval(), 400);

    // The tick is called directly. The first one steps and also shortens the interval from 400 to
    // 100 ms.
    TSpinEditSeam::RepeatTick(*edit_);
    EXPECT_EQ(edit_->text(), L("0,40"));
    EXPECT_TRUE(repeat->isActive());
    EXPECT_EQ(repeat->interval(), 100);
    TSpinEditSeam::RepeatTick(*edit_);
    EXPECT_EQ(edit_->text(), L("0,45"));

    // Held, but over the other half or outside: no steps.
    MoveHeld(LowerHalf());
    // Leaving the pressed half only pauses the stepping; the hold lasts until the release, so
    // coming back resumes it.
    TSpinEditSeam::RepeatTick(*edit_);
    MoveHeld(QPoint(5, 10));
    TSpinEditSeam::RepeatTick(*edit_);
    EXPECT_EQ(edit_->text(), L("0,45"));
    MoveHeld(UpperHalf());
    TSpinEditSeam::RepeatTick(*edit_);
    EXPECT_EQ(edit_->text(), L("0,50"));

    QTest::mouseRelease(edit_, Qt::LeftButton, {}, UpperHalf());
    EXPECT_FALSE(repeat->isActive());
    // A tick that arrives after the release must not step. The four changes are the press and the
    // three ticks over the upper half.
    TSpinEditSeam::RepeatTick(*edit_);
    EXPECT_EQ(edit_->text(), L("0,50"));
    EXPECT_EQ(changes_, 4);

    // A new press starts again with the long first delay.
    QTest::mousePress(edit_, Qt::LeftButton, {}, LowerHalf());
    EXPECT_EQ(repeat->interval(), 400);
    EXPECT_EQ(edit_->text(), L("0,45"));
    QTest::mouseRelease(edit_, Qt::LeftButton, {}, LowerHalf());
}

TEST_P(SpinEdit, TheRepeatTimerReallyFires)
{
    Start("0,00");
    // The press itself is the first change, so three changes need two firings of the timer. The
    // ten seconds are only an upper bound for a slow machine.
    QTest::mousePress(edit_, Qt::LeftButton, {}, UpperHalf());
    // Only that it fires is checked here; its timing is the interval above.
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes_ >= 3; }, 10000));
    QTest::mouseRelease(edit_, Qt::LeftButton, {}, UpperHalf());
}

TEST_P(SpinEdit, PastePassesTheTypingRulesAllOrNothing)
{
    struct Case {
        const char* start;
        const char* clip; // literal, '.' being a typed point
        const char* text;
        int beeps;
    };
    // A refused paste beeps once, however many characters are wrong, and keeps nothing of the
    // clip: "1.5." into an empty field leaves it empty, not "1.5".
    const Case cases[] = {
        {"", "0.5", "0,5", 0},      {"0,30", "1.25", "1,25", 0}, {"", "1.5.", "", 1},
        {"0,30", "abc", "0,30", 1}, {"0,30", "0.4\n", "0,30", 1}, {"", "-2e3", "-2e3", 0},
    };
    for (const auto& c : cases) {
        Start(c.start);
        // With everything selected, the paste replaces the old text, so the separator in "0,30"
        // does not count against the one in "1.25".
        edit_->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit_->text(), L(c.text)) << c.clip;
        EXPECT_EQ(beeps_, c.beeps) << c.clip;
        EXPECT_EQ(changes_, edit_->text() == L(c.start) ? 0 : 1) << c.clip;
    }
}

TEST_P(SpinEdit, TheContextMenusPasteIsFilteredToo)
{
    Start("0,30");
    edit_->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("x1"));
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 10), edit_->mapToGlobal(QPoint(5, 10)));
    QApplication::sendEvent(edit_, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    // The action is found by its German label, so this test depends on the menu's wording.
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("&Einfügen"))
            paste = action;
    ASSERT_NE(paste, nullptr);
    EXPECT_TRUE(paste->isEnabled());
    paste->trigger();
    EXPECT_EQ(edit_->text(), L("0,30"));
    EXPECT_EQ(beeps_, 1);

    // The refused paste left the selection in place, so the same action now replaces the whole
    // text.
    QGuiApplication::clipboard()->setText(QStringLiteral("0.75"));
    paste->trigger();
    EXPECT_EQ(edit_->text(), L("0,75"));
    EXPECT_EQ(beeps_, 1);
    // Triggering an action from code does not close its menu, so the popup is closed by hand.
    menu->close();
}

// Rewriting the text with the new separator counts as one change although the value stays 0,3;
// setting the same separator again reports nothing.
TEST_P(SpinEdit, ASeparatorChangeKeepsTheValue)
{
    Start("0,30");
    const char32_t other = GetParam() == U',' ? U'.' : U',';
    edit_->SetDecimalSeparator(other);
    EXPECT_EQ(edit_->text(), QString::fromStdU32String(std::u32string{U'0', other, U'3', U'0'}));
    EXPECT_DOUBLE_EQ(edit_->Value(), 0.3);
    EXPECT_EQ(changes_, 1);
    edit_->SetDecimalSeparator(other);
    EXPECT_EQ(changes_, 1);
}

TEST_P(SpinEdit, TheValueIsReadFromTheTextEveryTime)
{
    Start("0,5");
    EXPECT_DOUBLE_EQ(edit_->Value(), 0.5);
    // Typed values are not clamped until the field is stepped or left.
    Start("1,5");
    EXPECT_DOUBLE_EQ(edit_->Value(), 1.5);
    Start("-0,2");
    EXPECT_DOUBLE_EQ(edit_->Value(), -0.2);
    // A lone sign is no number yet and reads as 0.
    Start("-");
    EXPECT_EQ(edit_->Value(), 0.0);
}

// The runs are named by word because googletest allows only letters, digits and underscores in a
// parameter's name.
INSTANTIATE_TEST_SUITE_P(Separators, SpinEdit, testing::Values(U',', U'.'),
                         [](const testing::TestParamInfo<char32_t>& info) {
                             return info.param == U',' ? std::string("Comma") : std::string("Point");
                         });

} // namespace
