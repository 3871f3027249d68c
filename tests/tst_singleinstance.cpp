#include "SingleInstance.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondCopy_data();
    void secondCopy();
    void socketIsPrivate();

private:
    QTemporaryDir runtime;
    QTemporaryDir notes;
};

void tst_SingleInstance::initTestCase()
{
    QVERIFY(runtime.isValid() && notes.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QVERIFY(QFile(notes.filePath("a.dat")).open(QIODevice::WriteOnly));
    QVERIFY(QFile(notes.filePath("b.dat")).open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(notes.filePath("a.dat"), notes.filePath("link.dat")));
}

void tst_SingleInstance::secondCopy_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("runs");

    QTest::newRow("same file") << QStringLiteral("a.dat") << false;
    QTest::newRow("same file by another path") << QStringLiteral("sub/../a.dat") << false;
    QTest::newRow("same file through a link") << QStringLiteral("link.dat") << false;
    QTest::newRow("another file") << QStringLiteral("b.dat") << true;
}

void tst_SingleInstance::secondCopy()
{
    QFETCH(QString, second);
    QFETCH(bool, runs);

    QDir(notes.path()).mkdir(QStringLiteral("sub"));
    SingleInstance first(notes.filePath("a.dat"));
    QVERIFY(first.claim());
    QSignalSpy shown(&first, &SingleInstance::showRequested);

    SingleInstance other(notes.filePath(second));
    QCOMPARE(other.claim(), runs);

    if (runs) {
        QTest::qWait(100);
        QCOMPARE(shown.count(), 0);
    } else {
        QTRY_COMPARE(shown.count(), 1);
    }
}

// Only the user may ask the running copy for anything.
void tst_SingleInstance::socketIsPrivate()
{
    SingleInstance instance(notes.filePath("a.dat"));
    QVERIFY(instance.claim());
    const QStringList sockets = QDir(runtime.path()).entryList({"*.socket"}, QDir::System);
    QCOMPARE(sockets.size(), 1);
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile::permissions(runtime.filePath(sockets.front())) & others,
             QFileDevice::Permissions());
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
