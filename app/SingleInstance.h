#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <map>

class FileDescriptor;
class NoteFileWatcher;

// One running copy per note file: two copies saving the same file would overwrite each
// other's notes. The first copy listens under names of the file; a later one finds a name taken,
// asks the copy behind it to show its window, handing over the activation token its launcher gave
// it, and steps aside.
//
// The guard is the file itself, whatever name or environment a start has: the names are sockets
// in the abstract namespace, made of the user's id and the file's identity. They need no folder,
// so neither XDG_RUNTIME_DIR nor a home folder decides where a start looks, and the system frees
// them when their process ends: a crashed copy leaves nothing stale. Two names, since one
// identity alone misses a case:
// - the file's device and inode reach it by any name (hard links, bind mounts), but a save by
//   rename gives the file a new inode;
// - its folder's device and inode with its name in that folder outlive such saves, but miss a
//   hard link in another place or under another name.
// A file with several names is saved in place and keeps its inode, so a start on any of them meets
// the running copy by one name or the other; and when the file changes, the running copy takes the
// name of its new inode, so that a hard link made later meets it too. When the file is missing,
// its folder stands for it (or, without a folder either, its absolute path): the load then fails
// and says why. Abstract names belong to a network namespace: a copy in a sandbox without the
// network is not seen from outside it.
//
// An abstract name has no owner or mode: anyone may bind it or connect to it. So no request goes
// to a process of another user behind a name, and none is taken from one. Another user who can
// see the file may take its names first: the start is then refused, saying so, rather than run
// beside a copy it cannot see.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        Running, // this process is now the one running on the note file
        HandedOver, // another copy runs on it and was asked to show its window
        Refused, // no copy could be told of this one, or it could not be asked: errorString()
    };
    Q_ENUM(Claim)

    explicit SingleInstance(const QString &noteFileName, QObject *parent = nullptr);

    // Whether this process may go on. HandedOver and Refused: it should end without touching
    // the note file.
    [[nodiscard]] Claim claim();

    // Why claim() refused, for the user.
    QString errorString() const { return error; }

    // The abstract socket names that a start on this note file takes or finds taken, the leading
    // NUL left out: the one of the file's place first, then, when the file exists, the one of
    // the file (for a running copy, of the file as it is now). `ss -xl` lists them with an '@'
    // in front.
    const QByteArrayList &names() const { return guardNames; }

    // No longer the copy that answers: a start after this runs on its own. A copy that is
    // quitting lets go before its last save, or a start meanwhile would hand over to a copy that
    // never shows again.
    void letGo();

signals:
    // activationToken: the second start's XDG_ACTIVATION_TOKEN, empty when it had none. On
    // Wayland only an activation that carries it may take the focus.
    void showRequested(const QByteArray &activationToken);

private:
    [[nodiscard]] Claim take(const QByteArray &name);
    [[nodiscard]] Claim refuse(const QString &why);
    [[nodiscard]] Claim askRunningCopyToShow(int socket);
    class WatchedSocket;

    void acceptConnections(const QByteArray &name, FileDescriptor socket);
    void followFile();
    void takeConnections(int listening);
    void readRequest(WatchedSocket *socket);
    void endRequest(WatchedSocket *socket);
    void watchServers();

    QString noteFile;
    QByteArrayList guardNames;
    QString error;
    std::map<QByteArray, WatchedSocket *> servers; // by the name each listens under
    NoteFileWatcher *fileWatch = nullptr; // while running: the file's new names are taken
    int requests = 0; // connections taken and not yet ended
    QTimer pause; // runs while the system has no descriptor or memory for another connection
};
