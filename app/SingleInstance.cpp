#include "SingleInstance.h"

#include "FileName.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int ConnectAttempts = 5;
// A request is one short line, its end of line included; anything longer is not from a copy of
// this program.
constexpr qint64 MaxRequestLength = 4096;
constexpr char ShowCommand[] = "show";
constexpr mode_t PrivateFolderMode = 0700;

using FileStatus = struct stat;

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

QString shown(const QByteArray &path)
{
    return QFile::decodeName(path);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A folder for the lock and the socket, or why there is none.
struct Place
{
    QByteArray folder;
    QString whyNot; // empty when the folder may be used
};

// Through the folder itself rather than its name, which by now could lead elsewhere.
[[nodiscard]] QString makePrivate(const QByteArray &path, const FileStatus &checked)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    FileStatus opened{};
    QString why;
    if (::fstat(fd, &opened) != 0)
        why = systemError(errno);
    else if (opened.st_dev != checked.st_dev || opened.st_ino != checked.st_ino)
        why = QStringLiteral("it was replaced meanwhile");
    else if (::fchmod(fd, PrivateFolderMode) != 0)
        why = systemError(errno);
    ::close(fd);
    return why;
}

// Why `path` is not a folder that only this user can reach, where no one else can put a lock or
// a socket or take ours away; empty when it is. It must be a folder itself (a link could be
// turned to another), the user's, and 0700: one of the user's that others may enter is made
// private again.
[[nodiscard]] QString checkPrivateFolder(const QByteArray &path)
{
    // Qt opens files by their decoded names: a name that does not come back the same would be
    // checked here and used elsewhere.
    if (QFile::encodeName(QFile::decodeName(path)) != path)
        return QStringLiteral("the name of %1 is not in the system's encoding").arg(shown(path));
    FileStatus status{};
    if (::lstat(path.constData(), &status) != 0) {
        const int code = errno;
        return QStringLiteral("%1: %2").arg(shown(path), systemError(code));
    }
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("%1 is a symbolic link").arg(shown(path));
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("%1 is not a folder").arg(shown(path));
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to user %2").arg(shown(path)).arg(status.st_uid);
    if ((status.st_mode & 07777) != PrivateFolderMode) {
        if (const QString why = makePrivate(path, status); !why.isEmpty())
            return QStringLiteral("%1 is open to others and cannot be made private: %2")
                    .arg(shown(path), why);
    }
    return {};
}

Place runtimeFolder()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        return {{}, QStringLiteral("XDG_RUNTIME_DIR is not set")};
    // A relative one is to be ignored.
    if (!folder.startsWith('/'))
        return {{},
                QStringLiteral("XDG_RUNTIME_DIR (%1) is not an absolute path").arg(shown(folder))};
    return {folder, checkPrivateFolder(folder)};
}

QByteArray cacheHome()
{
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    if (cache.startsWith('/'))
        return cache;
    QByteArray home = qgetenv("HOME");
    if (!home.startsWith('/')) {
        const passwd *user = ::getpwuid(::geteuid());
        home = user && user->pw_dir ? QByteArray(user->pw_dir) : QByteArray();
    }
    return home.startsWith('/') ? home + "/.cache" : QByteArray();
}

// Makes what is missing of `path`, each folder private, as the cache folder is to be made.
[[nodiscard]] bool makeFolders(const QByteArray &path)
{
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray folder = slash < 0 ? path : path.left(slash);
        if (::mkdir(folder.constData(), PrivateFolderMode) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            return true;
    }
}

// Not a shared place such as /tmp/runtime-<user>, which another user could make first.
Place ownFolder()
{
    const QByteArray cache = cacheHome();
    if (cache.isEmpty())
        return {{}, QStringLiteral("there is no home folder")};
    const QByteArray folder = cache + "/vpagly";
    if (!makeFolders(folder)) {
        const int code = errno;
        return {{}, QStringLiteral("cannot make %1: %2").arg(shown(folder), systemError(code))};
    }
    return {folder, checkPrivateFolder(folder)};
}

// The folder for the lock and the socket. Each start of the user's must come to the same one;
// the choice rests on the environment and on the folders, and a folder that is ours is left
// usable by every start after.
Place guardFolder()
{
    const Place runtime = runtimeFolder();
    if (runtime.whyNot.isEmpty())
        return runtime;
    const Place own = ownFolder();
    if (!own.whyNot.isEmpty())
        return {{}, QStringLiteral("%1, and %2").arg(runtime.whyNot, own.whyNot)};
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qWarning("%s; using %s instead.", qPrintable(runtime.whyNot), own.folder.constData());
    return own;
}

// Why the file at `path` is not to be trusted or removed: it is another user's, or not of the
// `type` we make. Empty when it is ours, or when there is none.
[[nodiscard]] QString checkOwnFile(const QByteArray &path, mode_t type)
{
    FileStatus status{};
    if (::lstat(path.constData(), &status) != 0) {
        const int code = errno;
        return code == ENOENT ? QString()
                              : QStringLiteral("%1: %2").arg(shown(path), systemError(code));
    }
    if (status.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to user %2").arg(shown(path)).arg(status.st_uid);
    if ((status.st_mode & S_IFMT) != type)
        return QStringLiteral("%1 is not a %2")
                .arg(shown(path),
                     type == S_IFSOCK ? QStringLiteral("socket") : QStringLiteral("file"));
    return {};
}

// The user whom the process at the other end of a connected local socket runs as.
std::optional<uid_t> peerUser(qintptr socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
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
    : QObject(parent), key(instanceKey(noteFileName))
{ }

// The socket goes while the lock is still held: once the lock is free, the name may already be
// the next copy's.
SingleInstance::~SingleInstance()
{
    delete server;
}

SingleInstance::Claim SingleInstance::claim()
{
    const Place place = guardFolder();
    if (!place.whyNot.isEmpty())
        return refuse(QStringLiteral("no private folder for the lock that keeps a second copy off "
                                     "this note file: %1")
                              .arg(place.whyNot));
    const QByteArray name = place.folder + '/' + QFile::encodeName(key);
    socketPath = name + ".socket";
    const QByteArray lockPath = name + ".lock";
    // Another user's lock is neither honoured nor broken.
    if (const QString notOurs = checkOwnFile(lockPath, S_IFREG); !notOurs.isEmpty())
        return refuse(QStringLiteral("%1: neither honoured nor removed").arg(notOurs));
    lock = std::make_unique<QLockFile>(QFile::decodeName(lockPath));
    // A lock left by a crashed copy is stale as soon as its process is gone; a running copy
    // holds it however long it runs.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        acceptConnections();
        return Claim::Running;
    }
    if (lock->error() != QLockFile::LockFailedError)
        return refuse(QStringLiteral("cannot make the lock file %1").arg(shown(lockPath)));
    return askRunningCopyToShow();
}

SingleInstance::Claim SingleInstance::refuse(const QString &why)
{
    error = why;
    return Claim::Refused;
}

SingleInstance::Claim SingleInstance::askRunningCopyToShow()
{
    const QString running = QStringLiteral("VPagly is already running on this note file");
    // The running copy may still be starting and not yet listening.
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        // The request, and the activation token in it, go to a copy of this user's alone: the
        // socket file is checked before, the process behind it after connecting.
        if (const QString notOurs = checkOwnFile(socketPath, S_IFSOCK); !notOurs.isEmpty())
            return refuse(QStringLiteral("%1, but %2: not asked to show").arg(running, notOurs));
        QLocalSocket socket;
        socket.connectToServer(QFile::decodeName(socketPath));
        if (socket.waitForConnected(ConnectTimeoutMs)) {
            if (const auto user = peerUser(socket.socketDescriptor()); user != ::geteuid()) {
                socket.abort();
                return refuse(QStringLiteral("%1, but %2 is served by a process of user %3: not "
                                             "asked to show")
                                      .arg(running, shown(socketPath),
                                           user ? QString::number(*user) : QStringLiteral("?")));
            }
            socket.write(showRequest());
            if (socket.waitForBytesWritten(ConnectTimeoutMs))
                return Claim::HandedOver;
            break;
        }
        QThread::msleep(200);
    }
    return refuse(QStringLiteral("%1 but did not answer").arg(running));
}

void SingleInstance::acceptConnections()
{
    // We hold the lock, so a socket of ours left there belongs to a copy that crashed. Another
    // user's is not ours to remove, nor to listen in its place: later starts find it and refuse.
    if (const QString notOurs = checkOwnFile(socketPath, S_IFSOCK); !notOurs.isEmpty()) {
        qWarning("%s: left as it is, so no later start can reach this copy.", qPrintable(notOurs));
        return;
    }
    const QString name = QFile::decodeName(socketPath);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        qWarning("Cannot listen on %s: %s", qPrintable(name), qPrintable(server->errorString()));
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
