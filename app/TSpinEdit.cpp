#include "TSpinEdit.h"

#include "FormFont.h"
#include "QtText.h"
#include "Texts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

core::FieldKey FieldKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return core::FieldKey::Up;
    case Qt::Key_Down:
        return core::FieldKey::Down;
    case Qt::Key_PageUp:
        return core::FieldKey::PageUp;
    case Qt::Key_PageDown:
        return core::FieldKey::PageDown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return core::FieldKey::Enter;
    default:
        return core::FieldKey::Other;
    }
}

// Text that QLineEdit would insert: printable, and no Ctrl, Alt or Meta held.
bool IsTyping(const QKeyEvent* event)
{
    const QString text = event->text();
    const auto chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & chords);
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QLineEdit(parent)
{
    // Every way in for text goes through the typing filter: keys and pastes
    // are checked here; dropping and input-method composition are switched
    // off, since they would bypass it.
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setMouseTracking(true);
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, &TSpinEdit::RepeatTick);
    connect(this, &QLineEdit::textChanged, this, &TSpinEdit::OnChange);
}

double TSpinEdit::Value() const
{
    return rules_.Read(Text32());
}

void TSpinEdit::SetValue(double value)
{
    ShowText(rules_.Write(value));
}

void TSpinEdit::ShowText(const std::u32string& text)
{
    setText(QString::fromStdU32String(text));
}

void TSpinEdit::SetDecimalSeparator(char32_t separator)
{
    if (const auto text = rules_.ChangeSeparator(separator, Text32()))
        ShowText(*text);
}

QRect TSpinEdit::ButtonRect() const
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int side = std::max(0, std::min(height(), width()) - 2 * frame);
    return QRect(width() - frame - side, frame, side, side);
}

TSpinEdit::Half TSpinEdit::HalfAt(QPoint position) const
{
    const QRect button = ButtonRect();
    if (!button.contains(position))
        return Half::None;
    return core::SpinRepeat::HalfAt(position.x() - button.left(), position.y() - button.top(), button.width(),
                               button.height());
}

void TSpinEdit::RepeatTick()
{
    const int step = spin_.Tick();
    const int next = spin_.NextDelayMs();
    if (next < 0) {
        repeat_.stop();
        return;
    }
    repeat_.setInterval(next);
    StepBy(step);
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    const core::FieldKey key = FieldKeyOf(event->key());
    if (const auto text = rules_.Key(key, Text32())) {
        // A swallowed key leaves the text, and with it the caret, alone.
        if (key == core::FieldKey::Up || key == core::FieldKey::Down)
            ShowText(*text);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteFrom(QClipboard::Clipboard);
        event->accept();
    } else if (IsTyping(event)) {
        Enter(event->text());
        event->accept();
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Only reached if a platform enables input methods regardless; the
    // composed text is then typed like any other.
    if (!event->commitString().isEmpty())
        Enter(event->commitString());
    event->accept();
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    Release();
    QLineEdit::focusOutEvent(event);
    // Leaving the field writes the value back, clamped and formatted. A
    // context menu or a switch to another program is not leaving it.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        const std::u32string text = Text32();
        changeRestarts_ = rules_.LeaveRestarts(text);
        ShowText(rules_.Leave(text));
        changeRestarts_ = true;
    }
}

void TSpinEdit::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void TSpinEdit::mousePressEvent(QMouseEvent* event)
{
    const Half half = event->button() == Qt::LeftButton ? HalfAt(event->position().toPoint()) : Half::None;
    if (half == Half::None) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    Press(half);
    event->accept();
}

void TSpinEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second click on the button is another press, not a word
    // selection.
    if (event->button() == Qt::LeftButton && HalfAt(event->position().toPoint()) != Half::None)
        mousePressEvent(event);
    else
        QLineEdit::mouseDoubleClickEvent(event);
}

void TSpinEdit::mouseMoveEvent(QMouseEvent* event)
{
    const Half half = HalfAt(event->position().toPoint());
    if (spin_.Pressed() != Half::None) {
        const Half shown = spin_.Shown();
        spin_.Move(half == spin_.Pressed());
        if (spin_.Shown() != shown)
            update(ButtonRect());
        event->accept();
        return;
    }
    setCursor(half == Half::None ? Qt::IBeamCursor : Qt::ArrowCursor);
    QLineEdit::mouseMoveEvent(event);
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (spin_.Pressed() != Half::None && event->button() == Qt::LeftButton) {
        Release();
        event->accept();
        return;
    }
    const bool middlePaste = event->button() == Qt::MiddleButton && !isReadOnly()
                             && QGuiApplication::clipboard()->supportsSelection()
                             && rect().contains(event->position().toPoint());
    if (middlePaste) {
        deselect();
        PasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TSpinEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // Our own menu rather than QLineEdit's: its paste would insert the
    // clipboard unchecked, and its texts would not follow the program's language.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    const bool selection = hasSelectedText();
    using namespace core::text;
    menu->addAction(Q(Tr(kUndo)), this, &QLineEdit::undo)->setEnabled(editable && isUndoAvailable());
    menu->addAction(Q(Tr(kRedo)), this, &QLineEdit::redo)->setEnabled(editable && isRedoAvailable());
    menu->addSeparator();
    menu->addAction(Q(Tr(kCut)), this, &QLineEdit::cut)->setEnabled(editable && selection);
    menu->addAction(Q(Tr(kCopy)), this, &QLineEdit::copy)->setEnabled(selection);
    menu->addAction(Q(Tr(kPaste)), this, [this] { PasteFrom(QClipboard::Clipboard); })
        ->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    menu->addAction(Q(Tr(kDelete)), this, [this] { insert(QString()); })->setEnabled(editable && selection);
    menu->addSeparator();
    menu->addAction(Q(Tr(kSelectAll)), this, &QLineEdit::selectAll)->setEnabled(!text().isEmpty());
    menu->popup(event->globalPos());
}

void TSpinEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    PaintButton(painter);
}

void TSpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    setTextMargins(0, 0, ButtonRect().width(), 0);
}

void TSpinEdit::StepBy(int direction)
{
    if (direction > 0)
        StepUp();
    else if (direction < 0)
        StepDown();
}

void TSpinEdit::Enter(const QString& typed)
{
    const qsizetype selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype selLength = hasSelectedText() ? selectionLength() : 0;
    const auto entered = rules_.Filter(Text32(), static_cast<std::size_t>(std::max<qsizetype>(selStart, 0)),
                                       static_cast<std::size_t>(std::max<qsizetype>(selLength, 0)),
                                       typed.toStdU32String());
    if (!entered) {
        Beep();
        return;
    }
    insert(QString::fromStdU32String(*entered));
}

void TSpinEdit::PasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    Enter(QGuiApplication::clipboard()->text(mode));
}

void TSpinEdit::Press(Half half)
{
    const int step = spin_.Press(half);
    update(ButtonRect());
    StepBy(step);
    repeat_.start(spin_.NextDelayMs());
}

void TSpinEdit::Release()
{
    repeat_.stop();
    if (spin_.Pressed() == Half::None)
        return;
    spin_.Release();
    update(ButtonRect());
}

void TSpinEdit::Beep()
{
    if (beep_)
        beep_();
    else
        QApplication::beep();
}


void TSpinEdit::PaintButton(QPainter& painter)
{
    const QRect button = ButtonRect();
    if (button.width() < 4)
        return;

    // The panel reaches out over the field's frame on the top, right and
    // bottom, so its outline merges with the frame and its left edge reads as
    // the divider between text and button. While the field has the focus the
    // panel stays inside the frame, which then shows the focus all round.
    const int frame = button.top();
    const int reach = hasFocus() ? 0 : frame;
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = button.adjusted(0, -reach, reach, reach);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);

    const QPointF bottomLeft(button.left(), button.bottom() + 1);
    const QPointF topRight(button.right() + 1, button.top());
    if (spin_.Shown() != Half::None) {
        // Only the pressed half looks pushed in.
        QPainterPath half;
        half.moveTo(bottomLeft);
        half.lineTo(topRight);
        half.lineTo(spin_.Shown() == Half::Up ? QPointF(button.topLeft()) : QPointF(button.right() + 1, button.bottom() + 1));
        half.closeSubpath();
        painter.save();
        painter.setClipPath(half);
        QStyleOptionButton sunken = option;
        sunken.state = (sunken.state & ~QStyle::State_Raised) | QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &sunken, &painter, this);
        painter.restore();
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    painter.drawLine(bottomLeft + QPointF(1.5, -1.5), topRight + QPointF(-1.5, 1.5));
    painter.restore();

    // Each arrow sits in the square corner of its triangle. The style draws
    // its arrows at one size; in the presentation's enlarged strip (a larger
    // font than the form's 12 px) they grow with it.
    const int pixels = font().pixelSize();
    const double k = pixels > kFormFontPixels ? static_cast<double>(pixels) / kFormFontPixels : 1.0;
    const int arrow = std::max(3, static_cast<int>((button.width() - 2) / 2 / k));
    QStyleOption arrowOption = option;
    arrowOption.rect = QRect(0, 0, arrow, arrow);
    const auto drawArrow = [&](QStyle::PrimitiveElement element, double x, double y) {
        painter.save();
        painter.translate(x, y);
        painter.scale(k, k);
        style()->drawPrimitive(element, &arrowOption, &painter, this);
        painter.restore();
    };
    drawArrow(QStyle::PE_IndicatorArrowUp, button.left() + 1, button.top() + 1);
    drawArrow(QStyle::PE_IndicatorArrowDown, button.right() + 1 - (arrow + 1) * k, button.bottom() + 1 - (arrow + 1) * k);
}
