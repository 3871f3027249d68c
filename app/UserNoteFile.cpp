#include "UserNoteFile.h"

#include "FileName.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One empty normal note, as the note file writes it.
constexpr char OneEmptyNote[] = "\x01\r\n";
constexpr mode_t PrivateFolder = 0700;
constexpr mode_t PrivateFile = 0600;

QString reasonFor(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes `folder` and each missing parent. Returns 0, or the errno of what failed.
int makeFolders(const QByteArray &folder)
{
    struct stat status = {};
    if (::stat(folder.constData(), &status) == 0)
        return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash > 0) {
        if (const int error = makeFolders(folder.first(slash)))
            return error;
    }
    // Another process may have made it meanwhile: that is as good.
    if (::mkdir(folder.constData(), PrivateFolder) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

int writeAll(int fd, const char *bytes, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        bytes += written;
        size -= size_t(written);
    }
    return 0;
}

// Creates the file only where no name is: O_EXCL never replaces notes. A crash before the bytes
// are written leaves an empty file, which loads as one empty note all the same.
int createFileWithOneEmptyNote(const QByteArray &file, bool &existed)
{
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, PrivateFile);
    existed = fd < 0 && errno == EEXIST;
    if (fd < 0)
        return existed ? 0 : errno;
    int error = writeAll(fd, OneEmptyNote, sizeof OneEmptyNote - 1);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error && errno != EINTR)
        error = errno;
    if (error)
        ::unlink(file.constData());
    return error;
}

FileError failed(const QString &what, const QString &path, int error)
{
    return {FileError::Kind::Failed, path,
            QCoreApplication::translate("UserNoteFile", "Cannot create the %1 %2: %3")
                    .arg(what, path, reasonFor(error)),
            error};
}

} // namespace

QString userNoteFilePath(const QString &xdgDataHome, const QString &home)
{
    const QString dataHome = QDir::isAbsolutePath(xdgDataHome)
                                     ? xdgDataHome
                                     : home + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/vpagly/notes.dat"));
}

// By hand, not through QStandardPaths: Qt 6.4 keeps a relative $XDG_DATA_HOME, which the XDG
// rules ignore, and like QDir::homePath() turns bytes that are not UTF-8 into U+FFFD, naming a
// folder that is not there.
QString userNoteFilePath()
{
    const QByteArray home = qgetenv("HOME");
    return userNoteFilePath(fileNameFromNative(qgetenv("XDG_DATA_HOME")),
                            home.isEmpty() ? QDir::homePath() : fileNameFromNative(home));
}

Result<UserNoteFile> ensureUserNoteFile(const QString &path)
{
    const QString folder = QDir::cleanPath(path + QStringLiteral("/.."));
    if (const int error = makeFolders(nativeFileName(folder)))
        return failed(QCoreApplication::translate("UserNoteFile", "folder"), folder, error);
    bool existed = false;
    if (const int error = createFileWithOneEmptyNote(nativeFileName(path), existed))
        return failed(QCoreApplication::translate("UserNoteFile", "note file"), path, error);
    return existed ? UserNoteFile::Existed : UserNoteFile::Created;
}
