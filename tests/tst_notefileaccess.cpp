#include "ChildProcess.h"
#include "NoteFileAccess.h"
#include "NoteFileTesting.h"
#include "NoteVersions.h"
#include "PrivateMounts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// What a row makes of the note file, notes.dat in a folder of its own, before asking.
enum class Made {
    Nothing, // the user's file, 0644 in a 0755 folder
    KeptVersion, // a version of it kept in the state folder, 0600 as saves keep them
    NoWriteModes, // 0444 in a 0555 folder
    NoWriteModesInWritableFolder, // 0444 in a 0755 folder: a rename could replace it
    // The same, asked by whoever runs the test: root, whom the modes do not stop, keeps the mark
    NoWriteModesAskedByAnyone,
    FolderWithoutWriteMode, // 0644 in a 0555 folder: saved in place
    LinkToFileWithoutWriteMode, // a symbolic link beside it to it, made 0444
    ReadOnlyMount, // its folder mounted read-only: refused to root too
    LinkToFileOnReadOnlyMount, // a symbolic link elsewhere to it, on that mount
    Missing, // no file of that name
};

class tst_NoteFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void access_data();
    void access();
};

// A row that rests on the modes alone, which root does not heed: an unprivileged user asks.
bool restsOnModes(Made made)
{
    return made == Made::NoWriteModes || made == Made::NoWriteModesInWritableFolder
           || made == Made::FolderWithoutWriteMode || made == Made::LinkToFileWithoutWriteMode;
}

bool onMount(Made made)
{
    return made == Made::ReadOnlyMount || made == Made::LinkToFileOnReadOnlyMount;
}

QString shown(int access)
{
    return access == int(NoteFileAccess::ReadOnly)    ? u"read-only"_s
           : access == int(NoteFileAccess::ReadWrite) ? u"read-write"_s
                                                      : u"exit code %1"_s.arg(access);
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The newest kept version of `noteFile` after keeping one.
QString keptVersion(const QString &noteFile, const QString &stateFolder)
{
    NoteVersions versions(noteFile, stateFolder);
    if (!versions.keep("one\x01\r\n", VersionReason::NoteRemoved, 0600,
                       QDateTime::currentDateTimeUtc().addSecs(-60)))
        return {};
    const std::vector<KeptVersion> kept = versions.list();
    return kept.empty() ? QString() : kept.back().fileName;
}

void tst_NoteFileAccess::access_data()
{
    QTest::addColumn<Made>("made");
    QTest::addColumn<NoteFileAccess>("expected");

    using A = NoteFileAccess;
    QTest::newRow("the user's file") << Made::Nothing << A::ReadWrite;
    QTest::newRow("a kept version") << Made::KeptVersion << A::ReadOnly;
    QTest::newRow("no write mode, nor on its folder") << Made::NoWriteModes << A::ReadOnly;
    QTest::newRow("no write mode, its folder writable")
            << Made::NoWriteModesInWritableFolder << A::ReadOnly;
    QTest::newRow("no write mode, asked by anyone, root too")
            << Made::NoWriteModesAskedByAnyone << A::ReadOnly;
    QTest::newRow("writable in a folder that is not")
            << Made::FolderWithoutWriteMode << A::ReadWrite;
    QTest::newRow("a link to a file without write mode")
            << Made::LinkToFileWithoutWriteMode << A::ReadOnly;
    QTest::newRow("on a read-only mount") << Made::ReadOnlyMount << A::ReadOnly;
    QTest::newRow("a link to a file on a read-only mount")
            << Made::LinkToFileOnReadOnlyMount << A::ReadOnly;
    QTest::newRow("missing: its load tells") << Made::Missing << A::ReadWrite;
}

void tst_NoteFileAccess::access()
{
    QFETCH(Made, made);
    QFETCH(NoteFileAccess, expected);
    if (onMount(made) && !ownMountNamespace())
        QSKIP("a read-only bind mount needs root (in a mount namespace of the test's own)");

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), "a temporary folder can be made");
    // An unprivileged user reaches the note file's folder.
    QVERIFY2(setMode(dir.path(), 0755), "the temporary folder can be opened to others");
    const QString folder = dir.filePath(u"notes"_s);
    QString file = folder + u"/notes.dat"_s;
    const QString state = dir.filePath(u"state"_s);
    QVERIFY2(QDir().mkdir(folder) && writeFile(file, "one\x01\r\n") && setMode(file, 0644),
             "the note file can be made");
    const bool unprivileged = restsOnModes(made) && ::geteuid() == 0;
    if (unprivileged)
        QVERIFY2(giveToUnprivilegedUser(folder) && giveToUnprivilegedUser(file),
                 "the note file can be given to the unprivileged user");
    // Writable again, so that the temporary folder can go.
    const auto writableAgain = qScopeGuard([&] {
        if (onMount(made))
            unmount(folder);
        setMode(folder, 0755);
    });

    switch (made) {
    case Made::Nothing:
        break;
    case Made::KeptVersion:
        file = keptVersion(file, state);
        QVERIFY2(!file.isEmpty(), "a version can be kept");
        break;
    case Made::NoWriteModes:
        QVERIFY2(setMode(file, 0444) && setMode(folder, 0555), "the modes can be set");
        break;
    case Made::NoWriteModesInWritableFolder:
    case Made::NoWriteModesAskedByAnyone:
        QVERIFY2(setMode(file, 0444), "the mode can be set");
        break;
    case Made::FolderWithoutWriteMode:
        QVERIFY2(setMode(folder, 0555), "the mode can be set");
        break;
    case Made::LinkToFileWithoutWriteMode:
        QVERIFY2(setMode(file, 0444) && QFile::link(file, folder + u"/link.dat"_s),
                 "the mode and the link can be set");
        file = folder + u"/link.dat"_s;
        break;
    case Made::ReadOnlyMount:
        QVERIFY2(bindMount(folder, folder, true), "the folder can be mounted read-only");
        break;
    case Made::LinkToFileOnReadOnlyMount:
        QVERIFY2(QFile::link(file, dir.filePath(u"link.dat"_s)), "the link can be made");
        QVERIFY2(bindMount(folder, folder, true), "the folder can be mounted read-only");
        file = dir.filePath(u"link.dat"_s);
        break;
    case Made::Missing:
        file = folder + u"/none.dat"_s;
        break;
    }

    const auto accessAsked = [&] {
        return int(noteFileAccess(file, state));
    };
    const int access = unprivileged ? runInChild(accessAsked, RunAs::Unprivileged) : accessAsked();
    QVERIFY2(access == int(expected), qPrintable(u"expected %1 for %2, got %3"_s.arg(
                                              shown(int(expected)), file, shown(access))));
}

QTEST_GUILESS_MAIN(tst_NoteFileAccess)
#include "tst_notefileaccess.moc"
