#include "StopSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

class tst_StopSignals : public QObject
{
    Q_OBJECT

private slots:
    void stopSignalReachesTheEventLoop_data();
    void stopSignalReachesTheEventLoop();
    void ignoredSignalStaysIgnored();
};

void tst_StopSignals::stopSignalReachesTheEventLoop_data()
{
    QTest::addColumn<int>("number");

    QTest::newRow("SIGTERM, logout and shutdown") << SIGTERM;
    QTest::newRow("SIGHUP, the terminal closed") << SIGHUP;
    QTest::newRow("SIGINT, Ctrl+C") << SIGINT;
}

void tst_StopSignals::stopSignalReachesTheEventLoop()
{
    QFETCH(int, number);

    struct sigaction before
    {
    };
    QCOMPARE(::sigaction(number, nullptr, &before), 0);
    {
        StopSignals stopSignals;
        QSignalSpy stops(&stopSignals, &StopSignals::stopRequested);
        QCOMPARE(::raise(number), 0);
        QTRY_COMPARE(stops.count(), 1);
    }
    // Once the watcher is gone the signal does what it did before.
    struct sigaction now
    {
    };
    QCOMPARE(::sigaction(number, nullptr, &now), 0);
    QVERIFY(now.sa_handler == before.sa_handler);
}

// Started under nohup, the program must not end when the terminal closes.
void tst_StopSignals::ignoredSignalStaysIgnored()
{
    std::signal(SIGHUP, SIG_IGN);
    {
        StopSignals stopSignals;
        QSignalSpy stops(&stopSignals, &StopSignals::stopRequested);
        QCOMPARE(::raise(SIGHUP), 0);
        QCOMPARE(::raise(SIGTERM), 0);
        QTRY_COMPARE(stops.count(), 1); // the SIGTERM only
        QTest::qWait(50);
        QCOMPARE(stops.count(), 1);
    }
    struct sigaction now
    {
    };
    QCOMPARE(::sigaction(SIGHUP, nullptr, &now), 0);
    QVERIFY(now.sa_handler == SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}

QTEST_GUILESS_MAIN(tst_StopSignals)
#include "tst_stopsignals.moc"
