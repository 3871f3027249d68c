#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Tells when the note file may have been changed by another program: written in place, or
// replaced by a rename as sync tools and editors do. A burst of changes is reported once, after
// it has settled, so that a file being written is read whole.
class NoteFileWatcher : public QObject
{
    Q_OBJECT

public:
    explicit NoteFileWatcher(const QString &fileName, QObject *parent = nullptr);

    // Asks for another report once things have settled again.
    void retryLater();

signals:
    void changed();

private:
    void noticeChange();
    void noticeFolderChange();

    QString fileName;
    QFileSystemWatcher watcher;
    QTimer settle;
};
