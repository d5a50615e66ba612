#pragma once

#include <QString>
#include <QWidget>

#include <string>

class QLabel;
class QTextEdit;

// The help window: the German help text from the resources (the same file
// the web edition shows) and a line with the program's version and the
// font the picture is drawn with. Not modal; Escape closes it.
//
// The text is a read-only document with a caret, which the arrow keys move
// line by line and Alt+Down and Alt+Up from heading to heading, so a screen
// reader reads along where the caret goes (Orca reads the line after an
// arrow key, with or without Alt).
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(const QString& versionLine, QWidget* parent = nullptr);

    // The help text as HTML, read from the program's resources.
    static QString HelpHtml();
    // "Morvalis 1.0.0 · Schrift im Bild: DejaVu Sans Book"; says so when
    // `faceName` is empty, as the picture then shows no texts.
    static QString VersionLine(const std::string& faceName);

    QString VersionText() const;

    // Moves the caret to the start of the next heading (or the previous
    // one); false, and the caret stays, where there is none.
    bool GoToHeading(bool forward);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kWidth = 680;
    static constexpr int kHeight = 640;

    // Its size where the screen's free area has room, else the largest that
    // does, inside that area.
    void FitToScreen();

    bool placed_ = false;
    QTextEdit* text_ = nullptr;
    QLabel* version_ = nullptr;
};
