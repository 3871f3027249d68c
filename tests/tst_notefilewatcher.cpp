#include "NoteFileWatcher.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What another program does to the note file.
enum class Step {
    WriteInPlace, // opens the file as it is and writes it anew, as a plain editor saves
    Remove,
    Create, // the file was missing: written anew under its name
    RenameOver, // writes a file beside it and renames that over it, as sync tools save
};

const char *stepName(Step step)
{
    switch (step) {
    case Step::WriteInPlace:
        return "write in place";
    case Step::Remove:
        return "remove";
    case Step::Create:
        return "create";
    case Step::RenameOver:
        return "rename over";
    }
    return "?";
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A note file in a folder of its own, watched from the start.
struct Fixture
{
    QTemporaryDir dir;
    QString path = dir.filePath(u"notes.dat"_s);
    std::unique_ptr<NoteFileWatcher> watcher;
    std::unique_ptr<QSignalSpy> reports;
    int written = 0;

    bool start()
    {
        if (!dir.isValid() || !writeFile(path, "first\r\n"))
            return false;
        watcher = std::make_unique<NoteFileWatcher>(path);
        reports = std::make_unique<QSignalSpy>(watcher.get(), &NoteFileWatcher::changed);
        return reports->isValid();
    }

    QByteArray nextContent() { return "version " + QByteArray::number(++written) + "\r\n"; }

    [[nodiscard]] bool apply(Step step)
    {
        switch (step) {
        case Step::WriteInPlace:
        case Step::Create:
            return writeFile(path, nextContent());
        case Step::Remove:
            return QFile::remove(path);
        case Step::RenameOver: {
            const QString incoming = dir.filePath(u".notes.dat.incoming"_s);
            // rename(2) replaces the file in one go, as sync tools do; QFile::rename() would not
            // replace it.
            return writeFile(incoming, nextContent())
                   && std::rename(QFile::encodeName(incoming).constData(),
                                  QFile::encodeName(path).constData())
                              == 0;
        }
        }
        return false;
    }
};

} // namespace

class tst_NoteFileWatcher : public QObject
{
    Q_OBJECT

private slots:
    void everyChangeIsReported_data();
    void everyChangeIsReported();
    void retryReportsAgainWithNothingChanged();
    void burstIsReportedOnceAfterItSettled();
};

void tst_NoteFileWatcher::everyChangeIsReported_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<bool>("replacedFileKeptOpen");

    using enum Step;
    QTest::newRow("written in place twice") << QList{WriteInPlace, WriteInPlace} << false;
    QTest::newRow("renamed over, then written in place")
            << QList{RenameOver, WriteInPlace} << false;
    QTest::newRow("renamed over twice, then written in place")
            << QList{RenameOver, RenameOver, WriteInPlace} << false;
    // Another program (an indexer, a backup, an editor) still reading the old file: it lives on
    // until that program lets go, and a watch left on it hears nothing of the new one.
    QTest::newRow("renamed over while the old file is open elsewhere, then written in place")
            << QList{RenameOver, WriteInPlace} << true;
    QTest::newRow("removed, created again, then written in place")
            << QList{Remove, Create, WriteInPlace} << false;
    QTest::newRow("removed, renamed into place, then written in place")
            << QList{Remove, RenameOver, WriteInPlace} << false;
}

// Each step, done once the last one was reported, is reported in its turn: the watch follows the
// name to whichever file it stands for, and the folder tells when a file comes under that name.
void tst_NoteFileWatcher::everyChangeIsReported()
{
    QFETCH(const QList<Step>, steps);
    QFETCH(const bool, replacedFileKeptOpen);

    Fixture fixture;
    QVERIFY2(fixture.start(), "the note file is written and watched");
    QFile openElsewhere(fixture.path);
    if (replacedFileKeptOpen)
        QVERIFY2(openElsewhere.open(QIODevice::ReadOnly),
                 "another program can keep the old file open");

    for (qsizetype i = 0; i < steps.size(); ++i) {
        QVERIFY2(fixture.apply(steps[i]), stepName(steps[i]));
        QTRY_VERIFY2(fixture.reports->count() == i + 1,
                     qPrintable(u"step %1 (%2): %1 reports expected, one for each step; got %3"_s
                                        .arg(i + 1)
                                        .arg(QLatin1StringView(stepName(steps[i])))
                                        .arg(fixture.reports->count())));
    }
}

// A change that came while it could not be taken in is looked at again later, though the file
// stays as it is.
void tst_NoteFileWatcher::retryReportsAgainWithNothingChanged()
{
    Fixture fixture;
    QVERIFY2(fixture.start(), "the note file is written and watched");

    fixture.watcher->retryLater();
    QTRY_VERIFY2(fixture.reports->count() == 1, "retryLater() leads to one report");
    fixture.watcher->retryLater();
    QTRY_VERIFY2(fixture.reports->count() == 2, "a second retryLater() leads to another report");
}

// A program writing the file in pieces, each a moment after the last, for longer than the settle
// time: nothing is reported until it stops, then one report.
void tst_NoteFileWatcher::burstIsReportedOnceAfterItSettled()
{
    constexpr int Pieces = 30;
    constexpr auto Gap = std::chrono::milliseconds(25); // a twentieth of the settle time

    Fixture fixture;
    QVERIFY2(fixture.start(), "the note file is written and watched");
    QFile writer(fixture.path);
    QVERIFY2(writer.open(QIODevice::WriteOnly), "the writer can open the note file");

    int piecesWritten = 0;
    QTimer pace;
    pace.setInterval(Gap);
    connect(&pace, &QTimer::timeout, this, [&] {
        writer.write("piece " + QByteArray::number(piecesWritten) + "\r\n");
        writer.flush();
        if (++piecesWritten == Pieces)
            pace.stop();
    });
    pace.start();
    QTRY_COMPARE(piecesWritten, Pieces);
    QVERIFY2(fixture.reports->isEmpty(),
             qPrintable(
                     u"no report while the writes go on; %1 came"_s.arg(fixture.reports->count())));

    QTRY_VERIFY2(!fixture.reports->isEmpty(), "the burst is reported once it has settled");
    // A retry's report comes a settle time after it: by then a second report of the burst would
    // have come too.
    fixture.watcher->retryLater();
    QTRY_VERIFY2(fixture.reports->count() >= 2, "the retry after the burst is reported");
    QVERIFY2(fixture.reports->count() == 2,
             qPrintable(u"the burst reported once and the retry once; reports: %1"_s.arg(
                     fixture.reports->count())));
}

QTEST_GUILESS_MAIN(tst_NoteFileWatcher)
#include "tst_notefilewatcher.moc"
