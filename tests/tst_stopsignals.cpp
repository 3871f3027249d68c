#include "StopSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <csignal>

class tst_StopSignals : public QObject
{
    Q_OBJECT

private slots:
    void stopSignalReachesTheEventLoop_data();
    void stopSignalReachesTheEventLoop();
    void ignoredSignalStaysIgnored();
    void burstOfSignals();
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
    QVERIFY2(now.sa_handler == before.sa_handler,
             "the signal's handler is again the one from before the watcher");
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
    QVERIFY2(now.sa_handler == SIG_IGN, "SIGHUP stays ignored once the watcher is gone");
    std::signal(SIGHUP, SIG_DFL);
}

// Signals can come faster than the event loop reads them (a script's kill loop, a desktop sending
// SIGTERM and SIGHUP at once). The handler runs in the middle of any code: it must not block once
// the pipe is full, nor leave errno changed for the code it interrupted; and signals after the
// burst must still arrive.
void tst_StopSignals::burstOfSignals()
{
    StopSignals stopSignals;
    QSignalSpy stops(&stopSignals, &StopSignals::stopRequested);
    // Far more bytes than the socket holds, with no event loop to read them: a blocking write
    // would never return.
    constexpr int Burst = 20000;
    int raised = 0;
    for (int i = 0; i < Burst; ++i)
        raised += ::raise(SIGTERM) == 0 ? 1 : 0;
    QCOMPARE(raised, Burst);
    // The pipe is full now, so the handler's write fails and sets errno.
    errno = ENOTTY;
    QCOMPARE(::raise(SIGTERM), 0);
    QVERIFY2(errno == ENOTTY, qPrintable(QStringLiteral("errno changed to %1").arg(errno)));

    // One stop for the whole burst, read in one go.
    QTRY_COMPARE(stops.count(), 1);
    QCOMPARE(::raise(SIGHUP), 0);
    QTRY_COMPARE(stops.count(), 2);
}

QTEST_GUILESS_MAIN(tst_StopSignals)
#include "tst_stopsignals.moc"
