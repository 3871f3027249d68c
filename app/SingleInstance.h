#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One running copy per note file: two copies saving the same file would overwrite each
// other's notes. The first copy holds a lock and listens; a later one asks it to show its
// window, handing over the activation token its launcher gave it, and steps aside.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString &noteFileName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the one running on the note file. False when another copy
    // is: it has been asked to show its window, and this process should end without touching
    // the file.
    bool claim();

signals:
    // activationToken: the second start's XDG_ACTIVATION_TOKEN, empty when it had none. On
    // Wayland only an activation that carries it may take the focus.
    void showRequested(const QByteArray &activationToken);

private:
    bool askRunningCopyToShow() const;
    void acceptConnections();
    void takeConnections();
    void readRequest(QLocalSocket *socket);

    QString serverName;
    QLockFile lock;
    QLocalServer *server = nullptr;
};
