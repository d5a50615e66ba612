#include "ImageMatch.h"
#include "Tfmain.h"
#include "TfmainSeam.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The main window with a clock the test sets by hand, a regional separator
// it can change, and a bell it can count.
class MainForm : public testing::TestWithParam<char32_t> {
protected:
    void SetUp() override
    {
        separator_ = GetParam();
        Environment environment{[this] {
                                     ++clockReads_;
                                     const std::uint32_t tick = now_;
                                     now_ += stepPerRead_;
                                     return tick;
                                 },
                                 [this] { return separator_; }, [this] { ++beeps_; }};
        form_ = std::make_unique<Tfmain>(environment);
        button_ = form_->findChild<QPushButton*>(QStringLiteral("Button1"));
        speed_ = form_->findChild<TSpinEdit*>(QStringLiteral("Rx1"));
        time_ = form_->findChild<QLabel*>(QStringLiteral("Label3"));
        box_ = form_->findChild<TPaintBox*>(QStringLiteral("PB10"));
        timer_ = form_->findChild<QTimer*>(QStringLiteral("Timer6"));
        ASSERT_TRUE(button_ && speed_ && time_ && box_ && timer_);
    }

    void Show()
    {
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    QString L(std::string_view text) const
    {
        QString out;
        for (char c : text)
            out += c == ',' ? QString::fromStdU32String(std::u32string(1, separator_)) : QString(QChar(c));
        return out;
    }

    std::uint32_t now_ = 1'000'000;
    char32_t separator_ = U',';
    int beeps_ = 0;
    int clockReads_ = 0;
    // How far the clock moves on with each reading (0: it stands still).
    std::uint32_t stepPerRead_ = 0;
    std::unique_ptr<Tfmain> form_;
    QPushButton* button_ = nullptr;
    TSpinEdit* speed_ = nullptr;
    QLabel* time_ = nullptr;
    TPaintBox* box_ = nullptr;
    QTimer* timer_ = nullptr;
};

TEST_P(MainForm, StartState)
{
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit"));
    Show();
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Morvalis"));
    EXPECT_EQ(button_->text(), QStringLiteral("Uhren starten"));
    EXPECT_TRUE(button_->hasFocus());
    EXPECT_EQ(speed_->text(), L("0,30"));
    EXPECT_FALSE(timer_->isActive());
    EXPECT_EQ(timer_->interval(), 20);
    EXPECT_EQ(timer_->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(TfmainSeam::StartTick(*form_), now_);
    // The first paint request drew a frame at scene time 0.
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 0 s"));
    EXPECT_EQ(TfmainSeam::LastFrame(*form_).ElapsedMs, 0);
    EXPECT_EQ(beeps_, 0);
}

// What the form description leaves to the layout: the picture takes what
// the control strip leaves, the auto-sized labels stay on one line, uncut
// and clear of the field; the texts come from the program's table.
TEST_P(MainForm, Layout)
{
    Show();
    EXPECT_EQ(form_->size(), QSize(1008, 706));
    EXPECT_EQ(box_->geometry(), QRect(0, 0, 1008, 615));
    auto* strip = form_->findChild<QFrame*>(QStringLiteral("Panel2"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->geometry(), QRect(0, 615, 1008, 91));
    auto* caption = form_->findChild<QLabel*>(QStringLiteral("Label1"));
    auto* explanation = form_->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_TRUE(caption && explanation);
    EXPECT_EQ(caption->text(), QStringLiteral("Geschwindigkeit der oberen Uhr in c "));
    EXPECT_EQ(explanation->text(), QStringLiteral("Von zwei \"Lichtuhren\" ist eine in Ruhe, eine bewegt. Die vom "
                                                  "Beobachter gemessene Zeit der bewegten Uhr ist k\u00fcrzer."));
    EXPECT_GE(explanation->width(), explanation->sizeHint().width());
    EXPECT_GE(caption->width(), caption->sizeHint().width());
    EXPECT_LT(caption->geometry().right(), speed_->x());

    auto* pulse = form_->findChild<QLabel*>(QStringLiteral("Im2"));
    ASSERT_NE(pulse, nullptr);
    EXPECT_FALSE(pulse->isVisible());
    EXPECT_EQ(pulse->pixmap().size(), QSize(15, 15));
}

TEST_P(MainForm, Window)
{
    Show();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form_->geometry().center(), screen.center());

    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // The hints that keep the border from being dragged (see TfmainSetUp.cpp).
    EXPECT_EQ(form_->minimumSize(), QSize(1008, 706));
    EXPECT_EQ(form_->baseSize(), QSize(1008, 706));
    EXPECT_GT(form_->sizeIncrement().width(), 8192);
    EXPECT_GT(form_->sizeIncrement().height(), 8192);

    EXPECT_EQ(form_->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(form_->font().pixelSize(), 12);
    EXPECT_EQ(button_->font().pixelSize(), 12);
    EXPECT_EQ(speed_->font().pixelSize(), 12);
    EXPECT_FALSE(form_->windowIcon().isNull());
}

TEST_P(MainForm, TwoPressesRestartTwiceAndStopAgain)
{
    Show();
    now_ += 1500;
    QTest::mouseClick(button_, Qt::LeftButton);
    EXPECT_EQ(TfmainSeam::StartTick(*form_), now_);
    EXPECT_TRUE(timer_->isActive());
    EXPECT_EQ(button_->text(), QStringLiteral("Uhren anhalten"));

    now_ += 2500;
    QTest::keyClick(button_, Qt::Key_Space);
    EXPECT_EQ(TfmainSeam::StartTick(*form_), now_);
    EXPECT_FALSE(timer_->isActive());
    EXPECT_EQ(button_->text(), QStringLiteral("Uhren starten"));
}

TEST_P(MainForm, ASpeedChangeDrawsAtOnceNearSceneTimeZero)
{
    Show();
    QTest::mouseClick(button_, Qt::LeftButton);
    now_ += 4000;
    form_->PB10Paint();
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 4 s"));

    now_ += 3000;
    // No event is processed in between: the frame is drawn synchronously.
    QTest::keyClick(speed_, Qt::Key_Up);
    EXPECT_EQ(TfmainSeam::StartTick(*form_), now_);
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 0 s"));
    EXPECT_DOUBLE_EQ(TfmainSeam::LastFrame(*form_).Speed, 0.35);

    // Each typed character that changes the text is one more frame.
    now_ += 1250;
    speed_->setFocus();
    speed_->end(false);
    QTest::keyClick(speed_, Qt::Key_Backspace);
    EXPECT_EQ(TfmainSeam::StartTick(*form_), now_);
    EXPECT_DOUBLE_EQ(TfmainSeam::LastFrame(*form_).Speed, 0.3);
}

// Typing restarts the time at every change; leaving the field restarts it
// only where the value it writes is not the one the picture shows.
TEST_P(MainForm, LeavingTheFieldRestartsOnlyForAnotherSpeed)
{
    Show();
    QTest::mouseClick(button_, Qt::LeftButton);
    speed_->setFocus(Qt::TabFocusReason);
    speed_->selectAll();
    now_ += 100;
    QTest::keyClicks(speed_, L("0,8"));
    EXPECT_EQ(TfmainSeam::StartTick(*form_), now_);
    const std::uint32_t typed = now_;
    now_ += 4000;
    form_->Timer6Timer();
    button_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(speed_->text(), L("0,80"));
    EXPECT_EQ(TfmainSeam::StartTick(*form_), typed) << "0,8 rewritten 0,80 is the same speed";
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 4 s"));

    speed_->setFocus(Qt::TabFocusReason);
    speed_->selectAll();
    QTest::keyClicks(speed_, L("5"));
    now_ += 1000;
    button_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(speed_->text(), L("0,90"));
    EXPECT_EQ(TfmainSeam::StartTick(*form_), now_) << "5 rewritten 0,90 is a new speed";
    EXPECT_DOUBLE_EQ(TfmainSeam::LastFrame(*form_).Speed, 0.9);
}

TEST_P(MainForm, NothingChangesTheSpeedBeforeTheWindowIsShown)
{
    // Neither creating the form nor setting up the field's text (with the
    // locale's separator) ran the change handler.
    EXPECT_EQ(TfmainSeam::StartTick(*form_), 0u);
    now_ = 77;
    Show();
    EXPECT_EQ(TfmainSeam::StartTick(*form_), 77u);
}

TEST_P(MainForm, TimerTicksDrawAtOnce)
{
    Show();
    QTest::mouseClick(button_, Qt::LeftButton);
    now_ += 2500;
    form_->Timer6Timer();
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 2,5 s"));

    // And the running timer does deliver ticks.
    now_ += 500;
    EXPECT_TRUE(QTest::qWaitFor([&] { return time_->text() == QStringLiteral("Zeit: 3 s"); }, 10000));
}

// Repaints come often (a focus frame, a zoom step, an expose); a stopped
// picture must not run on with them.
TEST_P(MainForm, StoppedClocksStandStillThroughFocusAndZoom)
{
    Show();
    now_ += 12000;
    QTest::keyClick(form_.get(), Qt::Key_Tab);
    QTest::keyClick(form_.get(), Qt::Key_Tab);
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 0 s")) << "never started";

    QTest::mouseClick(button_, Qt::LeftButton);
    now_ += 2500;
    form_->Timer6Timer();
    now_ += 500;
    QTest::mouseClick(button_, Qt::LeftButton);
    const canvas::Image stopped = form_->Picture();
    for (int i = 0; i < 2; ++i) {
        now_ += 6000;
        box_->setFocus(Qt::TabFocusReason);
        box_->repaint();
        button_->setFocus(Qt::TabFocusReason);
        box_->repaint();
        EXPECT_EQ(TfmainSeam::LastFrame(*form_).ElapsedMs, 2500);
        EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 2,5 s"));
        EXPECT_TRUE(testsupport::SameImage(form_->Picture(), stopped));
    }
    now_ += 6000;
    QTest::keyClick(box_, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(form_->ZoomPercent(), 125);
    EXPECT_EQ(TfmainSeam::LastFrame(*form_).ElapsedMs, 2500);
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 2,5 s"));
}

TEST_P(MainForm, TheMovingClockLeavingThePictureRestartsTheNextFrame)
{
    Show();
    QTest::mouseClick(button_, Qt::LeftButton);
    const std::uint32_t start = TfmainSeam::StartTick(*form_);
    // At 0.3 c on the design size the drift passes the width after 18.667 s.
    now_ = start + 18600;
    box_->repaint();
    EXPECT_EQ(TfmainSeam::StartTick(*form_), start);
    // A clock that moves on with every reading: the restart takes a reading
    // of its own, after the frame's.
    now_ = start + 18700;
    stepPerRead_ = 1;
    box_->repaint();
    stepPerRead_ = 0;
    // That frame is still drawn from the old start.
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 18,7 s"));
    EXPECT_TRUE(TfmainSeam::LastFrame(*form_).RestartNeeded);
    EXPECT_EQ(TfmainSeam::StartTick(*form_), start + 18701);
    now_ = TfmainSeam::StartTick(*form_) + 20;
    box_->repaint();
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 0,02 s"));
}

// What the screen shows of the paint box, against the frame's whole picture.
int PixelsOffScreen(const QWidget& box, const canvas::Image& picture)
{
    const QPoint origin = box.mapTo(box.window(), QPoint(0, 0));
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(box.window()->winId(), origin.x(), origin.y(), box.width(), box.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (shown.width() != picture.Width() || shown.height() != picture.Height())
        return -1;
    int differing = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            differing += (shown.pixel(x, y) & 0xFFFFFFu) != picture.Pixel(x, y);
    return differing;
}

TEST_P(MainForm, OnlyChangedPartsAreRepaintedYetTheScreenShowsEveryWholeFrame)
{
    Show();
    QTest::mouseClick(button_, Qt::LeftButton);
    for (int i = 0; i < 30; ++i) {
        now_ += 20;
        const int reads = clockReads_;
        form_->Timer6Timer();
        EXPECT_EQ(clockReads_ - reads, 1) << "one frame per tick, not one more for its repaint";
    }
    EXPECT_EQ(PixelsOffScreen(*box_, form_->Picture()), 0) << "after timer frames";

    QTest::keyClick(speed_, Qt::Key_Up);
    now_ += 20;
    form_->Timer6Timer();
    EXPECT_EQ(PixelsOffScreen(*box_, form_->Picture()), 0) << "after a speed change";

    // An expose of a small corner makes a frame; what that frame changed
    // elsewhere follows once the event loop runs.
    now_ += 700;
    box_->repaint(QRect(0, 0, 40, 40));
    EXPECT_EQ(TfmainSeam::LastFrame(*form_).ElapsedMs, 720);
    QCoreApplication::processEvents();
    EXPECT_EQ(PixelsOffScreen(*box_, form_->Picture()), 0) << "after a partial expose";
}

TEST_P(MainForm, AMaximizedWindowLaysTheFrameOutForItsSize)
{
    Show();
    form_->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box_->width() > 1008; }, 10000));
    box_->repaint();
    const scene::SceneState& frame = TfmainSeam::LastFrame(*form_);
    EXPECT_EQ(frame.CenterX, box_->width() / 2);
    EXPECT_EQ(frame.ClockHeight, (box_->height() - 150) / 2);
    EXPECT_EQ(box_->height(), form_->height() - 91);

    form_->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box_->width() == 1008; }, 10000));
    box_->repaint();
    EXPECT_EQ(TfmainSeam::LastFrame(*form_).CenterX, 504);
    EXPECT_EQ(TfmainSeam::LastFrame(*form_).ClockHeight, 232);
}

TEST_P(MainForm, ALocaleChangeSwitchesTheSeparator)
{
    Show();
    const char32_t other = separator_ == U',' ? U'.' : U',';
    separator_ = other;
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form_.get(), &change);
    EXPECT_EQ(speed_->text(), QString::fromStdU32String(std::u32string{U'0', other, U'3', U'0'}));
    EXPECT_DOUBLE_EQ(speed_->Value(), 0.3);
    // The typing filter follows: a typed point is the new separator.
    speed_->setText(QStringLiteral("1"));
    speed_->end(false);
    QTest::keyClick(speed_, Qt::Key_Period, Qt::NoModifier);
    EXPECT_EQ(speed_->text(), QString::fromStdU32String(std::u32string{U'1', other}));
}

INSTANTIATE_TEST_SUITE_P(Separators, MainForm, testing::Values(U',', U'.'),
                         [](const testing::TestParamInfo<char32_t>& info) {
                             return info.param == U',' ? std::string("Comma") : std::string("Point");
                         });

} // namespace
