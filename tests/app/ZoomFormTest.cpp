#include "ImageMatch.h"
#include "Tfmain.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// Two main windows on one hand-set clock: one the test zooms, one it never
// touches, to compare pictures at the same tick.
class ZoomForm : public testing::Test {
protected:
    void SetUp() override
    {
        zoomed_ = MakeForm();
        plain_ = MakeForm();
        box_ = zoomed_->findChild<TPaintBox*>(QStringLiteral("PB10"));
        speed_ = zoomed_->findChild<TSpinEdit*>(QStringLiteral("Rx1"));
        ASSERT_TRUE(box_ && speed_);
    }

    std::unique_ptr<Tfmain> MakeForm()
    {
        auto form = std::make_unique<Tfmain>(
            TEnvironment{[this] { return now_; }, [] { return U','; }, [] {}});
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        zoomed_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(zoomed_.get()));
        QTest::keyClick(zoomed_.get(), static_cast<Qt::Key>(key), modifiers);
    }

    void Wheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers)
    {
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

    std::uint32_t now_ = 500'000;
    std::unique_ptr<Tfmain> zoomed_;
    std::unique_ptr<Tfmain> plain_;
    TPaintBox* box_ = nullptr;
    TSpinEdit* speed_ = nullptr;
};

TEST_F(ZoomForm, CtrlPlusTwiceLaysTheSceneOutAtTwoThirdsAndCtrlZeroRestoresTodaysPixels)
{
    const std::uint32_t start = zoomed_->StartTick;
    now_ += 1234;
    Key(Qt::Key_Plus);
    Key(Qt::Key_Plus);
    EXPECT_EQ(zoomed_->ZoomPercent(), 150);
    // Drawn at once, without restarting the scene time.
    EXPECT_EQ(zoomed_->StartTick, start);
    EXPECT_EQ(zoomed_->LastFrame().ElapsedMs, 1234);
    // The box is 1008 x 615: laid out at 672 x 410, drawn on all of it.
    EXPECT_EQ(zoomed_->LastFrame().CenterX, 672 / 2);
    EXPECT_EQ(zoomed_->LastFrame().ClockHeight, (410 - 150) / 2);
    EXPECT_EQ(zoomed_->Picture().Width(), 1008);
    EXPECT_EQ(zoomed_->Picture().Height(), 615);
    DrawBoth();
    EXPECT_FALSE(testsupport::SameImage(zoomed_->Picture(), plain_->Picture())) << "150 % looks like 100 %";

    Key(Qt::Key_0);
    EXPECT_EQ(zoomed_->ZoomPercent(), 100);
    now_ += 2000;
    DrawBoth();
    EXPECT_EQ(zoomed_->LastFrame().CenterX, 504);
    EXPECT_TRUE(testsupport::SameImage(zoomed_->Picture(), plain_->Picture())) << "Ctrl+0 left a different picture";
}

TEST_F(ZoomForm, EveryZoomKeyStepsOnce)
{
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        int percent;
    };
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
    Wheel(speed_, 120, Qt::ControlModifier);
    Wheel(speed_, -120, Qt::NoModifier);
    EXPECT_EQ(zoomed_->ZoomPercent(), 125);
    EXPECT_EQ(speed_->text(), text);
    Wheel(box_, -120, Qt::ControlModifier);
    EXPECT_EQ(zoomed_->ZoomPercent(), 100);
}

} // namespace
