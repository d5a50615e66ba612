// Slow motion and stepping in the main window: the keys and the picture's
// menu, checked by the picture and the time label. What a screen reader
// hears of them is the core's (ProgramTest) and heard in the Orca test;
// the offscreen platform has no accessibility bridge to listen on.

#include "FormTest.h"
#include "HelpWindow.h"
#include "NumberText.h"
#include "PictureDescription.h"
#include "ScopedLanguage.h"
#include "TimeSteps.h"
#include "Tfmain.h"
#include "TfmainSeam.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

class SlowMotion : public FormTest {
protected:
    SlowMotion() : FormTest(1'000'000) {}

    void SetUp() override
    {
        FormTest::SetUp();
        if (HasFatalFailure())
            return;
        Show();
        if (HasFatalFailure())
            return;
        speed_->SetValue(0.9);
        box_->setFocus();
    }

    void Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    std::int32_t Shown() const { return TfmainSeam::LastFrame(*form_).ElapsedMs; }
    canvas::Image Picture() const { return form_->Picture(); }
    QAction* Action(const char* name) const { return form_->findChild<QAction*>(QString::fromLatin1(name)); }

};

bool Same(const canvas::Image& a, const canvas::Image& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

// The arrows on the stopped picture at 0,9 c: each step is drawn at once
// with its label and the picture's description; a step back from 0 stays.
TEST_F(SlowMotion, ArrowsStepTheStoppedPictureAndDescribeEachStep)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::int32_t ms;
        const char* label;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, 0, "Zeit: 0 s"},
        {Qt::Key_Right, Qt::NoModifier, 20, "Zeit: 0,02 s"},
        {Qt::Key_Right, Qt::ShiftModifier, 1000, "Zeit: 1 s"},
        {Qt::Key_Right, Qt::ShiftModifier, 2000, "Zeit: 2 s"},
        {Qt::Key_Right, Qt::ShiftModifier, 2294, "Zeit: 2,29 s"},
        {Qt::Key_Left, Qt::NoModifier, 2274, "Zeit: 2,27 s"},
        {Qt::Key_Left, Qt::ShiftModifier, 2000, "Zeit: 2 s"},
    };
    for (const Case& c : cases) {
        Type(c.key, c.modifiers);
        EXPECT_EQ(Shown(), c.ms) << c.label;
        EXPECT_EQ(time_->text().toStdString(), c.label);
        // The description a reader asks for is the step's picture.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box_)->text(QAccessible::Description).toStdString(),
                  core::PictureDescription::Describe(TfmainSeam::LastFrame(*form_), ","))
            << c.label;
    }
    EXPECT_FALSE(timer_->isActive());

    // The step shows what the running clocks show at that moment.
    Type(Qt::Key_Right, Qt::ShiftModifier); // 2,294 s
    const canvas::Image stepped = Picture();
    button_->click();
    now_ += 2294;
    box_->repaint();
    ASSERT_EQ(Shown(), 2294);
    EXPECT_TRUE(Same(Picture(), stepped));

    // While the clocks run the arrows change nothing.
    now_ += 100;
    Type(Qt::Key_Left, Qt::ShiftModifier);
    box_->repaint();
    EXPECT_EQ(Shown(), 2394);
}

// Alt+Z switches 1:1 and the last slow rate, the menu's choice sets any
// rate; each is checked in the menu, shown in the label and told.
TEST_F(SlowMotion, AltZAndTheMenuChooseTheRate)
{
    QAction* slow = Action("SlowMotion");
    ASSERT_NE(slow, nullptr);
    ASSERT_NE(slow->menu(), nullptr);
    EXPECT_EQ(slow->text(), QStringLiteral("Zeitlupe"));
    EXPECT_TRUE(box_->actions().contains(slow));
    std::vector<QString> rates;
    for (QAction* rate : slow->menu()->actions()) {
        rates.push_back(rate->text());
        EXPECT_TRUE(rate->isCheckable());
    }
    EXPECT_EQ(rates, (std::vector<QString>{"1:1", "1:2", "1:5", "1:10"}));
    EXPECT_TRUE(Action("Rate1")->isChecked());
    EXPECT_TRUE(slow->menu()->actions().front()->actionGroup()->isExclusive());

    Type(Qt::Key_Right); // 0,02 s
    struct Step {
        const char* act;
        QAction* choice; // null: Alt+Z
        const char* checked;
        const char* label;
    };
    const Step steps[] = {
        {"Alt+Z", nullptr, "Rate5", "Zeit: 0,02 s (Zeitlupe 1:5)"},
        {"Alt+Z", nullptr, "Rate1", "Zeit: 0,02 s"},
        {"1:10", Action("Rate10"), "Rate10", "Zeit: 0,02 s (Zeitlupe 1:10)"},
        {"Alt+Z", nullptr, "Rate1", "Zeit: 0,02 s"},
        {"Alt+Z", nullptr, "Rate10", "Zeit: 0,02 s (Zeitlupe 1:10)"},
    };
    for (const Step& s : steps) {
        if (s.choice != nullptr)
            s.choice->trigger();
        else
            Type(Qt::Key_Z, Qt::AltModifier);
        EXPECT_TRUE(Action(s.checked)->isChecked()) << s.act;
        EXPECT_EQ(time_->text().toStdString(), s.label) << s.act;
        EXPECT_EQ(Shown(), 20) << s.act << ": the moment stays";
    }

    // Running at 1:10, a second of the wall clock is a tenth of a second.
    button_->click();
    now_ += 1000;
    box_->repaint();
    EXPECT_EQ(Shown(), 100);
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 0,1 s (Zeitlupe 1:10)"));
}

// "Weiter" (Alt+E, or the menu) runs on from the held moment; the button
// still starts from 0. It applies only while the clocks stand still.
TEST_F(SlowMotion, WeiterRunsOnFromTheHeldMoment)
{
    QAction* weiter = Action("Continue");
    ASSERT_NE(weiter, nullptr);
    EXPECT_EQ(weiter->text(), QStringLiteral("Weiter"));
    EXPECT_TRUE(box_->actions().contains(weiter));
    EXPECT_TRUE(weiter->isEnabled());
    for (int i = 0; i < 3; ++i)
        Type(Qt::Key_Right, Qt::ShiftModifier); // 2,294 s
    Type(Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(timer_->isActive());
    EXPECT_EQ(button_->text(), QStringLiteral("Uhren anhalten"));
    EXPECT_FALSE(weiter->isEnabled());
    now_ += 500;
    form_->Timer6Timer();
    EXPECT_EQ(Shown(), 2794);

    button_->click(); // stop at 2,794 s
    EXPECT_TRUE(weiter->isEnabled());
    weiter->trigger();
    now_ += 206;
    form_->Timer6Timer();
    EXPECT_EQ(time_->text(), QStringLiteral("Zeit: 3 s"));
    button_->click();
    button_->click();
    now_ += 10;
    form_->Timer6Timer();
    EXPECT_EQ(Shown(), 10) << "the button starts from 0";
}

// The help's worked example at 0,9 c is the picture's: three steps to the
// next reflection land on the moving pulse's first, when the resting pulse
// has crossed twice and is 29 % along its third crossing; the keys it names
// are the window's.
TEST(SlowMotionHelp, TheWorkedExampleAgreesWithThePicture)
{
    std::int32_t ms = 0;
    for (int i = 0; i < 3; ++i)
        ms = core::steps::StepReflection(ms, +1, 100000, scene::EvaluateScene(0, 0, 0.9, 1008, 615).TimeFactor).ms;
    const scene::SceneState at = scene::EvaluateScene(0, ms, 0.9, 1008, 615);
    EXPECT_EQ(ms, 2294);
    // The landing is the reflection's nearest millisecond: the moving
    // clock's own time there is one crossing to within half a millisecond.
    EXPECT_NEAR(at.RestSeconds * at.TimeFactor, 1.0, 0.0005);
    EXPECT_EQ(at.RestCrossings, 2);
    const std::string along = scene::FormatNumber(100 * (at.RestSeconds - at.RestCrossings), 1, 0) + " %";
    struct Language {
        const char* code;
        const char* moment;
        std::vector<const char*> words;
    };
    for (const Language& language :
         {Language{"de", "2,294 s", {"29 %", "Alt+Z", "Alt+E", "Umschalt+→", "Zeitlupe 1:10", "Weiter"}},
          Language{"en", "2.294 s", {"29 %", "Alt+Z", "Alt+E", "Shift+→", "slow motion 1:10", "Continue"}}}) {
        const ScopedLanguage chosen(language.code);
        const std::string help = HelpWindow::HelpHtml().toStdString();
        EXPECT_THAT(help, testing::HasSubstr(language.moment)) << language.code;
        EXPECT_THAT(help, testing::HasSubstr(along)) << language.code;
        for (const char* word : language.words)
            EXPECT_THAT(help, testing::HasSubstr(word)) << language.code;
    }
}

} // namespace
