// What the program tells assistive tools of its own accord, and a mend for
// Qt 6.4's AT-SPI bridge, whose own announcements of a new name or
// description carry no text a screen reader can speak.
#include "Announce.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#if MORVALIS_ATSPI_TEXT_FIX
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

void AnnounceValueChange(QObject* object, const QVariant& value)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(object, value);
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

void AnnounceAs(QObject* object, const QString& text)
{
    if (!QAccessible::isActive() || object == nullptr)
        return;
    // Qt's own event of the change goes first, as for any other; the text
    // the reader speaks comes with the signal after it.
    QAccessibleEvent event(object, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    SendTextChange(object, QAccessible::Description, &text);
}

void Announce(const QString& text)
{
    // A reader speaks only for what it takes to have the focus: the focused
    // widget, or, after a menu or a window change, the window itself. Said
    // for both, it is heard once.
    QWidget* focus = QApplication::focusWidget();
    QWidget* window = focus != nullptr ? focus->window() : QApplication::activeWindow();
    if (focus != nullptr)
        AnnounceAs(focus, text);
    if (window != focus)
        AnnounceAs(window, text);
}
