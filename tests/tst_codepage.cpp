/*
 * Checks the code page converter from three sides: against tables written out by hand, against
 * glibc's iconv, and against itself by converting bytes to text and back over whole ranges. Stored
 * bytes pass through decode or toEditorText to become text, and encode or toEditorBytes must bring
 * them back. Input meant for the editor goes through filterInput instead, and the last tests run
 * text through a real NoteEdit. The data functions supply the rows, mostly with the code page's
 * number first, and each test builds its converter from that number.
 */
#include "CodePage.h"
#include "NoteEdit.h"
#include "NoteFormat.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include <iconv.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// glibc's own converter, as a table made apart from ours to hold ours against.
class Iconv
{
public:
    // iconv_open reports failure by returning -1 cast to a descriptor and throws nothing, so a
    // caller has to ask isOpen() before convert().
    Iconv(const char *to, const char *from) : descriptor(iconv_open(to, from)) { }
    ~Iconv()
    {
        // The failure value is no descriptor, and handing it to iconv_close would be an error.
        if (isOpen())
            iconv_close(descriptor);
    }
    // The object owns its descriptor: a copy would close the same one a second time.
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool isOpen() const { return descriptor != iconv_t(-1); }

    // input converted whole, or nullopt where the converter refuses it.
    std::optional<QByteArray> convert(QByteArray input) const
    {
        // With no input and no output this call puts the descriptor back in its initial state, so
        // that an input refused halfway leaves nothing behind for the next one. One converter can
        // thus serve a whole loop.
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
        // Sixteen bytes are ample for the one character, or one or two bytes, that the tests pass.
        // A longer result would make iconv fail for want of room, which looks here just like a
        // refusal.
        QByteArray output(16, Qt::Uninitialized);
        // iconv moves both pointers and lowers both counts as it goes. That is why input is taken
        // by value and why the counts can be read afterwards.
        char *in = input.data();
        std::size_t inLeft = std::size_t(input.size());
        char *out = output.data();
        std::size_t outLeft = std::size_t(output.size());
        if (iconv(descriptor, &in, &inLeft, &out, &outLeft) == std::size_t(-1) || inLeft != 0)
            return std::nullopt;
        // A converter that composes (glibc's CP1258) keeps the last character back until told
        // the input has ended.
        if (iconv(descriptor, nullptr, nullptr, &out, &outLeft) == std::size_t(-1))
            return std::nullopt;
        // outLeft is the room not used: if 3 of the 16 bytes were written it is 13, and the output
        // is cut to 16 - 13 = 3. This has to follow the flushing call, which may still write.
        output.truncate(output.size() - qsizetype(outLeft));
        return output;
    }

private:
    iconv_t descriptor;
};

// Every code page a locale can pick: Windows' ANSI code pages.
const QList<int> CodePageNumbers = {1250, 1251, 1252, 1253, 1254, 1255, 1256,
                                    1257, 1258, 874,  932,  936,  949,  950};
// A subset of the list above. everyCharacterRoundTrips holds it against hasLeadBytes() in both
// directions, so a two-byte code page added above has to be added here too.
const QList<int> TwoByteCodePages = {932, 936, 949, 950};

// The bytes that Windows-1252 leaves undefined; ours decodes each to the C1 control of its value.
const QList<int> UndefinedBytes = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

// For tests that need the converter to exist. A missing one ends the whole run through qFatal, so
// callers use the result without a check; named() is the test that looks at failed lookups.
CodePage codePage(int number)
{
    const std::optional<CodePage> found = CodePage::named(QString::number(number));
    if (!found)
        qFatal("code page %d has no converter", number);
    return *found;
}

std::string bytesOf(const QByteArray &bytes)
{
    return bytes.toStdString();
}

// For failure messages, as the bytes may be unprintable: 0x83 0x5C is shown as "83 5c".
QString hex(const std::string &bytes)
{
    return QString::fromLatin1(QByteArray::fromStdString(bytes).toHex(' '));
}

// For data functions only, since QTest accepts columns and rows just while it gathers a test's
// data. Makes one row for each code page, named for example "windows-932".
void addCodePageRows()
{
    QTest::addColumn<int>("number");
    for (const int number : CodePageNumbers)
        QTest::addRow("windows-%d", number) << number;
}

// Every character the code page holds and the bytes it came from: each byte on its own, and in
// a two-byte code page each lead byte with each trail byte.
QList<std::string> definedSequences(const CodePage &page)
{
    QList<std::string> sequences;
    // Lead bytes are listed on their own as well, since a lead byte without a trail byte must also
    // decode to something.
    for (int byte = 0; byte < 256; ++byte)
        sequences << std::string(1, char(byte));
    // Tables indexed by byte value from 0 to 255, telling which bytes can begin a pair and which
    // can end one. They don't tell whether a given pair is defined, so the list also holds
    // undefined pairs.
    const CharacterBytes &characters = page.characterBytes();
    for (int lead = 0; lead < 256; ++lead) {
        // The lead byte is tested in the loop's condition, so a byte that starts no pair skips its
        // 256 trail bytes. In a single-byte code page the result is just the 256 single bytes.
        for (int trail = 0; trail < 256 && characters.lead[lead]; ++trail) {
            if (characters.trail[trail])
                sequences << std::string{char(lead), char(trail)};
        }
    }
    return sequences;
}

} // namespace

// QTest runs the private slots as tests and calls a slot with the same name plus _data first to
// get its rows. A new test therefore has to be declared here, and its data function has to match
// its name exactly.
class tst_CodePage : public QObject
{
    Q_OBJECT

private slots:
    void named_data();
    void named();
    void everyCharacterRoundTrips_data();
    void everyCharacterRoundTrips();
    void formatBytesKeepTheirValues_data();
    void formatBytesKeepTheirValues();
    void decode_data();
    void decode();
    void anyBytesComeBack_data();
    void anyBytesComeBack();
    void twoByteCharactersNeverSplit_data();
    void twoByteCharactersNeverSplit();
    void twoSequencesOfOneCharacter_data();
    void twoSequencesOfOneCharacter();
    void unencodableBecomesQuestionMark_data();
    void unencodableBecomesQuestionMark();
    void lineBreaks_data();
    void lineBreaks();
    void decodeMatchesIconv_data();
    void decodeMatchesIconv();
    void encodeMatchesIconv();
    void filterInput_data();
    void filterInput();
    void priorityMarkNeverReachesTheEditor_data();
    void priorityMarkNeverReachesTheEditor();
    void noBreakSpaceSurvivesTheEditor();
};

void tst_CodePage::named_data()
{
    QTest::addColumn<QString>("name");
    // The expected number, from which named() also works out the expected name.
    QTest::addColumn<int>("number"); // 0: no code page

    QTest::newRow("number") << u"1251"_s << 1251;
    QTest::newRow("Windows' name") << u"windows-1251"_s << 1251;
    QTest::newRow("Windows' name in capitals") << u"WINDOWS-1253"_s << 1253;
    QTest::newRow("cp and the number") << u"cp932"_s << 932;
    QTest::newRow("CP and the number") << u"CP874"_s << 874;
    QTest::newRow("two-byte by Windows' name") << u"windows-950"_s << 950;
    QTest::newRow("UTF-8 is none of Windows' ANSI code pages") << u"utf-8"_s << 0;
    QTest::newRow("65001 neither") << u"65001"_s << 0;
    QTest::newRow("an OEM code page") << u"437"_s << 0;
    QTest::newRow("ICU's name of 932") << u"Shift_JIS"_s << 0;
    // The lookup takes the name whole: a blank, sign or letter too many makes it fail rather than
    // being skipped, as a lenient number parser would do.
    QTest::newRow("a blank after") << u"1251 "_s << 0;
    QTest::newRow("a sign") << u"+1251"_s << 0;
    QTest::newRow("letters after") << u"windows-1251x"_s << 0;
    QTest::newRow("prefix alone") << u"windows-"_s << 0;
    QTest::newRow("empty") << QString() << 0;
}

void tst_CodePage::named()
{
    QFETCH(QString, name);
    QFETCH(int, number);

    const std::optional<CodePage> found = CodePage::named(name);
    if (number == 0) {
        // The name is read only if there is a code page, because the message must not dereference
        // an empty optional.
        QVERIFY2(!found, qPrintable(u"no code page, not %1"_s.arg(found ? found->name() : "")));
        return;
    }
    QVERIFY2(found, qPrintable(u"code page %1"_s.arg(number)));
    QCOMPARE(found->number(), number);
    // However it was asked for, the code page gives its name in one form: both "1251" and
    // "WINDOWS-1251" would be compared with "windows-1251".
    QCOMPARE(found->name(), u"windows-%1"_s.arg(number));
}

// What a byte or pair decodes to encodes back to it, alone and through the editor; where two
// sequences stand for one character (a few in the Asian code pages) it encodes to one of them.
void tst_CodePage::everyCharacterRoundTrips_data()
{
    addCodePageRows();
}

void tst_CodePage::everyCharacterRoundTrips()
{
    QFETCH(int, number);

    const CodePage page = codePage(number);
    // Checked first because definedSequences() relies on the same tables: without lead bytes a
    // two-byte code page would be tested on its single bytes alone.
    QCOMPARE(page.characterBytes().hasLeadBytes(), TwoByteCodePages.contains(number));
    int exact = 0;
    for (const std::string &bytes : definedSequences(page)) {
        const QString decoded = page.decode(bytes);
        if (decoded.size() == 2)
            continue; // a pair the code page leaves undefined: see anyBytesComeBack
        QVERIFY2(decoded.size() == 1, qPrintable(u"%1 is one character"_s.arg(hex(bytes))));
        // The first check is on the character, not on the bytes. In windows-932, 0x87 0x90 gives
        // ≒, which encodes to 0x81 0xE0, and that decodes to ≒ again.
        const std::string encoded = page.encode(decoded);
        QVERIFY2(page.decode(encoded) == decoded,
                 qPrintable(u"%1 gives U+%2, which encodes to %3"_s.arg(hex(bytes))
                                    .arg(decoded.front().unicode(), 4, 16, QChar(u'0'))
                                    .arg(hex(encoded))));
        // Adds 1 where the very same bytes came back. The totals checked after the loop keep the
        // test from passing when most sequences were skipped or changed.
        exact += encoded == bytes;
        if (bytes == "\r" || bytes == "\n")
            continue; // a lone CR or LF: see lineBreaks
        // Apart from line breaks the editor's pair of methods must agree with decode and encode.
        // The bytes are compared with encoded, not with the original, because of characters that
        // have two sequences.
        QCOMPARE(page.toEditorText(bytes), decoded);
        QCOMPARE(page.toEditorBytes(decoded), encoded);
    }
    // Every byte of a single-byte code page but the few it leaves undefined comes back as it was.
    if (!TwoByteCodePages.contains(number))
        QVERIFY2(exact > 240, qPrintable(u"%1 bytes round-trip exactly"_s.arg(exact)));
    else
        QVERIFY2(exact > 7000, qPrintable(u"%1 sequences round-trip exactly"_s.arg(exact)));
}

// The markers, the stored line break (TAB BS) and the editor's (CR LF) are the same bytes in every
// code page, and no lead byte swallows one.
void tst_CodePage::formatBytesKeepTheirValues_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<char>("byte");

    const QList<std::pair<const char *, char>> formatBytes = {{"normal mark", NormalMark},
                                                              {"priority mark", PriorityMark},
                                                              {"TAB", '\t'},
                                                              {"BS", '\b'},
                                                              {"CR", '\r'},
                                                              {"LF", '\n'}};
    for (const int number : CodePageNumbers) {
        // Every code page is paired with every format byte: 14 times 6 gives 84 rows.
        for (const auto &[name, byte] : formatBytes)
            QTest::addRow("windows-%d, %s", number, name) << number << byte;
    }
}

void tst_CodePage::formatBytesKeepTheirValues()
{
    QFETCH(int, number);
    QFETCH(char, byte);

    const CodePage page = codePage(number);
    const std::string alone(1, byte);
    QCOMPARE(page.decode(alone), QString(QChar(byte)));
    QCOMPARE(page.encode(QString(QChar(byte))), alone);
    // The cast matters where char is signed: a value above 0x7F would otherwise become a negative
    // index.
    QVERIFY2(!page.characterBytes().trail[static_cast<unsigned char>(byte)],
             "no trail byte of a two-byte character");
    // After every byte, lead bytes included, it is still itself.
    for (int before = 0x80; before < 0x100; ++before) {
        // The third byte shows that decoding picks up again in the right place. In windows-932,
        // 0x83 TAB 'a' must give U+0083, TAB and 'a'; had the lead byte taken the TAB, fewer
        // characters would come out.
        const std::string bytes{char(before), byte, 'a'};
        const QString decoded = page.decode(bytes);
        QVERIFY2(decoded.size() == 3 && decoded[1] == QChar(byte),
                 qPrintable(u"%1 decodes to three characters, the second U+%2"_s.arg(hex(bytes))
                                    .arg(int(byte), 4, 16, QChar(u'0'))));
    }
}

void tst_CodePage::decode_data()
{
    // A row here has to hold in three ways, as decode() uses it for decoding, encoding and
    // filtering. A sequence that encodes to other bytes belongs in
    // twoSequencesOfOneCharacter_data, and text that filterInput changes, such as a TAB, in
    // filterInput_data.
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("windows-1252, ASCII") << 1252 << "Note 1"_ba << u"Note 1"_s;
    QTest::newRow("windows-1252, euro sign") << 1252 << "\x80"_ba << u"\u20AC"_s;
    QTest::newRow("windows-1252, curly quotes") << 1252 << "\x93x\x94"_ba << u"\u201Cx\u201D"_s;
    // U+0081 has no other meaning in the code page, so the byte can be kept under its own value
    // and written back unchanged.
    QTest::newRow("windows-1252, undefined 0x81 as C1 control") << 1252 << "\x81"_ba << u"\u0081"_s;
    QTest::newRow("windows-1252, undefined 0x8D 0x8F 0x90 0x9D")
            << 1252 << "\x8D\x8F\x90\x9D"_ba << u"\u008D\u008F\u0090\u009D"_s;
    QTest::newRow("windows-1252, Latin-1 letters")
            << 1252 << "caf\xE9 \xFF"_ba << u"caf\u00E9 \u00FF"_s;
    QTest::newRow("windows-1251, Russian")
            << 1251 << "\xC7\xE0\xEC\xE5\xF2\xEA\xE0 \xEF\xE5\xF0\xE2\xE0\xFF"_ba
            << u"Заметка первая"_s;
    QTest::newRow("windows-1250, Polish") << 1250 << "\xB3\xF3\xBF\xEA\xB9"_ba << u"łóżęą"_s;
    QTest::newRow("windows-1253, Greek morning") << 1253 << "\xD0.\xCC."_ba << u"Π.Μ."_s;
    QTest::newRow("windows-1254, Turkish") << 1254 << "\xFE\xF0\xFD"_ba << u"şğı"_s;
    QTest::newRow("windows-1255, Hebrew") << 1255 << "\xF9\xEC\xE5\xED"_ba << u"שלום"_s;
    QTest::newRow("windows-1256, Arabic and the right-to-left mark")
            << 1256 << "\xE3\xD1\xCD\xC8\xC7\xFE"_ba << u"مرحبا\u200F"_s;
    QTest::newRow("windows-1257, Lithuanian") << 1257 << "\xE0\xE8\xE6"_ba << u"ąčę"_s;
    QTest::newRow("windows-1258, Vietnamese") << 1258 << "\xF0\xF5"_ba << u"đơ"_s;
    QTest::newRow("windows-874, Thai") << 874 << "\xB9\xD2\xCC\xD4\xA1\xD2"_ba << u"นาฬิกา"_s;
    // Both characters end in 0x5C, the ASCII backslash, so a decoder that goes byte by byte would
    // find two backslashes in this text.
    QTest::newRow("windows-932, kana and kanji with a trail byte '\\'")
            << 932 << "\x83\x5C\x95\x5C"_ba << u"ソ表"_s;
    // The literal is split because a hex escape takes all the hex digits that follow: "\x9E06"
    // would be read as one escape, not as 0x9E and the digits 0 and 6.
    QTest::newRow("windows-932, hours minutes seconds") << 932
                                                        << "3\x8E\x9E"
                                                           "06\x95\xAA"
                                                           "27\x95\x62"_ba
                                                        << u"3時06分27秒"_s;
    // 0xB1 and 0xB2 lie above ASCII but are no lead bytes here, so the high bit alone does not
    // make a pair.
    QTest::newRow("windows-932, half-width kana are single bytes")
            << 932 << "\xB1\xB2"_ba << u"ｱｲ"_s;
    QTest::newRow("windows-932, ASCII controls stay ASCII")
            << 932 << "\x1A\x1C\x7F"_ba << u"\u001A\u001C\u007F"_s;
    QTest::newRow("windows-936, simplified Chinese") << 936 << "\xD6\xD0\xCE\xC4"_ba << u"中文"_s;
    // A single byte in this code page, while windows-950 has the euro sign as a pair.
    QTest::newRow("windows-936, euro sign") << 936 << "\x80"_ba << u"\u20AC"_s;
    QTest::newRow("windows-949, Korean morning") << 949 << "\xBF\xC0\xC0\xFC"_ba << u"오전"_s;
    QTest::newRow("windows-950, traditional Chinese") << 950 << "\xA4\xA4\xA4\xE5"_ba << u"中文"_s;
    QTest::newRow("windows-950, euro sign") << 950 << "\xA3\xE1"_ba << u"\u20AC"_s;
}

void tst_CodePage::decode()
{
    QFETCH(int, number);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    const CodePage page = codePage(number);
    QCOMPARE(page.decode(bytesOf(bytes)), text);
    QCOMPARE(page.encode(text), bytesOf(bytes));
    // Text that the code page can hold must pass the input filter untouched.
    QCOMPARE(page.filterInput(text), text);
}

// Whatever the file holds goes back to it as it was, through the editor: every byte, every pair
// of bytes, defined by the code page or not, and a lead byte at the end of the text; a character
// that two sequences stand for, as the same character.
void tst_CodePage::anyBytesComeBack_data()
{
    addCodePageRows();
}

void tst_CodePage::anyBytesComeBack()
{
    QFETCH(int, number);

    const CodePage page = codePage(number);
    for (int first = 0; first < 256; ++first) {
        // -1 stands for no second byte, so each first byte is tried alone and then with 256
        // others: 256 times 257 gives 65792 strings per code page.
        for (int second = -1; second < 256; ++second) {
            std::string bytes(1, char(first));
            if (second >= 0)
                bytes += char(second);
            const QString text = page.toEditorText(bytes);
            const std::string back = page.toEditorBytes(text);
            // A character with two sequences comes back as the one Windows writes for it.
            if (back != bytes && page.toEditorText(back) != text)
                QFAIL(qPrintable(u"%1 comes back as %2"_s.arg(hex(bytes), hex(back))));
        }
    }
}

void tst_CodePage::twoByteCharactersNeverSplit_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("editorText");

    // Three bytes, two characters: the first 0x5C belongs to ソ and only the second is a backslash.
    QTest::newRow("windows-932, the trail byte '\\' is no character of its own")
            << 932 << "\x83\x5C\\"_ba << u"ソ\\"_s;
    QTest::newRow("windows-932, the trail byte 'b' is no letter of its own")
            << 932 << "\x95\x62"_ba << u"秒"_s;
    QTest::newRow("windows-932, lead byte at the end") << 932 << "a\x83"_ba << u"a\u0083"_s;
    // CR cannot be a trail byte, so the lead byte stands alone and the CR is still there to form a
    // break with the LF.
    QTest::newRow("windows-932, lead byte before CR LF") << 932 << "\x83\r\nb"_ba << u"\u0083\nb"_s;
    QTest::newRow("windows-932, lead byte before a lone LF")
            << 932 << "\x83\nb"_ba << u"\u0083\u240Ab"_s;
    // A lead byte left alone gets a private use character carrying its value, 0xD6 in U+F7D6,
    // where windows-932 uses the C1 control. Either way it stays apart from real characters and
    // can be written back.
    QTest::newRow("windows-936, lead byte before a blank") << 936 << "\xD6 "_ba << u"\uF7D6 "_s;
    QTest::newRow("windows-949, lead byte before CR LF") << 949 << "\xBF\r\n"_ba << u"\uF7BF\n"_s;
    // 0x85 may lead and 0x40 may trail, but the pair has no character. Each byte is then read by
    // itself, 0x40 being '@', so that both can be stored again.
    QTest::newRow("windows-932, an undefined pair is its two bytes")
            << 932 << "\x85\x40"_ba << u"\u0085@"_s;
    QTest::newRow("windows-950, trail byte 'A' after its lead")
            << 950 << "\xA4\x41"_ba << u"\u4E59"_s;
}

void tst_CodePage::twoByteCharactersNeverSplit()
{
    QFETCH(int, number);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, editorText);

    QCOMPARE(codePage(number).toEditorText(bytesOf(bytes)), editorText);
}

// Windows-932 holds a few characters twice, in NEC's and IBM's rows: each reads as the character,
// which is written back as Windows writes it (the converter's choice, not the first row found).
void tst_CodePage::twoSequencesOfOneCharacter_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("≒ from NEC's row is written in JIS's")
            << "\x87\x90"_ba << u"≒"_s << "\x81\xE0"_ba;
    QTest::newRow("≒ in JIS's row stays") << "\x81\xE0"_ba << u"≒"_s << "\x81\xE0"_ba;
    QTest::newRow("￢ from IBM's row is written in JIS's")
            << "\xFA\x54"_ba << u"￢"_s << "\x81\xCA"_ba;
    QTest::newRow("￢ from NEC's selection of IBM's") << "\xEE\xF9"_ba << u"￢"_s << "\x81\xCA"_ba;
    // The sequence written is neither the one read nor one in JIS's rows, so no simple rule such
    // as the lowest bytes first would give all the rows of this table.
    QTest::newRow("ⅰ from NEC's selection is written in IBM's row")
            << "\xEE\xEF"_ba << u"ⅰ"_s << "\xFA\x40"_ba;
    QTest::newRow("Ⅰ in NEC's row stays") << "\x87\x54"_ba << u"Ⅰ"_s << "\x87\x54"_ba;
}

void tst_CodePage::twoSequencesOfOneCharacter()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QByteArray, written);

    const CodePage page = codePage(932);
    QCOMPARE(page.decode(bytesOf(bytes)), text);
    // Compared with the written column, as the bytes read may differ from it.
    QCOMPARE(page.encode(text), bytesOf(written));
}

void tst_CodePage::unencodableBecomesQuestionMark_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("windows-1252, Cyrillic") << 1252 << u"\u041F\u0440\u0438"_s << "???"_ba;
    QTest::newRow("windows-1252, emoji is one character") << 1252 << u"a\U0001F600b"_s << "a?b"_ba;
    QTest::newRow("windows-1252, lone surrogate")
            << 1252 << u"a"_s + QChar(0xD800) + u"b"_s << "a?b"_ba;
    // Byte 0x80 is the euro sign here, so writing U+0080 as its own value would turn it into
    // another character. U+0081 differs: its byte is undefined and it does encode.
    QTest::newRow("windows-1252, C1 control with a character at its byte")
            << 1252 << u"\u0080"_s << "?"_ba;
    QTest::newRow("windows-1252, CJK") << 1252 << u"\u4E2D"_s << "?"_ba;
    QTest::newRow("windows-1252, encodable around unencodable")
            << 1252 << u"\u20AC\u0416\u00E9"_s << "\x80?\xE9"_ba;
    QTest::newRow("windows-1251, Latin-1 letter") << 1251 << u"é"_s << "?"_ba;
    QTest::newRow("windows-1251, no best fit of Ā to A") << 1251 << u"\u0100"_s << "?"_ba;
    QTest::newRow("windows-1253, the undefined 0xD2 is no character")
            << 1253 << u"\u00D2"_s << "?"_ba;
    QTest::newRow("windows-1256, Arabic-Indic digit") << 1256 << u"\u0661"_s << "?"_ba;
    QTest::newRow("windows-932, Hangul") << 932 << u"오"_s << "?"_ba;
    QTest::newRow("windows-932, emoji") << 932 << u"\U0001F600"_s << "?"_ba;
    QTest::newRow("windows-932, yen sign has no best fit to '\\'") << 932 << u"\u00A5"_s << "?"_ba;
    QTest::newRow("windows-936, kana between hanzi")
            << 936 << u"中\uFF71文"_s << "\xD6\xD0?\xCE\xC4"_ba;
    QTest::newRow("windows-949, Cyrillic Ukrainian ї") << 949 << u"\u0457"_s << "?"_ba;
    QTest::newRow("windows-950, simplified 们") << 950 << u"们"_s << "?"_ba;
    QTest::newRow("windows-874, U+FFFD") << 874 << u"\uFFFD"_s << "?"_ba;
}

void tst_CodePage::unencodableBecomesQuestionMark()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    const CodePage page = codePage(number);
    QCOMPARE(page.encode(text), bytesOf(bytes));
    // Without line breaks or control pictures in the text, the editor's way out must replace just
    // as encode does.
    QCOMPARE(page.toEditorBytes(text), bytesOf(bytes));
}

void tst_CodePage::lineBreaks_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QByteArray>("storedBack");

    // One single-byte and one two-byte code page, so both kinds are held to the same rules.
    for (const int number : {1252, 932}) {
        // Starts a row with its name and number already in place; what is streamed after it fills
        // the three remaining columns.
        const auto row = [number](const char *name) -> QTestData & {
            return QTest::addRow("windows-%d, %s", number, name) << number;
        };
        row("CR LF") << "a\r\nb"_ba << u"a\nb"_s << "a\r\nb"_ba;
        // The editor's text uses LF for a line break, so a CR or LF standing alone needs another
        // character. The picture U+240D or U+240A stands in for it and turns back into the bare
        // byte when stored.
        row("lone CR shown as its picture, kept") << "a\rb"_ba << u"a\u240Db"_s << "a\rb"_ba;
        row("lone LF shown as its picture, kept") << "a\nb"_ba << u"a\u240Ab"_s << "a\nb"_ba;
        row("LF CR is no break") << "a\n\rb"_ba << u"a\u240A\u240Db"_s << "a\n\rb"_ba;
        // Only the CR right before the LF belongs to the break: 0D 0D 0A gives one picture and one
        // break.
        row("CR before CR LF") << "a\r\r\nb"_ba << u"a\u240D\nb"_s << "a\r\r\nb"_ba;
        row("break at the end") << "a\r\n"_ba << u"a\n"_s << "a\r\n"_ba;
        row("empty") << ""_ba << QString() << ""_ba;
    }
    QTest::newRow("windows-932, break between kanji")
            << 932 << "\x95\x5C\r\n\x95\x5C"_ba << u"表\n表"_s << "\x95\x5C\r\n\x95\x5C"_ba;
}

void tst_CodePage::lineBreaks()
{
    QFETCH(int, number);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, editorText);
    QFETCH(QByteArray, storedBack);

    const CodePage page = codePage(number);
    const QString text = page.toEditorText(bytesOf(bytes));
    QCOMPARE(text, editorText);
    QCOMPARE(page.toEditorBytes(text), bytesOf(storedBack));
}

// Each byte and pair against glibc's tables, where glibc defines it: the two sets of tables were
// made apart, from Microsoft's.
void tst_CodePage::decodeMatchesIconv_data()
{
    addCodePageRows();
}

void tst_CodePage::decodeMatchesIconv()
{
    QFETCH(int, number);

    const CodePage page = codePage(number);
    const QByteArray iconvName = "CP" + QByteArray::number(number);
    // Made once for the row, as convert() starts each sequence afresh.
    const Iconv toUtf8("UTF-8", iconvName.constData());
    QVERIFY2(toUtf8.isOpen(), qPrintable(u"iconv converts %1"_s.arg(iconvName)));
    int compared = 0;
    for (const std::string &bytes : definedSequences(page)) {
        const std::optional<QByteArray> converted = toUtf8.convert(
                QByteArray::fromStdString(bytes));
        const QString decoded = page.decode(bytes);
        // The cast is needed where char is signed: byte 0x81 would be -127 and never match the
        // list.
        if (!converted || decoded == u"\uFFFD"_s || UndefinedBytes.contains(uchar(bytes[0])))
            continue;
        ++compared;
        QVERIFY2(decoded == QString::fromUtf8(*converted),
                 qPrintable(u"%1 gives U+%2, iconv %3"_s.arg(hex(bytes))
                                    .arg(decoded.front().unicode(), 4, 16, QChar(u'0'))
                                    .arg(QString::fromUtf8(*converted))));
    }
    // Sequences that cannot be compared are skipped, so without this minimum a table that iconv
    // hardly covers would pass with nothing checked.
    QVERIFY2(compared > 200, qPrintable(u"%1 compared"_s.arg(compared)));
}

void tst_CodePage::encodeMatchesIconv()
{
    const CodePage page = codePage(1252);
    const Iconv fromUtf8("WINDOWS-1252", "UTF-8");
    QVERIFY2(fromUtf8.isOpen(), "iconv converts UTF-8 to Windows-1252");
    // An int, because a 16-bit counter would go from 0xFFFF back to 0 and never end the loop.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        if (QChar::isSurrogate(char32_t(unit)))
            continue; // not a character on its own; see unencodableBecomesQuestionMark
        const QString text = QChar(char16_t(unit));
        const std::optional<QByteArray> converted = fromUtf8.convert(text.toUtf8());
        // A character iconv refuses is one that ours must write as '?'. For U+0416 the expected
        // byte is therefore 0x3F.
        QByteArray expected = converted.value_or("?");
        // Here ours differs from iconv on purpose: U+0081 is written as byte 0x81, so that an
        // undefined byte read from a file can go back.
        if (UndefinedBytes.contains(unit))
            expected = QByteArray(1, char(unit));
        const QByteArray actual = QByteArray::fromStdString(page.encode(text));
        QVERIFY2(actual == expected,
                 qPrintable(u"U+%1 gives %2, iconv %3"_s.arg(unit, 4, 16, QChar(u'0'))
                                    .arg(QString::fromLatin1(actual.toHex()),
                                         QString::fromLatin1(expected.toHex()))));
    }
}

void tst_CodePage::filterInput_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("accepted");

    QTest::newRow("windows-1252 text unchanged")
            << 1252 << u"\u20AC 5, caf\u00E9?"_s << u"\u20AC 5, caf\u00E9?"_s;
    QTest::newRow("Cyrillic in windows-1252") << 1252 << u"\u041F\u0440\u0438"_s << u"???"_s;
    QTest::newRow("Cyrillic in windows-1251")
            << 1251 << u"\u041F\u0440\u0438"_s << u"\u041F\u0440\u0438"_s;
    QTest::newRow("Japanese in windows-932") << 932 << u"ソ表3時"_s << u"ソ表3時"_s;
    QTest::newRow("Greek in windows-1251") << 1251 << u"Π"_s << u"?"_s;
    QTest::newRow("emoji is one ?") << 1252 << u"a\U0001F600b"_s << u"a?b"_s;
    // TAB is the first byte of the stored line break TAB BS, so it cannot be let in as text.
    QTest::newRow("TAB becomes a blank") << 1252 << u"a\tb"_s << u"a b"_s;
    // In the editor's text these two pictures mean a bare CR or LF. If typed ones were let
    // through, storing them would write control bytes that the user never entered.
    QTest::newRow("control pictures typed are no lone CR or LF")
            << 1252 << u"\u240D\u240A"_s << u"??"_s;
    QTest::newRow("U+FFFD is none of windows-932's") << 932 << u"\uFFFD"_s << u"?"_s;
    // Stored as 0x83 0x41, the two characters would be read back as a single kana. The lead byte's
    // character can come from a file but not from input.
    QTest::newRow("a lead byte's own character before a trail byte's, windows-932")
            << 932 << u"\u0083A"_s << u"?A"_s;
    QTest::newRow("a lead byte's own character, windows-936") << 936 << u"\uF7D6 "_s << u"? "_s;
    QTest::newRow("CR LF, CR, LF as one break each")
            << 1252 << u"1\r\n2\r3\n4"_s << u"1\n2\n3\n4"_s;
    QTest::newRow("paragraph and line separators") << 1252 << u"1\u20292\u20283"_s << u"1\n2\n3"_s;
    QTest::newRow("NUL and BS, which no stored line can carry")
            << 1252 << u"a\u0000b\u0008c"_s << u"a?b?c"_s;
    QTest::newRow("NUL and BS in windows-949") << 949 << u"a\u0000b\u0008c"_s << u"a?b?c"_s;
    // Dropped without a '?' in its place, unlike NUL and BS.
    QTest::newRow("priority mark dropped") << 1252 << u"a\u0002b"_s << u"ab"_s;
    QTest::newRow("priority mark dropped in windows-950") << 950 << u"中\u0002"_s << u"中"_s;
    QTest::newRow("only priority marks") << 1252 << u"\u0002\u0002"_s << QString();
    // The marks go and the CR LF between them still counts as one break.
    QTest::newRow("priority marks around a break") << 1252 << u"a\u0002\r\n\u0002b"_s << u"a\nb"_s;
    QTest::newRow("other controls kept") << 1252 << u"a\u0001b\u001Bc"_s << u"a\u0001b\u001Bc"_s;
}

void tst_CodePage::filterInput()
{
    QFETCH(int, number);
    QFETCH(QString, input);
    QFETCH(QString, accepted);

    QCOMPARE(codePage(number).filterInput(input), accepted);
}

void tst_CodePage::priorityMarkNeverReachesTheEditor_data()
{
    QTest::addColumn<bool>("paste"); // else committed by an input method

    QTest::newRow("pasted") << true;
    QTest::newRow("committed by an input method") << false;
}

void tst_CodePage::priorityMarkNeverReachesTheEditor()
{
    QFETCH(bool, paste);

    NoteEdit editor;
    editor.setPlainText(u"x"_s);
    // Puts the input behind the x, which the expected "xab" depends on.
    editor.moveCursor(QTextCursor::End);
    // One mark inside the text and one at its end.
    const QString input = u"a\u0002b\u0002"_s;
    if (paste) {
        // Replaces whatever the clipboard held before the test.
        QGuiApplication::clipboard()->setText(input);
        editor.paste();
    } else {
        QInputMethodEvent event;
        event.setCommitString(input);
        // sendEvent delivers the event before it returns, so the text can be compared at once.
        QApplication::sendEvent(&editor, &event);
    }

    QCOMPARE(editor.editorText(), u"xab"_s);
}

void tst_CodePage::noBreakSpaceSurvivesTheEditor()
{
    // The code page in use, not one picked by number. The test needs one where byte 0xA0 is the
    // no-break space U+00A0.
    const CodePage &page = CodePage::active();
    NoteEdit editor;
    editor.setPlainText(page.toEditorText("a\xA0\r\n\xA0z"));

    // Qt's toPlainText() turns U+00A0 into an ordinary blank, so editorText() has to give the text
    // by a way that keeps it. Here the character stands both before and after a line break.
    QCOMPARE(editor.editorText(), u"a\u00A0\n\u00A0z"_s);
    QCOMPARE(page.toEditorBytes(editor.editorText()), std::string("a\xA0\r\n\xA0z"));
}

// Makes the QApplication that the NoteEdit tests need. The moc output is included below because
// the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(tst_CodePage)
#include "tst_codepage.moc"
