/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions, plus the
 * filtering of text on its way into the note editor. Qt Test runs each private slot, and a slot
 * whose name has a twin ending in _data runs once per row that the twin adds. Expected values come
 * from hand-written rows and from iconv, which covers all 256 bytes and every BMP character except
 * surrogates. The last tests drive a real NoteEdit, so they need an application object and the
 * clipboard.
 */
#include "Cp1252.h"
#include "NoteEdit.h"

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
    // iconv_open takes the target encoding first. It reports failure by returning -1 cast to
    // iconv_t and nothing throws here, so callers check isOpen() before convert().
    Iconv(const char *to, const char *from) : descriptor(iconv_open(to, from)) { }
    ~Iconv()
    {
        if (isOpen())
            iconv_close(descriptor);
    }
    // A copy would share the descriptor, and both destructors would close it.
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool isOpen() const { return descriptor != iconv_t(-1); }

    // input converted whole, or nullopt where the converter refuses it.
    std::optional<QByteArray> convert(QByteArray input) const
    {
        // Null buffers put the descriptor back in its initial state, so a refused input cannot
        // affect the next call on the same object.
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
        // Sixteen bytes suffice for the single characters passed here. A result that did not fit
        // would also make iconv return -1, and so look like a refusal.
        QByteArray output(16, Qt::Uninitialized);
        char *in = input.data();
        std::size_t inLeft = std::size_t(input.size());
        char *out = output.data();
        std::size_t outLeft = std::size_t(output.size());
        if (iconv(descriptor, &in, &inLeft, &out, &outLeft) == std::size_t(-1) || inLeft != 0)
            return std::nullopt;
        // iconv lowers outLeft by what it wrote. For the euro sign in UTF-8 it leaves 13, so 16 -
        // 13 = 3 bytes are kept.
        output.truncate(output.size() - qsizetype(outLeft));
        return output;
    }

private:
    iconv_t descriptor;
};

// The bytes that Windows-1252 leaves undefined; ours decodes each to the C1 control of its value.
const QList<int> UndefinedBytes = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

} // namespace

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
    void decodeMatchesIconv_data();
    void decodeMatchesIconv();
    void encodeMatchesIconv();
    void filterInput_data();
    void filterInput();
    void priorityMarkNeverReachesTheEditor_data();
    void priorityMarkNeverReachesTheEditor();
    void noBreakSpaceSurvivesTheEditor();
};

void tst_Cp1252::everyByteRoundTrips()
{
    for (int value = 0; value < 256; ++value) {
        // The cast keeps the bit pattern where char is signed: 0x80 becomes -128 but is still the
        // byte 0x80.
        const std::string byte(1, char(value));
        const QString decoded = Cp1252::decode(byte);
        QCOMPARE(decoded.size(), 1);
        QCOMPARE(Cp1252::encode(decoded), byte);
        // Through the editor too; a lone CR or LF shows as its control picture.
        const QString shown = Cp1252::toEditorText(byte);
        if (value == '\r')
            QCOMPARE(shown, QString(QChar(Cp1252::LoneCrPicture)));
        else if (value == '\n')
            QCOMPARE(shown, QString(QChar(Cp1252::LoneLfPicture)));
        else
            QCOMPARE(shown, decoded);
        // The pictures have to turn back into the bare CR or LF they stand for, or opening and
        // saving a note would change its bytes.
        QCOMPARE(Cp1252::toEditorBytes(shown), byte);
    }
}

void tst_Cp1252::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ASCII") << "Note 1"_ba << u"Note 1"_s;
    QTest::newRow("euro sign") << "\x80"_ba << u"\u20AC"_s;
    // A hex escape runs on as long as hex digits follow. The x is not one, so it ends \x93 without
    // splitting the literal.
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
    // Byte 0x80 is the euro sign, so U+0080 must not pass through as its own value. U+0081 does,
    // because byte 0x81 has no other character.
    QTest::newRow("C1 control with a Windows-1252 character at its byte") << u"\u0080"_s << "?"_ba;
    QTest::newRow("CJK") << u"\u4E2D"_s << "?"_ba;
    QTest::newRow("encodable around unencodable") << u"\u20AC\u0416\u00E9"_s << "\x80?\xE9"_ba;
}

void tst_Cp1252::unencodableBecomesQuestionMark()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QCOMPARE(Cp1252::encode(text), bytes.toStdString());
    // No row holds a line break or a control picture, so both encoders must give the same bytes.
    QCOMPARE(Cp1252::toEditorBytes(text), bytes.toStdString());
}

void tst_Cp1252::lineBreaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QByteArray>("storedBack");

    QTest::newRow("CR LF") << "a\r\nb"_ba << u"a\nb"_s << "a\r\nb"_ba;
    QTest::newRow("lone CR shown as its picture, kept") << "a\rb"_ba << u"a\u240Db"_s << "a\rb"_ba;
    QTest::newRow("lone LF shown as its picture, kept") << "a\nb"_ba << u"a\u240Ab"_s << "a\nb"_ba;
    QTest::newRow("LF CR is no break") << "a\n\rb"_ba << u"a\u240A\u240Db"_s << "a\n\rb"_ba;
    // Only the CR directly before the LF belongs to the break; the first one stands alone and gets
    // its picture.
    QTest::newRow("CR before CR LF") << "a\r\r\nb"_ba << u"a\u240D\nb"_s << "a\r\r\nb"_ba;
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
    QCOMPARE(Cp1252::toEditorBytes(text), storedBack.toStdString());
}

void tst_Cp1252::decodeMatchesIconv_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("undefined");

    const Iconv toUtf8("UTF-8", "WINDOWS-1252");
    QVERIFY2(toUtf8.isOpen(), "iconv converts Windows-1252 to UTF-8");
    for (int byte = 0; byte < 256; ++byte) {
        const std::optional<QByteArray> converted = toUtf8.convert(QByteArray(1, char(byte)));
        // A refused byte falls back to the character of its own value. The range test below is
        // needed because ASCII and Latin-1 letters also map to their own value: 0xE9 gives U+00E9
        // and is defined, 0x80 gives U+20AC and is defined, while 0x81 ends as U+0081 and counts
        // as undefined.
        const QString text = converted ? QString::fromUtf8(*converted) : QString(QChar(byte));
        // A converter may refuse an undefined byte or, as ours does, keep its value as a C1
        // control.
        const bool undefined = !converted || (byte >= 0x80 && byte < 0xA0 && text == QChar(byte));
        QTest::addRow("0x%02X", byte) << byte << text << undefined;
    }
}

void tst_Cp1252::decodeMatchesIconv()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    QFETCH(bool, undefined);

    const std::string bytes(1, char(byte));
    // Ties the hand-written list to iconv's table: a byte missing from the list fails here, and so
    // does one too many.
    QCOMPARE(undefined, UndefinedBytes.contains(byte));
    QCOMPARE(Cp1252::decode(bytes), text);
    QCOMPARE(Cp1252::encode(text), bytes);
}

void tst_Cp1252::encodeMatchesIconv()
{
    // Without a //TRANSLIT suffix glibc refuses a character that the target lacks instead of
    // picking a lookalike, and convert() then gives nullopt.
    const Iconv fromUtf8("WINDOWS-1252", "UTF-8");
    QVERIFY2(fromUtf8.isOpen(), "iconv converts UTF-8 to Windows-1252");
    // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and never end the
    // loop.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        if (QChar::isSurrogate(char32_t(unit)))
            continue; // not a character on its own; see unencodableBecomesQuestionMark
        const QString text = QChar(char16_t(unit));
        const std::optional<QByteArray> converted = fromUtf8.convert(text.toUtf8());
        // A refusal means that encode() must give a question mark. The five undefined bytes are
        // overridden next, since ours encodes U+0081 to 0x81 whether or not iconv accepts it.
        QByteArray expected = converted.value_or("?");
        if (UndefinedBytes.contains(unit))
            expected = QByteArray(1, char(unit));
        const QByteArray actual = QByteArray::fromStdString(Cp1252::encode(text));
        // The message names the character and shows both results in hex, as one slot covers the
        // whole range and has no row name to tell them apart.
        QVERIFY2(actual == expected,
                 qPrintable(u"U+%1 gives %2, iconv %3"_s.arg(unit, 4, 16, QChar(u'0'))
                                    .arg(QString::fromLatin1(actual.toHex()),
                                         QString::fromLatin1(expected.toHex()))));
    }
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
    // Kept as typed, these would be stored as a bare CR and LF, since toEditorBytes() reads the
    // pictures that way.
    QTest::newRow("control pictures typed are no lone CR or LF") << u"\u240D\u240A"_s << u"??"_s;
    QTest::newRow("CR LF, CR, LF as one break each") << u"1\r\n2\r3\n4"_s << u"1\n2\n3\n4"_s;
    QTest::newRow("paragraph and line separators") << u"1\u20292\u20283"_s << u"1\n2\n3"_s;
    QTest::newRow("NUL and BS, which no stored line can carry")
            << u"a\u0000b\u0008c"_s << u"a?b?c"_s;
    QTest::newRow("priority mark dropped") << u"a\u0002b"_s << u"ab"_s;
    QTest::newRow("only priority marks") << u"\u0002\u0002"_s << QString();
    // Dropping the marks must leave the CR LF between them as one break.
    QTest::newRow("priority marks around a break") << u"a\u0002\r\n\u0002b"_s << u"a\nb"_s;
    QTest::newRow("other controls kept") << u"a\u0001b\u001Bc"_s << u"a\u0001b\u001Bc"_s;
}

void tst_Cp1252::filterInput()
{
    QFETCH(QString, input);
    QFETCH(QString, accepted);

    QCOMPARE(Cp1252::filterInput(input), accepted);
}

void tst_Cp1252::priorityMarkNeverReachesTheEditor_data()
{
    QTest::addColumn<bool>("paste"); // else committed by an input method

    QTest::newRow("pasted") << true;
    QTest::newRow("committed by an input method") << false;
}

void tst_Cp1252::priorityMarkNeverReachesTheEditor()
{
    QFETCH(bool, paste);

    NoteEdit editor;
    editor.setPlainText(u"x"_s);
    // setPlainText() leaves the cursor at the start, where the input would land before the x and
    // give "abx".
    editor.moveCursor(QTextCursor::End);
    const QString input = u"a\u0002b\u0002"_s;
    if (paste) {
        // This replaces whatever the system clipboard held.
        QGuiApplication::clipboard()->setText(input);
        editor.paste();
    } else {
        QInputMethodEvent event;
        event.setCommitString(input);
        // sendEvent() delivers the event before it returns, so the text can be compared at once.
        QApplication::sendEvent(&editor, &event);
    }

    QCOMPARE(editor.editorText(), u"xab"_s);
}

void tst_Cp1252::noBreakSpaceSurvivesTheEditor()
{
    NoteEdit editor;
    // The letter after the second \xA0 must not be a hex digit, or it would become part of the
    // escape. The no-break spaces sit on both sides of the break, at a line's end and at a line's
    // start.
    editor.setPlainText(Cp1252::toEditorText("a\xA0\r\n\xA0z"));

    // Qt's own toPlainText() turns U+00A0 into an ordinary space, which would be stored as 0x20
    // instead of 0xA0; editorText() has to keep it.
    QCOMPARE(editor.editorText(), u"a\u00A0\n\u00A0z"_s);
    QCOMPARE(Cp1252::toEditorBytes(editor.editorText()), std::string("a\xA0\r\n\xA0z"));
}

// With Qt Widgets in use this macro creates a QApplication before the slots run, which NoteEdit
// needs as a widget.
QTEST_MAIN(tst_Cp1252)
#include "tst_cp1252.moc"
