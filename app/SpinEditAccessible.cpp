// The speed field as assistive tools see it: a spin box with a value
// interface (0 … 0.9 in steps of 0.05) whose value, set by a tool, is
// written as a step would write it, and the text interface of a line edit.
#include "SpinEditAccessible.h"

#include "TSpinEdit.h"

#include <QFontMetrics>
#include <QMetaMethod>

#include <algorithm>

SpinEditAccessible::SpinEditAccessible(TSpinEdit* edit) : QAccessibleWidget(edit, QAccessible::SpinBox)
{
    // QAccessibleWidget derives controller relations from the receivers of this signal. Taking the
    // signature from the member pointer makes a renamed signal fail to compile instead of quietly
    // matching nothing.
    addControllingSignal(QString::fromLatin1(QMetaMethod::fromSignal(&TSpinEdit::OnChange).methodSignature()));
}

TSpinEdit* SpinEditAccessible::Edit() const
{
    return static_cast<TSpinEdit*>(widget());
}

// The result is a void pointer, so each cast must first move to the right base: with several
// bases, a bare `this` would point at the wrong part of the object.
void* SpinEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SpinEditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return Edit()->text();
    // The name comes from the label whose buddy the field is.
    return QAccessibleWidget::text(type).trimmed();
}

QAccessible::State SpinEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    return state;
}

QStringList SpinEditAccessible::actionNames() const
{
    // Each name added here needs its branch in doAction().
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
}

void SpinEditAccessible::doAction(const QString& actionName)
{
    if (actionName == increaseAction())
        Edit()->StepUp();
    else if (actionName == decreaseAction())
        Edit()->StepDown();
    else
        QAccessibleWidget::doAction(actionName);
}

QVariant SpinEditAccessible::currentValue() const
{
    return Edit()->Value();
}

void SpinEditAccessible::setCurrentValue(const QVariant& value)
{
    // A value that does not convert to a number, such as "abc", leaves the field as it is; any
    // other goes to SetValue() without a range check here.
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok)
        Edit()->SetValue(number);
}

QVariant SpinEditAccessible::maximumValue() const
{
    return core::SpinEditText::MaxValue;
}

QVariant SpinEditAccessible::minimumValue() const
{
    return core::SpinEditText::MinValue;
}

QVariant SpinEditAccessible::minimumStepSize() const
{
    return core::SpinEditText::Increment;
}

// The end is exclusive: a selection starting at 1 with length 2 gives 1 and 3. Without a
// selection, or for an index other than 0, both are 0.
void SpinEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText())
        return;
    *startOffset = static_cast<int>(Edit()->selectionStart());
    *endOffset = *startOffset + static_cast<int>(Edit()->selectionLength());
}

int SpinEditAccessible::selectionCount() const
{
    return Edit()->hasSelectedText() ? 1 : 0;
}

// A line edit holds one selection, so adding one replaces what was selected.
void SpinEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void SpinEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Edit()->deselect();
}

void SpinEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, 0, count);
    // QLineEdit wants a start and a length. With four characters, offsets 2 and 9 become 2 and 4,
    // so length 2; a reversed pair gives a negative length, which selects backwards.
    Edit()->setSelection(startOffset, endOffset - startOffset);
}

int SpinEditAccessible::cursorPosition() const
{
    return static_cast<int>(Edit()->cursorPosition());
}

void SpinEditAccessible::setCursorPosition(int position)
{
    Edit()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString SpinEditAccessible::text(int startOffset, int endOffset) const
{
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    // Bounded below by the start, so a reversed range such as 3 to 1 becomes 3 to 3 and yields an
    // empty text; a length of -1 would make mid() read to the end.
    endOffset = std::clamp(endOffset, startOffset, count);
    return Edit()->text().mid(startOffset, endOffset - startOffset);
}

int SpinEditAccessible::characterCount() const
{
    return static_cast<int>(Edit()->text().size());
}

QRect SpinEditAccessible::characterRect(int offset) const
{
    // The field's few characters never scroll, so they sit where the text
    // starts, one advance after another.
    const QString shown = Edit()->text();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(Edit()->font());
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Works back from the caret: with its centre at 30 and two characters of 7 pixels before it,
    // the text starts at 16, and the character at offset 3 begins at 37 if all are that wide.
    const int textLeft = caret.center().x() - metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
    const QRect local(textLeft + metrics.horizontalAdvance(shown.left(offset)), caret.top(),
                      metrics.horizontalAdvance(shown.at(offset)), caret.height());
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

// Tests the screen rectangles of characterRect() in turn; a point beside the text, or an empty
// field, gives -1.
int SpinEditAccessible::offsetAtPoint(const QPoint& point) const
{
    for (int i = 0; i < characterCount(); ++i)
        if (characterRect(i).contains(point))
            return i;
    return -1;
}

void SpinEditAccessible::scrollToSubstring(int, int)
{
    // Nothing to scroll: the whole text is always in view.
}

// No formatting is reported: the run is empty, at the offset clamped into the text.
QString SpinEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = std::clamp(offset, 0, characterCount());
    return {};
}
