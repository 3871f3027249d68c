/*
 * Compares numbers stated in README.md with the constants or counts found in the sources, by
 * reading both as text when the test runs. A table row joins a pattern for the README, a factor
 * between the two units and the code numbers to multiply. The test slot first works out the
 * product from the code, then holds every place in the README that matches the pattern against it.
 * A pattern that matches nothing, on either side, is a failure, so a row cannot quietly stop
 * checking.
 */
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// The numbers the README gives its readers (limits, delays, counts of controls, how long and how
// many versions stay) against the constants the code uses: a change on one side that leaves the
// other behind fails here. Each row reads its constant from a named file: when code moves, the
// row moves with it.

namespace {

// A number in the code: what `pattern` captures in `file` (a path from the repository's top),
// or, for a count, how many times `pattern` matches there.
struct CodeNumber
{
    QString file;
    QString pattern;
    // Rows that give only a file and a pattern leave this false, and their pattern then needs a
    // first group that captures the number.
    bool count = false;
};

using CodeNumbers = QList<CodeNumber>;

// Gives an empty string when the file cannot be opened. The caller has to check for that, as an
// empty file looks the same.
QString repositoryFile(const QString &file)
{
    // VPAGLY_SOURCE_DIR has to be a string literal from the build, since it is joined to "/" at
    // compile time.
    QFile source(QStringLiteral(VPAGLY_SOURCE_DIR "/") + file);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(source.readAll());
}

// A number as the README or the code writes it: "8,000", "50'000'000", "0700", "two", "half a".
std::optional<double> numberIn(QString written)
{
    static const QHash<QString, double> words{
            {u"half a"_s, 0.5}, {u"one"_s, 1},      {u"two"_s, 2},  {u"three"_s, 3},
            {u"four"_s, 4},     {u"five"_s, 5},     {u"six"_s, 6},  {u"seven"_s, 7},
            {u"eight"_s, 8},    {u"nine"_s, 9},     {u"ten"_s, 10}, {u"eleven"_s, 11},
            {u"twelve"_s, 12},  {u"thirteen"_s, 13}};
    // The README may break a line inside a number in words: "Half", a newline and "a" become "half
    // a", the form the table holds.
    written = written.toLower().simplified();
    if (const auto word = words.constFind(written); word != words.cend())
        return *word;
    // Removes the thousands separators of both sides, so "50'000'000" and "50,000,000" both read
    // as 50000000.
    written.remove(u',').remove(u'\'');
    bool ok = false;
    // A leading zero does not mean octal here: "0700" reads as 700. File modes still compare
    // correctly, because the README and the code are read the same way.
    const double value = written.toDouble(&ok);
    // A word the table lacks, such as "fourteen", gives no value, and the test then fails with the
    // text it could not read.
    return ok ? std::optional(value) : std::nullopt;
}

// The first group that took part in the match: a README pattern may name one number in several
// ways.
QString capturedNumber(const QRegularExpressionMatch &match)
{
    // Group 0 is the whole match, so the search starts at 1. In a pattern with two alternatives, a
    // match of the second leaves group 1 unset and has its number in group 2.
    for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
        if (match.hasCaptured(group))
            return match.captured(group);
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(CodeNumbers)

class tst_ReadmeClaims : public QObject
{
    Q_OBJECT

private slots:
    void readmeAgreesWithCode_data();
    void readmeAgreesWithCode();
};

void tst_ReadmeClaims::readmeAgreesWithCode_data()
{
    QTest::addColumn<QString>("readme"); // every match's first group is the number it states
    QTest::addColumn<double>("unit"); // one of the README's units, in the code's
    QTest::addColumn<CodeNumbers>("code"); // multiplied together

    const QString noteEdit = u"ui/NoteEdit.h"_s;
    const QString keeper = u"session/NoteKeeper.cpp"_s;
    const QString versions = u"store/NoteVersions.cpp"_s;
    const QString window = u"ui/MainWindow.ui"_s;
    // Captures the seconds of the autosave's delay. Three rows share it, because the README's
    // first retry and longest wait are checked against the same constant.
    const QString autosaveDelay = uR"(AutosaveDelay = std::chrono::seconds\((\d+)\))"_s;
    // The controls that Tab reaches from the note: every tab stop but the note's editor.
    const QString tabStops = uR"(<tabstop>(?!Memo<))"_s;

    // README patterns put \s+ between words so that a sentence may wrap at any space. The group
    // may also catch a comma that follows the number, which numberIn() drops.
    QTest::newRow("typing stops at the longest note")
            << uR"(typing\s+stops\s+at\s+([\d,]+))"_s << 1.0
            << CodeNumbers{{noteEdit, uR"(MaxLength = (\d+);)"_s}};
    QTest::newRow("a longer note is shown in part")
            << uR"((?:more\s+than|its\s+first)\s+([\d,]+)\s+characters)"_s << 1.0
            << CodeNumbers{{noteEdit, uR"(LongestShownText = (\d+);)"_s}};
    QTest::newRow("the autosave's delay") << uR"((\w+)\s+seconds\s+after\s+(?:the|your)\s+first)"_s
                                          << 1.0 << CodeNumbers{{keeper, autosaveDelay}};
    QTest::newRow("the first retry of a failed save")
            << uR"(tried\s+again\s+by\s+itself\s+\(after\s+(\d+)\s+seconds)"_s << 1.0
            << CodeNumbers{{keeper, autosaveDelay}};
    // Two constants are multiplied here: a delay of 2 seconds and a factor of 30, for example,
    // would call for 60 in the README.
    QTest::newRow("the longest wait between retries")
            << uR"(up\s+to\s+once\s+every\s+(\d+)\s+seconds)"_s << 1.0
            << CodeNumbers{{keeper, autosaveDelay}, {keeper, uR"(LongestRetryFactor = (\d+);)"_s}};
    // The README speaks of seconds and the code of milliseconds, so "half a" becomes 0.5 * 1000 =
    // 500 before the comparison.
    QTest::newRow("a changed note file settles before it is taken in")
            << uR"((?:unchanged\s+for|its\s+new\s+inode)\s+(half\s+a)\s+second)"_s << 1000.0
            << CodeNumbers{{u"session/NoteFileWatcher.cpp"_s,
                            uR"(SettleTime = std::chrono::milliseconds\((\d+)\))"_s}};
    QTest::newRow("a file still being written settles before its conflict copy")
            << uR"(stood\s+still\s+for\s+(\d+)\s+ms)"_s << 1.0
            << CodeNumbers{{u"store/ConflictCopies.cpp"_s,
                            uR"(SettleTime = std::chrono::milliseconds\((\d+)\))"_s}};
    // Matches any number of days in the README, so a sentence about some other span of days would
    // be held against MostDays too.
    QTest::newRow("versions kept for days")
            << uR"((\d+)\s+days)"_s << 1.0 << CodeNumbers{{versions, uR"(MostDays = (\d+);)"_s}};
    QTest::newRow("versions kept, at most copies")
            << uR"((\d+)\s+copies)"_s << 1.0
            << CodeNumbers{{versions, uR"(MostCopies = (\d+);)"_s}};
    // A megabyte counts as 1,000,000 bytes, not 1,048,576. The words required after MB keep other
    // sizes in the README out of this row.
    QTest::newRow("versions kept, at most megabytes")
            << uR"((\d+)\s+MB\s+(?:per|of\s+versions))"_s << 1e6
            << CodeNumbers{{versions, uR"(MostBytes = ([\d']+);)"_s}};
    QTest::newRow("earlier releases' versions folders")
            << uR"(named\s+with\s+(\d+)\s+hex\s+digits)"_s << 1.0
            << CodeNumbers{{u"store/VersionNames.h"_s, uR"(OldHashDigits = (\d+);)"_s}};
    QTest::newRow("buttons in the window")
            << uR"((\w+)\s+buttons,\s+the\s+counter)"_s << 1.0
            << CodeNumbers{{window, uR"(class="QPushButton")"_s, true}};
    QTest::newRow("controls in the Tab order") << uR"(through\s+these\s+(\w+)\s+in\s+turn)"_s << 1.0
                                               << CodeNumbers{{window, tabStops, true}};
    QTest::newRow("the last control in the Tab order")
            << uR"(Tab\s+(\d+)\s+times,\s+or\s+Shift\+Tab\s+once)"_s << 1.0
            << CodeNumbers{{window, tabStops, true}};
    QTest::newRow("the user's note folder's mode")
            << uR"(making\s+the\s+folder\s+\((0\d+)\))"_s << 1.0
            << CodeNumbers{{u"app/UserNoteFile.cpp"_s, uR"(PrivateFolder = (0\d+);)"_s}};
    QTest::newRow("the user's note file's mode")
            << uR"(the\s+file\s+\((0\d+),\s+one\s+empty\s+note\))"_s << 1.0
            << CodeNumbers{{u"app/UserNoteFile.cpp"_s, uR"(PrivateFile = (0\d+);)"_s}};
    QTest::newRow("the exit status of a mistake on the command line")
            << uR"((\d+)\s+for\s+a\s+mistake\s+on\s+the\s+command\s+line)"_s << 1.0
            << CodeNumbers{{u"app/CommandLine.h"_s, uR"(UsageError = (\d+);)"_s}};
    // The README says this in more than one way, and each alternative has its own group.
    // capturedNumber() picks the one that matched.
    QTest::newRow("the monkey's minutes in the suite")
            << uR"((?:runs\s+it\s+for\s+(\w+)\s+minutes|(\w+)\s+minutes\s+(?:of\s+the\s+monkey|in\s+the\s+suite)))"_s
            << 1.0
            << CodeNumbers{{u"tests/CMakeLists.txt"_s,
                            uR"(tst_monkey\.py\s+\$<TARGET_FILE:vpagly>\s+--minutes\s+(\d+))"_s}};
    QTest::newRow("each fuzz target's seconds")
            << uR"((?:fuzz\s+target\s+for\s+(\d+)\s+seconds|(\d+)\s+s\s+per\s+target))"_s << 1.0
            << CodeNumbers{{u"scripts/fuzz"_s, uR"(FUZZ_SECONDS:-(\d+))"_s}};
}

void tst_ReadmeClaims::readmeAgreesWithCode()
{
    QFETCH(QString, readme);
    QFETCH(double, unit);
    QFETCH(CodeNumbers, code);

    // Starts at 1 so that a row with a single number yields just that number.
    double inCode = 1;
    for (const CodeNumber &number : code) {
        const QString text = repositoryFile(number.file);
        QVERIFY2(!text.isEmpty(), qPrintable(u"cannot read "_s + number.file));
        const QRegularExpression pattern(number.pattern);
        QVERIFY2(pattern.isValid(), qPrintable(pattern.errorString()));
        if (number.count) {
            int found = 0;
            for (auto match = pattern.globalMatch(text); match.hasNext(); match.next())
                ++found;
            // A count of 0 is taken as a pattern that no longer fits the file, not as a number to
            // compare.
            QVERIFY2(found > 0, qPrintable(u"%1 has no /%2/"_s.arg(number.file, number.pattern)));
            inCode *= double(found);
            continue;
        }
        // Only the first match in the file is read, so the pattern must be narrow enough to meet
        // the intended constant first.
        const QRegularExpressionMatch match = pattern.match(text);
        QVERIFY2(match.hasMatch(),
                 qPrintable(u"%1 holds no /%2/ any more: point this row at the "
                            "file that holds the constant now"_s.arg(number.file, number.pattern)));
        const auto value = numberIn(match.captured(1));
        QVERIFY2(value,
                 qPrintable(u"%1: \"%2\" is no number"_s.arg(number.file, match.captured(1))));
        inCode *= *value;
    }

    const QRegularExpression claim(readme);
    QVERIFY2(claim.isValid(), qPrintable(claim.errorString()));
    int claims = 0;
    // An unreadable README gives an empty text here, so the loop does not run and the check on
    // `claims` below fails.
    for (const QRegularExpressionMatch &match : claim.globalMatch(repositoryFile(u"README.md"_s))) {
        ++claims;
        const QString written = capturedNumber(match);
        const auto value = numberIn(written);
        QVERIFY2(value, qPrintable(u"README.md: \"%1\" is no number"_s.arg(written)));
        // The comparison allows for rounding in the products. The message divides by the unit
        // again, so 500 ms in the code is reported as 0.5, in the README's own terms.
        QVERIFY2(qFuzzyCompare(*value * unit, inCode),
                 qPrintable(u"README.md says \"%1\", but the code says %2"_s
                                    .arg(match.captured(0).simplified())
                                    .arg(inCode / unit)));
    }
    // Without this, a reworded sentence would match nothing and the row would pass without having
    // compared anything.
    QVERIFY2(claims > 0,
             qPrintable(u"README.md no longer says /%1/: drop the row or mend it"_s.arg(readme)));
}

QTEST_APPLESS_MAIN(tst_ReadmeClaims)
#include "tst_readmeclaims.moc"
