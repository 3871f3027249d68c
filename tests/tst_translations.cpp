/*
 * Checks the program's translations from three sides: the .ts files as text, the words that
 * lupdate finds in the sources, and what the program shows once a translation is loaded. Most
 * tests run once per row of the Languages table, reading the .ts file with readTs() and loading
 * the same language through a Translations object. Tests that compare with English take the
 * English texts or window before they create that object. Rows share one process, so each of them
 * also needs the words and layout direction of the row before to be gone.
 */
#include "AllNotesDialog.h"
#include "CommandLine.h"
#include "MainWindow.h"
#include "NoteKeeper.h"
#include "StandardDialogs.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One message of a .ts file: what the program asks for, and what the translation answers.
struct Message
{
    QString context;
    QString source;
    QString comment; // the disambiguation, as the program passes it
    // Set for a message that depends on a number; translations then holds one entry per plural
    // form.
    bool numerus = false;
    QStringList translations; // one, or one per plural form
    // False when the translation element has a type attribute of whatever value, such as
    // unfinished, vanished or obsolete.
    bool finished = true;
};

// Names a message in failure texts, with the source cut to 60 characters so that a long one stays
// readable.
QString messageName(const Message &message)
{
    return message.context + u": \""_s + message.source.left(60) + u'"';
}

// Reads the messages in file order. A file that can't be opened gives an empty list, and malformed
// XML ends the loop with the messages completed so far, so callers must check for an empty list
// where that matters.
QList<Message> readTs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QString context;
    Message message;
    QXmlStreamReader xml(&file);
    // readNextStartElement() returns false at every end element, not just at the end of the file.
    // The atEnd() test keeps the loop going past those, since the end of a message is what stores
    // it.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isEndElement()) {
            // The exchange hands the finished message over and leaves an empty one, so a comment
            // or plural flag can't leak into the next message.
            if (xml.name() == "message"_L1)
                messages << std::exchange(message, Message{});
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == "name"_L1) {
            // A context gives its name before its messages, so the name is remembered here and
            // copied into each message that follows.
            context = xml.readElementText();
        } else if (name == "message"_L1) {
            message.context = context;
            message.numerus = xml.attributes().value("numerus"_L1) == "yes"_L1;
        } else if (name == "source"_L1) {
            message.source = xml.readElementText();
        } else if (name == "comment"_L1) {
            message.comment = xml.readElementText();
        } else if (name == "translation"_L1) {
            message.finished = xml.attributes().value("type"_L1).isEmpty();
            // A plural message keeps its texts in numerusform children. readElementText() would
            // raise an error on those, so they are left for the branch below to read one by one.
            if (!message.numerus)
                message.translations << xml.readElementText();
        } else if (name == "numerusform"_L1) {
            message.translations << xml.readElementText();
        }
    }
    return messages;
}

QString tsPath(const QString &language)
{
    return QStringLiteral(VPAGLY_SOURCE_DIR "/translations/vpagly_%1.ts").arg(language);
}

// The placeholders of a text, each once: %1 to %99, and %n.
QStringList placeholders(const QString &text)
{
    // At most two digits belong to a placeholder, as in QString::arg(): "%100" is found as "%10".
    static const QRegularExpression placeholder(u"%(\\d{1,2}|n)"_s);
    QStringList found;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        found << match.captured();
    // Sorting lets a translation change the word order: "%2 in %1" and "%1 in %2, %1" both give
    // "%1", "%2".
    found.removeDuplicates();
    found.sort();
    return found;
}

// The blanks and line breaks at either end: the program joins texts with them.
QString edges(const QString &text)
{
    // The bar keeps the two ends apart, so a blank moved from the end to the start is noticed:
    // "Find " gives "| " but " Find" gives " |".
    static const QRegularExpression head(u"^\\s*"_s);
    static const QRegularExpression tail(u"\\s*$"_s);
    return head.match(text).captured() + u'|' + tail.match(text).captured();
}

// Whether some character of `text` has a glyph in no installed font, as Qt lays the text out
// with font fallback: it would show as a box.
bool missesGlyphs(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    // Glyph runs exist only for lines that were laid out. Without this one line the list would be
    // empty and every text would seem to have its glyphs.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Index 0 is a font's glyph for a missing character. Fallback gives a run to each font it
    // uses, so a single 0 in one of them is enough.
    return std::any_of(runs.begin(), runs.end(),
                       [](const QGlyphRun &run) { return run.glyphIndexes().contains(0); });
}

// The width that a push button gives its caption, inside its frame and margins.
int captionWidth(const QAbstractButton *button)
{
    QStyleOptionButton option;
    // Copies the button's present size and state into the option, so the style works out the room
    // from the size the button really has.
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

struct Language
{
    const char *name;
    const char *code; // the user's locale
    bool rightToLeft = false;
    const char *file = nullptr; // translations/vpagly_FILE.ts, when not named by the code
};

// Each row becomes a test row of every test fed by languages(). Russian is read from vpagly_ru.ts,
// but the zh_TW locale from vpagly_zh_Hant.ts, because there the file is named by script and not
// by country.
const Language Languages[] = {
        {"Russian", "ru"},
        {"Ukrainian", "uk"},
        {"Polish", "pl"},
        {"Czech", "cs"},
        {"German", "de"},
        {"French", "fr"},
        {"Spanish", "es"},
        {"Italian", "it"},
        {"Brazilian Portuguese", "pt_BR"},
        {"Greek", "el"},
        {"Turkish", "tr"},
        {"Hebrew", "he", true},
        {"Arabic", "ar", true},
        {"Lithuanian", "lt"},
        {"Vietnamese", "vi"},
        {"Thai", "th"},
        {"Japanese", "ja"},
        {"Simplified Chinese", "zh_CN", false, "zh_Hans"},
        {"Traditional Chinese", "zh_TW", false, "zh_Hant"},
        {"Korean", "ko"},
};

} // namespace

// Qt Test runs initTestCase() before the other slots, and runs none of them if it fails, so they
// can count on sourceMessages being filled. A slot ending in _data supplies the rows for the test
// of the same name.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void complete_data() { languages(); }
    void complete();
    void everyWordOfTheSourcesIsTranslated_data() { languages(); }
    void everyWordOfTheSourcesIsTranslated();
    void builtIn_data() { languages(); }
    void builtIn();
    void controlsFit_data() { languages(); }
    void controlsFit();
    void commandLineWords_data() { languages(); }
    void commandLineWords();
    void direction_data() { languages(); }
    void direction();
    void regionalVariants_data();
    void regionalVariants();
    void englishUnchanged_data();
    void englishUnchanged();

private:
    static void languages();

    QList<Message> sourceMessages; // what lupdate finds in the sources today
};

// Fills the table of whichever _data slot calls it. A test fetches just the columns it needs, by
// these names.
void tst_Translations::languages()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("rightToLeft");
    for (const Language &language : Languages) {
        QTest::newRow(language.name)
                << QString::fromLatin1(language.code)
                << QString::fromLatin1(language.file ? language.file : language.code)
                << language.rightToLeft;
    }
}

// The words in the sources as they are now, by lupdate into a .ts of its own: a word added
// since the translations were last updated is missing from them.
void tst_Translations::initTestCase()
{
    QTemporaryDir dir(QDir::currentPath() + u"/tst_translations-XXXXXX"_s);
    QVERIFY2(dir.isValid(), "expected a temporary folder in the build tree");
    const QString ts = dir.filePath(u"sources.ts"_s);
    QProcess lupdate;
    // Lets lupdate's own complaints appear in the test's output, since the failure text below does
    // not repeat them.
    lupdate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lupdate.start(QStringLiteral(VPAGLY_LUPDATE),
                  {QStringLiteral(VPAGLY_SOURCE_DIR "/app"),
                   QStringLiteral(VPAGLY_SOURCE_DIR "/ui"), u"-extensions"_s, u"cpp,ui"_s,
                   u"-locations"_s, u"none"_s, u"-silent"_s, u"-ts"_s, ts});
    // waitForFinished() is also false when lupdate could not be started or takes longer than a
    // minute.
    QVERIFY2(lupdate.waitForFinished(60'000) && lupdate.exitCode() == 0,
             "expected lupdate to read the sources");
    sourceMessages = readTs(ts);
    // With an empty list, everyWordOfTheSourcesIsTranslated() would loop over nothing and pass.
    QVERIFY2(sourceMessages.size() > 50, "expected lupdate to find the program's words");
}

// Every message translated, each keeping the placeholders, the program's name and the blanks
// at its ends.
void tst_Translations::complete()
{
    QFETCH(QString, file);
    const QList<Message> messages = readTs(tsPath(file));
    // An unreadable file gives no messages, and the loop below would then pass without checking
    // one.
    QVERIFY2(!messages.isEmpty(), qPrintable(u"expected messages in "_s + tsPath(file)));
    for (const Message &message : messages) {
        const QString name = messageName(message);
        QVERIFY2(message.finished, qPrintable(name + u" is marked unfinished"_s));
        QVERIFY2(!message.translations.isEmpty(), qPrintable(name + u" has no translation"_s));
        // Qt reads the translation of this source text as LTR or RTL. It is a setting and not
        // wording, so the text checks don't apply.
        if (message.source == "QT_LAYOUT_DIRECTION"_L1)
            continue;
        for (const QString &translation : message.translations) {
            QVERIFY2(!translation.isEmpty(), qPrintable(name + u" has an empty translation"_s));
            // Every plural form is held to this, so a form that spells its number out and drops %n
            // fails.
            QVERIFY2(placeholders(translation) == placeholders(message.source),
                     qPrintable(name + u" has the placeholders "_s
                                + placeholders(translation).join(u' ') + u", expected "_s
                                + placeholders(message.source).join(u' ')));
            if (message.source.contains("VPagly"_L1))
                QVERIFY2(translation.contains("VPagly"_L1),
                         qPrintable(name + u" lost the program's name: "_s + translation));
            QVERIFY2(edges(translation) == edges(message.source),
                     qPrintable(name + u" changed the blanks at its ends: "_s + translation));
        }
    }
}

// Goes from the sources to the .ts file, where complete() looks at the .ts file alone. A word
// counts as translated only if context, source and disambiguation all match, so the same word in
// another context doesn't help. An entry whose word has left the sources is no failure here,
// though complete() refuses it if it is marked vanished.
void tst_Translations::everyWordOfTheSourcesIsTranslated()
{
    QFETCH(QString, file);
    const QList<Message> translated = readTs(tsPath(file));
    for (const Message &word : sourceMessages) {
        const bool found = std::any_of(translated.begin(), translated.end(), [&](const Message &m) {
            return m.context == word.context && m.source == word.source && m.comment == word.comment
                   && m.finished;
        });
        QVERIFY2(found, qPrintable(messageName(word)
                                   + u" is not translated: run the update_translations target "
                                     "and translate it"_s));
    }
}

// What the program loads for a user of the language is what the .ts says.
void tst_Translations::builtIn()
{
    QFETCH(QString, code);
    QFETCH(QString, file);
    const Translations translations{QLocale(code)};
    QVERIFY2(translations.loaded(), qPrintable(u"expected the built-in translation for "_s + code));
    for (const Message &message : readTs(tsPath(file))) {
        const QByteArray context = message.context.toUtf8();
        const QByteArray source = message.source.toUtf8();
        const QByteArray comment = message.comment.toUtf8();
        if (message.numerus) {
            // Five is in every language's plural forms, and shows as itself.
            const QString five = QCoreApplication::translate(context, source, comment.data(), 5);
            // translate() has put 5 in place of %n, so "5 notes" is turned back into "%n notes"
            // and looked for among the forms. The replacement works on a copy, because the failure
            // text shows what was really answered.
            QVERIFY2(message.translations.contains(QString(five).replace(u"5"_s, u"%n"_s)),
                     qPrintable(messageName(message) + u" for 5 reads "_s + five));
        } else if (!message.context.startsWith(u'Q')) { // Qt's own may answer Qt's words first
            QCOMPARE(QCoreApplication::translate(context, source,
                                                 comment.isEmpty() ? nullptr : comment.data()),
                     message.translations.front());
        }
    }
}

// Each translated caption of the fixed window fits its control in the language's fonts, drawn
// with glyphs of a font that has them.
void tst_Translations::controlsFit()
{
    QFETCH(QString, code);
    NoteKeeper keeper;
    // Built before the translation is loaded, as the English window to compare with.
    const MainWindow english(keeper, std::make_unique<StandardDialogs>());
    const Translations translations{QLocale(code)};
    QVERIFY(translations.loaded());
    const MainWindow window(keeper, std::make_unique<StandardDialogs>());
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        const QString text = button->text();
        const auto *same = english.findChild<QAbstractButton *>(button->objectName());
        // A caption equal to the English one is not measured, as the test is about translated
        // ones. A button without a namesake in the English window is measured all the same.
        if (text.isEmpty() || (same && same->text() == text))
            continue;
        const QString name = button->objectName() + u" \""_s + text + u'"';
        QVERIFY2(!missesGlyphs(text, button->font()),
                 qPrintable(name + u" has characters that no installed font has"_s));
        // The text is measured as it stands, so an ampersand that marks a shortcut key adds to the
        // width.
        const int needed = button->fontMetrics().horizontalAdvance(text);
        // A push button loses part of its width to frame and margins; for other buttons the full
        // width counts. A caption exactly as wide as its room still fits.
        const int room = qobject_cast<const QPushButton *>(button) ? captionWidth(button)
                                                                   : button->width();
        QVERIFY2(needed <= room,
                 qPrintable(u"%1 needs %2 px, has %3"_s.arg(name).arg(needed).arg(room)));
    }
    // No notes are needed, because the column headers are there without any rows.
    AllNotesDialog list(NoteLines{});
    const QTableView *view = list.findChild<QTableView *>();
    QVERIFY(view);
    const QHeaderView *header = view->horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
        const QString text = view->model()->headerData(section, Qt::Horizontal).toString();
        QVERIFY2(header->fontMetrics().horizontalAdvance(text) <= header->sectionSize(section),
                 qPrintable(u"the header \""_s + text + u"\" is wider than its column"_s));
    }
}

// The program answers on the terminal in the user's language too: --help, and a mistake.
void tst_Translations::commandLineWords()
{
    QFETCH(QString, code);
    // The program's name comes first, as in argv. The runs further down leave it out, since
    // QProcess passes it by itself.
    const QByteArrayList mistake{"vpagly", "--versions", "--restore", "x"};
    const QString englishHelp = usageText();
    const QString englishMistake = parseCommandLine(mistake).error;
    const Translations translations{QLocale(code)};
    const QString help = usageText();
    const QString refusal = parseCommandLine(mistake).error;
    // If both texts were still English, an untranslated program would match them below and the
    // test would prove nothing.
    QVERIFY2(help != englishHelp && refusal != englishMistake,
             "expected the words translated in this process too");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG, so one left from the tester's session would hide
    // the language set below.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(u"LANG"_s, code + u".UTF-8"_s);
    struct Run
    {
        QStringList arguments;
        int status;
        QString output;
        QString errors;
    };
    // The expected texts are made here while the translation is loaded, then compared whole with
    // what the program prints. Help goes to standard output with status 0, a mistake to standard
    // error with status 2, and the other stream must stay empty.
    const Run runs[] = {
            {{u"--help"_s}, 0, help, QString()},
            {{u"--versions"_s, u"--restore"_s, u"x"_s},
             2,
             QString(),
             u"vpagly: "_s + refusal + u'\n'
                     + QCoreApplication::translate("main", "Try 'vpagly --help'.") + u'\n'},
    };
    for (const Run &run : runs) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VPAGLY_PROGRAM), run.arguments);
        // Also false when the program could not be started or is still running after 30 seconds.
        QVERIFY2(program.waitForFinished(30'000), "expected the program to answer and end");
        QCOMPARE(program.exitCode(), run.status);
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), run.output);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), run.errors);
    }
}

// Hebrew and Arabic turn the window around: each control where the mirror puts it, none lost.
void tst_Translations::direction()
{
    QFETCH(QString, code);
    QFETCH(bool, rightToLeft);
    NoteKeeper keeper;
    // Has to be created while the direction is still left to right, because its geometry is what
    // gets mirrored below.
    const MainWindow english(keeper, std::make_unique<StandardDialogs>());
    const Translations translations{QLocale(code)};
    QCOMPARE(QGuiApplication::layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const MainWindow window(keeper, std::make_unique<StandardDialogs>());
    QCOMPARE(window.layoutDirection(), QGuiApplication::layoutDirection());
    // Direct children only: their positions are relative to the window, so they can be mirrored
    // within the window's rectangle. A deeper widget's position is relative to its own parent.
    const QList<QWidget *> controls = window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Keeps the loop from passing on a window with few or no controls.
    QVERIFY(controls.size() > 10);
    for (const QWidget *control : controls) {
        const auto *same = english.findChild<QWidget *>(control->objectName());
        QVERIFY2(same, qPrintable(control->objectName() + u" is not in the English window"_s));
        // The mirror keeps the size and swaps the side: in a window 300 wide, a control at x 10
        // and 50 wide is expected at 300 - 10 - 50 = 240.
        const QRect expected = rightToLeft ? QStyle::visualRect(Qt::RightToLeft, english.rect(),
                                                                same->geometry())
                                           : same->geometry();
        QCOMPARE(control->geometry(), expected);
        // Checked apart from the mirror, since a control that sticks out of the English window
        // would stick out on the other side here and still match.
        QVERIFY2(control->x() >= 0 && control->x() + control->width() <= window.width(),
                 qPrintable(control->objectName() + u" is beside the window"_s));
    }
}

// For Chinese the country decides the script: Hong Kong and Macau expect the Traditional file,
// Singapore the Simplified one. The other rows expect the file of the plain language, as "de_AT"
// does "de".
void tst_Translations::regionalVariants_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("file");
    QTest::newRow("Chinese (Hong Kong)") << u"zh_HK"_s << u"zh_Hant"_s;
    QTest::newRow("Chinese (Macau)") << u"zh_MO"_s << u"zh_Hant"_s;
    QTest::newRow("Chinese (Singapore)") << u"zh_SG"_s << u"zh_Hans"_s;
    QTest::newRow("Arabic (Saudi Arabia)") << u"ar_SA"_s << u"ar"_s;
    QTest::newRow("German (Austria)") << u"de_AT"_s << u"de"_s;
    QTest::newRow("French (Canada)") << u"fr_CA"_s << u"fr"_s;
    QTest::newRow("Spanish (Mexico)") << u"es_MX"_s << u"es"_s;
}

// A user of another country that speaks one of the languages gets its translation.
void tst_Translations::regionalVariants()
{
    QFETCH(QString, code);
    QFETCH(QString, file);
    const Translations translations{QLocale(code)};
    QVERIFY2(translations.loaded(), qPrintable(u"expected a translation for "_s + code));
    const QList<Message> messages = readTs(tsPath(file));
    // One message is enough to tell which file was loaded; builtIn() compares whole files.
    const auto note = std::find_if(messages.begin(), messages.end(), [](const Message &message) {
        return message.context == "MainWindow"_L1 && message.source == "Next note"_L1;
    });
    QVERIFY(note != messages.end());
    QCOMPARE(QCoreApplication::translate("MainWindow", "Next note"), note->translations.front());
}

// The column holds QLocale objects and not codes, so that the C locale can be given as
// QLocale::c().
void tst_Translations::englishUnchanged_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("English (US)") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("English (UK)") << QLocale(QLocale::English, QLocale::UnitedKingdom);
}

// No translation, and Qt's left-to-right window, for English and C.
void tst_Translations::englishUnchanged()
{
    QFETCH(QLocale, locale);
    const Translations translations(locale);
    QVERIFY2(!translations.loaded(), "expected no translation for English");
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // A word from one of Qt's own contexts. translate() returns the source text when no translator
    // knows it, so this shows that Qt's words stay English too.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), u"&Yes"_s);
    NoteKeeper keeper;
    MainWindow window(keeper, std::make_unique<StandardDialogs>());
    QCOMPARE(window.findChild<QAbstractButton *>(u"btnShowAll"_s)->text(), u"All"_s);
}

// QTEST_MAIN creates a QApplication, which the windows, fonts and styles used here need.
QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
