#include "TAccessible.h"

#include "TPaintBox.h"
#include "TSpinEdit.h"

#include <QAccessible>
#include <QFrame>

namespace {

// A frame (with the role Qt gives frames) whose flagged children are left
// out of the tree. Checked at each call, since a tool may ask for the frame
// before its children are flagged.
class TTrimmedFrame : public QAccessibleWidget {
public:
    explicit TTrimmedFrame(QFrame* frame) : QAccessibleWidget(frame, QAccessible::Border) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> shown = Shown();
        return index >= 0 && index < shown.size() ? shown.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return static_cast<int>(Shown().indexOf(const_cast<QAccessibleInterface*>(child)));
    }

private:
    QList<QAccessibleInterface*> Shown() const
    {
        QList<QAccessibleInterface*> shown;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            if (child != nullptr && !(child->object() && child->object()->property(kAccessibleHidden).toBool()))
                shown.append(child);
        }
        return shown;
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TSpinEdit"))
        return new TSpinEditAccessible(static_cast<TSpinEdit*>(object));
    if (className == QLatin1String("TPaintBox"))
        return new QAccessibleWidget(static_cast<TPaintBox*>(object), QAccessible::Graphic);
    if (className == QLatin1String("QFrame"))
        return new TTrimmedFrame(static_cast<QFrame*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void AnnounceValueChange(TSpinEdit* edit)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(edit, edit->Value());
    QAccessible::updateAccessibility(&event);
}

TSpinEditAccessible::TSpinEditAccessible(TSpinEdit* edit) : QAccessibleWidget(edit, QAccessible::SpinBox)
{
    addControllingSignal(QStringLiteral("OnChange()"));
}

TSpinEdit* TSpinEditAccessible::Edit() const
{
    return static_cast<TSpinEdit*>(widget());
}

void* TSpinEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TSpinEditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return Edit()->text();
    // The name comes from the label whose buddy the field is.
    return QAccessibleWidget::text(type).trimmed();
}

QAccessible::State TSpinEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    return state;
}

QStringList TSpinEditAccessible::actionNames() const
{
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void TSpinEditAccessible::doAction(const QString& actionName)
{
    if (actionName == increaseAction())
        Edit()->StepUp();
    else if (actionName == decreaseAction())
        Edit()->StepDown();
    else
        QAccessibleWidget::doAction(actionName);
}

QVariant TSpinEditAccessible::currentValue() const
{
    return Edit()->Value();
}

void TSpinEditAccessible::setCurrentValue(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok)
        Edit()->SetValue(number);
}

QVariant TSpinEditAccessible::maximumValue() const
{
    return TSpinEditText::MaxValue;
}

QVariant TSpinEditAccessible::minimumValue() const
{
    return TSpinEditText::MinValue;
}

QVariant TSpinEditAccessible::minimumStepSize() const
{
    return TSpinEditText::Increment;
}
