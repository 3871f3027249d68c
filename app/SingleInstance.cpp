#include "SingleInstance.h"

#include "FileName.h"
#include "FileSystem.h"
#include "NoteFileWatcher.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int ConnectAttempts = 5;
constexpr int RetryDelayMs = 200;
// A request is one short line, its end of line included; anything longer is not from a copy of
// this program.
constexpr qsizetype MaxRequestLength = 4096;
constexpr char ShowCommand[] = "show";
// Any of the user's programs may connect and send nothing: few connections are held at once, each
// for ConnectTimeoutMs at most, so that they cannot take the descriptors that saves need. The
// rest wait in the listening queue.
constexpr int MaxRequests = 8;
// How long no connection is taken when the system is out of descriptors or memory for one.
constexpr int PauseMs = 200;

QByteArray shortHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32);
}

QByteArray identity(const struct stat &status)
{
    return QByteArray::number(quint64(status.st_dev)) + '-'
           + QByteArray::number(quint64(status.st_ino));
}

// The file a link leads to, which saves write; as the system's bytes, since two names that are
// not UTF-8 must not meet in one name. A missing file keeps the path it was given.
QByteArray resolvedPath(const QString &noteFileName)
{
    const QByteArray given = nativeFileName(QFileInfo(noteFileName).absoluteFilePath());
    char *resolved = ::realpath(given.constData(), nullptr);
    if (!resolved)
        return given;
    const QByteArray path(resolved);
    std::free(resolved);
    return path;
}

// See the class's comment for why these two.
QByteArrayList guardNamesOf(const QString &noteFileName)
{
    const QByteArray user = "vpagly-" + QByteArray::number(::geteuid()) + '-';
    const QByteArray path = resolvedPath(noteFileName);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? path.first(slash) : QByteArray("/");
    struct stat status
    {
    };
    QByteArrayList names;
    if (::stat(folder.constData(), &status) == 0)
        names << user + "place-" + identity(status) + '-' + shortHash(path.sliced(slash + 1));
    else
        names << user + "path-" + shortHash(path);
    if (::stat(path.constData(), &status) == 0)
        names << user + "file-" + identity(status);
    return names;
}

// The address of `name` in the abstract namespace: a NUL, then the name, no NUL after it.
std::pair<sockaddr_un, socklen_t> abstractAddress(const QByteArray &name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t size = std::min(size_t(name.size()), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.constData(), size);
    return {address, socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size)};
}

FileDescriptor newSocket(int flags)
{
    return FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0));
}

// A socket listening under `name`, or none and errno: EADDRINUSE when a process holds the name.
// Bound and listening at once, so that a start that finds the name taken can connect. A
// connection given up before it is taken must not block the event loop: accepting never waits.
FileDescriptor listeningOn(const QByteArray &name)
{
    FileDescriptor socket = newSocket(SOCK_NONBLOCK);
    const auto [address, size] = abstractAddress(name);
    if (!socket || ::bind(socket.get(), reinterpret_cast<const sockaddr *>(&address), size) != 0
        || ::listen(socket.get(), SOMAXCONN) != 0) {
        const int code = errno;
        socket.reset();
        errno = code;
        return {};
    }
    return socket;
}

// A socket connected to the process that listens under `name`, or none: nothing listens there,
// not yet or no longer. Sending to it waits ConnectTimeoutMs at most.
FileDescriptor connectedTo(const QByteArray &name)
{
    FileDescriptor socket = newSocket(0);
    const timeval timeout{ConnectTimeoutMs / 1000, (ConnectTimeoutMs % 1000) * 1000};
    const auto [address, size] = abstractAddress(name);
    if (!socket
        || ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0
        || ::connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), size) != 0)
        return {};
    return socket;
}

// The user whom the process at the other end of a connected local socket runs as.
std::optional<uid_t> peerUser(int socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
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

// A socket watched for what it has to read, closed with the watch: plain sockets and a notifier
// are all that a listener for one short line needs, where a local server would load the network
// library and its Kerberos and proxy libraries into every start.
class SingleInstance::WatchedSocket : public QSocketNotifier
{
public:
    WatchedSocket(FileDescriptor socket, QObject *parent)
        : QSocketNotifier(socket.get(), QSocketNotifier::Read, parent)
        , descriptor(std::move(socket))
    { }
    // The watch ends before the socket is closed.
    ~WatchedSocket() override { setEnabled(false); }

    QByteArray received; // what a connection has sent so far

private:
    FileDescriptor descriptor;
};

SingleInstance::SingleInstance(const QString &noteFileName, QObject *parent)
    : QObject(parent), noteFile(noteFileName), guardNames(guardNamesOf(noteFileName))
{
    pause.setSingleShot(true);
    pause.setInterval(PauseMs);
    connect(&pause, &QTimer::timeout, this, &SingleInstance::watchServers);
}

SingleInstance::Claim SingleInstance::claim()
{
    for (const QByteArray &name : std::as_const(guardNames)) {
        if (const Claim claimed = take(name); claimed != Claim::Running) {
            letGo();
            return claimed;
        }
    }
    fileWatch = new NoteFileWatcher(noteFile, this);
    connect(fileWatch, &NoteFileWatcher::changed, this, &SingleInstance::followFile);
    return Claim::Running;
}

// Listens under `name`, or asks the copy that holds it to show. That copy may still be starting
// and not yet listen, or just have ended and let the name go: tried again a few times.
SingleInstance::Claim SingleInstance::take(const QByteArray &name)
{
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(RetryDelayMs);
        FileDescriptor listening = listeningOn(name);
        if (listening) {
            acceptConnections(name, std::move(listening));
            return Claim::Running;
        }
        if (const int code = errno; code != EADDRINUSE)
            return refuse(tr("cannot listen on @%1, which keeps a second copy off this "
                             "note file: %2")
                                  .arg(QString::fromLatin1(name), reasonOfErrno(code)));
        if (const FileDescriptor connected = connectedTo(name))
            return askRunningCopyToShow(connected.get());
    }
    return refuse(tr("VPagly is already running on this note file but did not answer"));
}

SingleInstance::Claim SingleInstance::refuse(const QString &why)
{
    error = why;
    return Claim::Refused;
}

// The request, and the activation token in it, go to a copy of this user's alone.
SingleInstance::Claim SingleInstance::askRunningCopyToShow(int socket)
{
    const QString running = tr("VPagly is already running on this note file");
    if (const auto user = peerUser(socket); user != ::geteuid())
        return refuse(tr("%1, but a process of user %2 holds its name: not asked to "
                         "show")
                              .arg(running, user ? QString::number(*user) : QStringLiteral("?")));
    const QByteArray request = showRequest();
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t part = ::send(socket, request.constData() + sent,
                                    size_t(request.size() - sent), MSG_NOSIGNAL);
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            return refuse(tr("%1 but did not answer").arg(running));
        sent += part;
    }
    return Claim::HandedOver;
}

void SingleInstance::acceptConnections(const QByteArray &name, FileDescriptor socket)
{
    auto *server = new WatchedSocket(std::move(socket), this);
    servers[name] = server;
    connect(server, &QSocketNotifier::activated, this,
            [this, server] { takeConnections(int(server->socket())); });
    watchServers();
}

// A listening socket stays readable while connections wait: it is watched only while one can be
// taken, or the event loop would spin on it.
void SingleInstance::watchServers()
{
    for (const auto &[name, server] : servers)
        server->setEnabled(requests < MaxRequests && !pause.isActive());
}

// A start that does not run lets its names go at once, for the copy that runs.
void SingleInstance::letGo()
{
    delete std::exchange(fileWatch, nullptr);
    for (const auto &[name, server] : std::exchange(servers, {}))
        delete server;
}

// A save by rename, another program's version or a restore gives the file a new inode: its name
// is taken in place of the old one's.
void SingleInstance::followFile()
{
    const QByteArrayList now = guardNamesOf(noteFile);
    for (const QByteArray &name : now) {
        if (servers.count(name))
            continue;
        if (FileDescriptor listening = listeningOn(name))
            acceptConnections(name, std::move(listening));
        else
            qWarning("Another process holds @%s: a start on another name of the note file may not "
                     "find this copy.",
                     name.constData());
    }
    for (auto it = servers.begin(); it != servers.end();) {
        if (now.contains(it->first)) {
            ++it;
        } else {
            delete it->second;
            it = servers.erase(it);
        }
    }
    guardNames = now;
}

// Anyone may connect to an abstract name: only the user's own processes are listened to.
void SingleInstance::takeConnections(int listening)
{
    while (requests < MaxRequests) {
        FileDescriptor connection(
                ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!connection && (errno == EINTR || errno == ECONNABORTED))
            continue;
        if (!connection
            && (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM))
            pause.start();
        if (!connection)
            break;
        if (peerUser(connection.get()) != ::geteuid())
            continue;
        auto *socket = new WatchedSocket(std::move(connection), this);
        ++requests;
        connect(socket, &QSocketNotifier::activated, this, [this, socket] { readRequest(socket); });
        QTimer::singleShot(ConnectTimeoutMs, socket, [this, socket] { endRequest(socket); });
    }
    watchServers();
}

// One line, written by showRequest() in the other copy.
void SingleInstance::readRequest(WatchedSocket *socket)
{
    char bytes[MaxRequestLength];
    const ssize_t got = ::recv(int(socket->socket()), bytes, sizeof bytes, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    const qsizetype end = got > 0 ? socket->received.append(bytes, got).indexOf('\n') : -1;
    if (end < 0 && got > 0 && socket->received.size() < MaxRequestLength)
        return;
    // A line, or what can never become one: the connection ends either way.
    endRequest(socket);
    // However it came in, in one piece or in several, a line too long is refused alike.
    if (end < 0 || end + 1 > MaxRequestLength)
        return;
    const QByteArray request = socket->received.first(end);
    const qsizetype space = request.indexOf(' ');
    const QByteArray command = space < 0 ? request : request.first(space);
    if (command == ShowCommand)
        emit showRequested(space < 0 ? QByteArray() : request.sliced(space + 1));
}

// At its line, or when it stayed silent too long, whichever comes first. The socket is closed
// later: the event being handled may be its own.
void SingleInstance::endRequest(WatchedSocket *socket)
{
    if (!socket->isEnabled())
        return;
    socket->setEnabled(false);
    socket->deleteLater();
    --requests;
    watchServers();
}
