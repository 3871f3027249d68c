#include "ChildProcess.h"
#include "FileName.h"
#include "SingleInstance.h"

#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <optional>
#include <utility>
#include <vector>

using Claim = SingleInstance::Claim;

// How a test row leaves the runtime folder, or the program's own folder, before a start.
enum class Folder {
    None, // XDG_RUNTIME_DIR unset; the own folder not made yet
    Private, // the user's, 0700
    OpenToOthers, // the user's, 0755
    OtherUsers, // another user's, 0777: a start as root could use it all the same
    Link, // a link to a private folder of the user's
    File, // not a folder
};

// Where a start is to put its lock and socket.
enum class Guard { InRuntimeFolder, InOwnFolder, Refused };

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void secondCopy_data();
    void secondCopy();
    void activationToken_data();
    void activationToken();
    void requestOfAnotherProgram_data();
    void requestOfAnotherProgram();
    void socketIsPrivate();
    void guardFolder_data();
    void guardFolder();
    void filesOfAnotherUser_data();
    void filesOfAnotherUser();
    void listenerOfAnotherUser_data();
    void listenerOfAnotherUser();

private:
    QString notePath(const QByteArray &nativeName) const;
    QString socketPath() const;
    QString guardFileStem(const QString &noteFileName) const;

    QTemporaryDir runtime;
    QTemporaryDir notes;
};

// The second start's environment for as long as one test row runs.
class ActivationTokenGiven
{
public:
    explicit ActivationTokenGiven(const std::optional<QByteArray> &token)
    {
        if (token)
            qputenv("XDG_ACTIVATION_TOKEN", *token);
        else
            qunsetenv("XDG_ACTIVATION_TOKEN");
    }
    ~ActivationTokenGiven() { qunsetenv("XDG_ACTIVATION_TOKEN"); }
    ActivationTokenGiven(const ActivationTokenGiven &) = delete;
    ActivationTokenGiven &operator=(const ActivationTokenGiven &) = delete;
};

// Environment variables (nullopt: unset) for as long as one test row runs, then as they were.
class EnvironmentGiven
{
public:
    using Variable = std::pair<const char *, std::optional<QByteArray>>;

    explicit EnvironmentGiven(std::initializer_list<Variable> variables)
    {
        for (const auto &[name, value] : variables) {
            saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                                     : std::nullopt);
            set(name, value);
        }
    }
    ~EnvironmentGiven()
    {
        for (const auto &[name, value] : saved)
            set(name, value);
    }
    EnvironmentGiven(const EnvironmentGiven &) = delete;
    EnvironmentGiven &operator=(const EnvironmentGiven &) = delete;

private:
    static void set(const char *name, const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    std::vector<Variable> saved;
};

// The owner and the mode of `path` itself, not of what a link leads to.
struct Status
{
    bool exists = false;
    uid_t owner = 0;
    mode_t type = 0;
    mode_t permissions = 0;
    ino_t inode = 0;
};

Status statusOf(const QString &path)
{
    struct stat status
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, status.st_uid, mode_t(status.st_mode & S_IFMT), mode_t(status.st_mode & 07777),
            status.st_ino};
}

// Leaves `path` as a row asks.
bool makeFolder(const QString &path, Folder folder)
{
    const QByteArray name = QFile::encodeName(path);
    const auto made = [&](mode_t mode) {
        return ::mkdir(name.constData(), 0700) == 0 && ::chmod(name.constData(), mode) == 0;
    };
    switch (folder) {
    case Folder::None:
        return true;
    case Folder::Private:
        return made(0700);
    case Folder::OpenToOthers:
        return made(0755);
    case Folder::OtherUsers:
        return made(0777) && giveToUnprivilegedUser(path);
    case Folder::Link: {
        const QByteArray target = name + "-target";
        return ::mkdir(target.constData(), 0700) == 0
               && ::symlink(target.constData(), name.constData()) == 0;
    }
    case Folder::File: {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd >= 0 && ::close(fd) == 0;
    }
    }
    return false;
}

// Every lock or socket of a start under `root`, not following links.
QStringList guardFilesUnder(const QString &root)
{
    QStringList found;
    QDirIterator it(root, {"*.lock", "*.socket"}, QDir::AllEntries | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

QString userName()
{
    const passwd *user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString();
}

// A socket file bound at `path` by another process of the user's that has gone.
bool leaveSocketFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0
                       && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address)
                                  == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// Another of the user's programs on the running copy's socket, through the system's calls alone.
class RawClient
{
public:
    explicit RawClient(const QString &socketPath)
    {
        const QByteArray path = QFile::encodeName(socketPath);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd >= 0
            && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~RawClient()
    {
        if (fd >= 0)
            ::close(fd);
    }
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool isConnected() const { return fd >= 0; }
    bool send(const QByteArray &bytes) const
    {
        return ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }
    // The other end has closed or dropped the connection.
    bool hungUp() const
    {
        char byte = 0;
        const ssize_t got = ::recv(fd, &byte, 1, 0);
        return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }

private:
    int fd = -1;
};

QString tst_SingleInstance::notePath(const QByteArray &nativeName) const
{
    return notes.filePath(fileNameFromNative(nativeName));
}

// The running copy's socket: the only one in the runtime folder.
QString tst_SingleInstance::socketPath() const
{
    const QStringList sockets = QDir(runtime.path()).entryList({"*.socket"}, QDir::System);
    return sockets.size() == 1 ? runtime.filePath(sockets.front()) : QString();
}

// In a child: listens on `path` with the socket file, or the process itself, or both, of another
// user, until the parent closes `done`. Exits with RequestReceived when a connection brought any
// byte.
constexpr int RequestReceived = 1;

int listenAsAnotherUser(const QString &path, bool fileOfAnotherUser, bool processOfAnotherUser,
                        int done)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return 10;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return 11;
    if (fileOfAnotherUser && !giveToUnprivilegedUser(path))
        return 12;
    // A connection learns who the listener was when it called listen().
    if (processOfAnotherUser && !dropPrivileges())
        return CannotDropPrivileges;
    if (::listen(fd, 8) != 0 || !ChildProcess::tellParentReady())
        return 13;
    char byte = 0;
    while (::read(done, &byte, 1) < 0 && errno == EINTR) { }
    // What connected meanwhile waits in the queue, with what it sent.
    if (::fcntl(fd, F_SETFL, O_NONBLOCK) != 0)
        return 14;
    int received = 0;
    for (int client; (client = ::accept(fd, nullptr, nullptr)) >= 0; ::close(client)) {
        if (::recv(client, &byte, 1, MSG_DONTWAIT) > 0)
            received = RequestReceived;
    }
    return received;
}

// What of the other user's folders is no longer as the test made it; empty when nothing is.
QString changedFolderOfAnotherUser(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const Status status = statusOf(folder);
        if (!status.exists || status.owner != unprivilegedUid() || status.permissions != 0777)
            return folder + QStringLiteral(" lost its owner or mode");
        if (!QDir(folder).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden
                                  | QDir::NoDotAndDotDot))
            return folder + QStringLiteral(" has something in it now");
    }
    return {};
}

// The name, without its ending, of the lock and the socket of a start on `noteFileName`.
QString tst_SingleInstance::guardFileStem(const QString &noteFileName) const
{
    SingleInstance probe(noteFileName);
    if (probe.claim() != Claim::Running)
        return {};
    const QStringList locks = QDir(runtime.path()).entryList({"*.lock"}, QDir::Files);
    return locks.size() == 1 ? runtime.filePath(locks.front()).chopped(5) : QString();
}

void tst_SingleInstance::initTestCase()
{
    QVERIFY2(runtime.isValid() && notes.isValid(),
             "temporary folders for the runtime and the notes can be made");
    QVERIFY2(QFile::setPermissions(runtime.path(),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
             "the runtime folder can be made private");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Made by their bytes: two names that are not UTF-8, which QFile would turn into one.
    for (const QByteArray name : {"a.dat", "b.dat", "\xff.dat", "\xfe.dat"}) {
        const QByteArray path = QFile::encodeName(notes.path()) + '/' + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY2(fd >= 0, path.constData());
        ::close(fd);
    }
    QVERIFY2(QFile::link(notes.filePath("a.dat"), notes.filePath("link.dat")),
             "a link to a note file can be made");
    QVERIFY2(QDir(notes.path()).mkdir(QStringLiteral("sub")), "a subfolder can be made");
}

// QTemporaryDir would find the names that are not UTF-8 by their decoded form, and fail.
void tst_SingleInstance::cleanupTestCase()
{
    for (const QByteArray name : {"\xff.dat", "\xfe.dat"})
        ::unlink((QFile::encodeName(notes.path()) + '/' + name).constData());
}

void tst_SingleInstance::secondCopy_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("runs");

    QTest::newRow("same file") << QByteArray("a.dat") << QByteArray("a.dat") << false;
    QTest::newRow("same file by another path")
            << QByteArray("a.dat") << QByteArray("sub/../a.dat") << false;
    QTest::newRow("same file through a link")
            << QByteArray("a.dat") << QByteArray("link.dat") << false;
    QTest::newRow("another file") << QByteArray("a.dat") << QByteArray("b.dat") << true;
    QTest::newRow("same file, its name not UTF-8")
            << QByteArray("\xff.dat") << QByteArray("\xff.dat") << false;
    QTest::newRow("another file, both names not UTF-8")
            << QByteArray("\xff.dat") << QByteArray("\xfe.dat") << true;
}

void tst_SingleInstance::secondCopy()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, runs);

    SingleInstance running(notePath(first));
    QCOMPARE(running.claim(), Claim::Running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    SingleInstance other(notePath(second));
    QCOMPARE(other.claim(), runs ? Claim::Running : Claim::HandedOver);

    if (runs) {
        QTest::qWait(100);
        QCOMPARE(shown.count(), 0);
    } else {
        QTRY_COMPARE(shown.count(), 1);
    }
}

// The token reaches the running copy byte for byte, or, when the request line cannot carry it,
// not at all: the window is shown all the same.
void tst_SingleInstance::activationToken_data()
{
    QTest::addColumn<std::optional<QByteArray>>("token"); // nullopt: not in the environment
    QTest::addColumn<QByteArray>("received");

    // "show" + ' ' + the token + '\n' fills a request at most.
    constexpr qsizetype LongestToken = 4096 - 6;
    const auto none = std::optional<QByteArray>();
    QTest::newRow("none given") << none << QByteArray();
    QTest::newRow("given empty") << std::optional(QByteArray()) << QByteArray();
    QTest::newRow("as a compositor makes them") << std::optional(QByteArray("sway-7f3c9a_TIME1234"))
                                                << QByteArray("sway-7f3c9a_TIME1234");
    QTest::newRow("spaces inside and at both ends")
            << std::optional(QByteArray(" a b  c ")) << QByteArray(" a b  c ");
    QTest::newRow("the command's own word in it")
            << std::optional(QByteArray("show show")) << QByteArray("show show");
    QTest::newRow("control, separator and non-ASCII bytes")
            << std::optional(QByteArray("\x01\t\x7f=;:,/\\\"'\xc3\xa9\xff"))
            << QByteArray("\x01\t\x7f=;:,/\\\"'\xc3\xa9\xff");
    QTest::newRow("a carriage return last")
            << std::optional(QByteArray("abc\r")) << QByteArray("abc\r");
    QTest::newRow("a newline would end the line: left out")
            << std::optional(QByteArray("abc\ndef")) << QByteArray();
    QTest::newRow("the longest that fits a request")
            << std::optional(QByteArray(LongestToken, 't')) << QByteArray(LongestToken, 't');
    QTest::newRow("one byte too long: left out")
            << std::optional(QByteArray(LongestToken + 1, 't')) << QByteArray();
    QTest::newRow("very long: left out") << std::optional(QByteArray(1 << 20, 'x')) << QByteArray();
}

void tst_SingleInstance::activationToken()
{
    QFETCH(std::optional<QByteArray>, token);
    QFETCH(QByteArray, received);

    SingleInstance running(notePath("a.dat"));
    QCOMPARE(running.claim(), Claim::Running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    const ActivationTokenGiven given(token);
    SingleInstance secondStart(notePath("a.dat"));
    QCOMPARE(secondStart.claim(), Claim::HandedOver);

    QTRY_COMPARE(shown.count(), 1);
    const QByteArray got = shown.front().front().toByteArray();
    // The first bytes, percent-encoded, and the length: the tokens may be long and not text.
    const auto shown40 = [](const QByteArray &token) {
        return QStringLiteral("%1 (%2 bytes)")
                .arg(QString::fromLatin1(token.left(40).toPercentEncoding()),
                     QString::number(token.size()));
    };
    QVERIFY2(got == received, qPrintable(QStringLiteral("expected the token %1, got %2")
                                                 .arg(shown40(received), shown40(got))));
}

// What is not a request of a copy of this program shows nothing: the socket is the user's own,
// but any of the user's programs may write to it.
void tst_SingleInstance::requestOfAnotherProgram_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("shows");

    QTest::newRow("show, as a copy writes it") << QByteArray("show\n") << true;
    QTest::newRow("another command") << QByteArray("open b.dat\n") << false;
    QTest::newRow("show as the start of a longer word") << QByteArray("shown\n") << false;
    QTest::newRow("an empty line") << QByteArray("\n") << false;
    QTest::newRow("a line longer than a request can be")
            << QByteArray("show " + QByteArray(8000, 'x') + '\n') << false;
    QTest::newRow("no end of line within a request's length")
            << QByteArray("show " + QByteArray(8000, 'x')) << false;
}

void tst_SingleInstance::requestOfAnotherProgram()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, shows);

    SingleInstance running(notePath("a.dat"));
    QCOMPARE(running.claim(), Claim::Running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    const RawClient client(socketPath());
    QVERIFY2(client.isConnected(), strerror(errno));
    QVERIFY2(client.send(request), "the request can be sent");
    // The running copy hangs up once it has taken the request in, or refused it.
    QTRY_VERIFY2(client.hungUp(), "the running copy hangs up after the request");
    QCOMPARE(shown.count(), shows ? 1 : 0);
    if (shows)
        QCOMPARE(shown.front().front().toByteArray(), QByteArray());
}

// Only the user may ask the running copy for anything.
void tst_SingleInstance::socketIsPrivate()
{
    SingleInstance instance(notePath("a.dat"));
    QCOMPARE(instance.claim(), Claim::Running);
    const QString socket = socketPath();
    QVERIFY2(!socket.isEmpty(), "expected one socket in the runtime folder");
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile::permissions(socket) & others, QFileDevice::Permissions());
}

// Where the lock and the socket go when the runtime folder is missing or not private, and that a
// second start finds the first there all the same. No folder of another user is used, not even by
// root, who could write in it. /tmp/runtime-<user>, where Qt looks when XDG_RUNTIME_DIR is unset,
// is a folder another user can make first.
void tst_SingleInstance::guardFolder_data()
{
    QTest::addColumn<Folder>("runtimeFolder");
    QTest::addColumn<bool>("tmpRuntimeOfAnotherUser");
    QTest::addColumn<Folder>("ownFolder");
    QTest::addColumn<bool>("cacheHomeSet"); // else the own folder is under $HOME/.cache
    QTest::addColumn<Guard>("guard");
    // Each in the refusal, with {runtime}, {own} and {other} filled in: the two folders' paths
    // and the other user's id.
    QTest::addColumn<QStringList>("reasons");

    using F = Folder;
    const QStringList any;
    const QString unset = QStringLiteral("XDG_RUNTIME_DIR is not set");
    QTest::newRow("runtime folder private: used")
            << F::Private << false << F::None << true << Guard::InRuntimeFolder << any;
    QTest::newRow("runtime folder ours but open to others: made private, used")
            << F::OpenToOthers << false << F::None << true << Guard::InRuntimeFolder << any;
    QTest::newRow("XDG_RUNTIME_DIR unset: own folder made")
            << F::None << false << F::None << true << Guard::InOwnFolder << any;
    QTest::newRow("XDG_RUNTIME_DIR unset, /tmp/runtime-<user> made by another user: own folder")
            << F::None << true << F::None << true << Guard::InOwnFolder << any;
    QTest::newRow("runtime folder of another user: own folder")
            << F::OtherUsers << false << F::None << true << Guard::InOwnFolder << any;
    QTest::newRow("runtime folder a link to a folder of ours: own folder")
            << F::Link << false << F::None << true << Guard::InOwnFolder << any;
    QTest::newRow("runtime folder a file: own folder")
            << F::File << false << F::None << true << Guard::InOwnFolder << any;
    QTest::newRow("own folder there already: used")
            << F::None << false << F::Private << true << Guard::InOwnFolder << any;
    QTest::newRow("own folder ours but open to others: made private, used")
            << F::None << false << F::OpenToOthers << true << Guard::InOwnFolder << any;
    QTest::newRow("XDG_CACHE_HOME unset: own folder in the home folder's cache")
            << F::None << false << F::None << false << Guard::InOwnFolder << any;
    QTest::newRow("own folder of another user: refused")
            << F::None << true << F::OtherUsers << true << Guard::Refused
            << QStringList{unset, "{own} belongs to user {other}"};
    QTest::newRow("own folder a link to a folder of ours: refused")
            << F::None << false << F::Link << true << Guard::Refused
            << QStringList{unset, "{own} is a symbolic link"};
    QTest::newRow("own folder a file: refused")
            << F::None << false << F::File << true << Guard::Refused
            << QStringList{unset, "{own} is not a folder"};
    QTest::newRow("runtime folder and own folder of another user: refused")
            << F::OtherUsers << false << F::OtherUsers << true << Guard::Refused
            << QStringList{"{runtime} belongs to user {other}", "{own} belongs to user {other}"};
}

void tst_SingleInstance::guardFolder()
{
    QFETCH(Folder, runtimeFolder);
    QFETCH(bool, tmpRuntimeOfAnotherUser);
    QFETCH(Folder, ownFolder);
    QFETCH(bool, cacheHomeSet);
    QFETCH(Guard, guard);
    QFETCH(QStringList, reasons);

    const Folder tmpRuntimeFolder = tmpRuntimeOfAnotherUser ? Folder::OtherUsers : Folder::None;
    const bool anotherUser = runtimeFolder == Folder::OtherUsers || ownFolder == Folder::OtherUsers
                             || tmpRuntimeOfAnotherUser;
    if (anotherUser && unprivilegedUid() == ::geteuid())
        QSKIP("only root can make a folder of another user");

    QTemporaryDir scene;
    QVERIFY2(scene.isValid(), "a temporary folder can be made");
    const QString runtimePath = scene.filePath("runtime");
    const QString cacheHome = scene.filePath(cacheHomeSet ? "cache" : "home/.cache");
    const QString ownPath = cacheHome + "/vpagly";
    const QString tmp = scene.filePath("tmp");
    const QString tmpRuntime = tmp + "/runtime-" + userName();
    QVERIFY2(QDir().mkpath(tmp), "the tmp folder can be made");
    if (ownFolder != Folder::None)
        QVERIFY2(QDir().mkpath(cacheHome), "the cache folder can be made");
    QStringList foldersOfAnotherUser;
    for (const auto &[path, folder] :
         {std::pair(runtimePath, runtimeFolder), std::pair(ownPath, ownFolder),
          std::pair(tmpRuntime, tmpRuntimeFolder)}) {
        QVERIFY2(makeFolder(path, folder), qPrintable(path));
        if (folder == Folder::OtherUsers)
            foldersOfAnotherUser << path;
    }
    const auto encoded = [](const QString &path) {
        return std::optional(QFile::encodeName(path));
    };
    const EnvironmentGiven environment({
            {"XDG_RUNTIME_DIR",
             runtimeFolder == Folder::None ? std::nullopt : encoded(runtimePath)},
            {"XDG_CACHE_HOME", cacheHomeSet ? encoded(cacheHome) : std::nullopt},
            {"HOME", encoded(scene.filePath("home"))},
            {"TMPDIR", encoded(tmp)},
    });

    // Each start tells why it does not use the runtime folder it was given.
    if (runtimeFolder != Folder::None && guard == Guard::InOwnFolder) {
        const QRegularExpression toldWhy('^' + QRegularExpression::escape(runtimePath)
                                         + ".*; using " + QRegularExpression::escape(ownPath)
                                         + " instead\\.$");
        for (int start = 0; start < 2; ++start)
            QTest::ignoreMessage(QtWarningMsg, toldWhy);
    }
    SingleInstance first(notePath("a.dat"));
    const Claim claimed = first.claim();
    if (guard == Guard::Refused) {
        QCOMPARE(claimed, Claim::Refused);
        for (QString reason : reasons) {
            reason.replace("{runtime}", runtimePath)
                    .replace("{own}", ownPath)
                    .replace("{other}", QString::number(unprivilegedUid()));
            QVERIFY2(first.errorString().contains(reason),
                     qPrintable(QStringLiteral("expected \"%1\" in the refusal \"%2\"")
                                        .arg(reason, first.errorString())));
        }
        QCOMPARE(guardFilesUnder(scene.path()), QStringList());
        const QString changed = changedFolderOfAnotherUser(foldersOfAnotherUser);
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
        return;
    }
    QVERIFY2(claimed == Claim::Running,
             qPrintable("expected to run, refused: " + first.errorString()));

    const QString expected = guard == Guard::InRuntimeFolder ? runtimePath : ownPath;
    const Status folder = statusOf(expected);
    QVERIFY2(folder.type == S_IFDIR && folder.owner == ::geteuid() && folder.permissions == 0700,
             qPrintable(QStringLiteral("expected %1 a folder of ours, 0700; it is of type 0%2, "
                                       "user %3, mode 0%4")
                                .arg(expected, QString::number(folder.type, 8),
                                     QString::number(folder.owner),
                                     QString::number(folder.permissions, 8))));
    const QStringList files = guardFilesUnder(scene.path());
    QCOMPARE(files.size(), 2);
    for (const QString &file : files) {
        QVERIFY2(QFileInfo(file).path() == expected,
                 qPrintable(QStringLiteral("expected %1 in %2").arg(file, expected)));
        QCOMPARE(statusOf(file).owner, ::geteuid());
    }

    QSignalSpy shown(&first, &SingleInstance::showRequested);
    SingleInstance second(notePath("a.dat"));
    QCOMPARE(second.claim(), Claim::HandedOver);
    QTRY_COMPARE(shown.count(), 1);
    const QString changed = changedFolderOfAnotherUser(foldersOfAnotherUser);
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
}

// A lock or a socket file of another user where a start puts its own is not taken for a copy of
// the user's, nor removed. Only root could leave one in the user's private folder; a start as
// root could then remove it or write to it all the same.
void tst_SingleInstance::filesOfAnotherUser_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<Claim>("claimed"); // by the start that finds it

    QTest::newRow("a lock left by a copy that crashed") << ".lock" << Claim::Refused;
    // The lock is ours to take, but no later start can reach this copy.
    QTest::newRow("a socket left by a copy that crashed") << ".socket" << Claim::Running;
}

void tst_SingleInstance::filesOfAnotherUser()
{
    QFETCH(QString, ending);
    QFETCH(Claim, claimed);
    if (unprivilegedUid() == ::geteuid())
        QSKIP("only root can leave a file of another user in the user's folder");

    const QString stem = guardFileStem(notePath("a.dat"));
    QVERIFY2(!stem.isEmpty(), "expected a first start to run and leave nothing behind");
    const QString planted = stem + ending;
    const auto removePlanted = qScopeGuard([&] { QFile::remove(planted); });
    if (ending == ".lock") {
        // A real lock, of a process that ended without letting it go, as a crash leaves one:
        // the lock object is never destroyed.
        QCOMPARE(runInChild([&] { return (new QLockFile(planted))->tryLock(0) ? 0 : 1; }), 0);
    } else {
        QVERIFY2(leaveSocketFile(planted), "a socket file can be left");
    }
    QVERIFY2(giveToUnprivilegedUser(planted), "the file can be given to another user");
    const Status before = statusOf(planted);
    const QString reason = planted + " belongs to user " + QString::number(unprivilegedUid());

    if (claimed == Claim::Running)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(reason
                                                      + ": left as it is, so no later start can "
                                                        "reach this copy."));
    SingleInstance start(notePath("a.dat"));
    QCOMPARE(start.claim(), claimed);
    SingleInstance second(notePath("a.dat"));
    QCOMPARE(second.claim(), Claim::Refused);
    QVERIFY2(second.errorString().contains(reason),
             qPrintable(QStringLiteral("expected \"%1\" in the refusal \"%2\"")
                                .arg(reason, second.errorString())));

    const Status after = statusOf(planted);
    QVERIFY2(after.exists && after.inode == before.inode && after.owner == before.owner,
             "expected the other user's file left where it was, as it was");
}

// The running copy's socket taken over by a process of another user: a second start sends it
// nothing, neither the request nor the activation token, whether the socket file or the process
// behind it gives the other user away.
void tst_SingleInstance::listenerOfAnotherUser_data()
{
    QTest::addColumn<bool>("fileOfAnotherUser");
    QTest::addColumn<bool>("processOfAnotherUser");
    QTest::addColumn<QString>("reason"); // {socket} and {other} filled in

    QTest::newRow("the socket file another user's")
            << true << false << "{socket} belongs to user {other}";
    QTest::newRow("the process listening another user's")
            << false << true << "{socket} is served by a process of user {other}";
}

void tst_SingleInstance::listenerOfAnotherUser()
{
    QFETCH(bool, fileOfAnotherUser);
    QFETCH(bool, processOfAnotherUser);
    QFETCH(QString, reason);
    if (unprivilegedUid() == ::geteuid())
        QSKIP("only root can run a process or leave a socket of another user here");

    SingleInstance running(notePath("a.dat"));
    QCOMPARE(running.claim(), Claim::Running);
    const QString socket = socketPath();
    QVERIFY2(!socket.isEmpty(), "expected one socket in the runtime folder");
    const auto removeSocket = qScopeGuard([&] { QFile::remove(socket); });
    QVERIFY2(QFile::remove(socket), "the running copy's socket file can be removed");

    int done[2];
    QVERIFY2(::pipe(done) == 0, "a pipe can be made");
    ChildProcess listener([&] {
        ::close(done[1]);
        return listenAsAnotherUser(socket, fileOfAnotherUser, processOfAnotherUser, done[0]);
    });
    ::close(done[0]);
    auto letListenerEnd = qScopeGuard([&] { ::close(done[1]); });
    QVERIFY2(listener.waitUntilReady(), "the other user's process did not start listening");

    const ActivationTokenGiven token(QByteArray("token-for-the-user-alone"));
    SingleInstance second(notePath("a.dat"));
    const Claim claimed = second.claim();
    // What the other process got, whatever the start says of it.
    letListenerEnd.dismiss();
    ::close(done[1]);
    const int status = listener.exitCode();
    QVERIFY2(status != RequestReceived, "expected nothing sent to the other user's process");
    QCOMPARE(status, 0);

    QCOMPARE(claimed, Claim::Refused);
    reason.replace("{socket}", socket).replace("{other}", QString::number(unprivilegedUid()));
    QVERIFY2(second.errorString().contains(reason),
             qPrintable(QStringLiteral("expected \"%1\" in the refusal \"%2\"")
                                .arg(reason, second.errorString())));
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
