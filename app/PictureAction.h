#pragma once

// An entry of the picture's menu with its key: the window's picture menu
// lists the picture's actions as they are.

#include "QtText.h"
#include "Texts.h"

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <QWidget>

#include <string_view>

// An entry `text` (one of the texts' constants) named `name`, with its key,
// which works wherever the window has the focus, or only on the picture
// (`context`).
inline QAction* AddPictureAction(QWidget* picture, std::string_view text, const char* name, const QKeySequence& key,
                                 bool checkable, Qt::ShortcutContext context = Qt::WindowShortcut)
{
    auto* action = new QAction(Q(core::text::Tr(text)), picture);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    action->setShortcut(key);
    action->setShortcutContext(context);
    picture->addAction(action);
    return action;
}
