#pragma once

// Bind mounts for the tests that run as root. They are made in a mount namespace of the calling
// thread's own, with every mount in it private: none reaches the machine's, and all of them go
// when the test ends, however it ends. Threads that the calling thread starts later share them.

#include <QFile>
#include <QString>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// Whether the calling thread may make mounts of its own: root only.
inline bool ownMountNamespace()
{
    static const bool moved = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
                              && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return moved;
}

// What `folder` holds, shown at `mountPoint` as well; read-only there when asked, for root too.
// The same folder for both makes the folder itself read-only.
inline bool bindMount(const QString &folder, const QString &mountPoint, bool readOnly = false)
{
    const QByteArray from = QFile::encodeName(folder);
    const QByteArray to = QFile::encodeName(mountPoint);
    if (!ownMountNamespace()
        || ::mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    return !readOnly
           || ::mount(nullptr, to.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr)
                      == 0;
}

inline bool unmount(const QString &mountPoint)
{
    return ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH) == 0;
}
