#pragma once

#include "SpinEditText.h"
#include "SpinRepeat.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <string>

class QPainter;

// The speed field: a one-line numeric edit with one square spin button
// inside its right end. The button is split along its rising diagonal: the
// upper-left half steps up, the lower-right half steps down.
//
// The value lives only in the text; its rules are SpinEditText's, the
// button's timing SpinRepeat's. Every keystroke, step or reformat that
// changes the text emits OnChange once.
class TSpinEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue)

public:
    using Half = core::SpinRepeat::Half;

    explicit TSpinEdit(QWidget* parent = nullptr);

    double Value() const;
    void SetValue(double value);

    char32_t DecimalSeparator() const { return rules_.Separator(); }
    // A separator already in the text is replaced too, so the text keeps
    // reading as the same value.
    void SetDecimalSeparator(char32_t separator);

    void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

    // Whether the change OnChange reports is a new speed, one that restarts
    // the time: every change but the write on leaving the field that keeps
    // the value ("0,8" rewritten "0,80").
    bool ChangeRestarts() const { return changeRestarts_; }

    void StepUp() { ShowText(rules_.StepUp(Text32())); }
    void StepDown() { ShowText(rules_.StepDown(Text32())); }

    QRect ButtonRect() const;
    Half HalfAt(QPoint position) const;


signals:
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Tests fire the auto-repeat without waiting (tests/app/TSpinEditSeam.h).
    friend struct TSpinEditSeam;

    // One step of the auto-repeat of a held spin button, timed by SpinRepeat.
    void RepeatTick();

    // Shows `text`; QLineEdit reports no change when it stays the same, so
    // a step at a limit emits nothing.
    void ShowText(const std::u32string& text);
    void StepBy(int direction);
    // Enters `typed` as if typed key by key; refused as a whole, with a beep.
    void Enter(const QString& typed);
    void PasteFrom(QClipboard::Mode mode);
    void Press(Half half);
    void Release();
    void PaintButton(QPainter& painter);
    void Beep();
    std::u32string Text32() const { return text().toStdU32String(); }

    core::SpinEditText rules_;
    std::function<void()> beep_;
    QTimer repeat_;
    core::SpinRepeat spin_;
    bool changeRestarts_ = true;
};
