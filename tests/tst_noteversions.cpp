// The earlier versions of a note file, kept in the user's state folder: where they go, who may
// read them, their names, what is kept and what is dropped, and the folders they refuse.
//
// Run as root, the rows that need a user whom permissions bind run in children that became
// "nobody", and root plays the other user whose folders are refused.

#include "ChildProcess.h"
#include "NoteFile.h"
#include "NoteFileTesting.h"
#include "NoteVersions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <optional>
#include <tuple>
#include <variant>

using namespace std::string_literals;
using namespace Qt::StringLiterals;
using Lines = std::vector<std::string>;

namespace {

const QDateTime Noon(QDate(2026, 12, 15), QTime(12, 0, 0));
// The limit is 50 MB as the manual says it: 50,000,000 bytes.
constexpr qint64 MegaByte = 1000 * 1000;

// A version that a test puts in the folder itself, dated `daysAgo` before the keep.
struct Existing
{
    int daysAgo = 0;
    qint64 size = 0; // 0: a few bytes of text of its own; else a sparse file that large
};

QByteArray reasonName(VersionReason reason)
{
    switch (reason) {
    case VersionReason::FirstSaveOfDay:
        return "first save of the day";
    case VersionReason::NoteRemoved:
        return "note removed";
    case VersionReason::NoteShortened:
        return "note shortened";
    case VersionReason::ReplacedFromOutside:
        return "replaced from outside";
    case VersionReason::BytesAfterNul:
        return "bytes after a NUL";
    case VersionReason::BeforeRestore:
        return "before a restore";
    }
    return "?";
}

int modeOf(const QString &path)
{
    struct stat info
    {
    };
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QStringList baseNames(const std::vector<KeptVersion> &versions)
{
    QStringList names;
    for (const KeptVersion &version : versions)
        names << QFileInfo(version.fileName).fileName();
    return names;
}

// The time in a version's name: UTC, so that a clock put back keeps the order.
QString stampOf(const QDateTime &time)
{
    return time.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s);
}

// Sets the TZ variable while it lives: the local time of a test of its own.
class TimeZone
{
public:
    explicit TimeZone(const QByteArray &zone)
        : before(qgetenv("TZ")), hadOne(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone()
    {
        if (hadOne)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone &) = delete;
    TimeZone &operator=(const TimeZone &) = delete;

private:
    QByteArray before;
    bool hadOne;
};

// The folders from the state folder to the note file's versions folder, the outermost first.
QStringList versionFolders(const NoteVersions &versions)
{
    const QString noteFolder = versions.folder();
    const QString versionsFolder = QFileInfo(noteFolder).path();
    return {QFileInfo(versionsFolder).path(), versionsFolder, noteFolder};
}

// A note file and a state folder in a temporary folder, and the versions of that note file.
struct Versions
{
    QTemporaryDir dir;
    QString note = dir.filePath(u"notes.dat"_s);
    QString state = dir.filePath(u"state/vpagly"_s);
    std::optional<NoteVersions> versions;

    Versions()
    {
        if (!writeFile(note, "one\x01\r\n"))
            qFatal("cannot write the note file");
        versions.emplace(note, state);
    }
    NoteVersions *operator->() { return &*versions; }
};

} // namespace

Q_DECLARE_METATYPE(Existing)
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(std::string)

class tst_NoteVersions : public QObject
{
    Q_OBJECT

private slots:
    void folderIsNamedAfterTheNoteFile();
    void copiesHaveTheNoteFilesMode_data();
    void copiesHaveTheNoteFilesMode();
    void openFoldersAreMadePrivate();
    void namesSortByTimeAndParseBack();
    void otherFilesInTheFolderAreIgnored();
    void versionsInOneSecondKeepTheirOrder();
    void versionsKeepTheirOrderWhenTheClockGoesBack();
    void onlyVersionsKeptBeforeASaveCoverTheDay();
    void versionEqualToTheNewestIsNotKeptAgain();
    void pruning_data();
    void pruning();
    void refusedFolders_data();
    void refusedFolders();
    void readOnlyStateFolderWritesNothing_data();
    void readOnlyStateFolderWritesNothing();
    void isVersionFile_data();
    void isVersionFile();
    void firstNoteLost_data();
    void firstNoteLost();
    void noteListAsAVersionHoldsIt_data();
    void noteListAsAVersionHoldsIt();
    void restoreKeepsTheNoteFilesPlace();
    void versionCutByAKillIsNeverListed();
    void folderOfAnotherFileIsRefused_data();
    void folderOfAnotherFileIsRefused();
    void openTakesOnlyThisFilesVersions_data();
    void openTakesOnlyThisFilesVersions();
    void openedVersionIsReadFromWhatWasOpened();
    void keepNamesTheVersionWhateverTheClock_data();
    void keepNamesTheVersionWhateverTheClock();
    void clockJumpsCostNoVersion_data();
    void clockJumpsCostNoVersion();
    void restoredVersionIsNeverPruned_data();
    void restoredVersionIsNeverPruned();
    void otherUsersFilesAreIgnored_data();
    void otherUsersFilesAreIgnored();
};

// <state>/versions/<note file's name>-<SHA-256 of its full path, in hex>, whatever name the note
// file is given.
void tst_NoteVersions::folderIsNamedAfterTheNoteFile()
{
    Versions v;
    const QByteArray path = QFile::encodeName(QFileInfo(v.note).canonicalFilePath());
    const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex());
    const QString expected = v.state + u"/versions/notes.dat-"_s + hash;
    QCOMPARE(v->folder(), expected);

    // A link to the note file, and a relative name, give the same folder.
    const QString link = v.dir.filePath(u"link.dat"_s);
    QVERIFY(QFile::link(v.note, link));
    QCOMPARE(NoteVersions(link, v.state).folder(), expected);
    const QString before = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    QVERIFY(QDir::setCurrent(v.dir.path()));
    QCOMPARE(NoteVersions(u"notes.dat"_s, v.state).folder(), expected);

    // A note file of the same name elsewhere has versions of its own.
    QVERIFY(QDir(v.dir.path()).mkdir(u"other"_s));
    QVERIFY(writeFile(v.dir.filePath(u"other/notes.dat"_s), "x\x01\r\n"));
    const QString other = NoteVersions(v.dir.filePath(u"other/notes.dat"_s), v.state).folder();
    QVERIFY2(other != expected, qPrintable(other));
    QVERIFY2(other.startsWith(v.state + u"/versions/notes.dat-"_s), qPrintable(other));
}

void tst_NoteVersions::copiesHaveTheNoteFilesMode_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("the owner's alone (0600)") << 0600;
    QTest::newRow("the group may read (0640)") << 0640;
    QTest::newRow("anybody may read (0644)") << 0644;
    QTest::newRow("read-only (0444)") << 0444;
    QTest::newRow("the group may write (0660)") << 0660;
}

// Each copy is made with the note file's permission bits, whatever the umask says, and every
// folder is the user's alone.
void tst_NoteVersions::copiesHaveTheNoteFilesMode()
{
    QFETCH(int, mode);

    const mode_t umaskBefore = umask(077);
    const auto restoreUmask = qScopeGuard([&] { umask(umaskBefore); });
    Versions v;
    const auto keeping = v->keep("one\x01\r\ntwo\x02\r\n", VersionReason::FirstSaveOfDay,
                                 std::uint32_t(mode), Noon);
    QVERIFY2(keeping, expecting("the version is kept", keeping).constData());

    for (const QString &folder : versionFolders(*v.versions))
        QCOMPARE(QString::number(modeOf(folder), 8), u"700"_s);
    const std::vector<KeptVersion> kept = v->list();
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(QString::number(modeOf(kept.front().fileName), 8), QString::number(mode, 8));
    QCOMPARE(readFile(kept.front().fileName), QByteArray("one\x01\r\ntwo\x02\r\n"));
}

// The user's own folders that others may read or enter are theirs alone once a version goes in.
void tst_NoteVersions::openFoldersAreMadePrivate()
{
    Versions v;
    const QStringList folders = versionFolders(*v.versions);
    QVERIFY(QDir().mkpath(folders.last()));
    for (const QString &folder : folders)
        QVERIFY(chmod(QFile::encodeName(folder).constData(), 0755) == 0);

    QVERIFY(v->keep("one\x01\r\n", VersionReason::FirstSaveOfDay, 0600, Noon));

    for (const QString &folder : folders)
        QVERIFY2(modeOf(folder) == 0700, qPrintable(folder));
}

// "yyyyMMddTHHmmssZ-<reason>", in UTC: the names sort by time as the list does, and say why.
void tst_NoteVersions::namesSortByTimeAndParseBack()
{
    Versions v;
    struct Keep
    {
        QDateTime at;
        VersionReason why;
        std::string content;
        QString name;
    };
    const auto utc = [](QDate date, QTime time) {
        return QDateTime(date, time, Qt::UTC);
    };
    const std::vector<Keep> keeps{
            {utc(QDate(2026, 12, 15), QTime(9, 30, 12)), VersionReason::FirstSaveOfDay, "a\x01\r\n",
             u"20261215T093012Z-day"_s},
            {utc(QDate(2026, 12, 15), QTime(10, 30, 12)), VersionReason::NoteRemoved, "b\x01\r\n",
             u"20261215T103012Z-removed"_s},
            {utc(QDate(2026, 12, 16), QTime(0, 0, 1)), VersionReason::NoteShortened, "c\x01\r\n",
             u"20261216T000001Z-shortened"_s},
            {utc(QDate(2027, 1, 2), QTime(23, 59, 59)), VersionReason::ReplacedFromOutside,
             "d\x01\r\n", u"20270102T235959Z-replaced"_s},
            {utc(QDate(2027, 1, 3), QTime(8, 0, 0)), VersionReason::BytesAfterNul,
             "e\x01\r\nf\0after the NUL\r\n"s, u"20270103T080000Z-nul"_s},
            {utc(QDate(2027, 1, 3), QTime(8, 0, 1)), VersionReason::BeforeRestore, "g\x01\r\n",
             u"20270103T080001Z-restore"_s},
    };
    for (const Keep &keep : keeps)
        QVERIFY(v->keep(keep.content, keep.why, 0600, keep.at));

    const std::vector<KeptVersion> kept = v->list();
    QCOMPARE(kept.size(), keeps.size());
    QStringList expectedNames;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        expectedNames << keeps[i].name;
        QCOMPARE(kept[i].fileName, v->folder() + u'/' + keeps[i].name);
        QCOMPARE(kept[i].keptAt, keeps[i].at);
        QCOMPARE(reasonName(kept[i].reason), reasonName(keeps[i].why));
        QCOMPARE(readFile(kept[i].fileName), bytes(keeps[i].content));
    }
    // As a file manager or ls shows them: the same order, and the note file's record.
    expectedNames.append(u"note-file"_s);
    QStringList sorted = QDir(v->folder()).entryList(QDir::Files);
    sorted.sort();
    QCOMPARE(sorted, expectedNames);
    QVERIFY(v->keptBeforeSaveOn(keeps[2].at.toLocalTime().date()));
    QVERIFY(!v->keptBeforeSaveOn(QDate(2026, 12, 18)));
}

// Only the names a keep gives are versions: nothing else in the folder is listed, nor dropped.
void tst_NoteVersions::otherFilesInTheFolderAreIgnored()
{
    Versions v;
    QVERIFY(v->keep("kept\x01\r\n", VersionReason::NoteRemoved, 0600, Noon));
    const QDir folder(v->folder());
    const QStringList strangers{u"notes.dat"_s,
                                u"20261215T093012Z-unknown"_s,
                                u"20261315T093012Z-day"_s,
                                u"20261215T253012Z-day"_s,
                                u"20261215T093012Z-day-1"_s,
                                u"20261215T093012Z-day-02"_s,
                                u"20261215T093012Z-day-x"_s,
                                u".20261215T093012Z-day"_s,
                                u"20261215T093012Z-dayx"_s,
                                u"20261215T093012-day"_s,
                                u"20261215-093012Z-day"_s,
                                u"20261215-093012-day"_s,
                                u"2026121T0930120Z-day"_s};
    for (const QString &name : strangers)
        QVERIFY(writeFile(folder.filePath(name), "stranger"));
    QVERIFY(folder.mkdir(u"20261215T093013Z-day"_s));
    QVERIFY(QFile::link(v.note, folder.filePath(u"20261215T093014Z-day"_s)));

    QCOMPARE(baseNames(v->list()), QStringList{stampOf(Noon) + u"-removed"_s});
    QVERIFY(!v->keptBeforeSaveOn(QDate(2026, 12, 15).addDays(1)));

    // Keeps long after, the first version beyond the age limit by then: the strangers stay.
    QVERIFY(v->keep("later\x01\r\n", VersionReason::NoteRemoved, 0600, Noon.addDays(100)));
    QVERIFY(v->keep("latest\x01\r\n", VersionReason::NoteRemoved, 0600, Noon.addDays(200)));
    QCOMPARE(baseNames(v->list()), (QStringList{stampOf(Noon.addDays(100)) + u"-removed"_s,
                                                stampOf(Noon.addDays(200)) + u"-removed"_s}));
    for (const QString &name : strangers)
        QVERIFY2(folder.exists(name), qPrintable(name));
    QVERIFY(folder.exists(u"20261215T093013Z-day"_s));
    QVERIFY(QFileInfo(folder.filePath(u"20261215T093014Z-day"_s)).isSymLink());
    QCOMPARE(readFile(v.note), QByteArray("one\x01\r\n"));
}

// Several versions in one second each get a name, numbered after the first, and the list keeps
// the order they were kept in whatever their reasons.
void tst_NoteVersions::versionsInOneSecondKeepTheirOrder()
{
    Versions v;
    QVERIFY(v->keep("1\x01\r\n", VersionReason::NoteRemoved, 0600, Noon));
    QVERIFY(v->keep("2\x01\r\n", VersionReason::NoteRemoved, 0600, Noon.addMSecs(400)));
    QVERIFY(v->keep("3\x01\r\n", VersionReason::FirstSaveOfDay, 0600, Noon.addMSecs(999)));
    QVERIFY(v->keep("4\x01\r\n", VersionReason::NoteRemoved, 0600, Noon.addSecs(1)));

    const std::vector<KeptVersion> kept = v->list();
    const QString stamp = stampOf(Noon);
    QCOMPARE(baseNames(kept),
             (QStringList{stamp + u"-removed"_s, stamp + u"-removed-2"_s, stamp + u"-day-3"_s,
                          stampOf(Noon.addSecs(1)) + u"-removed"_s}));
    QCOMPARE(readFile(kept[0].fileName), QByteArray("1\x01\r\n"));
    QCOMPARE(readFile(kept[1].fileName), QByteArray("2\x01\r\n"));
    QCOMPARE(readFile(kept[2].fileName), QByteArray("3\x01\r\n"));
    QCOMPARE(reasonName(kept[2].reason), reasonName(VersionReason::FirstSaveOfDay));
    QCOMPARE(kept[2].keptAt, Noon);
}

// Where summer time ends, the clock goes back an hour: a version kept after it is still the
// newest, listed last, and not kept again when it is kept once more.
void tst_NoteVersions::versionsKeepTheirOrderWhenTheClockGoesBack()
{
    const TimeZone berlin("Europe/Berlin");
    Versions v;
    // 02:30 summer time, then 02:10 winter time: 40 minutes later, 20 minutes earlier on the clock.
    const QDateTime summer(QDate(2026, 10, 25), QTime(0, 30, 0), Qt::UTC);
    const QDateTime winter = summer.addSecs(40 * 60);
    QVERIFY2(winter.toLocalTime().time() < summer.toLocalTime().time(),
             "the local clock went back between the two keeps");
    QVERIFY(v->keep("before\x01\r\n", VersionReason::NoteRemoved, 0600, summer.toLocalTime()));
    QVERIFY(v->keep("after\x01\r\n", VersionReason::NoteRemoved, 0600, winter.toLocalTime()));
    QVERIFY(v->keep("after\x01\r\n", VersionReason::NoteRemoved, 0600,
                    winter.addSecs(60).toLocalTime()));

    const std::vector<KeptVersion> kept = v->list();
    QByteArrayList contents;
    for (const KeptVersion &version : kept)
        contents << readFile(version.fileName);
    QCOMPARE(contents, (QByteArrayList{"before\x01\r\n", "after\x01\r\n"}));
    QCOMPARE(baseNames(kept),
             (QStringList{u"20261025T003000Z-removed"_s, u"20261025T011000Z-removed"_s}));
    QCOMPARE(kept.back().keptAt, winter);
}

// The day's first save keeps a version unless one was kept before a save that day: another
// program's version or the file before a restore holds no save of this program's.
void tst_NoteVersions::onlyVersionsKeptBeforeASaveCoverTheDay()
{
    Versions v;
    QVERIFY(v->keep("a\x01\r\n", VersionReason::ReplacedFromOutside, 0600, Noon));
    QVERIFY(v->keep("b\x01\r\n", VersionReason::BeforeRestore, 0600, Noon.addSecs(1)));
    QVERIFY2(!v->keptBeforeSaveOn(Noon.date()), "no version was kept before a save");
    QVERIFY(v->keep("c\x01\r\n", VersionReason::BytesAfterNul, 0600, Noon.addSecs(2)));
    QVERIFY2(v->keptBeforeSaveOn(Noon.date()), "a version was kept before a save");
    QVERIFY(!v->keptBeforeSaveOn(Noon.date().addDays(1)));
}

// A version equal byte for byte to the newest one kept is not written again; one equal to an
// older version is.
void tst_NoteVersions::versionEqualToTheNewestIsNotKeptAgain()
{
    Versions v;
    const std::string a = "a\x01\r\n", b = "b\x01\r\n";
    QVERIFY(v->keep(a, VersionReason::FirstSaveOfDay, 0600, Noon));
    QVERIFY(v->keep(a, VersionReason::NoteRemoved, 0600, Noon.addSecs(1)));
    QCOMPARE(v->list().size(), std::size_t(1));
    // Longer, and shorter, than the newest: not equal.
    QVERIFY(v->keep(a + "x", VersionReason::NoteRemoved, 0600, Noon.addSecs(2)));
    QVERIFY(v->keep(a, VersionReason::NoteRemoved, 0600, Noon.addSecs(3)));
    QVERIFY(v->keep(b, VersionReason::NoteRemoved, 0600, Noon.addSecs(4)));
    QVERIFY(v->keep(a, VersionReason::NoteRemoved, 0600, Noon.addSecs(5)));
    QVERIFY(v->keep(a, VersionReason::NoteShortened, 0600, Noon.addSecs(6)));

    const std::vector<KeptVersion> kept = v->list();
    QByteArrayList contents;
    for (const KeptVersion &version : kept)
        contents << readFile(version.fileName);
    QCOMPARE(contents, (QByteArrayList{bytes(a), bytes(a + "x"), bytes(a), bytes(b), bytes(a)}));
}

void tst_NoteVersions::pruning_data()
{
    QTest::addColumn<QList<Existing>>("existing"); // the oldest first
    QTest::addColumn<bool>("sameAsNewest"); // the keep holds what the newest holds
    QTest::addColumn<int>("dropped"); // the oldest that go

    const auto many = [](int count) {
        return QList<Existing>(count, Existing{1, 0});
    };
    QTest::newRow("none older than 60 days: all stay")
            << QList<Existing>{{59, 0}, {30, 0}, {1, 0}} << false << 0;
    QTest::newRow("older than 60 days: gone")
            << QList<Existing>{{70, 0}, {61, 0}, {59, 0}, {1, 0}} << false << 2;
    // Age is told against the versions kept before too: after a long pause, or a clock put
    // ahead, the versions before the pause stay.
    QTest::newRow("old, but not 60 days older than the one before: all stay")
            << QList<Existing>{{100, 0}, {90, 0}} << true << 0;
    QTest::newRow("60 days older than the one before the newest: gone")
            << QList<Existing>{{170, 0}, {100, 0}, {90, 0}} << true << 1;
    QTest::newRow("200 versions in all: all stay") << many(199) << false << 0;
    QTest::newRow("201 versions in all: the oldest goes") << many(200) << false << 1;
    QTest::newRow("201 before, nothing new kept: the oldest goes") << many(201) << true << 1;
    // The new version holds "new\r\n", 5 bytes.
    QTest::newRow("50 MB in all: all stay")
            << QList<Existing>{{2, 25 * MegaByte}, {1, 25 * MegaByte - 5}} << false << 0;
    QTest::newRow("one byte over 50 MB: the oldest goes")
            << QList<Existing>{{3, 1}, {2, 25 * MegaByte}, {1, 25 * MegaByte - 5}} << false << 1;
    QTest::newRow("over 50 MB: the oldest go until it fits")
            << QList<Existing>{{3, 10 * MegaByte}, {2, 60 * MegaByte}, {1, 1}} << false << 2;
}

// After each keep: versions older than 60 days go, then the oldest beyond 200 copies or 50 MB.
// The clock is the keep's `now`.
void tst_NoteVersions::pruning()
{
    QFETCH(QList<Existing>, existing);
    QFETCH(bool, sameAsNewest);
    QFETCH(int, dropped);

    Versions v;
    QVERIFY(QDir().mkpath(v->folder()));
    QStringList names;
    for (qsizetype i = 0; i < existing.size(); ++i) {
        // A second apart, so that equal ages still have an order.
        const QDateTime at = Noon.addDays(-existing[i].daysAgo).addSecs(i - existing.size());
        names << stampOf(at) + u"-day"_s;
        QFile file(v->folder() + u'/' + names.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (existing[i].size == 0)
            QVERIFY(file.write("version " + QByteArray::number(i) + "\r\n") > 0);
        else
            QVERIFY(file.resize(existing[i].size)); // sparse: no disk space taken
    }
    const QString newest = v->folder() + u'/' + names.last();
    const QByteArray content = sameAsNewest ? readFile(newest) : QByteArray("new\r\n");

    QVERIFY(v->keep(content.toStdString(), VersionReason::NoteRemoved, 0600, Noon));

    QStringList expected = names.mid(dropped);
    if (!sameAsNewest)
        expected << stampOf(Noon) + u"-removed"_s;
    const QStringList kept = baseNames(v->list());
    QCOMPARE(kept.size(), expected.size());
    QCOMPARE(kept, expected);
    QCOMPARE(readFile(v->folder() + u'/' + expected.last()), content);
}

void tst_NoteVersions::refusedFolders_data()
{
    QTest::addColumn<int>("level"); // 0: the state folder, 1: versions, 2: the note file's
    QTest::addColumn<QString>("blocker"); // "link", "file" or "other user"

    QTest::newRow("link at the note file's folder") << 2 << u"link"_s;
    QTest::newRow("link at the versions folder") << 1 << u"link"_s;
    QTest::newRow("link at the state folder") << 0 << u"link"_s;
    QTest::newRow("file at the note file's folder") << 2 << u"file"_s;
    QTest::newRow("another user's folder for the note file") << 2 << u"other user"_s;
    QTest::newRow("another user's versions folder") << 1 << u"other user"_s;
}

// A link or another user's folder where a folder of the versions should be: an error, nothing
// written anywhere, and the blocker left as it was.
void tst_NoteVersions::refusedFolders()
{
    QFETCH(int, level);
    QFETCH(QString, blocker);

    Versions v;
    const QString blocked = versionFolders(*v.versions)[level];
    QVERIFY(QDir().mkpath(QFileInfo(blocked).path()));
    const QString elsewhere = v.dir.filePath(u"elsewhere"_s);
    QVERIFY(QDir().mkpath(elsewhere));
    if (blocker == u"link"_s) {
        QVERIFY(QFile::link(elsewhere, blocked));
    } else if (blocker == u"file"_s) {
        QVERIFY(writeFile(blocked, "a file"));
    } else {
        if (geteuid() != 0)
            QSKIP("Only root can make a folder of another user's here");
        QVERIFY(QDir().mkdir(blocked));
        QVERIFY(chmod(QFile::encodeName(blocked).constData(), 0777) == 0);
        QVERIFY(giveToUnprivilegedUser(blocked));
    }
    const int blockerMode = modeOf(blocked);

    const auto kept = v->keep("one\x01\r\n", VersionReason::NoteRemoved, 0600, Noon);

    QVERIFY2(!kept, "the keep fails");
    QCOMPARE(kept.error().fileName, blocked);
    QCOMPARE(filesBelow(elsewhere), QStringList());
    QCOMPARE(filesBelow(v.state),
             blocker == u"file"_s ? QStringList{blocked.mid(v.state.size() + 1)} : QStringList());
    QVERIFY(v->list().empty());
    QCOMPARE(modeOf(blocked), blockerMode);
    QCOMPARE(QFileInfo(blocked).isSymLink(), blocker == u"link"_s);
    QCOMPARE(readFile(v.note), QByteArray("one\x01\r\n"));
}

void tst_NoteVersions::readOnlyStateFolderWritesNothing_data()
{
    QTest::addColumn<int>("level"); // the read-only folder: 0 state, 1 versions, 2 note file's
    QTest::addColumn<bool>("deeperFoldersExist");

    QTest::newRow("read-only state folder, nothing in it") << 0 << false;
    QTest::newRow("read-only versions folder") << 1 << false;
    QTest::newRow("read-only folder of the note file's versions") << 2 << true;
}

// A folder the user made read-only stays so, and the keep fails without a file written. Root
// may write anything: the keep runs as "nobody" then.
void tst_NoteVersions::readOnlyStateFolderWritesNothing()
{
    QFETCH(int, level);
    QFETCH(bool, deeperFoldersExist);

    Versions v;
    QVERIFY(giveToUnprivilegedUser(v.dir.path()));
    QVERIFY(giveToUnprivilegedUser(v.note));
    const QStringList folders = versionFolders(*v.versions);
    QVERIFY(QDir().mkpath(QFileInfo(folders.first()).path()));
    QVERIFY(giveToUnprivilegedUser(QFileInfo(folders.first()).path()));
    for (int i = 0; i <= (deeperFoldersExist ? 2 : level); ++i) {
        QVERIFY(QDir().mkdir(folders[i]));
        QVERIFY(giveToUnprivilegedUser(folders[i]));
    }
    // A folder in use holds its record: what fails then is the version's own file.
    const QString record = folders.last() + u"/note-file"_s;
    if (deeperFoldersExist) {
        QVERIFY(writeFile(record, QFile::encodeName(QFileInfo(v.note).canonicalFilePath())));
        QVERIFY(giveToUnprivilegedUser(record));
    }
    QVERIFY(chmod(QFile::encodeName(folders[level]).constData(), 0500) == 0);
    // Writable again at the end, so that a user without root can remove the temporary folder.
    const auto writableAgain = qScopeGuard(
            [&] { ::chmod(QFile::encodeName(folders[level]).constData(), 0700); });

    enum { Refused, Kept, FolderWidened, NamedAVersion };
    const int outcome = runInChild(
            [&] {
                NoteVersions versions(v.note, v.state);
                const auto kept = versions.keep("one\x01\r\n", VersionReason::NoteRemoved, 0600,
                                                Noon);
                if (kept)
                    return int(Kept);
                // What failed is the folder: no version's name was ever made.
                if (kept.error().fileName.startsWith(versions.folder() + u'/'))
                    return int(NamedAVersion);
                return modeOf(folders[level]) == 0500 ? int(Refused) : int(FolderWidened);
            },
            RunAs::Unprivileged);

    QCOMPARE(outcome, int(Refused));
    QCOMPARE(filesBelow(v.state),
             deeperFoldersExist ? QStringList{record.mid(v.state.size() + 1)} : QStringList());
    QCOMPARE(QString::number(modeOf(folders[level]), 8), u"500"_s);
}

void tst_NoteVersions::isVersionFile_data()
{
    QTest::addColumn<QString>("path"); // below the temporary folder
    QTest::addColumn<bool>("isVersion");

    QTest::newRow("a kept version") << u"state/vpagly/versions/notes.dat-0123abcd/"
                                       "20261215T093012Z-removed"_s
                                    << true;
    QTest::newRow("a numbered one") << u"state/vpagly/versions/notes.dat-0123abcd/"
                                       "20261215T093012Z-day-2"_s
                                    << true;
    QTest::newRow("in a folder named with the whole hash")
            << u"state/vpagly/versions/notes.dat-"_s + QString(64, u'e')
                       + u"/20261215T093012Z-day"_s
            << true;
    QTest::newRow("in a folder named with 9 digits")
            << u"state/vpagly/versions/notes.dat-0123abcde/20261215T093012Z-day"_s << false;
    QTest::newRow("the record of a versions folder")
            << u"state/vpagly/versions/notes.dat-0123abcd/note-file"_s << false;
    QTest::newRow("by a name with dots")
            << u"state/vpagly/versions/../versions/./notes.dat-0123abcd/20261215T093012Z-day"_s
            << true;
    QTest::newRow("through a link to the state folder")
            << u"state-link/versions/notes.dat-0123abcd/20261215T093012Z-day"_s << true;
    QTest::newRow("the note file") << u"notes.dat"_s << false;
    QTest::newRow("another name in a versions folder")
            << u"state/vpagly/versions/notes.dat-0123abcd/notes.dat"_s << false;
    QTest::newRow("a version's name in a folder of no note file")
            << u"state/vpagly/versions/notes.dat/20261215T093012Z-day"_s << false;
    QTest::newRow("a version's name in the versions folder itself")
            << u"state/vpagly/versions/20261215T093012Z-day"_s << false;
    QTest::newRow("a version's name beside the note file") << u"20261215T093012Z-day"_s << false;
    QTest::newRow("under another state folder")
            << u"other/vpagly/versions/notes.dat-0123abcd/20261215T093012Z-day"_s << false;
    QTest::newRow("one folder deeper")
            << u"state/vpagly/versions/notes.dat-0123abcd/x/20261215-093012-day"_s << false;
}

// Whether a file is a kept version, which is opened to be read only.
void tst_NoteVersions::isVersionFile()
{
    QFETCH(QString, path);
    QFETCH(bool, isVersion);

    QTemporaryDir dir;
    const QString state = dir.filePath(u"state/vpagly"_s);
    QVERIFY(QDir().mkpath(state + u"/versions/notes.dat-0123abcd"_s));
    QVERIFY(QFile::link(state, dir.filePath(u"state-link"_s)));
    QCOMPARE(NoteVersions::isVersionFile(dir.filePath(path), state), isVersion);
}

void tst_NoteVersions::firstNoteLost_data()
{
    QTest::addColumn<Lines>("older");
    QTest::addColumn<Lines>("newer");
    QTest::addColumn<int>("lost"); // -1: none

    const Lines three{"one\x01", "two\x02", "three\x01"};
    QTest::newRow("the same notes") << three << three << -1;
    QTest::newRow("the same notes in another order")
            << three << Lines{"three\x01", "one\x01", "two\x02"} << -1;
    QTest::newRow("a note added") << three << Lines{"one\x01", "two\x02", "three\x01", "N\x01"}
                                  << -1;
    QTest::newRow("the middle note removed") << three << Lines{"one\x01", "three\x01"} << 1;
    QTest::newRow("the first note removed, one added")
            << three << Lines{"two\x02", "three\x01", "new\x01"} << 0;
    QTest::newRow("one of two equal notes removed")
            << Lines{"same\x01", "other\x01", "same\x01"} << Lines{"same\x01", "other\x01"} << 2;
    QTest::newRow("a note cut to less than half")
            << Lines{"abcdefghij\x01", "two\x01"} << Lines{"abcd\x01", "two\x01"} << 0;
    QTest::newRow("a note cut to half: kept")
            << Lines{"abcdefghij\x01", "two\x01"} << Lines{"abcde\x01", "two\x01"} << -1;
    QTest::newRow("the mark is no text: half of 4 is 2")
            << Lines{"abcd\x01"} << Lines{"ab\x02"} << -1;
    QTest::newRow("the mark is no text: 1 of 4 is less than half")
            << Lines{"abcd\x02"} << Lines{"a\x01"} << 0;
    QTest::newRow("a note typed over, as long")
            << three << Lines{"one\x01", "owt\x02", "three\x01"} << -1;
    QTest::newRow("a note typed over and one added")
            << three << Lines{"one\x01", "owt\x02", "three\x01", "new\x01"} << -1;
    QTest::newRow("a note typed over and two added")
            << three << Lines{"one\x01", "owt\x02", "three\x01", "new\x01", "more\x01"} << -1;
    QTest::newRow("a note cut short and one added")
            << three << Lines{"o\x01", "two\x02", "three\x01", "new\x01"} << 0;
    QTest::newRow("the first note removed, a long one added")
            << three << Lines{"two\x02", "three\x01", "a much longer note than any\x01"} << 0;
    QTest::newRow("two notes removed, a long one added")
            << three << Lines{"three\x01", "a much longer note than any\x01"} << 0;
    QTest::newRow("the middle note removed, two long ones added")
            << three
            << Lines{"one\x01", "three\x01", "a much longer note\x01", "another long note\x01"}
            << 1;
    QTest::newRow("a note moved over a removed one, its place taken by a new one")
            << three << Lines{"three\x01", "one\x01", "new note\x01"} << 1;
    QTest::newRow("every note typed over, one removed")
            << three << Lines{"ONE\x01", "TWO\x02"} << 2;
    QTest::newRow("a note typed over, then cut short")
            << three << Lines{"one\x01", "t\x02", "three\x01"} << 1;
    QTest::newRow("the second note emptied") << three << Lines{"one\x01", "\x01", "three\x01"} << 1;
    QTest::newRow("an empty note emptied again") << Lines{"\x01"} << Lines{"\x02"} << -1;
}

// What the next version lost: a note no longer there, or cut to less than half in its place.
void tst_NoteVersions::firstNoteLost()
{
    QFETCH(Lines, older);
    QFETCH(Lines, newer);
    QFETCH(int, lost);

    const std::vector<std::string_view> olderViews(older.begin(), older.end());
    const std::vector<std::string_view> newerViews(newer.begin(), newer.end());
    const std::optional<std::size_t> found = ::firstNoteLost(olderViews, newerViews);
    QCOMPARE(found ? int(*found) : -1, lost);
}

void tst_NoteVersions::noteListAsAVersionHoldsIt_data()
{
    QTest::addColumn<std::string>("file");
    QTest::addColumn<std::string>("content"); // what a save would write
    QTest::addColumn<int>("ignored"); // bytes from the first NUL on

    QTest::newRow("CR LF lines") << "one\x01\r\ntwo\x02\r\n"s
                                 << "one\x01\r\ntwo\x02\r\n"s << 0;
    QTest::newRow("LF lines, no break at the end") << "one\x01\ntwo\x02"s
                                                   << "one\x01\r\ntwo\x02\r\n"s << 0;
    QTest::newRow("an empty file") << ""s
                                   << "\x01\r\n"s << 0;
    QTest::newRow("a NUL in the middle") << "one\x01\r\ntw\0o\r\nmore\r\n"s
                                         << "one\x01\r\ntw\r\n"s << 10;
    QTest::newRow("a NUL first") << "\0one\r\n"s
                                 << "\x01\r\n"s << 6;
    // The reading goes on after the NUL, across reads and beyond the size first seen.
    const std::string big(300 * 1024, 'b');
    QTest::newRow("a NUL early in a large file") << "x\x01\r\n\0"s + big + "\r\nend"
                                                 << "x\x01\r\n"s << int(big.size() + 6);
    QTest::newRow("a NUL late in a large file") << big + "\0tail"s << big + "\r\n" << 5;
}

// The bytes a version of a list holds: what a save writes, or the file as loaded, whole.
void tst_NoteVersions::noteListAsAVersionHoldsIt()
{
    QFETCH(std::string, file);
    QFETCH(std::string, content);
    QFETCH(int, ignored);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"notes.dat"_s);
    QVERIFY(writeFile(path, bytes(file)));
    QVERIFY(chmod(QFile::encodeName(path).constData(), 0640) == 0);
    NoteFile notes;
    QVERIFY(notes.load(path));

    QCOMPARE(fileContent(notes.notes().lines()), bytes(content));
    QCOMPARE(bytes(std::string(notes.loadedFile())), bytes(file));
    QCOMPARE(notes.bytesIgnoredAtLoad(), std::size_t(ignored));
    QCOMPARE(QString::number(notes.fileMode(), 8), u"640"_s);

    // Kept as a list, a version holds what a save writes, with the file's permission bits; kept
    // again, it equals the newest and is not written twice.
    NoteVersions versions(path, dir.filePath(u"state"_s));
    QVERIFY(versions.keep(notes.notes(), VersionReason::NoteRemoved, notes.fileMode(), Noon));
    QVERIFY(versions.keep(notes.notes(), VersionReason::NoteRemoved, notes.fileMode(),
                          Noon.addSecs(1)));
    const std::vector<KeptVersion> kept = versions.list();
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(readFile(kept.front().fileName), bytes(content));
    QCOMPARE(QString::number(modeOf(kept.front().fileName), 8), u"640"_s);

    // A save writes the content, and the list as loaded still tells what the file held.
    notes.notes().appendNewNote();
    QVERIFY(notes.save());
    QCOMPARE(readFile(path), bytes(content + newNoteLine(notes.notes().count() - 1) + "\r\n"));
    QCOMPARE(bytes(std::string(notes.loadedFile())), bytes(file));
}

// A restore: the note file as loaded is kept first, the version's lines go into the list, and
// the save replaces the file that the note file's name led to at load, the link staying a link.
void tst_NoteVersions::restoreKeepsTheNoteFilesPlace()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(u"real.dat"_s);
    const QString link = dir.filePath(u"notes.dat"_s);
    const QString state = dir.filePath(u"state"_s);
    QVERIFY(writeFile(real, "now\x01\r\n"));
    QVERIFY(chmod(QFile::encodeName(real).constData(), 0640) == 0);
    QVERIFY(QFile::link(real, link));
    const QString version = dir.filePath(u"version"_s);
    QVERIFY(writeFile(version, "earlier\x01\r\nsecond\x02\r\n"));

    NoteFile notes;
    QVERIFY(notes.load(link));
    NoteVersions versions(notes.savedFileName(), state);
    QVERIFY(versions.keep(notes.loadedFile(), VersionReason::BeforeRestore, notes.fileMode(),
                          Noon));
    {
        // Gone before the save: the lines must be the list's own by then.
        NoteFile earlier;
        QVERIFY(earlier.load(version));
        notes.notes().replaceLinesWith(earlier.notes());
    }
    QVERIFY(notes.save());

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(real), QByteArray("earlier\x01\r\nsecond\x02\r\n"));
    QCOMPARE(QString::number(modeOf(real), 8), u"640"_s);
    QCOMPARE(notes.fileName(), link);
    QCOMPARE(notes.savedFileName(), real);
    QVERIFY(!notes.changedOnDisk());
    QCOMPARE(readFile(version), QByteArray("earlier\x01\r\nsecond\x02\r\n"));
    const std::vector<KeptVersion> kept = versions.list();
    QCOMPARE(kept.size(), std::size_t(1));
    QCOMPARE(reasonName(kept.front().reason), reasonName(VersionReason::BeforeRestore));
    QCOMPARE(readFile(kept.front().fileName), QByteArray("now\x01\r\n"));
    QCOMPARE(QString::number(modeOf(kept.front().fileName), 8), u"640"_s);
    // The same note file by its link: the same versions.
    QCOMPARE(NoteVersions(link, state).folder(), versions.folder());
}

// A keep killed while it writes (here by the file size limit, at a fixed point of the write)
// leaves no version: what it wrote is under a partial name, never listed nor opened as a
// version, and the next keep removes it.
void tst_NoteVersions::versionCutByAKillIsNeverListed()
{
    Versions v;
    const std::string old = "old\x01\r\n";
    QVERIFY(v->keep(old, VersionReason::FirstSaveOfDay, 0600, Noon));
    const std::string large(100'000, 'x');
    constexpr rlim_t Limit = 4096;

    ChildProcess child([&] {
        const rlimit limit{Limit, Limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 1;
        std::ignore = v->keep(large + "\x01\r\n", VersionReason::NoteRemoved, 0600,
                              Noon.addSecs(60));
        return 2; // the limit was not reached
    });
    const int status = child.waitForEnd();
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ,
             "the child is killed in the middle of the write");

    const QStringList partials
            = QDir(v->folder()).entryList({u".partial-*"_s}, QDir::Files | QDir::Hidden);
    QCOMPARE(partials.size(), 1);
    QCOMPARE(QFileInfo(v->folder() + u'/' + partials.first()).size(), qint64(Limit));
    QCOMPARE(baseNames(v->list()), QStringList{stampOf(Noon) + u"-day"_s});
    const auto opened = v->open(v->folder() + u'/' + partials.first());
    QVERIFY2(!opened && opened.error().kind == FileError::Kind::NotAVersion,
             "a partial file is no version to restore");

    QVERIFY(v->keep("new\x01\r\n", VersionReason::NoteRemoved, 0600, Noon.addSecs(120)));
    QCOMPARE(QDir(v->folder()).entryList({u".partial-*"_s}, QDir::Files | QDir::Hidden),
             QStringList());
    QCOMPARE(baseNames(v->list()),
             (QStringList{stampOf(Noon) + u"-day"_s, stampOf(Noon.addSecs(120)) + u"-removed"_s}));
}

void tst_NoteVersions::folderOfAnotherFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("record"); // what the folder's record holds; null: the path
            // with a byte more
    QTest::addColumn<bool>("asLink"); // the record is a link to a file naming the note file

    QTest::newRow("another note file's path") << QByteArray("/home/other/notes.dat") << false;
    QTest::newRow("the path with a byte more") << QByteArray() << false;
    QTest::newRow("an empty record") << QByteArray("") << false;
    QTest::newRow("a link to a file naming the note file") << QByteArray() << true;
}

// A versions folder whose record does not name the note file (another file whose path's hash
// gives the same name, or a record that is not a plain file of the user's) is none of this note
// file's: nothing is kept there, listed from there, nor opened there.
void tst_NoteVersions::folderOfAnotherFileIsRefused()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, asLink);

    Versions v;
    QVERIFY(v->keep("mine\x01\r\n", VersionReason::NoteRemoved, 0600, Noon));
    const QString version = v->list().front().fileName;
    const QString recordFile = v->folder() + u"/note-file"_s;
    const QByteArray path = QFile::encodeName(QFileInfo(v.note).canonicalFilePath());
    QCOMPARE(readFile(recordFile), path);
    QVERIFY(QFile::remove(recordFile));
    if (asLink) {
        const QString target = v.dir.filePath(u"record"_s);
        QVERIFY(writeFile(target, path));
        QVERIFY(QFile::link(target, recordFile));
    } else {
        QVERIFY(writeFile(recordFile, record.isNull() ? path + 'x' : record));
    }

    QVERIFY2(v->list().empty(), "no version is listed");
    const auto opened = v->open(version);
    QVERIFY2(!opened && opened.error().kind == FileError::Kind::NotAVersion,
             "the version there is not this note file's");
    const auto kept = v->keep("more\x01\r\n", VersionReason::NoteRemoved, 0600, Noon.addSecs(1));
    QVERIFY2(!kept, "nothing is kept there");
    QCOMPARE(QDir(v->folder()).entryList(QDir::Files | QDir::System),
             (QStringList{stampOf(Noon) + u"-removed"_s, u"note-file"_s}));
    QCOMPARE(readFile(version), QByteArray("mine\x01\r\n"));
}

void tst_NoteVersions::openTakesOnlyThisFilesVersions_data()
{
    QTest::addColumn<QString>("name"); // of what is opened, see the test
    QTest::addColumn<bool>("opens");

    QTest::newRow("a kept version") << u"version"_s << true;
    QTest::newRow("the version through a link to its folder") << u"folder link"_s << true;
    QTest::newRow("a link by a version's name in the folder") << u"link"_s << false;
    QTest::newRow("a folder by a version's name") << u"folder"_s << false;
    QTest::newRow("a version's name that is not there") << u"missing"_s << false;
    QTest::newRow("the folder's record") << u"record"_s << false;
    QTest::newRow("another note file's version") << u"other"_s << false;
    QTest::newRow("a copy of the folder elsewhere") << u"copy"_s << false;
}

// Only a regular file in the note file's own versions folder, reached without a link at its
// name, opens; anything else is told to be no version of it.
void tst_NoteVersions::openTakesOnlyThisFilesVersions()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);

    Versions v;
    QVERIFY(v->keep("mine\x01\r\n", VersionReason::NoteRemoved, 0600, Noon));
    const QString version = v->list().front().fileName;
    const QString other = v.dir.filePath(u"other.dat"_s);
    QVERIFY(writeFile(other, "other\x01\r\n"));
    NoteVersions otherVersions(other, v.state);
    QVERIFY(otherVersions.keep("theirs\x01\r\n", VersionReason::NoteRemoved, 0600, Noon));
    const QString copy = v.dir.filePath(u"copy/"_s) + QFileInfo(v->folder()).fileName();
    QVERIFY(QDir().mkpath(copy));
    QVERIFY(QFile::copy(version, copy + u'/' + QFileInfo(version).fileName()));
    QVERIFY(QFile::copy(v->folder() + u"/note-file"_s, copy + u"/note-file"_s));
    const QString folderLink = v.dir.filePath(u"folder-link"_s);
    QVERIFY(QFile::link(v->folder(), folderLink));
    const QString later = v->folder() + u'/' + stampOf(Noon.addSecs(1));
    QVERIFY(QFile::link(otherVersions.list().front().fileName, later + u"-day"_s));
    QVERIFY(QDir().mkdir(later + u"-removed"_s));
    const QMap<QString, QString> paths{
            {u"version"_s, version},
            {u"folder link"_s, folderLink + u'/' + QFileInfo(version).fileName()},
            {u"link"_s, later + u"-day"_s},
            {u"folder"_s, later + u"-removed"_s},
            {u"missing"_s, later + u"-shortened"_s},
            {u"record"_s, v->folder() + u"/note-file"_s},
            {u"other"_s, otherVersions.list().front().fileName},
            {u"copy"_s, copy + u'/' + QFileInfo(version).fileName()},
    };

    Result<FileDescriptor> opened = v->open(paths.value(name));

    if (opens) {
        QVERIFY2(opened, "the version opens");
        NoteFile notes;
        QVERIFY(notes.loadOpened(std::move(opened).value(), version));
        QCOMPARE(notes.loadedFile(), std::string_view("mine\x01\r\n"));
    } else {
        QVERIFY2(!opened && opened.error().kind == FileError::Kind::NotAVersion,
                 "it is told to be no version of the note file");
    }
}

// What is read is what was opened and checked: the name may lead elsewhere by then.
void tst_NoteVersions::openedVersionIsReadFromWhatWasOpened()
{
    Versions v;
    QVERIFY(v->keep("mine\x01\r\n", VersionReason::NoteRemoved, 0600, Noon));
    const QString version = v->list().front().fileName;
    Result<FileDescriptor> opened = v->open(version);
    QVERIFY2(opened, "the version opens");

    const QString elsewhere = v.dir.filePath(u"elsewhere.dat"_s);
    QVERIFY(writeFile(elsewhere, "someone else's\x01\r\n"));
    QVERIFY(QFile::remove(version));
    QVERIFY(QFile::link(elsewhere, version));

    NoteFile notes;
    QVERIFY(notes.loadOpened(std::move(opened).value(), version));
    QCOMPARE(notes.loadedFile(), std::string_view("mine\x01\r\n"));
}

void tst_NoteVersions::keepNamesTheVersionWhateverTheClock_data()
{
    QTest::addColumn<int>("existing"); // versions kept before, a second apart
    QTest::addColumn<int>("daysAhead"); // of the keep's clock, where they were dated
    QTest::addColumn<bool>("sameAsNewest");

    QTest::newRow("a version dated ahead of the clock") << 1 << 365 << false;
    QTest::newRow("the content of a version dated ahead") << 1 << 365 << true;
    QTest::newRow("200 versions dated ahead: the one kept now stays") << 200 << 30 << false;
}

// Whatever the dates in the names (a clock that ran ahead, or went back), a keep names the
// version that holds what it was given, and that version stays.
void tst_NoteVersions::keepNamesTheVersionWhateverTheClock()
{
    QFETCH(int, existing);
    QFETCH(int, daysAhead);
    QFETCH(bool, sameAsNewest);

    Versions v;
    const QDateTime dated = Noon.addDays(daysAhead);
    // Written as a keep names them, without its flushes: many keeps would take long.
    QVERIFY(QDir().mkpath(v->folder()));
    for (int i = 0; i < existing; ++i) {
        QVERIFY(writeFile(v->folder() + u'/' + stampOf(dated.addSecs(i)) + u"-removed"_s,
                          "version " + QByteArray::number(i) + "\x01\r\n"));
    }
    const std::string newest = "version " + std::to_string(existing - 1) + "\x01\r\n";
    const std::string content = sameAsNewest ? newest : "now\x01\r\n";

    const Result<QString> keptAs = v->keep(content, VersionReason::BeforeRestore, 0600, Noon);
    QVERIFY(keptAs);

    QCOMPARE(readFile(*keptAs), bytes(content));
    const QStringList listed = baseNames(v->list());
    QVERIFY2(listed.contains(QFileInfo(*keptAs).fileName()), "the version is listed");
    QVERIFY2(listed.size() <= 200, "the limit of copies holds");
    QVERIFY2(listed.contains(stampOf(dated.addSecs(existing - 1)) + u"-removed"_s),
             "the newest stays");
}

void tst_NoteVersions::clockJumpsCostNoVersion_data()
{
    QTest::addColumn<QList<int>>("keptAt"); // days from now of each keep's clock, in order

    QTest::newRow("a clock 90 days ahead") << QList<int>{90};
    QTest::newRow("a clock 90 days ahead, then put right") << QList<int>{90, 0, 1};
    QTest::newRow("a clock 200 days back") << QList<int>{-200};
    QTest::newRow("a clock 200 days back, twice") << QList<int>{-200, -199};
}

// Versions kept 30, 10 and 1 days ago: no keep, whatever its clock, drops them, nor any version
// it kept.
void tst_NoteVersions::clockJumpsCostNoVersion()
{
    QFETCH(QList<int>, keptAt);

    Versions v;
    QVERIFY(QDir().mkpath(v->folder()));
    QStringList expected;
    for (const int daysAgo : {30, 10, 1}) {
        expected << stampOf(Noon.addDays(-daysAgo)) + u"-day"_s;
        QVERIFY(writeFile(v->folder() + u'/' + expected.last(),
                          "version " + QByteArray::number(daysAgo) + "\x01\r\n"));
    }
    for (qsizetype i = 0; i < keptAt.size(); ++i) {
        const QDateTime at = Noon.addDays(keptAt[i]);
        QVERIFY(v->keep("keep " + std::to_string(i) + "\x01\r\n", VersionReason::NoteRemoved, 0600,
                        at));
        expected << stampOf(at) + u"-removed"_s;
    }
    expected.sort(); // as their names order them

    QCOMPARE(baseNames(v->list()), expected);
}

void tst_NoteVersions::restoredVersionIsNeverPruned_data()
{
    QTest::addColumn<QList<Existing>>("later"); // versions after the one restored, oldest first
    QTest::addColumn<int>("restoredDaysAgo");

    QTest::newRow("the oldest beyond 200 copies") << QList<Existing>(199, Existing{1, 0}) << 2;
    QTest::newRow("the oldest beyond 50 MB") << QList<Existing>{{1, 50 * MegaByte}} << 2;
    QTest::newRow("60 days older than the others") << QList<Existing>{{1, 0}} << 70;
}

// The version that a restore is about to write into the note file stays through the keep of
// what the note file holds: were the save to fail then, or the program be killed, it is all the
// user still has of it.
void tst_NoteVersions::restoredVersionIsNeverPruned()
{
    QFETCH(QList<Existing>, later);
    QFETCH(int, restoredDaysAgo);

    Versions v;
    QVERIFY(v->keep("restored\x01\r\n", VersionReason::NoteRemoved, 0600,
                    Noon.addDays(-restoredDaysAgo)));
    const QString restored = v->list().front().fileName;
    for (qsizetype i = 0; i < later.size(); ++i) {
        QFile file(v->folder() + u'/'
                   + stampOf(Noon.addDays(-later[i].daysAgo).addSecs(i - later.size()))
                   + u"-day"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (later[i].size == 0)
            QVERIFY(file.write("version " + QByteArray::number(i) + "\r\n") > 0);
        else
            QVERIFY(file.resize(later[i].size)); // sparse: no disk space taken
    }

    const Result<QString> keptAs = v->keepBeforeRestore("present\x01\r\n", 0600, Noon, restored);
    QVERIFY(keptAs);

    QVERIFY2(QFileInfo::exists(restored), "the version being restored stays");
    QCOMPARE(readFile(restored), QByteArray("restored\x01\r\n"));
    QCOMPARE(readFile(*keptAs), QByteArray("present\x01\r\n"));
}

void tst_NoteVersions::otherUsersFilesAreIgnored_data()
{
    QTest::addColumn<QString>("planted"); // by another user, see the test

    QTest::newRow("200 versions, newer than the user's") << u"many"_s;
    QTest::newRow("a version holding what is kept") << u"same"_s;
    QTest::newRow("a partial file") << u"partial"_s;
}

// Another user's files in the user's versions folder (planted while it was open to others) are
// no versions: never listed, counted, taken for the kept copy, nor removed.
void tst_NoteVersions::otherUsersFilesAreIgnored()
{
    QFETCH(QString, planted);
    if (geteuid() != 0)
        QSKIP("Only root can make files of another user's here");

    Versions v;
    QStringList own;
    for (int i = 0; i < 6; ++i) {
        QVERIFY(v->keep("own " + std::to_string(i) + "\x01\r\n", VersionReason::NoteRemoved, 0600,
                        Noon.addSecs(i)));
        own << stampOf(Noon.addSecs(i)) + u"-removed"_s;
    }
    QStringList plantedFiles;
    if (planted == u"many"_s) {
        for (int i = 0; i < 200; ++i)
            plantedFiles << stampOf(Noon.addSecs(100 + i)) + u"-day"_s;
    } else if (planted == u"same"_s) {
        plantedFiles << stampOf(Noon.addSecs(100)) + u"-day"_s;
    } else {
        plantedFiles << u".partial-1234"_s;
    }
    for (const QString &name : plantedFiles) {
        QVERIFY(writeFile(v->folder() + u'/' + name, "present\x01\r\n"));
        QVERIFY(giveToUnprivilegedUser(v->folder() + u'/' + name));
    }

    const Result<QString> keptAs = v->keep("present\x01\r\n", VersionReason::BeforeRestore, 0600,
                                           Noon.addSecs(300));
    QVERIFY(keptAs);

    own << stampOf(Noon.addSecs(300)) + u"-restore"_s;
    QCOMPARE(baseNames(v->list()), own);
    QCOMPARE(*keptAs, v->folder() + u'/' + own.last());
    for (const QString &name : plantedFiles)
        QVERIFY2(QFileInfo::exists(v->folder() + u'/' + name), "the planted file is left alone");
}

QTEST_APPLESS_MAIN(tst_NoteVersions)

#include "tst_noteversions.moc"
