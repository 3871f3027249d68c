#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// One running copy per note file: two copies saving the same file would overwrite each
// other's notes. The first copy holds a lock and listens; a later one asks it to show its
// window, handing over the activation token its launcher gave it, and steps aside.
//
// The lock and the socket live in a folder only the user can reach: the runtime folder
// (XDG_RUNTIME_DIR) when it is the user's own, else a folder of the program's own in the user's
// cache. Without either no copy could see another, so none runs. Files there of another user are
// neither trusted nor removed, and no request goes to a copy that runs as another user.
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
    ~SingleInstance() override;

    // Whether this process may go on. HandedOver and Refused: it should end without touching
    // the note file.
    [[nodiscard]] Claim claim();

    // Why claim() refused, for the user.
    QString errorString() const { return error; }

signals:
    // activationToken: the second start's XDG_ACTIVATION_TOKEN, empty when it had none. On
    // Wayland only an activation that carries it may take the focus.
    void showRequested(const QByteArray &activationToken);

private:
    [[nodiscard]] Claim refuse(const QString &why);
    [[nodiscard]] Claim askRunningCopyToShow();
    void acceptConnections();
    void takeConnections();
    void readRequest(QLocalSocket *socket);

    QString key;
    QByteArray socketPath;
    QString error;
    std::unique_ptr<QLockFile> lock;
    QLocalServer *server = nullptr;
};
