#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (logout, shutdown, a terminal's Ctrl+C) into a signal on the
// event loop, so the program can store and save the notes the normal way. The handler itself
// only writes one byte to a pipe.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

signals:
    void stopRequested();

private:
    void readSignal();

    QSocketNotifier *notifier = nullptr;
    struct sigaction previous[3] = {}; // SIGTERM, SIGHUP, SIGINT as they were
};
