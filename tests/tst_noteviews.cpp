/*
 * Checks, with tables of rows, how notes held as string views are searched, joined into one text
 * and split into the rows of a list. A note is a line of bytes whose last byte is a marker, 01 for
 * a normal note and 02 for a priority one, and TAB followed by BS inside it is a line break. Each
 * _data slot fills the table for the slot it is named after, which fetches one row, makes views of
 * its strings and compares the result. In the search tables index counts notes from 0 and position
 * counts bytes from 1.
 */
#include "NoteViews.h"

#include <QTest>

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// Qt Test stores the cells of its tables by meta-type, so addColumn and QFETCH need these two
// types declared, at global scope.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Lines)

namespace {

// Shift_JIS as Windows' code page 932 makes its characters: lead bytes 81-9F and E0-FC, trail
// bytes 40-7E and 80-FC, ASCII letters and '\' among them.
CharacterBytes shiftJis()
{
    CharacterBytes characters;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        // Bytes A0 to DF lead no pair, which leaves 31 + 29 = 60 lead bytes. With 188 trail bytes
        // each, 11,280 pairs are added.
        if (lead >= 0xA0 && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail != 0x7F)
                characters.addPair(static_cast<unsigned char>(lead),
                                   static_cast<unsigned char>(trail));
        }
    }
    return characters;
}

// The lines as views, as a loaded list holds them.
std::vector<std::string_view> viewsOf(const Lines &lines)
{
    // The views point into the strings of `lines` and copy nothing, so `lines` must outlive them.
    return {lines.begin(), lines.end()};
}

} // namespace

class tst_NoteViews : public QObject
{
    Q_OBJECT

private slots:
    void findInNotes_data();
    void findInNotes();
    void findInTwoByteNotes_data();
    void findInTwoByteNotes();
    void allNotesText_data();
    void allNotesText();
    void allNotesRowAt_data();
    void allNotesRowAt();
};

void tst_NoteViews::findInNotes_data()
{
    QTest::addColumn<Lines>("notes");
    QTest::addColumn<std::string>("searchText");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("index"); // -1: not found
    QTest::addColumn<int>("position");

    const Lines alpha{"Alpha\x01", "beta\x01", "alphabet\x02"};
    QTest::newRow("first note") << alpha << "ALPHA"s << 0 << 0 << 1;
    // The index counts from the start of the list, not from `start`: the hit in the third note is
    // 2, though the search began at 1.
    QTest::newRow("from the second note") << alpha << "ALPHA"s << 1 << 2 << 1;
    QTest::newRow("start at the end") << alpha << "ALPHA"s << 3 << -1 << 0;
    QTest::newRow("start past the end") << alpha << "a"s << 10 << -1 << 0;
    QTest::newRow("never wraps") << alpha << "beta"s << 2 << -1 << 0;
    QTest::newRow("first hit in the note") << Lines{"xaxa\x01"} << "A"s << 0 << 0 << 2;
    // The last byte of a line is its marker and not part of the text, so even a search for that
    // very byte finds nothing.
    QTest::newRow("marker never matches") << Lines{"\x01"} << "\x01"s << 0 << -1 << 0;
    QTest::newRow("only the marker") << Lines{"\x01", "a\x01"} << "a"s << 0 << 1 << 1;
    // A line without even a marker has no last byte to take off. The search has to pass over it
    // and still count it, so the hit is in note 1.
    QTest::newRow("empty line") << Lines{"", "b\x02"} << "b"s << 0 << 1 << 1;
    // C9 and E9 differ by 20 hex, just as 'A' and 'a' do: folding by that bit alone, without
    // checking for a letter, would match here.
    QTest::newRow("accents do not fold") << Lines{"\xc9t\xc9\x01"} << "\xe9"s << 0 << -1 << 0;
    QTest::newRow("accent matches itself") << Lines{"\xc9t\xe9\x01"} << "\xe9"s << 0 << 0 << 3;
    // The TAB and BS of a line break count as two bytes: x is 1, TAB 2, BS 3, so "ab" starts at 4.
    QTest::newRow("after a line break") << Lines{"x\t\bab\x01"} << "AB"s << 0 << 0 << 4;
    QTest::newRow("text at the very end") << Lines{"abc\x01"} << "bc"s << 0 << 0 << 2;
    QTest::newRow("longer than the note") << Lines{"ab\x01"} << "abc"s << 0 << -1 << 0;
    QTest::newRow("empty search text") << alpha << ""s << 0 << -1 << 0;
    // Only a to z fold, both ways: the letters at either end of the alphabet fold, and the
    // characters next to them in ASCII do not.
    QTest::newRow("a finds A") << Lines{"xA\x01"} << "a"s << 0 << 0 << 2;
    QTest::newRow("A finds a") << Lines{"xa\x01"} << "A"s << 0 << 0 << 2;
    QTest::newRow("z finds Z") << Lines{"xZ\x01"} << "z"s << 0 << 0 << 2;
    QTest::newRow("Z finds z") << Lines{"xz\x01"} << "Z"s << 0 << 0 << 2;
    QTest::newRow("az finds AZ at the end of a longer note")
            << Lines{"xxxxxxAZ\x01"} << "az"s << 0 << 0 << 7;
    QTest::newRow("ZA finds za at the end of a longer note")
            << Lines{"xxxxxxza\x01"} << "ZA"s << 0 << 0 << 7;
    // '@' and '`' are 40 and 60 hex, '[' and '{' 5B and 7B: each pair is 20 hex apart like a
    // letter and its capital, so a fold that reaches one character too far shows up in these four
    // rows.
    QTest::newRow("@ finds not `") << Lines{"`\x01", "@\x01"} << "@"s << 0 << 1 << 1;
    QTest::newRow("` finds not @") << Lines{"@\x01", "`\x01"} << "`"s << 0 << 1 << 1;
    QTest::newRow("[ finds not {") << Lines{"{\x01", "[\x01"} << "["s << 0 << 1 << 1;
    QTest::newRow("{ finds not [") << Lines{"[\x01", "{\x01"} << "{"s << 0 << 1 << 1;
    // Notes longer than the pattern and 15 bytes are searched 16 positions at a time.
    const std::string pad(30, 'x');
    QTest::newRow("long note, found ignoring case")
            << Lines{pad + "TaNgErInE" + pad + "\x01"} << "tangerine"s << 0 << 0 << 31;
    // The second hit, at 3 + 30 + 1 = 34, must not win over the one at 1, in whatever order a
    // block's candidates are looked at.
    QTest::newRow("long note, the first of two hits")
            << Lines{"aBc" + pad + "abc" + pad + "\x01"} << "ABC"s << 0 << 0 << 1;
    // The word takes the bytes at offsets 14 to 19, so it begins in the first 16 bytes and ends in
    // the next.
    QTest::newRow("long note, hit across 16 bytes")
            << Lines{std::string(14, '-') + "across" + pad + "\x01"} << "ACROSS"s << 0 << 0 << 15;
    QTest::newRow("long note, hit at its very end")
            << Lines{pad + "end\x01"} << "END"s << 0 << 0 << 31;
    QTest::newRow("long note, [ finds not {")
            << Lines{pad + "{x" + pad + "\x01", pad + "[x\x01"} << "[X"s << 0 << 1 << 31;
    // 't' and 'e' stand the right distance apart, so a test of the first and last byte alone would
    // accept this. The bytes between them have to be compared too.
    QTest::newRow("long note, first and last bytes match, the middle does not")
            << Lines{pad + "tangerXne" + pad + "\x01"} << "tangerine"s << 0 << -1 << 0;
    QTest::newRow("x@ finds not X` in a longer note")
            << Lines{"xxxxxxX`\x01", "X@\x01"} << "x@"s << 0 << 1 << 1;
}

void tst_NoteViews::findInNotes()
{
    QFETCH(Lines, notes);
    QFETCH(std::string, searchText);
    QFETCH(int, start);
    QFETCH(int, index);
    QFETCH(int, position);

    // The leading :: is needed: inside the class the plain name means the test slot, which hides
    // the function under test.
    const auto hit = ::findInNotes(viewsOf(notes), searchText, std::size_t(start));
    if (index < 0) {
        // The message may be built even when the check passes, so it reads the hit's fields only
        // if there is a hit.
        QVERIFY2(!hit, hit ? qPrintable(QStringLiteral("nothing found, not note %1 at %2")
                                                .arg(hit->index)
                                                .arg(hit->position))
                           : "nothing found");
    } else {
        QVERIFY2(hit,
                 qPrintable(QStringLiteral("found in note %1 at %2").arg(index).arg(position)));
        // QVERIFY2 has left the function if there was no hit, so there is a value to read. The
        // parentheses keep the macro from splitting the braces at their comma.
        QCOMPARE(*hit, (NoteHit{std::size_t(index), std::size_t(position)}));
    }
}

// In Shift_JIS, "ソ" is 83 5C and "表" 95 5C: their trail byte is '\'. "ア" is 83 41, "ャ" 83 61:
// trail bytes that are letters, which fold in no other character. "秒" is 95 62.
void tst_NoteViews::findInTwoByteNotes_data()
{
    QTest::addColumn<Lines>("notes");
    QTest::addColumn<std::string>("searchText");
    QTest::addColumn<int>("index"); // -1: not found
    QTest::addColumn<int>("position");

    QTest::newRow("'\\' is never found inside ソ or 表")
            << Lines{"\x83\x5C\x95\x5C\x01", "a\\b\x01"} << "\\"s << 1 << 2;
    QTest::newRow("'\\' after 表 is found, at its own byte")
            << Lines{"\x95\x5C\\\x01"} << "\\"s << 0 << 3;
    QTest::newRow("'b' is never found as the trail byte of 秒")
            << Lines{"\x95\x62\x01", "Ab\x01"} << "B"s << 1 << 2;
    QTest::newRow("ャ does not find ア: trail bytes do not fold")
            << Lines{"\x83\x41\x01", "\x83\x61\x01"} << "\x83\x61"s << 1 << 1;
    QTest::newRow("ア does not find ャ") << Lines{"\x83\x61\x01"} << "\x83\x41"s << -1 << 0;
    // In 83 83 5C the first two bytes are one character and 5C stands alone. Only reading from the
    // start of the note shows this, since 83 is both a lead and a trail byte.
    QTest::newRow("ソ is never found from the second byte of a pair")
            << Lines{"\x83\x83\x5C\x01", "x\x83\x5C\x01"} << "\x83\x5C"s << 1 << 2;
    QTest::newRow("a hit that would end inside a character")
            << Lines{"x\x83\x5C\x01"} << "x\x83"s << -1 << 0;
    // The literals are split because a hex escape takes every hex digit after it: "\x9E06" would
    // be a single escape. The hit is at 6, after '3', a pair, '0' and '6'.
    QTest::newRow("kanji word after ASCII and kanji") << Lines{"3\x8E\x9E"
                                                               "06\x95\xAA"
                                                               "27\x95\x62\x01"}
                                                      << "\x95\xAA"s << 0 << 6;
    QTest::newRow("ASCII still folds between kanji")
            << Lines{std::string("\x95\x5C") + "abc\x95\x5C\x01"}
            << "\x95\x5C"
               "ABC"s
            << 0 << 1;
    QTest::newRow("after a line break") << Lines{"\x95\x5C\t\bab\x01"} << "AB"s << 0 << 5;
    QTest::newRow("a lone lead byte before the marker is a character of its own")
            << Lines{"\x83\x01", "\x83\x5C\x01"} << "\x83\x5C"s << 1 << 1;
    // Notes longer than the pattern are walked once, the hits far apart.
    const std::string kana(40, '\x83');
    // The 40 bytes make 20 whole pairs, so the 83 after them starts a character, at 41.
    QTest::newRow("long run of lead bytes: the pairs end before the hit")
            << Lines{kana + "\x83\x5C\x01"} << "\x83\x5C"s << 0 << 41;
    // The 'x' shifts the pairing by one byte, not by a whole pair: the 40 bytes still pair up, at
    // 2 to 41, and 5C is left alone at 42. The bytes 83 5C at 41 and 42 therefore belong to two
    // characters.
    QTest::newRow("long run of lead bytes: no hit from a second half")
            << Lines{"x" + kana + "\x5C\x01"} << "\x83\x5C"s << -1 << 0;
}

void tst_NoteViews::findInTwoByteNotes()
{
    QFETCH(Lines, notes);
    QFETCH(std::string, searchText);
    QFETCH(int, index);
    QFETCH(int, position);

    // The pairs passed here are what makes the search step by characters. The single-byte test
    // leaves this argument out.
    const auto hit = ::findInNotes(viewsOf(notes), searchText, 0, shiftJis());
    if (index < 0) {
        QVERIFY2(!hit, hit ? qPrintable(QStringLiteral("nothing found, not note %1 at %2")
                                                .arg(hit->index)
                                                .arg(hit->position))
                           : "nothing found");
    } else {
        QVERIFY2(hit,
                 qPrintable(QStringLiteral("found in note %1 at %2").arg(index).arg(position)));
        QCOMPARE(*hit, (NoteHit{std::size_t(index), std::size_t(position)}));
    }
}

void tst_NoteViews::allNotesText_data()
{
    QTest::addColumn<Lines>("notes");
    QTest::addColumn<std::string>("text");

    const std::string separator = "------------------------------------\r\n";
    QTest::newRow("no notes") << Lines{} << ""s;
    // A note without text still gives its own line end before the separator, while an empty list
    // gives no text at all.
    QTest::newRow("only the marker") << Lines{"\x01"} << "\r\n" + separator;
    QTest::newRow("two notes, marks not shown")
            << Lines{"a\x01", "b\t\bc\x02"} << "a\r\n" + separator + "b\r\nc\r\n" + separator;
    QTest::newRow("lone TAB and BS stay")
            << Lines{"a\tb\bc\b\t\x01"} << "a\tb\bc\b\t\r\n" + separator;
    // Only the TAB and BS in the middle touch, and they become CR LF. The outer two are not joined
    // into another pair afterwards.
    QTest::newRow("pairs left to right") << Lines{"\t\t\b\b\x01"} << "\t\r\n\b\r\n" + separator;
    QTest::newRow("empty line") << Lines{""} << "\r\n" + separator;
    QTest::newRow("no pair across two notes")
            << Lines{"a\t\x01", "\bb\x01"} << "a\t\r\n" + separator + "\bb\r\n" + separator;
}

void tst_NoteViews::allNotesText()
{
    QFETCH(Lines, notes);
    QFETCH(std::string, text);

    QCOMPARE(::allNotesText(viewsOf(notes)), text);
}

void tst_NoteViews::allNotesRowAt_data()
{
    QTest::addColumn<Lines>("notes");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("second is priority")
            << Lines{"text 1\x01", "text 2\x02", "text 3\x01"} << QStringList{"", "!", ""}
            << QStringList{"text 1", "text 2", "text 3"};
    // In a list row each byte of the pair becomes a space, so "a" and "b" end up two spaces apart
    // and the text keeps its length.
    QTest::newRow("two lines on one row")
            << Lines{"a\t\bb\x02"} << QStringList{"!"} << QStringList{"a  b"};
    // Only the last byte decides the mark. An 02 inside the note stays in the text as it is.
    QTest::newRow("priority mark only counts last") << Lines{"a\x02"
                                                             "b\x01"}
                                                    << QStringList{""}
                                                    << QStringList{"a\x02"
                                                                   "b"};
    QTest::newRow("empty line is normal") << Lines{""} << QStringList{""} << QStringList{""};
    QTest::newRow("lone BS stays") << Lines{"a\bb\x01"} << QStringList{""} << QStringList{"a\bb"};
    // A TAB that ends one note's text and a BS that starts the next are no line break, as each
    // note is read by itself. The third note shows that a pair of its own still becomes two
    // spaces.
    QTest::newRow("no pair across two notes")
            << Lines{"a\t\x01", "\bb\x01", "\t\b\x01"} << QStringList{"", "", ""}
            << QStringList{"a\t", "\bb", "  "};
    QTest::newRow("no pair across an empty note")
            << Lines{"a\t\x01", "\x01", "\bb\x01"} << QStringList{"", "", ""}
            << QStringList{"a\t", "", "\bb"};
}

void tst_NoteViews::allNotesRowAt()
{
    QFETCH(Lines, notes);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, texts);

    const std::vector<std::string_view> views = viewsOf(notes);
    // A table row needs as many marks and texts as it has notes, because both lists are indexed by
    // the note's number.
    for (std::size_t i = 0; i < views.size(); ++i) {
        const AllNotesRow row = ::allNotesRowAt(views, i);
        // Rows are numbered from 1 for display, while the function takes an index from 0.
        QCOMPARE(row.number, i + 1);
        // Latin-1 turns each byte into one character, so control bytes left in a text are compared
        // one by one.
        QCOMPARE(QString::fromLatin1(row.mark), marks[int(i)]);
        QCOMPARE(QString::fromLatin1(row.text), texts[int(i)]);
    }
}

// These tests need no application object. The moc output is included below because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_APPLESS_MAIN(tst_NoteViews)
#include "tst_noteviews.moc"
