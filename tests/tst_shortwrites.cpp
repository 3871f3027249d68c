// A save's writes cut short: this program defines writev() itself, and since the store is linked
// into it statically, the store's calls reach this definition before the C library's. A write
// to a regular file is short at the edge of a full disk or a file size limit, or when a signal
// comes; whatever the reason, the rest must be written, not taken as written.

#include "NoteFile.h"
#include "NoteFileTesting.h"
#include "NoteFormat.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>

namespace {

// How this program's writev() cuts the writes of a save.
enum class Cut {
    None,
    OneByte, // every call writes one byte
    OddSize, // at most 4093 bytes, never at a line's edge
    HalfOfWhatWasAsked,
    InterruptedEveryOtherCall, // fails with EINTR before it writes anything, then writes half
    FailsAfterBudget, // writes `budget` bytes in all, then fails with ENOSPC, as a full disk does
};

std::atomic<Cut> cut = Cut::None;
std::atomic<std::size_t> budget = 0;
std::atomic<int> shortWrites = 0;
std::atomic<int> interruptions = 0;

// How the list is written.
enum class Way { ByRename, InPlace, EmergencyCopy };

} // namespace

Q_DECLARE_METATYPE(Cut)
Q_DECLARE_METATYPE(Way)

extern "C" ssize_t writev(int fd, const iovec *pieces, int count)
{
    using RealWritev = ssize_t (*)(int, const iovec *, int);
    static const auto real = reinterpret_cast<RealWritev>(dlsym(RTLD_NEXT, "writev"));
    const Cut now = cut.load();
    // The test's own output goes through untouched.
    if (now == Cut::None || fd <= STDERR_FILENO)
        return real(fd, pieces, count);

    std::size_t asked = 0;
    for (int i = 0; i < count; ++i)
        asked += pieces[i].iov_len;
    std::size_t most = asked;
    switch (now) {
    case Cut::None:
        break;
    case Cut::OneByte:
        most = 1;
        break;
    case Cut::OddSize:
        most = 4093;
        break;
    case Cut::HalfOfWhatWasAsked:
        most = std::max<std::size_t>(asked / 2, 1);
        break;
    case Cut::InterruptedEveryOtherCall:
        if (interruptions.fetch_add(1) % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        most = std::max<std::size_t>(asked / 2, 1);
        break;
    case Cut::FailsAfterBudget:
        if (budget.load() == 0) {
            errno = ENOSPC;
            return -1;
        }
        most = std::min(asked, budget.load());
        budget -= most;
        if (most == asked)
            return real(fd, pieces, count);
        break;
    }
    if (most >= asked)
        return real(fd, pieces, count);
    // The first `most` bytes of the pieces, as a short write would have taken them.
    std::array<iovec, 1024> taken;
    int takenCount = 0;
    for (int i = 0; i < count && most > 0 && takenCount < int(taken.size()); ++i) {
        const std::size_t length = std::min(pieces[i].iov_len, most);
        taken[std::size_t(takenCount++)] = iovec{pieces[i].iov_base, length};
        most -= length;
    }
    ++shortWrites;
    return real(fd, taken.data(), takenCount);
}

class tst_ShortWrites : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shortWritesAreFinished_data();
    void shortWritesAreFinished();
    void failedRewriteInPlacePutsTheOldBytesBack_data();
    void failedRewriteInPlacePutsTheOldBytesBack();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_ShortWrites::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY2(dir->isValid(), "a temporary folder can be made");
}

void tst_ShortWrites::cleanup()
{
    cut = Cut::None;
}

void tst_ShortWrites::shortWritesAreFinished_data()
{
    QTest::addColumn<Cut>("cutAs");
    QTest::addColumn<Way>("way");

    const std::pair<const char *, Cut> cuts[] = {
            {"one byte per call", Cut::OneByte},
            {"4093 bytes per call", Cut::OddSize},
            {"half of what was asked", Cut::HalfOfWhatWasAsked},
            {"every other call interrupted", Cut::InterruptedEveryOtherCall},
    };
    const std::pair<const char *, Way> ways[] = {
            {"save by rename", Way::ByRename},
            {"save in place", Way::InPlace},
            {"emergency copy", Way::EmergencyCopy},
    };
    for (const auto &[wayName, way] : ways) {
        for (const auto &[cutName, cutAs] : cuts)
            QTest::addRow("%s, %s", wayName, cutName) << cutAs << way;
    }
}

// Whatever the writes leave out, the file ends up with every line whole, in order.
void tst_ShortWrites::shortWritesAreFinished()
{
    QFETCH(Cut, cutAs);
    QFETCH(Way, way);

    // Lines with LF alone go out as two pieces each, and changed lines as pieces of their own:
    // thousands of pieces in batches of many, cut anywhere.
    QByteArray old;
    for (int i = 0; i < 3000; ++i)
        old += "note " + QByteArray::number(i) + '\x01' + (i % 3 ? "\n" : "\r\n");
    const QString path = dir->filePath("notes.dat");
    QVERIFY2(writeFile(path, old), "the old note file can be written");
    if (way == Way::InPlace)
        QCOMPARE(link(QFile::encodeName(path), QFile::encodeName(dir->filePath("second name"))), 0);
    NoteFile notes;
    QVERIFY2(notes.load(path), "the old note file loads");
    for (std::size_t i = 0; i < notes.notes().count(); i += 7)
        notes.notes().replace(i, "changed " + std::to_string(i) + PriorityMark);
    notes.notes().appendNewNote();
    const QByteArray expected = fileContent(notes.notes().lines());

    shortWrites = 0;
    interruptions = 0;
    cut = cutAs;
    QString written = path;
    Result<> done;
    if (way == Way::EmergencyCopy) {
        Result<QString> copy = notes.writeToNewFile(dir->filePath("copies"), "copy", ".emergency");
        if (copy)
            written = *copy;
        else
            done = std::move(copy).error();
    } else {
        done = notes.save();
    }
    cut = Cut::None;

    QVERIFY2(done, qPrintable(done ? QString() : done.error().reason));
    QVERIFY2(shortWrites > 0, "no write was cut short: the fault was not made");
    const QByteArray content = readFile(written);
    QCOMPARE(content.size(), expected.size());
    QVERIFY2(content == expected, "the file holds other bytes than the lines");
    if (way == Way::InPlace)
        QCOMPARE(readFile(dir->filePath("second name")), expected);
}

void tst_ShortWrites::failedRewriteInPlacePutsTheOldBytesBack_data()
{
    QTest::addColumn<int>("bytesWritten"); // before the writes fail; -1: all but the last byte

    QTest::newRow("one byte written") << 1;
    QTest::newRow("4093 bytes written") << 4093;
    QTest::newRow("all but the last byte written") << -1;
}

// A rewrite in place whose writes fail after some of the new bytes went over the old ones: the
// save fails, and the old bytes are put back, under every name of the file.
void tst_ShortWrites::failedRewriteInPlacePutsTheOldBytesBack()
{
    QFETCH(int, bytesWritten);

    QByteArray old;
    for (int i = 0; i < 2000; ++i)
        old += "old note " + QByteArray::number(i) + "\x01\r\n";
    const QString path = dir->filePath("notes.dat");
    const QString second = dir->filePath("second name");
    QVERIFY2(writeFile(path, old), "the old note file can be written");
    // A file with a second name is rewritten in place.
    QCOMPARE(link(QFile::encodeName(path), QFile::encodeName(second)), 0);
    NoteFile notes;
    QVERIFY2(notes.load(path), "the old note file loads");
    for (std::size_t i = 0; i < notes.notes().count(); ++i)
        notes.notes().replace(i, "new " + std::to_string(i) + PriorityMark);
    const QByteArray expected = fileContent(notes.notes().lines());

    shortWrites = 0;
    budget = std::size_t(bytesWritten < 0 ? expected.size() - 1 : bytesWritten);
    cut = Cut::FailsAfterBudget;
    const auto saved = notes.save();
    cut = Cut::None;

    QVERIFY2(shortWrites > 0, "no write was cut short: the fault was not made");
    QVERIFY2(!saved, "the save fails");
    QCOMPARE(saved.error().kind, FileError::Kind::SaveFailed);
    QVERIFY2(readFile(path) == old, "the note file holds its old bytes again");
    QVERIFY2(readFile(second) == old, "the second name holds the old bytes again");

    const auto later = notes.save();
    QVERIFY2(later, expecting("once the writes work, the save works", later).constData());
    QVERIFY2(readFile(second) == expected, "the later save writes the notes in place");
}

QTEST_APPLESS_MAIN(tst_ShortWrites)
#include "tst_shortwrites.moc"
