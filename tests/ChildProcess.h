#pragma once

// Child processes for the store's tests: a fault (a file size limit, a full disk, a kill in the
// middle of a save) is made in a child, so that the test itself goes on unharmed.

#include <QFile>
#include <QString>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

// Who the child runs as. Root ignores permission bits, so a check of a permission fault must run
// as an unprivileged user when the test runs as root.
enum class RunAs { Same, Unprivileged };

// The exit code a child ends with when it cannot become the unprivileged user.
inline constexpr int CannotDropPrivileges = 120;
// What runInChild() gives for a child that did not exit by itself (a signal ended it).
inline constexpr int ChildDidNotExit = -1;

// The user whose files and processes the tests may hand to a child: "nobody" for root, else us.
inline uid_t unprivilegedUid()
{
    if (geteuid() != 0)
        return geteuid();
    const passwd *nobody = getpwnam("nobody");
    return nobody ? nobody->pw_uid : 0;
}

// Makes `path` belong to the unprivileged user, who may then change it as its owner.
inline bool giveToUnprivilegedUser(const QString &path)
{
    return chown(QFile::encodeName(path).constData(), unprivilegedUid(), gid_t(-1)) == 0;
}

// In a child: become "nobody" when running as root, with no group of root's left.
inline bool dropPrivileges()
{
    if (geteuid() != 0)
        return true;
    const passwd *nobody = getpwnam("nobody");
    return nobody && setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0
           && setuid(nobody->pw_uid) == 0;
}

// A forked child that runs a function and exits with what it returns. A child still running when
// the object goes (a failed check returned early) is killed and reaped.
class ChildProcess
{
public:
    explicit ChildProcess(const std::function<int()> &body, RunAs runAs = RunAs::Same)
    {
        int fds[2];
        if (pipe(fds) != 0)
            qFatal("pipe failed");
        processId = fork();
        if (processId < 0)
            qFatal("fork failed");
        if (processId == 0) {
            close(fds[0]);
            readyPipe() = fds[1];
            if (runAs == RunAs::Unprivileged && !dropPrivileges())
                _exit(CannotDropPrivileges);
            _exit(body());
        }
        close(fds[1]);
        readyFd = fds[0];
    }
    ~ChildProcess()
    {
        close(readyFd);
        if (!ended) {
            kill(processId, SIGKILL);
            waitForChange(0);
        }
    }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return processId; }

    // In the child: lets the parent's waitUntilReady() return. When this fails, the parent
    // learns it as the child ends.
    static bool tellParentReady()
    {
        const char byte = 0;
        return write(readyPipe(), &byte, 1) == 1;
    }

    // Blocks until the child calls tellParentReady(); false if it ended first.
    bool waitUntilReady() const
    {
        char byte = 1;
        ssize_t got = 0;
        while ((got = read(readyFd, &byte, 1)) < 0 && errno == EINTR) { }
        return got == 1;
    }

    // Blocks until the child stops (SIGSTOP) or ends; the status as waitpid() gives it.
    int waitUntilStoppedOrEnded() { return waitForChange(WUNTRACED); }

    // Blocks until the child ends; the status as waitpid() gives it.
    int waitForEnd() { return waitForChange(0); }

    // The child's exit code, or ChildDidNotExit.
    int exitCode() { return exitCodeOf(waitForEnd()); }

    static int exitCodeOf(int status)
    {
        return WIFEXITED(status) ? WEXITSTATUS(status) : ChildDidNotExit;
    }

private:
    static int &readyPipe()
    {
        static int fd = -1;
        return fd;
    }

    int waitForChange(int options)
    {
        int status = 0;
        while (waitpid(processId, &status, options) < 0 && errno == EINTR) { }
        ended = !WIFSTOPPED(status);
        return status;
    }

    pid_t processId = -1;
    int readyFd = -1;
    bool ended = false;
};

// Runs `body` in a child and returns its exit code, or ChildDidNotExit.
inline int runInChild(const std::function<int()> &body, RunAs runAs = RunAs::Same)
{
    return ChildProcess(body, runAs).exitCode();
}
