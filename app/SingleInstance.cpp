#include "SingleInstance.h"

#include "FileName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cstdlib>

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int ConnectAttempts = 5;
// A request is one short line, its end of line included; anything longer is not from a copy of
// this program.
constexpr qint64 MaxRequestLength = 4096;
constexpr char ShowCommand[] = "show";

// The same file reached through a link or a relative path gets the same key. The path is taken
// as the system's bytes: two names that are not UTF-8 must not meet in one key.
QString instanceKey(const QString &noteFileName)
{
    QByteArray path;
    if (char *resolved = ::realpath(nativeFileName(noteFileName).constData(), nullptr)) {
        path = resolved;
        std::free(resolved);
    } else {
        path = nativeFileName(QFileInfo(noteFileName).absoluteFilePath());
    }
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256);
    return QStringLiteral("vpagly-") + QString::fromLatin1(hash.toHex().left(32));
}

// The user's runtime folder is private to the user (created 0700 when Qt makes it). Empty when
// there is none, which leaves the lock unusable rather than in some shared place.
QString runtimePath(const QString &name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

// "show", and the activation token after a space when this start was given one. A token is
// opaque to us; one that would break the line, or make it longer than the running copy reads,
// is not passed on: the window is still shown, only maybe without the focus.
QByteArray showRequest()
{
    QByteArray request(ShowCommand);
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    const qsizetype length = request.size() + 1 + token.size() + 1;
    if (!token.isEmpty() && !token.contains('\n') && length <= MaxRequestLength)
        request += ' ' + token;
    return request + '\n';
}

} // namespace

SingleInstance::SingleInstance(const QString &noteFileName, QObject *parent)
    : QObject(parent)
    , serverName(runtimePath(instanceKey(noteFileName) + QStringLiteral(".socket")))
    , lock(runtimePath(instanceKey(noteFileName) + QStringLiteral(".lock")))
{
    // A lock left by a crashed copy is stale as soon as its process is gone; a running copy
    // holds it however long it runs.
    lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (lock.tryLock(0)) {
        acceptConnections();
        return true;
    }
    if (lock.error() != QLockFile::LockFailedError) {
        // No lock can be made (no runtime folder, no room): better to run unguarded than not
        // at all.
        qWarning("Cannot lock %s; not checking for another copy on this note file.",
                 qPrintable(lock.fileName()));
        return true;
    }
    if (!askRunningCopyToShow())
        qWarning("VPagly is already running on this note file but did not answer.");
    return false;
}

bool SingleInstance::askRunningCopyToShow() const
{
    // The running copy may still be starting and not yet listening.
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        if (socket.waitForConnected(ConnectTimeoutMs)) {
            socket.write(showRequest());
            return socket.waitForBytesWritten(ConnectTimeoutMs);
        }
        QThread::msleep(200);
    }
    return false;
}

void SingleInstance::acceptConnections()
{
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left there belongs to a copy that crashed.
    QLocalServer::removeServer(serverName);
    if (!server->listen(serverName)) {
        qWarning("Cannot listen on %s: %s", qPrintable(serverName),
                 qPrintable(server->errorString()));
        return;
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::takeConnections);
}

void SingleInstance::takeConnections()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
    }
}

// One line, written by showRequest() in the other copy.
void SingleInstance::readRequest(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= MaxRequestLength)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine();
    socket->disconnectFromServer();
    // However it came in, in one piece or in several, a line too long is refused alike.
    if (line.size() > MaxRequestLength)
        return;
    const QByteArray request = line.chopped(1);
    const qsizetype space = request.indexOf(' ');
    const QByteArray command = space < 0 ? request : request.first(space);
    if (command == ShowCommand)
        emit showRequested(space < 0 ? QByteArray() : request.sliced(space + 1));
}
