/*
 * Measures what a block allocator hands out against the kernel's own record in /proc/self/smaps:
 * below 2 MiB the memory must come from operator new, from 2 MiB on it must be a mapping of its
 * own. One helper looks an address up in that record anew on each call, and the check for
 * alignment, length and huge page advice is built on it. The tests go from raw blocks through a
 * vector using the allocator to a note file loaded and reloaded. Addresses are kept past the
 * release of their memory and looked up again as plain numbers to show that the mapping is gone.
 */
#include "LargeBlockAllocator.h"
#include "NoteFile.h"
#include "NoteFileTesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The unit of the large path, 2,097,152 bytes: the smallest size expected to be mapped, the
// alignment of a block and the step in which its length grows.
constexpr std::size_t HugePage = 2 * 1024 * 1024;

// One line of /proc/self/maps with the flags that /proc/self/smaps gives it.
struct Mapping
{
    // The range is half open: `start` belongs to the mapping, `end` is the first address after it.
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    QByteArray flags; // VmFlags, e.g. "rd wr mr mw me ac hg"
};

// The mapping that holds `address`, if any.
std::optional<Mapping> mappingAt(const void *address)
{
    // The address is compared as a number and never read through, so a pointer to memory already
    // freed may be looked up.
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file is generated as it is read: read it whole before looking at it.
    const QByteArrayList lines = smaps.readAll().split('\n');
    // Carries the mapping from its header line down to its VmFlags line, with the lines of figures
    // between them skipped.
    std::optional<Mapping> found;
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmFlags:")) {
            // A VmFlags line closes the entry of the header above it. With no hit so far it
            // belongs to another mapping and the search goes on.
            if (found)
                found->flags = line.mid(8).trimmed();
            if (found)
                return found;
            continue;
        }
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        // Header lines read "start-end perms ...": in "7f0000000000-7f0000200000 rw-p" the dash is
        // at 12 and the space at 25, which leaves 12 digits for the end. Lines without a dash, or
        // with a blank before it, are no headers.
        if (dash <= 0 || space <= dash)
            continue;
        bool startOk = false;
        bool endOk = false;
        const std::uintptr_t start = line.left(dash).toULongLong(&startOk, 16);
        const std::uintptr_t end = line.mid(dash + 1, space - dash - 1).toULongLong(&endOk, 16);
        if (startOk && endOk && start <= at && at < end)
            found = Mapping{start, end, {}};
    }
    // Empty when no mapping holds the address. If no VmFlags line followed the hit, the mapping
    // comes back with empty flags.
    return found;
}

bool hugePagesAvailable()
{
    // Asks whether the kernel has the setting, not what it is set to.
    return QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
}

std::uintptr_t addressOf(const void *block)
{
    return reinterpret_cast<std::uintptr_t>(block);
}

std::size_t roundedToHugePages(std::size_t bytes)
{
    // 10,000,001 bytes become 12,097,152 / 2,097,152 = 5 whole pages, 10,485,760 bytes; an exact
    // multiple stays as it is.
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

// Fails the test unless `block` is a large block of at least `bytes`: 2 MiB-aligned, a mapping of
// its own of whole huge pages, advised to huge pages where the system has them.
void verifyLargeBlock(const void *block, std::size_t bytes)
{
    // A failed check returns from this helper alone: a caller that must stop has to ask
    // QTest::currentTestFailed().
    QVERIFY2(addressOf(block) % HugePage == 0,
             qPrintable(QStringLiteral("a large block must be aligned to 2 MiB, is at %1")
                                .arg(addressOf(block), 0, 16)));
    const auto mapping = mappingAt(block);
    QVERIFY2(mapping, "a large block must be mapped");
    const std::size_t length = mapping->end - mapping->start;
    QVERIFY2(mapping->start == addressOf(block) && length % HugePage == 0 && length >= bytes,
             qPrintable(QStringLiteral("a large block of %1 bytes must be a mapping of whole "
                                       "huge pages of its own, the mapping is %2-%3, the block "
                                       "at %4")
                                .arg(bytes)
                                .arg(mapping->start, 0, 16)
                                .arg(mapping->end, 0, 16)
                                .arg(addressOf(block), 0, 16)));
    // The flags are split into words so that "hg" is matched as a flag of its own.
    if (hugePagesAvailable())
        QVERIFY2(mapping->flags.split(' ').contains("hg"),
                 qPrintable("a large block must be advised to huge pages, its flags are: "
                            + mapping->flags));
}

} // namespace

class tst_LargeBlockAllocator : public QObject
{
    Q_OBJECT

private slots:
    void blockOfSize_data();
    void blockOfSize();
    void vectorOfViews_data();
    void vectorOfViews();
    void noteFileHeldInLargeBlocksAndFreedOnReload();
};

void tst_LargeBlockAllocator::blockOfSize_data()
{
    QTest::addColumn<std::size_t>("bytes");
    QTest::addColumn<bool>("large");

    // The value must have the column's exact type, hence the cast: a plain 1 would be an int.
    QTest::newRow("one byte, from operator new") << std::size_t(1) << false;
    QTest::newRow("just under 2 MiB, from operator new") << HugePage - 1 << false;
    QTest::newRow("2 MiB, mapped") << HugePage << true;
    QTest::newRow("10 MB and a byte, mapped and rounded up") << std::size_t(10'000'001) << true;
}

void tst_LargeBlockAllocator::blockOfSize()
{
    QFETCH(std::size_t, bytes);
    QFETCH(bool, large);

    QCOMPARE(isLargeBlock(bytes), large);
    void *const block = allocateLargeBlock(bytes);
    QVERIFY2(block, "a block must be given");
    // Every byte is there to be written and read back.
    auto *const first = static_cast<unsigned char *>(block);
    // Since 7 is odd, the pattern repeats only after 256 bytes: byte 37 holds 259 - 256 = 3.
    for (std::size_t i = 0; i < bytes; ++i)
        first[i] = static_cast<unsigned char>(i * 7);
    // Mismatches are counted and compared once, instead of running a check for each of ten million
    // bytes.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        wrong += first[i] != static_cast<unsigned char>(i * 7);
    QCOMPARE(wrong, std::size_t(0));

    if (large) {
        verifyLargeBlock(block, bytes);
        const auto mapping = mappingAt(block);
        // Stricter than verifyLargeBlock(), which would also take 12 MiB for 10,000,001 bytes;
        // here it must be 10,485,760.
        const bool exact = mapping && mapping->end - mapping->start == roundedToHugePages(bytes);
        // The block is given back before the test is left, whichever of the two checks failed.
        if (QTest::currentTestFailed() || !exact) {
            freeLargeBlock(block, bytes);
            QVERIFY2(exact, "a large block must be its size rounded up to 2 MiB, no more");
            return;
        }
    } else {
        // operator new's block lies within a mapping that its allocator manages, never at its
        // start: a mapping of its own would be the large path taken for a small block.
        const auto mapping = mappingAt(block);
        QVERIFY2(mapping, "a small block must be in mapped memory");
        QVERIFY2(mapping->start != addressOf(block),
                 "a small block must come from operator new, not a mapping of its own");
    }
    freeLargeBlock(block, bytes);
    if (large)
        QVERIFY2(!mappingAt(block), "a freed large block must be unmapped at once");
}

void tst_LargeBlockAllocator::vectorOfViews_data()
{
    QTest::addColumn<std::size_t>("count");
    QTest::addColumn<bool>("large");

    QTest::newRow("ten views, from operator new") << std::size_t(10) << false;
    QTest::newRow("a million views, mapped") << std::size_t(1'000'000) << true; // 16 MB of views
}

void tst_LargeBlockAllocator::vectorOfViews()
{
    QFETCH(std::size_t, count);
    QFETCH(bool, large);

    const void *held = nullptr;
    {
        std::vector<std::string_view, LargeBlockAllocator<std::string_view>> views;
        // With the room reserved up front the vector does not move while it is filled, so one
        // allocation is what gets looked at.
        views.reserve(count);
        // Views of 0 to 4 characters of "line", never past its end. The last one has 4 for both
        // rows: 9 % 5 and 999,999 % 5.
        for (std::size_t i = 0; i < count; ++i)
            views.emplace_back("line", i % 5);
        QCOMPARE(views.size(), count);
        QCOMPARE(views.back().size(), (count - 1) % 5);
        held = views.data();
        QCOMPARE(addressOf(held) % HugePage == 0 && mappingAt(held)
                         && mappingAt(held)->start == addressOf(held),
                 large);
        // Measured by capacity, not size, since the capacity is what the allocator was asked for.
        if (large)
            verifyLargeBlock(held, views.capacity() * sizeof(std::string_view));
    }
    if (large)
        QVERIFY2(!mappingAt(held), "the views of a destroyed vector must be unmapped");
}

void tst_LargeBlockAllocator::noteFileHeldInLargeBlocksAndFreedOnReload()
{
    // 200,000 notes of 40 bytes: 8 MB of bytes and 3.2 MB of views, both large.
    QByteArray content;
    // Counting from 100,000,000 keeps the number at nine digits, so each line has 9 + 28 + 1 + 2 =
    // 40 bytes.
    for (int i = 0; i < 200'000; ++i)
        content += QByteArray::number(100'000'000 + i) + "abcdefghijklmnopqrstuvwxyz01\x01\r\n";
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeFile(path, content));

    NoteFile notes;
    const auto loaded = notes.load(path);
    QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.error().reason));
    QCOMPARE(notes.notes().count(), std::size_t(200'000));
    // The first line starts at the first byte of the file, so its address is also that of the
    // block holding the bytes.
    const void *const bytes = notes.notes().line(0).data();
    const void *const views = notes.notes().lines().data();
    verifyLargeBlock(bytes, std::size_t(content.size()) + 1);
    verifyLargeBlock(views, notes.notes().count() * sizeof(std::string_view));

    // Written anew from outside: the reload holds the new file, and the old copy is gone.
    QVERIFY(writeFile(path, content.replace("abc", "xyz")));
    const auto reloaded = notes.reload();
    QVERIFY2(reloaded, qPrintable(reloaded ? QString() : reloaded.error().reason));
    QCOMPARE(notes.notes().line(0), std::string_view("100000000xyzdefghijklmnopqrstuvwxyz01\x01"));
    // The old addresses must lie in no mapping at all, so the new copy has to be somewhere else
    // too.
    QVERIFY2(!mappingAt(bytes), "the bytes of the file as it was must be unmapped on reload");
    QVERIFY2(!mappingAt(views), "the views of the file as it was must be unmapped on reload");
}

QTEST_APPLESS_MAIN(tst_LargeBlockAllocator)
#include "tst_largeblockallocator.moc"
