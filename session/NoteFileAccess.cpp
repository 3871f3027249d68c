#include "NoteFileAccess.h"

#include "FileName.h"
#include "FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Both questions, since either alone can miss: the C library may answer the first from the modes
// alone on a kernel without faccessat2, which knows nothing of the mount; the second knows only
// the mount. The effective user is the one who would save.
bool writable(const QByteArray &path)
{
    struct statvfs fileSystem
    {
    };
    if (::statvfs(path.constData(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY))
        return false;
    if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0) {
        // Root passes any access check, but a save keeps a file's read-only mark for root too.
        struct stat file
        {
        };
        return ::geteuid() != 0 || ::stat(path.constData(), &file) != 0
               || !markedReadOnly(file.st_mode);
    }
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

} // namespace

NoteFileAccess noteFileAccess(const QString &fileName, const QString &stateFolder)
{
    if (NoteVersions::isVersionFile(fileName, stateFolder) || !writable(nativeFileName(fileName)))
        return NoteFileAccess::ReadOnly;
    return NoteFileAccess::ReadWrite;
}
