#pragma once

// A small, private file system for tests of a full disk, and the filler that fills it.

#include <QFile>
#include <QString>

#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

inline bool writeText(const char *path, const std::string &text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0)
        close(fd);
    return written;
}

// Mounts a small, private file system at `folder`: real "disk full" errors without touching the
// machine's disks. Needs root, or user namespaces; false when neither is allowed here.
inline bool mountSmallFileSystem(const QString &folder, const char *size)
{
    if (unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(geteuid());
        const std::string gid = std::to_string(getegid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !writeText("/proc/self/setgroups", "deny")
            || !writeText("/proc/self/uid_map", uid + ' ' + uid + " 1")
            || !writeText("/proc/self/gid_map", gid + ' ' + gid + " 1"))
            return false;
    }
    const std::string options = std::string("size=") + size + ",mode=0700";
    return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.c_str())
                      == 0;
}

// Fills the file system that holds `path` until a write fails for want of space.
inline bool fillDisk(const QString &path)
{
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) { }
    return filler.error() != QFileDevice::NoError;
}
