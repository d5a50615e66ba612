// The picture seen from the moving clock in the window: Alt+W and the
// picture menu's checkable entry switch it, the picture and the strip's
// words follow, and a screen reader reads which frame is shown.

#include "FontService.h"
#include "FormTest.h"
#include "FrameHome.h"
#include "ImageMatch.h"
#include "PictureDescription.h"
#include "Tfmain.h"
#include "TfmainSeam.h"
#include "Texts.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

class MovingFrameForm : public FormTest {
protected:
    MovingFrameForm() : FormTest(2'000'000) {}

    void SetUp() override
    {
        FormTest::SetUp();
        if (HasFatalFailure())
            return;
        entry_ = box_->findChild<QAction*>(QStringLiteral("MovingFrame"));
        ASSERT_NE(entry_, nullptr);
        Show();
    }

    // The picture a fresh frame of this moment draws, seen as asked.
    canvas::Image Fresh(bool movingFrame, bool nameClocks) const
    {
        const scene::SceneState& shown = TfmainSeam::LastFrame(*form_);
        scene::FrameRequest request;
        request.tick = static_cast<std::uint32_t>(shown.ElapsedMs);
        request.speed = shown.Speed;
        request.deviceWidth = form_->Picture().Width();
        request.deviceHeight = form_->Picture().Height();
        request.scale = box_->devicePixelRatioF() * form_->PictureScale();
        request.movingFrame = movingFrame;
        request.nameClocks = nameClocks;
        request.captions = core::text::PictureCaptions(movingFrame, nameClocks);
        canvas::Image image;
        scene::RenderFrame(image, &fonts_, canvas::kWindowDpi, request);
        return image;
    }

    std::string Description() const
    {
        return QAccessible::queryAccessibleInterface(box_)->text(QAccessible::Description).toStdString();
    }

    void Run(std::uint32_t ms)
    {
        now_ += ms;
        form_->Timer6Timer();
    }

    mutable canvas::FontService fonts_; // its glyph cache fills as it draws
    QAction* entry_ = nullptr;
};

std::string Text(std::string_view text) { return std::string(core::text::Tr(text)); }

// Alt+W while the clocks run: the time restarts at 0, the upper row's
// motion runs mirrored with the clocks lettered, the strip and the
// description say what holds in that frame. The menu entry switches back:
// the usual words again, the letters kept.
TEST_F(MovingFrameForm, AltWAndTheMenuEntrySwitchTheFrame)
{
    EXPECT_EQ(entry_->text(), QStringLiteral("Sicht der bewegten Uhr"));
    EXPECT_TRUE(entry_->isCheckable());
    EXPECT_FALSE(entry_->isChecked());
    form_->Button1Click();
    Run(3000);
    const QRect field = form_->findChild<QWidget*>(QStringLiteral("Rx1"))->geometry();
    const QRect button = form_->findChild<QPushButton*>(QStringLiteral("Button1"))->geometry();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(entry_->isChecked());
    EXPECT_EQ(TfmainSeam::StartTick(*form_), now_) << "the switch restarts the time";
    EXPECT_EQ(caption_->text().toStdString(), Text(core::text::kSpeedCaptionMovingFrame));
    EXPECT_EQ(explanation_->text().toStdString(), Text(core::text::kExplanationMovingFrame));
    EXPECT_EQ(form_->findChild<QWidget*>(QStringLiteral("Rx1"))->geometry(), field) << "the strip keeps its places";
    EXPECT_EQ(form_->findChild<QPushButton*>(QStringLiteral("Button1"))->geometry(), button);
    Run(2500);
    ASSERT_EQ(TfmainSeam::LastFrame(*form_).ElapsedMs, 2500);
    EXPECT_TRUE(TfmainSeam::LastFrame(*form_).MovingFrame);
    EXPECT_TRUE(testsupport::SameImage(form_->Picture(), Fresh(true, true))) << "the picture is the moving clock's frame";
    EXPECT_FALSE(testsupport::SameImage(form_->Picture(), Fresh(false, true)));
    EXPECT_EQ(Description(), core::PictureDescription::Describe(TfmainSeam::LastFrame(*form_), ","));
    EXPECT_EQ(Description().rfind(Text(core::text::kSeenFromClockA), 0), 0u) << Description();

    entry_->trigger();
    EXPECT_FALSE(entry_->isChecked());
    EXPECT_EQ(caption_->text().toStdString(), Text(core::text::kSpeedCaption));
    EXPECT_EQ(explanation_->text().toStdString(), Text(core::text::kExplanation));
    Run(1200);
    ASSERT_EQ(TfmainSeam::LastFrame(*form_).ElapsedMs, 1200);
    EXPECT_TRUE(testsupport::SameImage(form_->Picture(), Fresh(false, true))) << "seen from the resting clock, the letters stay";
    EXPECT_EQ(Description(), core::PictureDescription::Describe(TfmainSeam::LastFrame(*form_), ","));
}

// Stopped, the switch shows the new frame at once, at time 0.
TEST_F(MovingFrameForm, StoppedTheSwitchIsDrawnAtOnceAtZero)
{
    form_->Button1Click();
    Run(2000);
    form_->Button1Click();
    ASSERT_EQ(TfmainSeam::LastFrame(*form_).ElapsedMs, 2000);
    form_->ToggleMovingFrame();
    EXPECT_EQ(TfmainSeam::LastFrame(*form_).ElapsedMs, 0);
    EXPECT_TRUE(TfmainSeam::LastFrame(*form_).MovingFrame);
    EXPECT_TRUE(testsupport::SameImage(form_->Picture(), Fresh(true, true)));
}

} // namespace
