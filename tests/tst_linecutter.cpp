#include "LineCutter.h"

#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_literals;
using Lines = std::vector<std::string>;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Lines)

// The line cutter on its own: each way of looking for the breaks, the file's bytes arriving
// all at once and in pieces that end anywhere, every break and every byte that looks like one at
// each place in and around a vector step.

namespace {

struct Scan
{
    LineScan scan;
    const char *name;
};

// The ways this processor can cut: each must give the same lines.
std::vector<Scan> runnableScans()
{
    std::vector<Scan> scans;
    for (const Scan scan : {Scan{LineScan::Portable, "memchr()"}, Scan{LineScan::Avx2, "AVX2"}}) {
        if (canRun(scan.scan))
            scans.push_back(scan);
    }
    return scans;
}

struct Cut
{
    Lines lines;
    std::size_t contentSize = 0;
    bool viewsIntoTheBytes = true;
};

// Cuts `content` as the file is cut while it is read: `piece` bytes arrive at a time (all at once
// for 0), and the cutter stops being called once a NUL has ended the content. The bytes that
// have not arrived yet are LFs, which a cutter that looked at them would take for breaks.
Cut cutInPieces(std::string_view content, LineScan scan, std::size_t piece)
{
    const std::size_t size = content.size();
    // Exactly the file's size: a read past its end is out of bounds under the sanitizers.
    const auto bytes = std::make_unique_for_overwrite<char[]>(size);
    std::memset(bytes.get(), '\n', size);
    LineCutter cutter(size, scan);
    for (std::size_t arrived = 0; arrived < size;) {
        const std::size_t next = piece == 0 ? size : std::min(size, arrived + piece);
        std::memcpy(bytes.get() + arrived, content.data() + arrived, next - arrived);
        arrived = next;
        if (!cutter.hasEnded())
            cutter.cut(bytes.get(), arrived, false);
    }
    cutter.cut(bytes.get(), size, true);

    Cut cut;
    cut.contentSize = cutter.sizeOfContent();
    for (const std::string_view line : cutter.takeLines()) {
        cut.lines.emplace_back(line);
        cut.viewsIntoTheBytes = cut.viewsIntoTheBytes && line.data() >= bytes.get()
                                && line.data() + line.size() <= bytes.get() + size;
    }
    return cut;
}

// Bytes as C escapes, so that a failure shows where the breaks are.
std::string escaped(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            text += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            text += hex;
        }
    }
    return text;
}

std::string shown(const Lines &lines)
{
    std::string text = "{";
    for (const std::string &line : lines)
        text += (text.size() > 1 ? ", \"" : "\"") + escaped(line) + '"';
    return text + '}';
}

// Every runnable scan, with the bytes all at once, a byte at a time and in pieces around the
// AVX2 scan's vectors of 32 bytes and its steps of two, must give `lines` and end the content at
// `contentSize`.
void checkEveryWay(const std::string &content, const Lines &lines, std::size_t contentSize)
{
    for (const Scan &scan : runnableScans()) {
        for (const std::size_t piece : {0, 1, 7, 31, 32, 33, 63, 64, 65}) {
            const Cut cut = cutInPieces(content, scan.scan, piece);
            const std::string how = std::string(scan.name) + ", "
                                    + (piece == 0 ? "all at once"s
                                                  : "in pieces of " + std::to_string(piece));
            QVERIFY2(cut.lines == lines,
                     (how + ": expected " + shown(lines) + ", got " + shown(cut.lines)).c_str());
            QVERIFY2(cut.contentSize == contentSize,
                     (how + ": expected the content to end at " + std::to_string(contentSize)
                      + ", it ends at " + std::to_string(cut.contentSize))
                             .c_str());
            QVERIFY2(cut.viewsIntoTheBytes, (how + ": the lines are views into the bytes").c_str());
        }
    }
}

// Every byte but NUL, LF and CR: none of them ends a line.
std::string everyOtherByte()
{
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\n' && byte != '\r')
            bytes += char(byte);
    }
    return bytes;
}

// Breaks and bytes like them are put after 0 to this many bytes less one: at each place in a step
// of the AVX2 scan and on both sides of two step boundaries.
constexpr std::size_t Places = 2 * 64 + 4;
// What follows them: enough bytes for a step of its own.
constexpr std::size_t AfterSize = 70;

} // namespace

class tst_LineCutter : public QObject
{
    Q_OBJECT

private slots:
    void cuttingRules_data();
    void cuttingRules();
    void everyBreakAtEveryPlace_data();
    void everyBreakAtEveryPlace();
    void bytesLikeBreaksAtEveryPlace_data();
    void bytesLikeBreaksAtEveryPlace();
};

void tst_LineCutter::cuttingRules_data()
{
    QTest::addColumn<std::string>("content");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<std::size_t>("contentSize");

    QTest::newRow("CR LF") << "a\r\n"s << Lines{"a"} << std::size_t(3);
    QTest::newRow("no final break") << "a"s << Lines{"a"} << std::size_t(1);
    QTest::newRow("lone CR") << "a\rb\r"s << Lines{"a", "b"} << std::size_t(4);
    QTest::newRow("lone LF") << "a\nb\n"s << Lines{"a", "b"} << std::size_t(4);
    QTest::newRow("LF CR is two breaks") << "a\n\rb"s << Lines{"a", "", "b"} << std::size_t(4);
    QTest::newRow("CR CR LF is two breaks") << "a\r\r\nb"s << Lines{"a", "", "b"} << std::size_t(5);
    QTest::newRow("CR LF LF is two breaks") << "a\r\n\nb"s << Lines{"a", "", "b"} << std::size_t(5);
    QTest::newRow("break first") << "\nb"s << Lines{"", "b"} << std::size_t(2);
    QTest::newRow("empty lines") << "\r\n\r\n"s << Lines{"", ""} << std::size_t(4);
    QTest::newRow("empty") << ""s << Lines{} << std::size_t(0);
    QTest::newRow("NUL ends the content") << "a\r\nb\0c\r\n"s << Lines{"a", "b"} << std::size_t(4);
    QTest::newRow("NUL first") << "\0a\r\n"s << Lines{} << std::size_t(0);
    QTest::newRow("NUL between CR and LF") << "a\r\0\nb"s << Lines{"a"} << std::size_t(2);
    const std::string others = everyOtherByte();
    QTest::newRow("every other byte is text")
            << others + "\r\n" + others << Lines{others, others} << 2 * others.size() + 2;
    const std::string notes = "first\x01\r\nsecond\t\bline\x02\r\nthird\x01\r\n";
    QTest::newRow("notes as saved, repeated past several steps")
            << notes + notes + notes << Lines{"first\x01", "second\t\bline\x02", "third\x01",
                                              "first\x01", "second\t\bline\x02", "third\x01",
                                              "first\x01", "second\t\bline\x02", "third\x01"}
            << 3 * notes.size();
}

void tst_LineCutter::cuttingRules()
{
    QFETCH(std::string, content);
    QFETCH(Lines, lines);
    QFETCH(std::size_t, contentSize);
    checkEveryWay(content, lines, contentSize);
}

void tst_LineCutter::everyBreakAtEveryPlace_data()
{
    QTest::addColumn<std::string>("content");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<std::size_t>("contentSize");

    const std::string after(AfterSize, 'y');
    for (std::size_t place = 0; place < Places; ++place) {
        const std::string before(place, 'x');
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s after %zu bytes", what, place);
        };
        row("CR LF") << before + "\r\n" + after << Lines{before, after} << place + 2 + after.size();
        row("lone CR") << before + "\r" + after << Lines{before, after} << place + 1 + after.size();
        row("lone LF") << before + "\n" + after << Lines{before, after} << place + 1 + after.size();
        row("LF CR") << before + "\n\r" + after << Lines{before, "", after}
                     << place + 2 + after.size();
        row("final CR") << before + after + "\r" << Lines{before + after}
                        << place + after.size() + 1;
        // What follows a NUL is never looked at, breaks or not.
        row("NUL") << before + '\0' + after + "\r\n"
                   << (place == 0 ? Lines{} : Lines{before}) << place;
        row("CR NUL") << before + "\r\0\n"s + after << Lines{before} << place + 1;
    }
}

void tst_LineCutter::everyBreakAtEveryPlace()
{
    QFETCH(std::string, content);
    QFETCH(Lines, lines);
    QFETCH(std::size_t, contentSize);
    checkEveryWay(content, lines, contentSize);
}

void tst_LineCutter::bytesLikeBreaksAtEveryPlace_data()
{
    QTest::addColumn<std::string>("content");

    // The AVX2 scan looks a byte up by its low four bits and knows a high bit apart: bytes
    // that share the low bits of NUL, LF or CR, or differ from them in the high bit only, and
    // the format's own control bytes.
    const std::vector<std::pair<const char *, std::string>> lookalikes{
            {"0x8D", "\x8d"}, {"0x8A", "\x8a"},   {"0x80", "\x80"},    {"0x1D", "\x1d"},
            {"0x7A", "\x7a"}, {"0x10", "\x10"},   {"0x0B", "\x0b"},    {"0x0C", "\x0c"},
            {"0x0E", "\x0e"}, {"TAB BS", "\t\b"}, {"mark 01", "\x01"}, {"mark 02", "\x02"}};
    const std::string after(AfterSize, 'y');
    for (std::size_t place = 0; place < Places; ++place) {
        for (const auto &[name, bytes] : lookalikes)
            QTest::addRow("%s after %zu bytes", name, place)
                    << std::string(place, 'x') + bytes + after;
    }
}

void tst_LineCutter::bytesLikeBreaksAtEveryPlace()
{
    QFETCH(std::string, content);
    checkEveryWay(content + "\r\n", Lines{content}, content.size() + 2);
}

QTEST_APPLESS_MAIN(tst_LineCutter)
#include "tst_linecutter.moc"
