#include "HelpWindow.h"

#include "AccessibleFactory.h"
#include "Language.h"
#include "QtText.h"
#include "Texts.h"
#include "WindowPlacer.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#ifndef MORVALIS_VERSION
#error "MORVALIS_VERSION comes from the project version in CMakeLists.txt"
#endif

HelpWindow::HelpWindow(const QString& versionLine, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setProperty(kAccessibleWindow, true);
    setWindowTitle(Q(core::text::Tr(core::text::kHelpTitle)));
    setAccessibleName(Q(core::text::Tr(core::text::kHelpName)));

    // A read-only text edit rather than a text browser: Qt shows a browser
    // to screen readers as one static label, an edit as a text to read
    // line by line.
    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("HelpText"));
    text_->setAccessibleName(Q(core::text::Tr(core::text::kHelpTextName)));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Larger than the main window's 12 px, for reading in a projected room.
    QFont font = text_->font();
    font.setPixelSize(15);
    text_->setFont(font);
    // The title on one line: a screen reader reads the line the caret is
    // on, and a title cut at its wrap would be read cut.
    text_->document()->setDefaultStyleSheet(QStringLiteral("h1 { white-space: nowrap; }"));
    text_->setHtml(HelpHtml());

    version_ = new QLabel(versionLine, this);
    version_->setObjectName(QStringLiteral("HelpVersion"));
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    version_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(version_);
    resize(kWidth, kHeight);
    // Keys go to the text from the start: arrows and page keys scroll it.
    text_->setFocus();
    text_->installEventFilter(this);
}

bool HelpWindow::GoToHeading(bool forward)
{
    QTextCursor cursor = text_->textCursor();
    QTextBlock block = cursor.block();
    do
        block = forward ? block.next() : block.previous();
    while (block.isValid() && block.blockFormat().headingLevel() == 0);
    if (!block.isValid())
        return false;
    cursor.setPosition(block.position());
    text_->setTextCursor(cursor);
    text_->ensureCursorVisible();
    return true;
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::AltModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            GoToHeading(key->key() == Qt::Key_Down);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::showEvent(QShowEvent* event)
{
    // Placed on the first show only: later the user's size and place stay.
    if (!event->spontaneous() && !placed_) {
        placed_ = true;
        FitToScreen();
    }
    QWidget::showEvent(event);
}

void HelpWindow::FitToScreen()
{
    const QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    const QMargins m = FrameMarginsOf(this);
    const core::FrameMargins frame = m.isNull() ? core::kAssumedFrameMargins : ToFrameMargins(m);
    const core::WindowPlace place = core::PlaceWindow(ScreenRect(screen->geometry()), ScreenRect(screen->availableGeometry()),
                                           frame, core::WindowSizes{kWidth, kHeight, 240, 160});
    setGeometry(ToQRect(place.client));
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // The help text takes Escape as a shortcut override, so a window
    // shortcut would never see it; the unhandled key arrives here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString HelpWindow::HelpHtml()
{
    // help.html is German; help.<language>.html another language's.
    QFile file(QStringLiteral(":/help.%1.html").arg(QString::fromStdString(core::language::Current())));
    if (!file.exists())
        file.setFileName(QStringLiteral(":/help.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The help serves both editions: what only the web page offers is
    // marked data-edition="web" and left out here (pack_site.py leaves out
    // the desktop's part). Marked elements hold no element of their own tag.
    static const QRegularExpression webOnly(QStringLiteral(R"(<(\w+)\s+data-edition="web">.*?</\1>)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // The teachers' tasks link to the web page with their settings; a text
    // edit follows no link, so here they are plain text (each task names
    // its settings in words too).
    static const QRegularExpression kLessonLink(QStringLiteral("<a class=\"lesson\" href=\"[^\"]*\">([^<]*)</a>"));
    return QString::fromUtf8(file.readAll()).remove(webOnly).replace(kLessonLink, QStringLiteral("\\1"));
}

QString HelpWindow::VersionLine(const std::string& faceName)
{
    const QString program = Q(core::text::kTitle) + QStringLiteral(" ") + QStringLiteral(MORVALIS_VERSION);
    if (faceName.empty())
        return program + QStringLiteral(" · ") + Q(core::text::Tr(core::text::kNoFont));
    const std::string font = core::text::Fill(core::text::Tr(core::text::kFontInPicture), {faceName});
    return program + QStringLiteral(" · ") + QString::fromStdString(font);
}

QString HelpWindow::VersionText() const
{
    return version_->text();
}
