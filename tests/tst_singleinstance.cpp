#include "ChildProcess.h"
#include "FileName.h"
#include "NoteFileTesting.h"
#include "PrivateMounts.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <list>
#include <optional>
#include <utility>
#include <vector>

using Claim = SingleInstance::Claim;

// The environment a start has: a desktop session's, or one of the starts that lack it.
enum class Environment {
    Session, // XDG_RUNTIME_DIR and HOME of the test's own
    NoRuntimeFolder, // as from cron, ssh or su: XDG_RUNTIME_DIR unset
    OtherFolders, // XDG_RUNTIME_DIR, HOME and XDG_CACHE_HOME elsewhere, as su without "-" may leave
};

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void secondCopy_data();
    void secondCopy();
    void fileReplacedBySave_data();
    void fileReplacedBySave();
    void hardLinkMadeAfterSave();
    void activationToken_data();
    void activationToken();
    void requestOfAnotherProgram_data();
    void requestOfAnotherProgram();
    void requestInPieces_data();
    void requestInPieces();
    void idleConnections_data();
    void idleConnections();
    void outOfDescriptors();
    void requestOfAnotherUser();
    void nameTakenByAnotherUser_data();
    void nameTakenByAnotherUser();
    void crashedCopyLeavesNothing();
    void makesNoFile();

private:
    QString notePath(const QByteArray &nativeName) const;
    bool environmentGiven(Environment environment);

    QTemporaryDir runtime;
    QTemporaryDir otherFolders;
    QTemporaryDir notes;
    QTemporaryDir mountPoint;
    bool mounted = false;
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

// The address of an abstract socket name, as a copy of the program binds it.
std::pair<sockaddr_un, socklen_t> abstractAddress(const QByteArray &name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t size = std::min(size_t(name.size()), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.constData(), size);
    return {address, socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size)};
}

// Another program on the running copy's socket, through the system's calls alone.
class RawClient
{
public:
    explicit RawClient(const QByteArray &name)
    {
        const auto [address, size] = abstractAddress(name);
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), size) != 0) {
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
    // The bytes sent that the other end has not read yet.
    int unread() const
    {
        int bytes = -1;
        return ::ioctl(fd, SIOCOUTQ, &bytes) == 0 ? bytes : -1;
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

// In a child, as another user: listens under `name` until the parent closes `done`. Exits with
// RequestReceived when a connection brought any byte.
constexpr int RequestReceived = 1;

int listenAsAnotherUser(const QByteArray &name, int done)
{
    const auto [address, size] = abstractAddress(name);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!dropPrivileges())
        return CannotDropPrivileges;
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), size) != 0
        || ::listen(fd, 8) != 0 || !ChildProcess::tellParentReady())
        return 10;
    char byte = 0;
    while (::read(done, &byte, 1) < 0 && errno == EINTR) { }
    // What connected meanwhile waits in the queue, with what it sent.
    if (::fcntl(fd, F_SETFL, O_NONBLOCK) != 0)
        return 11;
    int received = 0;
    for (int client; (client = ::accept(fd, nullptr, nullptr)) >= 0; ::close(client)) {
        if (::recv(client, &byte, 1, MSG_DONTWAIT) > 0)
            received = RequestReceived;
    }
    return received;
}

QString tst_SingleInstance::notePath(const QByteArray &nativeName) const
{
    // Given as it is: relative to the current folder, which is then the notes' folder.
    if (nativeName.startsWith("./"))
        return fileNameFromNative(nativeName);
    // On the mount that shows the notes' folder again.
    if (nativeName.startsWith("mounted/"))
        return mountPoint.filePath(fileNameFromNative(nativeName.sliced(8)));
    return notes.filePath(fileNameFromNative(nativeName));
}

bool tst_SingleInstance::environmentGiven(Environment environment)
{
    const QByteArray other = QFile::encodeName(otherFolders.path());
    switch (environment) {
    case Environment::Session:
        return qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()))
               && qputenv("HOME", QFile::encodeName(runtime.path())) && qunsetenv("XDG_CACHE_HOME");
    case Environment::NoRuntimeFolder:
        return qunsetenv("XDG_RUNTIME_DIR") && qputenv("HOME", QFile::encodeName(runtime.path()));
    case Environment::OtherFolders:
        return qputenv("XDG_RUNTIME_DIR", other) && qputenv("HOME", other)
               && qputenv("XDG_CACHE_HOME", other);
    }
    return false;
}

void tst_SingleInstance::initTestCase()
{
    QVERIFY2(runtime.isValid() && otherFolders.isValid() && notes.isValid() && mountPoint.isValid(),
             "temporary folders for the environment, the notes and a mount can be made");
    QVERIFY2(environmentGiven(Environment::Session), "the environment can be set");
    // Made by their bytes: two names that are not UTF-8, which QFile would turn into one.
    for (const QByteArray name : {"a.dat", "b.dat", "c.dat", "\xff.dat", "\xfe.dat"}) {
        const QByteArray path = QFile::encodeName(notes.path()) + '/' + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY2(fd >= 0, path.constData());
        ::close(fd);
    }
    QVERIFY2(QFile::link(notes.filePath("a.dat"), notes.filePath("link.dat")),
             "a symbolic link to a note file can be made");
    QVERIFY2(::link(QFile::encodeName(notes.filePath("a.dat")).constData(),
                    QFile::encodeName(notes.filePath("hard.dat")).constData())
                     == 0,
             "a hard link to a note file can be made");
    QVERIFY2(QDir(notes.path()).mkdir(QStringLiteral("sub")), "a subfolder can be made");
    QVERIFY2(QFile::link(notes.path(), notes.filePath("folderlink")),
             "a symbolic link to the notes' folder can be made");
    mounted = bindMount(notes.path(), mountPoint.path());
}

// QTemporaryDir would find the names that are not UTF-8 by their decoded form, and fail.
void tst_SingleInstance::cleanupTestCase()
{
    if (mounted)
        QVERIFY2(unmount(mountPoint.path()), "the bind mount can be taken away");
    for (const QByteArray name : {"\xff.dat", "\xfe.dat"})
        ::unlink((QFile::encodeName(notes.path()) + '/' + name).constData());
}

// A start on any name of the running copy's file, in any environment, shows that copy.
void tst_SingleInstance::secondCopy_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<Environment>("firstEnvironment");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<Environment>("secondEnvironment");
    QTest::addColumn<bool>("runs");

    using E = Environment;
    const auto row = [](const char *name, const QByteArray &first, E firstEnvironment,
                        const QByteArray &second, E secondEnvironment, bool runs) {
        QTest::newRow(name) << first << firstEnvironment << second << secondEnvironment << runs;
    };
    row("same path", "a.dat", E::Session, "a.dat", E::Session, false);
    row("another path to the same file", "a.dat", E::Session, "sub/../a.dat", E::Session, false);
    row("relative path", "a.dat", E::Session, "./a.dat", E::Session, false);
    row("symbolic link", "a.dat", E::Session, "link.dat", E::Session, false);
    row("hard link", "a.dat", E::Session, "hard.dat", E::Session, false);
    row("hard link, the first start on it", "hard.dat", E::Session, "a.dat", E::Session, false);
    row("bind mount", "a.dat", E::Session, "mounted/a.dat", E::Session, false);
    row("hard link on a bind mount", "a.dat", E::Session, "mounted/hard.dat", E::Session, false);
    row("same path, second start without XDG_RUNTIME_DIR", "a.dat", E::Session, "a.dat",
        E::NoRuntimeFolder, false);
    row("same path, first start without XDG_RUNTIME_DIR", "a.dat", E::NoRuntimeFolder, "a.dat",
        E::Session, false);
    row("hard link, second start without XDG_RUNTIME_DIR", "a.dat", E::Session, "hard.dat",
        E::NoRuntimeFolder, false);
    row("same path, second start with other runtime, home and cache folders", "a.dat", E::Session,
        "a.dat", E::OtherFolders, false);
    row("bind mount, second start without XDG_RUNTIME_DIR", "a.dat", E::Session, "mounted/a.dat",
        E::NoRuntimeFolder, false);
    row("missing file: its folder and name", "none.dat", E::Session, "sub/../none.dat",
        E::NoRuntimeFolder, false);
    row("missing file in a missing folder: its path", "none/none.dat", E::Session, "none/none.dat",
        E::NoRuntimeFolder, false);
    row("another file", "a.dat", E::Session, "b.dat", E::Session, true);
    row("another file, without XDG_RUNTIME_DIR", "a.dat", E::Session, "b.dat", E::NoRuntimeFolder,
        true);
    row("another missing file in the same folder", "none.dat", E::Session, "none2.dat", E::Session,
        true);
    row("same file, its name not UTF-8", "\xff.dat", E::Session, "\xff.dat", E::Session, false);
    row("another file, both names not UTF-8", "\xff.dat", E::Session, "\xfe.dat", E::Session, true);
}

void tst_SingleInstance::secondCopy()
{
    QFETCH(QByteArray, first);
    QFETCH(Environment, firstEnvironment);
    QFETCH(QByteArray, second);
    QFETCH(Environment, secondEnvironment);
    QFETCH(bool, runs);
    if ((first + second).contains("mounted/") && !mounted)
        QSKIP("a bind mount needs root (in a mount namespace of the test's own)");
    const auto sessionAgain = qScopeGuard([this] {
        std::ignore = environmentGiven(Environment::Session);
        QDir::setCurrent(QDir::rootPath());
    });
    QVERIFY2(QDir::setCurrent(notes.path()), "the notes' folder can be the current one");

    QVERIFY2(environmentGiven(firstEnvironment), "the first start's environment can be set");
    SingleInstance running(notePath(first));
    QCOMPARE(running.claim(), Claim::Running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    QVERIFY2(environmentGiven(secondEnvironment), "the second start's environment can be set");
    SingleInstance other(notePath(second));
    const Claim claimed = other.claim();
    QVERIFY2(
            claimed == (runs ? Claim::Running : Claim::HandedOver),
            qPrintable(QStringLiteral("expected the second start to %1; it %2 (%3)")
                               .arg(runs ? "run" : "hand over",
                                    QVariant::fromValue(claimed).toString(), other.errorString())));
    if (runs) {
        QTest::qWait(100);
        QCOMPARE(shown.count(), 0);
    } else {
        QTRY_COMPARE(shown.count(), 1);
    }
}

// A save by rename puts a new file in the old one's place: a start on its name still finds the
// copy that saved it, by any path to that name.
void tst_SingleInstance::fileReplacedBySave_data()
{
    QTest::addColumn<QByteArray>("second");

    QTest::newRow("same path") << QByteArray("c.dat");
    QTest::newRow("symbolic link to its folder") << QByteArray("folderlink/c.dat");
    QTest::newRow("bind mount") << QByteArray("mounted/c.dat");
}

void tst_SingleInstance::fileReplacedBySave()
{
    QFETCH(QByteArray, second);
    if (second.startsWith("mounted/") && !mounted)
        QSKIP("a bind mount needs root (in a mount namespace of the test's own)");

    SingleInstance running(notePath("c.dat"));
    QCOMPARE(running.claim(), Claim::Running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    const QString saved = notePath("c.dat.vpagly-save");
    QFile file(saved);
    QVERIFY2(file.open(QIODevice::WriteOnly) && file.write("\x01\r\n") == 3, "a new file is made");
    file.close();
    QVERIFY2(::rename(QFile::encodeName(saved).constData(),
                      QFile::encodeName(notePath("c.dat")).constData())
                     == 0,
             "the new file replaces the note file");

    SingleInstance other(notePath(second));
    QVERIFY2(other.claim() == Claim::HandedOver,
             qPrintable("expected the second start to hand over: " + other.errorString()));
    QTRY_COMPARE(shown.count(), 1);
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

// What is not a request of a copy of this program shows nothing: any of the user's programs may
// write to the running copy.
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

    const RawClient client(running.names().front());
    QVERIFY2(client.isConnected(), strerror(errno));
    QVERIFY2(client.send(request), "the request can be sent");
    // The running copy hangs up once it has taken the request in, or refused it.
    QTRY_VERIFY2(client.hungUp(), "the running copy hangs up after the request");
    QCOMPARE(shown.count(), shows ? 1 : 0);
    if (shows)
        QCOMPARE(shown.front().front().toByteArray(), QByteArray());
}

void tst_SingleInstance::requestInPieces_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<bool>("shows");
    QTest::addColumn<QByteArray>("token");

    QTest::newRow("the command cut")
            << QByteArray("sh") << QByteArray("ow\n") << true << QByteArray();
    QTest::newRow("the token cut")
            << QByteArray("show ab") << QByteArray("c\n") << true << QByteArray("abc");
    QTest::newRow("too long only with the rest")
            << QByteArray("show " + QByteArray(4000, 'x')) << QByteArray(200, 'x') + '\n'
            << false << QByteArray();
}

// A request may come in several pieces: the running copy reads on until the line is whole, and
// holds a line too long to be a request to the same length as one that came whole.
void tst_SingleInstance::requestInPieces()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, rest);
    QFETCH(bool, shows);
    QFETCH(QByteArray, token);

    SingleInstance running(notePath("a.dat"));
    QCOMPARE(running.claim(), Claim::Running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    const RawClient client(running.names().front());
    QVERIFY2(client.isConnected(), strerror(errno));
    QVERIFY2(client.send(first), "the first piece can be sent");
    QTRY_VERIFY2(client.unread() == 0, "the running copy reads the first piece on its own");
    QVERIFY2(client.send(rest), "the rest can be sent");
    QTRY_VERIFY2(client.hungUp(), "the running copy hangs up after the request");
    QCOMPARE(shown.count(), shows ? 1 : 0);
    if (shows)
        QCOMPARE(shown.front().front().toByteArray(), token);
}

// The descriptors this process has open, the guard's among them.
qsizetype openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
            .size();
}

void tst_SingleInstance::idleConnections_data()
{
    QTest::addColumn<int>("idle");

    QTest::newRow("one") << 1;
    QTest::newRow("as many as it takes at once") << 8;
    QTest::newRow("more than it takes at once") << 20;
}

// Connections that send nothing cost the running copy a few descriptors for a short time only:
// it takes some at once, closes them when they stay silent, and a start behind them still
// reaches it.
void tst_SingleInstance::idleConnections()
{
    QFETCH(int, idle);
    constexpr int TakenAtOnce = 8;

    SingleInstance running(notePath("a.dat"));
    QCOMPARE(running.claim(), Claim::Running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);
    const qsizetype before = openDescriptors();

    std::list<RawClient> clients;
    for (int i = 0; i < idle; ++i) {
        QVERIFY2(clients.emplace_back(running.names().front()).isConnected(), strerror(errno));
    }
    QTRY_VERIFY2(openDescriptors() - before - idle == std::min(idle, TakenAtOnce),
                 qPrintable(QStringLiteral("expected the running copy to take %1 of %2 idle "
                                           "connections at once; it holds %3")
                                    .arg(std::min(idle, TakenAtOnce))
                                    .arg(idle)
                                    .arg(openDescriptors() - before - idle)));

    SingleInstance secondStart(notePath("a.dat"));
    QCOMPARE(secondStart.claim(), Claim::HandedOver);
    // Each round of idle connections ends after about a second.
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 10'000);
    for (const RawClient &client : clients)
        QTRY_VERIFY2(client.hungUp(), "expected the running copy to hang up on an idle connection");
    clients.clear();
    QTRY_VERIFY2(openDescriptors() == before,
                 qPrintable(QStringLiteral("expected the running copy to hold %1 descriptors "
                                           "again; it holds %2")
                                    .arg(before)
                                    .arg(openDescriptors())));
}

// Counts the times a watched socket is told to be ready, in the whole process.
class SocketActivations : public QObject
{
public:
    SocketActivations() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::SockAct;
        return false;
    }
};

// With no descriptor left for a connection, the listening socket stays ready: the running copy
// waits a moment before it tries again rather than spin, and takes the connections once it can.
void tst_SingleInstance::outOfDescriptors()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime tests whether memory may be read through a pipe of its own: with no
    // descriptor left it takes any object for a broken one and ends the test.
    QSKIP("the sanitizers need descriptors of their own for their checks");
#endif
    SingleInstance running(notePath("a.dat"));
    QCOMPARE(running.claim(), Claim::Running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);
    const RawClient idle(running.names().front());
    QVERIFY2(idle.isConnected(), strerror(errno));
    SingleInstance secondStart(notePath("a.dat"));
    QCOMPARE(secondStart.claim(), Claim::HandedOver);

    rlimit limit{};
    QVERIFY2(::getrlimit(RLIMIT_NOFILE, &limit) == 0, "the descriptor limit can be read");
    const rlimit given = limit;
    // The lowest free descriptor: none may be made at or above it.
    const int lowestFree = ::dup(0);
    QVERIFY2(lowestFree >= 0, "a descriptor can be made");
    ::close(lowestFree);
    limit.rlim_cur = rlim_t(lowestFree);
    QVERIFY2(::setrlimit(RLIMIT_NOFILE, &limit) == 0, "the descriptor limit can be lowered");
    auto limitAgain = qScopeGuard([&] { ::setrlimit(RLIMIT_NOFILE, &given); });

    const SocketActivations activations;
    QTest::qWait(1000);
    // A few tries a second; a running copy that spins is told thousands of times.
    QVERIFY2(activations.count < 50,
             qPrintable(QStringLiteral("expected a few tries to take a connection in a second "
                                       "without descriptors; there were %1")
                                .arg(activations.count)));
    QCOMPARE(shown.count(), 0);

    limitAgain.dismiss();
    QVERIFY2(::setrlimit(RLIMIT_NOFILE, &given) == 0, "the descriptor limit can be raised again");
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 5000);
    QTRY_VERIFY2(idle.hungUp(), "expected the running copy to hang up on the idle connection");
}

// A save by rename gave the file a new inode, and a hard link was made to it since: a start by the
// link meets the running copy, which took the new inode's name.
void tst_SingleInstance::hardLinkMadeAfterSave()
{
    const QString note = notePath("d.dat");
    QVERIFY2(writeFile(note, "\x01\r\n"), "the note file can be made");
    SingleInstance running(note);
    QCOMPARE(running.claim(), Claim::Running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    const QString saved = notePath("d.dat.vpagly-save");
    QVERIFY2(writeFile(saved, "\x01\r\n")
                     && ::rename(QFile::encodeName(saved).constData(),
                                 QFile::encodeName(note).constData())
                                == 0,
             "a new file replaces the note file");
    const QByteArray replaced = SingleInstance(note).names().back();
    QTRY_VERIFY2(running.names().back() == replaced,
                 "expected the running copy to take the name of the file's new inode");
    const QString hard = notePath("d-hard.dat");
    QVERIFY2(::link(QFile::encodeName(note).constData(), QFile::encodeName(hard).constData()) == 0,
             "a hard link to the new file can be made");
    const auto removeLink = qScopeGuard([&] { QFile::remove(hard); });

    SingleInstance other(hard);
    QVERIFY2(
            other.claim() == Claim::HandedOver,
            qPrintable("expected the start by the hard link to hand over: " + other.errorString()));
    QTRY_COMPARE(shown.count(), 1);
}

// A process of another user may connect to the running copy's names, which have no owner, but
// is not obeyed.
void tst_SingleInstance::requestOfAnotherUser()
{
    if (unprivilegedUid() == ::geteuid())
        QSKIP("only root can run a process of another user");
    SingleInstance running(notePath("a.dat"));
    QCOMPARE(running.claim(), Claim::Running);
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    for (const QByteArray &name : running.names()) {
        ChildProcess other(
                [&] {
                    const RawClient client(name);
                    if (!client.isConnected() || !client.send("show\n"))
                        return 10;
                    // The running copy hangs up on it without waiting for the request.
                    for (int tries = 0; tries < 500 && !client.hungUp(); ++tries)
                        ::usleep(10'000);
                    return client.hungUp() ? 0 : 11;
                },
                RunAs::Unprivileged);
        // The running copy answers the other process only from its event loop.
        QTRY_VERIFY2(::waitpid(other.pid(), nullptr, WNOHANG) != 0,
                     "the other user's process ends once the running copy hung up on it");
    }
    QTest::qWait(100);
    QVERIFY2(shown.isEmpty(), "expected no window shown for another user's request");
}

// Another user may take the names first: no copy of the user's runs then, none is told of this
// start, and nothing is sent to the other user's process, not even the activation token.
void tst_SingleInstance::nameTakenByAnotherUser_data()
{
    QTest::addColumn<int>("taken"); // which of the start's names

    QTest::newRow("the name of the file's place") << 0;
    QTest::newRow("the name of the file itself") << 1;
}

void tst_SingleInstance::nameTakenByAnotherUser()
{
    QFETCH(int, taken);
    if (unprivilegedUid() == ::geteuid())
        QSKIP("only root can run a process of another user");

    SingleInstance start(notePath("a.dat"));
    QCOMPARE(start.names().size(), 2);
    const QByteArray name = start.names().at(taken);
    int done[2];
    QVERIFY2(::pipe(done) == 0, "a pipe can be made");
    ChildProcess listener([&] {
        ::close(done[1]);
        return listenAsAnotherUser(name, done[0]);
    });
    ::close(done[0]);
    auto letListenerEnd = qScopeGuard([&] { ::close(done[1]); });
    QVERIFY2(listener.waitUntilReady(), "the other user's process did not start listening");

    const ActivationTokenGiven token(QByteArray("token-for-the-user-alone"));
    const Claim claimed = start.claim();
    letListenerEnd.dismiss();
    ::close(done[1]);
    const int status = listener.exitCode();
    QVERIFY2(status != RequestReceived, "expected nothing sent to the other user's process");
    QCOMPARE(status, 0);

    QCOMPARE(claimed, Claim::Refused);
    const QString reason = QStringLiteral("a process of user %1 holds its name")
                                   .arg(QString::number(unprivilegedUid()));
    QVERIFY2(start.errorString().contains(reason),
             qPrintable(QStringLiteral("expected \"%1\" in the refusal \"%2\"")
                                .arg(reason, start.errorString())));
    // With the other user's process gone, the names that the refused start took are free again.
    SingleInstance next(notePath("a.dat"));
    QVERIFY2(next.claim() == Claim::Running,
             qPrintable("expected the next start to run: " + next.errorString()));
}

// A copy that ends without a word (a crash, SIGKILL) leaves no lock behind: the next start runs.
void tst_SingleInstance::crashedCopyLeavesNothing()
{
    ChildProcess crashed([&] {
        // Never destroyed: the process ends with the names still held.
        auto *instance = new SingleInstance(notePath("a.dat"));
        if (instance->claim() != Claim::Running || !ChildProcess::tellParentReady())
            return 10;
        ::pause();
        return 11;
    });
    QVERIFY2(crashed.waitUntilReady(), "the first copy did not start");
    SingleInstance whileRunning(notePath("a.dat"));
    QCOMPARE(whileRunning.claim(), Claim::HandedOver);
    ::kill(crashed.pid(), SIGKILL);
    QCOMPARE(ChildProcess::exitCodeOf(crashed.waitForEnd()), ChildDidNotExit);

    SingleInstance next(notePath("a.dat"));
    QVERIFY2(next.claim() == Claim::Running,
             qPrintable("expected the next start to run: " + next.errorString()));
}

// The guard is no file: nothing is made or removed in the runtime folder, the home folder or the
// current folder, not even a file named as one of the names.
void tst_SingleInstance::makesNoFile()
{
    QTemporaryDir current;
    QVERIFY2(current.isValid(), "a temporary folder can be made");
    const auto sessionAgain = qScopeGuard([] { QDir::setCurrent(QDir::rootPath()); });
    QVERIFY2(QDir::setCurrent(current.path()), "the current folder can be set");
    const QString namesake = QString::fromLatin1(SingleInstance(notePath("a.dat")).names().front());
    QFile file(namesake);
    QVERIFY2(file.open(QIODevice::WriteOnly), "a file named as the guard can be made");
    file.close();
    {
        SingleInstance running(notePath("a.dat"));
        QCOMPARE(running.claim(), Claim::Running);
        SingleInstance second(notePath("a.dat"));
        QCOMPARE(second.claim(), Claim::HandedOver);
    }
    const auto all = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    QCOMPARE(QDir(current.path()).entryList(all), QStringList{namesake});
    QCOMPARE(QDir(runtime.path()).entryList(all), QStringList());
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
