/*
 * Carries a stop signal from its handler to the event loop: the handler writes a byte to one end
 * of a socket pair, and a notifier on the other end runs readSignal(), which emits
 * stopRequested(). The pair is global, as a handler gets no object, so one StopSignals may live at
 * a time.
 */
#include "StopSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // The interrupted code may be about to read errno, which write() can change.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

constexpr int StopSignalNumbers[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int StopSignalCount = std::size(StopSignalNumbers);

} // namespace

StopSignals::StopSignals(QObject *parent) : QObject(parent)
{
    // Non-blocking, so a full buffer cannot stall the handler and the read loop in readSignal()
    // ends once the socket is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
        qWarning("Cannot watch for stop signals: %s", strerror(errno));
        return;
    }
    notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &StopSignals::readSignal);

    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < StopSignalCount; ++i) {
        ::sigaction(StopSignalNumbers[i], nullptr, &previous[i]);
        // A signal ignored at start (SIGHUP under nohup) stays ignored.
        if (previous[i].sa_handler != SIG_IGN)
            ::sigaction(StopSignalNumbers[i], &action, nullptr);
    }
}

StopSignals::~StopSignals()
{
    if (!notifier)
        return;
    // Handlers go back before the descriptors close, or a late signal would write to a closed one.
    for (int i = 0; i < StopSignalCount; ++i)
        ::sigaction(StopSignalNumbers[i], &previous[i], nullptr);
    delete notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void StopSignals::readSignal()
{
    char buffer[16];
    // Three bytes waiting here give one stopRequested(), not three.
    while (::read(signalPipe[1], buffer, sizeof buffer) > 0) { }
    emit stopRequested();
}
