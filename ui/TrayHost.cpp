#include "TrayHost.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#endif

bool trayIsStatusNotifierOnly()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool statusNotifierHostRunning()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // The bus itself answers this one at once; a watcher that hangs must not hang the window.
    if (!bus.interface() || !bus.interface()->isServiceRegistered(watcher))
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
            watcher, QStringLiteral("/StatusNotifierWatcher"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setAutoStartService(false);
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    constexpr int TimeoutMs = 1000;
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, TimeoutMs);
    return reply.isValid() && reply.value().variant().toBool();
#else
    return false;
#endif
}

bool trayHostPresent()
{
    return trayIsStatusNotifierOnly() ? statusNotifierHostRunning()
                                      : QSystemTrayIcon::isSystemTrayAvailable();
}
