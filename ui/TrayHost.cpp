/*
 * Tells whether a tray icon would have a place to appear, picking a D-Bus query or Qt's own check
 * by platform name and caching nothing between calls.
 */
#include "TrayHost.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

bool trayIsStatusNotifierOnly()
{
    // A prefix match also takes in platform names such as wayland-egl.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool statusNotifierHostRunning()
{
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // The bus itself answers this one at once; a watcher that hangs must not hang the window.
    if (!bus.interface() || !bus.interface()->isServiceRegistered(watcher))
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
            watcher, QStringLiteral("/StatusNotifierWatcher"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    // If the watcher quits after the check above, this call must not make the bus start it again.
    get.setAutoStartService(false);
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    constexpr int TimeoutMs = 1000;
    // Blocks the caller for at most a second; a timeout, an error or a reply of another type is
    // invalid and counts as no host.
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, TimeoutMs);
    return reply.isValid() && reply.value().variant().toBool();
}

bool trayHostPresent()
{
    return trayIsStatusNotifierOnly() ? statusNotifierHostRunning()
                                      : QSystemTrayIcon::isSystemTrayAvailable();
}
