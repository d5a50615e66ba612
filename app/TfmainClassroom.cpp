// What the main window offers a classroom beyond the form: help, keyboard
// use, screen readers, copying the picture.

#include "Tfmain.h"

#include "Frame.h"
#include "QtText.h"
#include "AccessibleFactory.h"
#include "Announce.h"
#include "FrameShow.h"
#include "HelpWindow.h"
#include "PictureAction.h"
#include "PictureSpeech.h"
#include "ReturnClicks.h"
#include "ClickPlayer.h"
#include "Texts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QShortcut>

namespace {

// The picture's one menu, holding the picture's actions as they are now.
QMenu* PictureMenu(QWidget* picture)
{
    auto* menu = picture->findChild<QMenu*>(QStringLiteral("PictureMenu"), Qt::FindDirectChildrenOnly);
    if (menu->actions() != picture->actions()) {
        for (QAction* action : menu->actions())
            menu->removeAction(action);
        menu->addActions(picture->actions());
    }
    return menu;
}

} // namespace

void Tfmain::SetUpClassroom()
{
    Im2->setProperty(kAccessibleHidden, true);
    Label1->setBuddy(Rx1);
    Rx1->setAccessibleDescription(Q(core::text::Tr(core::text::kSpeedDescription)));
    connect(Rx1, &TSpinEdit::OnChange, this, [this] { AnnounceValueChange(Rx1, Rx1->Value()); });
    Button1->setAccessibleDescription(Q(core::text::Tr(core::text::kButtonDescription)));
    PB10->setAccessibleName(Q(core::text::Tr(core::text::kPictureName)));
    speech_ = new PictureSpeech(PB10, Label3);

    new ReturnClicks(Button1);
    // The labels' words stay as they are, so the mnemonics are plain shortcuts.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_G), this), &QShortcut::activated, this,
            [this] { Rx1->setFocus(Qt::ShortcutFocusReason); });
    // Pressed first, focused after: a screen reader then reads the button
    // with its new caption, the new state, not the old one.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_U), this), &QShortcut::activated, this, [this] {
        Button1->click();
        Button1->setFocus(Qt::ShortcutFocusReason);
    });

    for (const QKeySequence& key : {QKeySequence(QKeySequence::HelpContents), QKeySequence(Qt::SHIFT | Qt::Key_F1)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &Tfmain::ShowHelp);

    QAction* copy = AddPictureAction(PB10, core::text::kCopyPicture, "CopyPicture", QKeySequence::Copy, false,
                                     Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &Tfmain::CopyPicture);
    QAction* present = AddPictureAction(PB10, core::text::kPresentation, "Presentation", Qt::Key_F11, false);
    connect(present, &QAction::triggered, this, &Tfmain::TogglePresentation);

    clickPlayer_ = new ClickPlayer(environment_.GetTickCount, this);
    soundAction_ = AddPictureAction(PB10, core::text::kSound, "Sound", Qt::ALT | Qt::Key_T, true);
    connect(soundAction_, &QAction::triggered, this, &Tfmain::ToggleSound);
    SetUpSlowMotion();

    movingFrameAction_ =
        AddPictureAction(PB10, core::text::kSeenFromMovingClock, "MovingFrame", Qt::ALT | Qt::Key_W, true);
    connect(movingFrameAction_, &QAction::triggered, this, &Tfmain::ToggleMovingFrame);
    triangleAction_ = AddPictureAction(PB10, core::text::kTriangle, "Triangle", Qt::ALT | Qt::Key_D, true);
    connect(triangleAction_, &QAction::triggered, this, &Tfmain::SetTriangle);

    leavePresentation_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    leavePresentation_->setEnabled(false);
    connect(leavePresentation_, &QShortcut::activated, this, &Tfmain::TogglePresentation);
    // The picture's menu: one menu for the whole run, opened by the mouse
    // and from the keyboard, as everywhere else on the desktop. (A menu
    // made anew at each opening would leave a screen reader the items of
    // the first one, which Qt keeps per action: it falls silent.)
    (new QMenu(PB10))->setObjectName(QStringLiteral("PictureMenu"));
    PB10->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PB10, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PictureMenu(PB10)->popup(PB10->mapToGlobal(at)); });
    for (const QKeySequence& key : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)})
        connect(new QShortcut(key, PB10, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated, this,
                &Tfmain::ShowPictureMenu);
    // Reachable by Tab after the field, so Ctrl+C works without a mouse, and
    // so a screen reader reads its description.
    PB10->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(Rx1, PB10);
    // Space or Return on the picture reads its description again.
    for (const int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), PB10, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
                speech_, &PictureSpeech::Repeat);
}

void Tfmain::ShowHelp()
{
    if (help_ == nullptr)
        help_ = new HelpWindow(HelpWindow::VersionLine(fonts_.FaceName(scene::kSceneFontName)), this);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void Tfmain::ToggleSound()
{
    Apply(program_.ToggleSound());
}

void Tfmain::ToggleMovingFrame()
{
    Apply(program_.SetMovingFrame(!program_.Scene().MovingFrame()));
}

void Tfmain::SetTriangle(bool on)
{
    Apply(program_.SetTriangle(on));
}

void Tfmain::CopyPicture()
{
    const canvas::Image& picture = Picture();
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return;
    QImage image = WrapPicture(picture).copy();
    image.setDevicePixelRatio(PB10->devicePixelRatioF());
    QGuiApplication::clipboard()->setImage(image);
    Announce(Q(core::text::Tr(core::text::kPictureCopied)));
}

void Tfmain::ShowPictureMenu()
{
    // Where the pointer would not be: the middle of the picture's visible part.
    QMenu* menu = PictureMenu(PB10);
    menu->popup(PB10->mapToGlobal(PB10->visibleRegion().boundingRect().center()));
    // Opened by a key, its first entry is chosen, as a screen reader expects.
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().front());
}
