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
    QTest::addColumn<int>("priority");

    QTest::newRow("normal") << "abc\x01"s
                            << "abc"s << 0;
    QTest::newRow("priority") << "abc\x02"s
                              << "abc"s << 1;
    QTest::newRow("line break pair") << "a\t\bb\x01"s
                                     << "a\r\nb"s << 0;
    QTest::newRow("empty line") << ""s
                                << ""s << 0;
    QTest::newRow("only the mark") << "\x01"s
                                   << ""s << 0;
    QTest::newRow("only the priority mark") << "\x02"s
                                            << ""s << 1;
    QTest::newRow("no marker loses its last character") << "abc"s
                                                        << "ab"s << 0;
    QTest::newRow("priority mark in the middle") << "a\x02"
                                                    "b\x01"s
                                                 << "ab\x01"s << 1;
    QTest::newRow("lone TAB and BS swap") << "a\tb\bc\x01"s
                                          << "a\rb\nc"s << 0;
    QTest::newRow("stray CR and LF swap") << "a\rb\nc\x01"s
                                          << "a\tb\bc"s << 0;
    QTest::newRow("NUL is kept") << "a\0b\x01"s
                                 << "a\0b"s << 0;
    QTest::newRow("high bytes unchanged") << "\x80\x81\xff\x01"s
                                          << "\x80\x81\xff"s << 0;
}

void tst_NoteFormat::fromStored()
{
    QFETCH(std::string, stored);
    QFETCH(std::string, text);
    QFETCH(int, priority);

    int gotPriority = -1;
    QCOMPARE(ConvertNote(stored, false, gotPriority), text);
    QCOMPARE(gotPriority, priority);
}

void tst_NoteFormat::toStored_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<int>("priority");
    QTest::addColumn<std::string>("stored");

    QTest::newRow("line break, priority") << "x\r\ny"s << 1 << "x\t\by\x02"s;
    QTest::newRow("line break, normal") << "x\r\ny"s << 0 << "x\t\by\x01"s;
    QTest::newRow("empty text") << ""s << 0 << "\x01"s;
    QTest::newRow("any other flag is normal") << "a"s << 7 << "a\x01"s;
    QTest::newRow("priority mark in text is dropped") << "a\x02"
                                                         "b"s
                                                      << 0 << "ab\x01"s;
    QTest::newRow("lone CR and LF") << "a\rb\nc"s << 0 << "a\tb\bc\x01"s;
    QTest::newRow("TAB becomes a blank") << "a\tb"s << 0 << "a b\x01"s;
    QTest::newRow("BS is dropped") << "a\bb"s << 0 << "ab\x01"s;
    QTest::newRow("NUL is dropped") << "a\0b"s << 1 << "ab\x02"s;
    QTest::newRow("high bytes unchanged") << "\x80\x9d\xa0\xff"s << 0 << "\x80\x9d\xa0\xff\x01"s;
}

void tst_NoteFormat::toStored()
{
    QFETCH(std::string, text);
    QFETCH(int, priority);
    QFETCH(std::string, stored);

    const int givenPriority = priority;
    const std::string result = ConvertNote(text, true, priority);
    QCOMPARE(result, stored);
    QCOMPARE(priority, givenPriority);
    QVERIFY(result.find_first_of("\r\n\0"s) == std::string::npos);
}

// Any editor text without TAB, BS, NUL and the priority mark comes back as it went in.
void tst_NoteFormat::roundTripKeepsPlainText()
{
    QRandomGenerator random(20261215);
    const std::string alphabet = [] {
        std::string bytes = "\r\n\r\n";
        for (int c = 1; c < 256; ++c) {
            if (c != '\t' && c != '\b' && c != '\x02')
                bytes += char(c);
        }
        return bytes;
    }();
    for (int round = 0; round < 2000; ++round) {
        std::string text(random.bounded(40), ' ');
        for (char &c : text)
            c = alphabet[random.bounded(int(alphabet.size()))];
        const int priority = int(random.bounded(2));

        int stored = priority;
        const std::string line = ConvertNote(text, true, stored);
        QVERIFY(line.find_first_of("\r\n\0"s) == std::string::npos);
        int shownPriority = -1;
        QCOMPARE(ConvertNote(line, false, shownPriority), text);
        QCOMPARE(shownPriority, priority);
    }
}

QTEST_APPLESS_MAIN(tst_NoteFormat)
#include "tst_noteformat.moc"
