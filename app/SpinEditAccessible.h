/*
 * Presents a line edit to assistive tools as a spin box that can be read, set, stepped and
 * selected in. A tool gets the value or text interface through interface_cast, and the calls on it
 * go on to the field itself. No copy of the value or text is kept here, so answers follow what the
 * field holds at that moment.
 */
#pragma once

#include <QAccessibleWidget>

class TSpinEdit;

// The field keeps the text interface a line edit has, so a screen reader can
// still read characters and the caret while the user types.
class SpinEditAccessible : public QAccessibleWidget,
                            public QAccessibleValueInterface,
                            public QAccessibleTextInterface {
public:
    explicit SpinEditAccessible(TSpinEdit* edit);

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
    // Unlike the overload above, which picks a kind of text such as name or value, this one cuts a
    // range from the field's characters, end exclusive.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    // The cast behind this holds because the constructor takes nothing but a TSpinEdit.
    TSpinEdit* Edit() const;
};
