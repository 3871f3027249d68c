#include "Cp1252.h"
#include "NoteEdit.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_Cp1252 : public QObject
{
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void decode_data();
    void decode();
    void unencodableBecomesQuestionMark_data();
    void unencodableBecomesQuestionMark();
    void lineBreaks_data();
    void lineBreaks();
    void filterInput_data();
    void filterInput();
    void noBreakSpaceSurvivesTheEditor();
};

void tst_Cp1252::everyByteRoundTrips()
{
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, char(value));
        const QString decoded = Cp1252::decode(byte);
        QCOMPARE(decoded.size(), 1);
        QCOMPARE(Cp1252::encode(decoded), byte);
        if (value != '\r' && value != '\n') {
            QCOMPARE(Cp1252::toEditorText(byte), decoded);
            QCOMPARE(Cp1252::fromEditorText(decoded), byte);
        }
    }
}

void tst_Cp1252::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << "Note 1"_ba << u"Note 1"_s;
    QTest::newRow("euro sign") << "\x80"_ba << u"\u20AC"_s;
    QTest::newRow("curly quotes") << "\x93x\x94"_ba << u"\u201Cx\u201D"_s;
    QTest::newRow("undefined 0x81 as C1 control") << "\x81"_ba << u"\u0081"_s;
    QTest::newRow("undefined 0x8D 0x8F 0x90 0x9D")
            << "\x8D\x8F\x90\x9D"_ba << u"\u008D\u008F\u0090\u009D"_s;
    QTest::newRow("no-break space") << "\xA0"_ba << u"\u00A0"_s;
    QTest::newRow("Latin-1 letters") << "caf\xE9 \xFF"_ba << u"caf\u00E9 \u00FF"_s;
}

void tst_Cp1252::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    QCOMPARE(Cp1252::decode(std::string_view(bytes.data(), bytes.size())), text);
}

void tst_Cp1252::unencodableBecomesQuestionMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("Cyrillic") << u"\u041F\u0440\u0438"_s << "???"_ba;
    QTest::newRow("emoji is one character") << u"a\U0001F600b"_s << "a?b"_ba;
    QTest::newRow("lone surrogate") << u"a"_s + QChar(0xD800) + u"b"_s << "a?b"_ba;
    QTest::newRow("C1 control with a Windows-1252 character at its byte") << u"\u0080"_s << "?"_ba;
    QTest::newRow("CJK") << u"\u4E2D"_s << "?"_ba;
    QTest::newRow("encodable around unencodable") << u"\u20AC\u0416\u00E9"_s << "\x80?\xE9"_ba;
}

void tst_Cp1252::unencodableBecomesQuestionMark()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QCOMPARE(Cp1252::encode(text), bytes.toStdString());
    QCOMPARE(Cp1252::fromEditorText(text), bytes.toStdString());
}

void tst_Cp1252::lineBreaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QByteArray>("storedBack");

    QTest::newRow("CR LF") << "a\r\nb"_ba << u"a\nb"_s << "a\r\nb"_ba;
    QTest::newRow("lone CR") << "a\rb"_ba << u"a\nb"_s << "a\r\nb"_ba;
    QTest::newRow("lone LF") << "a\nb"_ba << u"a\nb"_s << "a\r\nb"_ba;
    QTest::newRow("LF CR is two breaks") << "a\n\rb"_ba << u"a\n\nb"_s << "a\r\n\r\nb"_ba;
    QTest::newRow("break at the end") << "a\r\n"_ba << u"a\n"_s << "a\r\n"_ba;
    QTest::newRow("empty") << ""_ba << QString() << ""_ba;
}

void tst_Cp1252::lineBreaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, editorText);
    QFETCH(QByteArray, storedBack);

    const QString text = Cp1252::toEditorText(std::string_view(bytes.data(), bytes.size()));
    QCOMPARE(text, editorText);
    QCOMPARE(Cp1252::fromEditorText(text), storedBack.toStdString());
}

void tst_Cp1252::filterInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("accepted");

    QTest::newRow("Windows-1252 text unchanged")
            << u"\u20AC 5, caf\u00E9?"_s << u"\u20AC 5, caf\u00E9?"_s;
    QTest::newRow("Cyrillic") << u"\u041F\u0440\u0438"_s << u"???"_s;
    QTest::newRow("emoji is one ?") << u"a\U0001F600b"_s << u"a?b"_s;
    QTest::newRow("TAB becomes a blank") << u"a\tb"_s << u"a b"_s;
    QTest::newRow("CR LF, CR, LF as one break each") << u"1\r\n2\r3\n4"_s << u"1\n2\n3\n4"_s;
    QTest::newRow("paragraph and line separators") << u"1\u20292\u20283"_s << u"1\n2\n3"_s;
    QTest::newRow("characters a stored line cannot carry")
            << u"a\u0000b\u0002c\u0008d"_s << u"a?b?c?d"_s;
    QTest::newRow("other controls kept") << u"a\u0001b\u001Bc"_s << u"a\u0001b\u001Bc"_s;
}

void tst_Cp1252::filterInput()
{
    QFETCH(QString, input);
    QFETCH(QString, accepted);

    QCOMPARE(Cp1252::filterInput(input), accepted);
}

void tst_Cp1252::noBreakSpaceSurvivesTheEditor()
{
    NoteEdit editor;
    editor.setPlainText(Cp1252::toEditorText("a\xA0\r\n\xA0z"));

    QCOMPARE(editor.editorText(), u"a\u00A0\n\u00A0z"_s);
    QCOMPARE(Cp1252::fromEditorText(editor.editorText()), std::string("a\xA0\r\n\xA0z"));
}

QTEST_MAIN(tst_Cp1252)
#include "tst_cp1252.moc"
