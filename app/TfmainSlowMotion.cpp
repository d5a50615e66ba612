// Slow motion and stepping in the main window: the picture's menu entries
// for the rates (kSlowMotion, a choice) and for going on from the held
// moment (kContinue), their keys, and the
// steps of the stopped clocks on the focused picture.

#include "Tfmain.h"

#include "PictureAction.h"
#include "QtText.h"
#include "Texts.h"
#include "TimeBase.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QShortcut>

void Tfmain::SetUpSlowMotion()
{
    using namespace core::text;
    auto* rates = new QMenu(Q(Tr(kSlowMotion)), this);
    rates->setObjectName(QStringLiteral("SlowMotionMenu"));
    rateChoice_ = new QActionGroup(rates);
    for (const int k : core::TimeBase::kRates) {
        auto* rate = new QAction(QStringLiteral("1:%1").arg(k), rateChoice_);
        rate->setObjectName(QStringLiteral("Rate%1").arg(k));
        rate->setCheckable(true);
        rate->setChecked(k == 1);
        rate->setData(k);
        connect(rate, &QAction::triggered, this, [this, k] { Apply(program_.SetRate(k)); });
        rates->addAction(rate);
    }
    // The submenu's own entry carries Alt+Z: the menu shows the key beside
    // it, and choosing the entry opens the rates rather than toggling.
    QAction* slowMotion = rates->menuAction();
    slowMotion->setObjectName(QStringLiteral("SlowMotion"));
    slowMotion->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Z));
    slowMotion->setShortcutContext(Qt::WindowShortcut);
    connect(slowMotion, &QAction::triggered, this, [this] { Apply(program_.ToggleSlowMotion()); });
    PB10->addAction(slowMotion);

    // Alt+E: free in the window and in Orca, unlike Ctrl+Space, which input
    // methods take.
    continue_ = AddPictureAction(PB10, kContinue, "Continue", Qt::ALT | Qt::Key_E, false);
    connect(continue_, &QAction::triggered, this, [this] { Apply(program_.Continue()); });

    // The arrows step the stopped clocks while the picture has the focus;
    // held down, they repeat.
    struct StepKey {
        QKeyCombination key;
        bool reflection;
        int direction;
    };
    for (const StepKey& step : {StepKey{Qt::Key_Right, false, +1}, StepKey{Qt::Key_Left, false, -1},
                                StepKey{Qt::SHIFT | Qt::Key_Right, true, +1}, StepKey{Qt::SHIFT | Qt::Key_Left, true, -1}})
        connect(new QShortcut(QKeySequence(step.key), PB10, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
                this, [this, step] {
                    Apply(step.reflection ? program_.StepReflection(step.direction) : program_.StepUnits(step.direction));
                });
}

void Tfmain::ShowRate(int rate)
{
    for (QAction* choice : rateChoice_->actions())
        choice->setChecked(choice->data().toInt() == rate);
}
