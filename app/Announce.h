#pragma once

#include <QAccessible>
#include <QString>
#include <QVariant>

class QObject;

// Tells assistive tools that a value (the speed field's) changed.
void AnnounceValueChange(QObject* object, const QVariant& value);

// Tells assistive tools that an object's name or description changed.
void AnnounceTextChange(QObject* object, QAccessible::Text which);

// Repeats a change of name or description Qt has just announced, where its
// own announcement is one a screen reader cannot read (see the .cpp).
void RepeatTextChange(QObject* object, QAccessible::Text which);

// Has a screen reader say `text` as a change of the object's description,
// while the description a reader asks for stays what it is: the picture's
// brief news while the clocks run, and the confirmations of actions that
// show nothing a reader sees ("Bild kopiert").
void AnnounceAs(QObject* object, const QString& text);
// The same on whatever has the keyboard focus, and on its window.
void Announce(const QString& text);
