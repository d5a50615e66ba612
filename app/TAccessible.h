#pragma once

#include <QAccessibleWidget>

class TSpinEdit;

// What assistive tools see of the main window's own widgets, beyond what Qt
// gives a plain widget:
// - the speed field is a spin box with a value interface (0 … 0.9 in steps of
//   0.05), and setting the value writes it as a step would;
// - the picture box is an image;
// - a widget carrying the property kAccessibleHidden leaves the tree (the
//   hidden light-pulse holder, which is no part of what the user sees).
inline constexpr const char* kAccessibleHidden = "morvalisAccessibleHidden";

// Installs the factory for the above; safe to call more than once.
void InstallAccessibleFactory();

// Tells assistive tools that the field's value changed.
void AnnounceValueChange(TSpinEdit* edit);

class TSpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TSpinEditAccessible(TSpinEdit* edit);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    TSpinEdit* Edit() const;
};
