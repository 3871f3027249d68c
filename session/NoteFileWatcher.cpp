#include "NoteFileWatcher.h"

#include <QFileInfo>

namespace {

// Long enough for a sync tool to finish writing and renaming, short enough to feel immediate.
constexpr auto SettleTime = std::chrono::milliseconds(500);

} // namespace

NoteFileWatcher::NoteFileWatcher(const QString &fileName, QObject *parent)
    : QObject(parent), fileName(fileName)
{
    settle.setSingleShot(true);
    settle.setInterval(SettleTime);
    // The folder too: a file replaced by a rename is a new file that the old watch never sees.
    watcher.addPath(QFileInfo(fileName).absolutePath());
    watcher.addPath(fileName);
    connect(&watcher, &QFileSystemWatcher::fileChanged, this, &NoteFileWatcher::noticeChange);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this,
            &NoteFileWatcher::noticeFolderChange);
    connect(&settle, &QTimer::timeout, this, &NoteFileWatcher::changed);
}

void NoteFileWatcher::retryLater()
{
    settle.start();
}

void NoteFileWatcher::noticeChange()
{
    // A replaced file is watched anew; adding a path that is watched already does nothing.
    if (!watcher.files().contains(fileName) && QFileInfo::exists(fileName))
        watcher.addPath(fileName);
    settle.start();
}

void NoteFileWatcher::noticeFolderChange()
{
    // The name may stand for another file now. A watch stays on the file it was set on, and
    // the system tells of its end only once no program holds it open any more: until then it
    // would hear nothing of the new file. So the name is watched afresh.
    watcher.removePath(fileName);
    noticeChange();
}
