#include "FileName.h"
#include "SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <optional>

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

private:
    QString notePath(const QByteArray &nativeName) const;
    QString socketPath() const;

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

void tst_SingleInstance::initTestCase()
{
    QVERIFY(runtime.isValid() && notes.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Made by their bytes: two names that are not UTF-8, which QFile would turn into one.
    for (const QByteArray name : {"a.dat", "b.dat", "\xff.dat", "\xfe.dat"}) {
        const QByteArray path = QFile::encodeName(notes.path()) + '/' + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY2(fd >= 0, path.constData());
        ::close(fd);
    }
    QVERIFY(QFile::link(notes.filePath("a.dat"), notes.filePath("link.dat")));
    QVERIFY(QDir(notes.path()).mkdir(QStringLiteral("sub")));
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
    QVERIFY(running.claim());
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    SingleInstance other(notePath(second));
    QCOMPARE(other.claim(), runs);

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
    QVERIFY(running.claim());
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    const ActivationTokenGiven given(token);
    SingleInstance secondStart(notePath("a.dat"));
    QVERIFY(!secondStart.claim());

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
    QVERIFY(running.claim());
    QSignalSpy shown(&running, &SingleInstance::showRequested);

    const RawClient client(socketPath());
    QVERIFY2(client.isConnected(), strerror(errno));
    QVERIFY(client.send(request));
    // The running copy hangs up once it has taken the request in, or refused it.
    QTRY_VERIFY(client.hungUp());
    QCOMPARE(shown.count(), shows ? 1 : 0);
    if (shows)
        QCOMPARE(shown.front().front().toByteArray(), QByteArray());
}

// Only the user may ask the running copy for anything.
void tst_SingleInstance::socketIsPrivate()
{
    SingleInstance instance(notePath("a.dat"));
    QVERIFY(instance.claim());
    const QString socket = socketPath();
    QVERIFY2(!socket.isEmpty(), "expected one socket in the runtime folder");
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile::permissions(socket) & others, QFileDevice::Permissions());
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
