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

// Tells assistive tools that an object's name or description changed.
void AnnounceTextChange(QObject* object, QAccessible::Text which);

// Has a screen reader speak `text` once (a toggle's new state), through the
// window's focused widget.
void AnnounceText(QWidget* window, const QString& text);

// Repeats a change of name or description Qt has just announced, where its
// own announcement is one a screen reader cannot read (see the .cpp).
void RepeatTextChange(QObject* object, QAccessible::Text which);

// The field keeps the text interface a line edit has, so a screen reader can
// still read characters and the caret while the user types.
class TSpinEditAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface {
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

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    TSpinEdit* Edit() const;
};
