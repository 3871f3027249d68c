// Preloaded (LD_PRELOAD) into a Qt program that a benchmark starts: it tells the benchmark,
// through a pipe, when the first window is on screen and the events that showing it caused
// have all been handled, then ends the program the way the program itself ends. The program
// under measurement is the real one, unchanged.
//
// Environment: VPAGLY_BENCH_READY_FD, the pipe to write to (the hook does nothing without
// it); VPAGLY_BENCH_SESSION=1 also opens the all-notes window with the "All" button and
// closes it again before quitting, so that the peak memory covers the list too.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

enum class Stage { WaitForMain, WaitForList, Done };

int readyFd = -1;
bool session = false;
bool trace = false; // VPAGLY_BENCH_TRACE=1: milestones on stderr, to see where start-up goes
Stage stage = Stage::WaitForMain;
bool checkQueued = false;

// CLOCK_MONOTONIC, as the caller's clock reads it, so that the milestones line up with its start.
void milestone(const char *what)
{
    if (!trace)
        return;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "vpagly-bench %.3f ms %s\n",
                 double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6, what);
}

// What the program holds once it is idle again: for a program that stays in the tray all day,
// this matters as much as its peak.
void traceMemory()
{
    if (!trace)
        return;
    long pages = 0;
    long resident = 0;
    if (std::FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    const long kib = resident * (::sysconf(_SC_PAGESIZE) / 1024);
    const std::string text = "resident " + std::to_string(kib) + " KiB before quitting";
    milestone(text.c_str());
}

void tell(char what)
{
    const char text[] = {'r', 'e', 'p', 'o', 'r', 't', ' ', what, 0};
    milestone(text);
    [[maybe_unused]] const ssize_t written = ::write(readyFd, &what, 1);
}

QAbstractButton *findButton(const char *name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *button = top->findChild<QAbstractButton *>(name))
            return button;
    }
    return nullptr;
}

// Ends the event loop directly: the program then returns from exec() and ends as it always
// does (the main window's destructor saves). QCoreApplication::quit() goes through a Quit
// event that a program may take as a close request and refuse.
void exitSoon()
{
    QTimer::singleShot(0, qApp, [] {
        traceMemory();
        QCoreApplication::exit(0);
    });
}

void quitSoon()
{
    stage = Stage::Done;
    exitSoon();
}

// Runs from a zero timer queued after an expose, so every event queued before it (the paint
// of the window among them) has been handled.
void windowSettled()
{
    checkQueued = false;
    switch (stage) {
    case Stage::WaitForMain:
        if (QApplication::activeModalWidget()) {
            // A message came up instead of the main window (a load failure): no start-up.
            tell('E');
            quitSoon();
            return;
        }
        tell('R');
        if (!session) {
            quitSoon();
            return;
        }
        if (QAbstractButton *all = findButton("btnShowAll")) {
            stage = Stage::WaitForList;
            // Clicked from the event loop: the list runs its own modal loop.
            QTimer::singleShot(0, all, &QAbstractButton::click);
        } else {
            tell('E');
            quitSoon();
        }
        return;
    case Stage::WaitForList:
        if (QWidget *list = QApplication::activeModalWidget()) {
            tell('L');
            stage = Stage::Done;
            QTimer::singleShot(0, list, &QWidget::close);
            // Runs once the modal loop has ended and the program is back in its main loop.
            exitSoon();
        }
        return;
    case Stage::Done:
        return;
    }
}

class ExposeWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (trace && watched->isWidgetType() && event->type() == QEvent::Show
            && static_cast<QWidget *>(watched)->isWindow())
            milestone("window show");
        if (event->type() == QEvent::Expose && stage != Stage::Done && !checkQueued) {
            auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isExposed()) {
                milestone("expose");
                checkQueued = true;
                QTimer::singleShot(0, qApp, windowSettled);
            }
        }
        return false;
    }
};

void install()
{
    const char *fd = std::getenv("VPAGLY_BENCH_READY_FD");
    if (!fd || !*fd)
        return;
    readyFd = std::atoi(fd);
    const char *mode = std::getenv("VPAGLY_BENCH_SESSION");
    session = mode && *mode == '1';
    const char *traced = std::getenv("VPAGLY_BENCH_TRACE");
    trace = traced && *traced == '1';
    milestone("application object");
    QCoreApplication::instance()->installEventFilter(
            new ExposeWatcher(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
