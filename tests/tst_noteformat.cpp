/*
 * Checks the two conversions between a stored line of the note file and the text and priority
 * shown in the editor. Two table-driven tests pin exact bytes, one for each direction, and the
 * tables also cover odd input such as a missing mark or stray control bytes. A third test feeds
 * random texts through toStoredLine() and back through fromStoredLine(), expecting the same note.
 * The tests share no state, so their order does not matter.
 */
#include "NoteFormat.h"

#include <QRandomGenerator>
#include <QTest>

using namespace std::string_literals;

Q_DECLARE_METATYPE(std::string)

class tst_NoteFormat : public QObject
{
    Q_OBJECT

private slots:
    void fromStored_data();
    void fromStored();
    void toStored_data();
    void toStored();
    void roundTripKeepsPlainText();
};

void tst_NoteFormat::fromStored_data()
{
    QTest::addColumn<std::string>("stored");
    QTest::addColumn<std::string>("text");
    QTest::addColumn<bool>("priority");

    QTest::newRow("normal") << "abc\x01"s
                            << "abc"s << false;
    QTest::newRow("priority") << "abc\x02"s
                              << "abc"s << true;
    QTest::newRow("line break pair") << "a\t\bb\x01"s
                                     << "a\r\nb"s << false;
    QTest::newRow("empty line") << ""s
                                << ""s << false;
    QTest::newRow("only the mark") << "\x01"s
                                   << ""s << false;
    QTest::newRow("only the priority mark") << "\x02"s
                                            << ""s << true;
    // The last byte goes whatever it is, so a line without a mark comes back one character short.
    QTest::newRow("no marker loses its last character") << "abc"s
                                                        << "ab"s << false;
    // A \x02 counts wherever it stands: it is taken out and sets the priority, and here the
    // closing \x01 then stays in the text. The literal is split because "\x02b" would be read as
    // one hex escape.
    QTest::newRow("priority mark in the middle") << "a\x02"
                                                    "b\x01"s
                                                 << "ab\x01"s << true;
    // TAB stands for CR and BS for LF each on its own, not only as a pair.
    QTest::newRow("lone TAB and BS swap") << "a\tb\bc\x01"s
                                          << "a\rb\nc"s << false;
    QTest::newRow("stray CR and LF swap") << "a\rb\nc\x01"s
                                          << "a\tb\bc"s << false;
    QTest::newRow("NUL is kept") << "a\0b\x01"s
                                 << "a\0b"s << false;
    QTest::newRow("high bytes unchanged") << "\x80\x81\xff\x01"s
                                          << "\x80\x81\xff"s << false;
}

void tst_NoteFormat::fromStored()
{
    QFETCH(std::string, stored);
    QFETCH(std::string, text);
    QFETCH(bool, priority);

    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(fromStoredLine(stored), (EditorNote{text, priority}));
}

void tst_NoteFormat::toStored_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<bool>("priority");
    QTest::addColumn<std::string>("stored");

    QTest::newRow("line break, priority") << "x\r\ny"s << true << "x\t\by\x02"s;
    QTest::newRow("line break, normal") << "x\r\ny"s << false << "x\t\by\x01"s;
    QTest::newRow("empty text") << ""s << false << "\x01"s;
    QTest::newRow("priority mark in text is dropped") << "a\x02"
                                                         "b"s
                                                      << false << "ab\x01"s;
    QTest::newRow("lone CR and LF") << "a\rb\nc"s << false << "a\tb\bc\x01"s;
    // A stored TAB means CR, so a typed one cannot be kept as it is.
    QTest::newRow("TAB becomes a blank") << "a\tb"s << false << "a b\x01"s;
    QTest::newRow("BS is dropped") << "a\bb"s << false << "ab\x01"s;
    QTest::newRow("NUL is dropped") << "a\0b"s << true << "ab\x02"s;
    QTest::newRow("high bytes unchanged")
            << "\x80\x9d\xa0\xff"s << false << "\x80\x9d\xa0\xff\x01"s;
}

void tst_NoteFormat::toStored()
{
    QFETCH(std::string, text);
    QFETCH(bool, priority);
    QFETCH(std::string, stored);

    const std::string result = toStoredLine(text, priority);
    QCOMPARE(result, stored);
    // The s suffix keeps the NUL in the searched set; a plain C string would end before it.
    QVERIFY2(result.find_first_of("\r\n\0"s) == std::string::npos,
             "a stored line holds no CR, LF or NUL");
}

// Any editor text without TAB, BS, NUL and the priority mark comes back as it went in.
void tst_NoteFormat::roundTripKeepsPlainText()
{
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    const std::string alphabet = [] {
        // With the loop's own, CR and LF each come three times among 256 bytes, which makes line
        // breaks more frequent.
        std::string bytes = "\r\n\r\n";
        for (int c = 1; c < 256; ++c) {
            // \x01 stays in: a text holding or ending in it must still come back whole.
            if (c != '\t' && c != '\b' && c != '\x02')
                bytes += char(c);
        }
        return bytes;
    }();
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 39, so empty texts are tried too.
        std::string text(random.bounded(40), ' ');
        for (char &c : text)
            c = alphabet[random.bounded(int(alphabet.size()))];
        const bool priority = random.bounded(2) == 1;

        const std::string line = toStoredLine(text, priority);
        QVERIFY2(line.find_first_of("\r\n\0"s) == std::string::npos,
                 "a stored line holds no CR, LF or NUL");
        QCOMPARE(fromStoredLine(line), (EditorNote{text, priority}));
    }
}

QTEST_APPLESS_MAIN(tst_NoteFormat)
#include "tst_noteformat.moc"
