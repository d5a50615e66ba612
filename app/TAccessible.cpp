#include "TAccessible.h"

#include "TPaintBox.h"
#include "THelpWindow.h"
#include "TPictureSpeech.h"
#include "Tfmain.h"
#include "TSpinEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QMetaMethod>
#include <QFontMetrics>
#include <QFrame>

#if MORVALIS_ATSPI_TEXT_FIX
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

#include <algorithm>

namespace {

// A frame (with the role Qt gives frames) whose flagged children are left
// out of the tree. Checked at each call, since a tool may ask for the frame
// before its children are flagged.
class TTrimmedFrame : public QAccessibleWidget {
public:
    // A grouping, not a border: tools take a border for a window frame, and
    // a screen reader then looks for focus in a "window" that is never
    // active.
    explicit TTrimmedFrame(QFrame* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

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

// The picture: an image whose description is the last frame's, read fresh
// whenever asked; TPictureSpeech tells of changes at a listener's pace.
class TPictureAccessible : public QAccessibleWidget {
public:
    explicit TPictureAccessible(TPaintBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Description)
            if (const TPictureSpeech* speech = TPictureSpeech::Of(object()))
                return speech->Current();
        return QAccessibleWidget::text(type);
    }
};

// Recognised by type, so a renamed class fails to compile rather than
// silently losing its interface. Qt asks for each class of the object's
// hierarchy in turn, its own interfaces first: a frame's subclasses with an
// interface of Qt's (labels, text views) keep it, and the frame's turn
// comes only for the rest.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // A plain QWidget window would be a "filler", which screen readers do not
    // take for a window: they would never see it active, nor follow the
    // focus inside it.
    if (qobject_cast<Tfmain*>(object) != nullptr || qobject_cast<THelpWindow*>(object) != nullptr)
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (auto* edit = qobject_cast<TSpinEdit*>(object))
        return new TSpinEditAccessible(edit);
    if (auto* box = qobject_cast<TPaintBox*>(object))
        return new TPictureAccessible(box);
    if (className == QLatin1String(QFrame::staticMetaObject.className()))
        if (auto* frame = qobject_cast<QFrame*>(object))
            return new TTrimmedFrame(frame);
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

void AnnounceTextChange(QObject* object, QAccessible::Text which)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, which == QAccessible::Name ? QAccessible::NameChanged
                                                              : QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    RepeatTextChange(object, which);
}

namespace {

// A change of `object`'s name or description to `text`, as AT-SPI sends it.
void SendTextChange([[maybe_unused]] QObject* object, [[maybe_unused]] QAccessible::Text which,
                    [[maybe_unused]] const QString* text)
{
#if MORVALIS_ATSPI_TEXT_FIX
    // Qt 6.4's AT-SPI bridge sends a change of name or description with the
    // object where the new text belongs, so a screen reader has nothing to
    // say (Orca logs "bad content sent to speak()"). The same signal again
    // with the text, on the bridge's own connection and the object's own
    // path, is the one a reader can speak.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (iface == nullptr || !bus.isConnected())
        return;
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    signal << (which == QAccessible::Name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description"))
           << 0 << 0
           << QVariant::fromValue(QDBusVariant(text != nullptr ? *text : iface->text(which))) << QVariantMap();
    bus.send(signal);
#endif
}

} // namespace

void RepeatTextChange(QObject* object, QAccessible::Text which)
{
    SendTextChange(object, which, nullptr);
}

void AnnounceText(QWidget* window, const QString& text)
{
    // A screen reader speaks a new description of the object with the focus;
    // the description itself stays as it is.
    QWidget* focus = QApplication::focusWidget();
    SendTextChange(focus != nullptr && window->isAncestorOf(focus) ? focus : window, QAccessible::Description, &text);
}

TSpinEditAccessible::TSpinEditAccessible(TSpinEdit* edit) : QAccessibleWidget(edit, QAccessible::SpinBox)
{
    addControllingSignal(QString::fromLatin1(QMetaMethod::fromSignal(&TSpinEdit::OnChange).methodSignature()));
}

TSpinEdit* TSpinEditAccessible::Edit() const
{
    return static_cast<TSpinEdit*>(widget());
}

void* TSpinEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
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

void TSpinEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText())
        return;
    *startOffset = static_cast<int>(Edit()->selectionStart());
    *endOffset = *startOffset + static_cast<int>(Edit()->selectionLength());
}

int TSpinEditAccessible::selectionCount() const
{
    return Edit()->hasSelectedText() ? 1 : 0;
}

void TSpinEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TSpinEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Edit()->deselect();
}

void TSpinEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, 0, count);
    Edit()->setSelection(startOffset, endOffset - startOffset);
}

int TSpinEditAccessible::cursorPosition() const
{
    return static_cast<int>(Edit()->cursorPosition());
}

void TSpinEditAccessible::setCursorPosition(int position)
{
    Edit()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString TSpinEditAccessible::text(int startOffset, int endOffset) const
{
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, startOffset, count);
    return Edit()->text().mid(startOffset, endOffset - startOffset);
}

int TSpinEditAccessible::characterCount() const
{
    return static_cast<int>(Edit()->text().size());
}

QRect TSpinEditAccessible::characterRect(int offset) const
{
    // The field's few characters never scroll, so they sit where the text
    // starts, one advance after another.
    const QString shown = Edit()->text();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(Edit()->font());
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int textLeft = caret.center().x() - metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
    const QRect local(textLeft + metrics.horizontalAdvance(shown.left(offset)), caret.top(),
                      metrics.horizontalAdvance(shown.at(offset)), caret.height());
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

int TSpinEditAccessible::offsetAtPoint(const QPoint& point) const
{
    for (int i = 0; i < characterCount(); ++i)
        if (characterRect(i).contains(point))
            return i;
    return -1;
}

void TSpinEditAccessible::scrollToSubstring(int, int)
{
    // Nothing to scroll: the whole text is always in view.
}

QString TSpinEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = std::clamp(offset, 0, characterCount());
    return {};
}
