/*
 * Derives one base path per program and installation, then uses a lock file and a local socket
 * under it; acquire takes the lock and opens the server, notifyRunning connects, and each incoming
 * connection becomes one activationRequested signal.
 */
#include "ui/single_instance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

#include <cstdlib>

namespace fs = std::filesystem;

namespace ui {

SingleInstance::SingleInstance(const fs::path& directory, const QString& program,
                               const fs::path& installDir, QObject* parent)
    : QObject(parent) {
    std::error_code error;
    // Canonical form lets two spellings of one installation share a digest; when it fails the path
    // is hashed as given.
    fs::path installation = fs::weakly_canonical(installDir, error);
    if (error)
        installation = installDir;
    // The first 16 hex characters of the SHA-1 keep the names short while still telling
    // installations apart.
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(installation.string()),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    base_ = QString::fromStdString((directory / program.toStdString()).string()) + u'-' +
            QString::fromLatin1(digest);
}

SingleInstance::~SingleInstance() {
    // The server goes first, so a later copy never reaches a socket whose lock is already free.
    server_.reset();
    lock_.reset();
}

fs::path SingleInstance::defaultDirectory() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        std::error_code error;
        if (fs::is_directory(runtime, error))
            return runtime;
    }
    std::error_code error;
    fs::path temporary = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : temporary;
}

bool SingleInstance::acquire() {
    if (lock_ && lock_->isLocked())
        return true;
    lock_ = std::make_unique<QLockFile>(lockPath());
    // Only a dead holder makes the lock stale, never its age: a launcher waits for days.
    lock_->setStaleLockTime(0);
    // LockFailedError means a live copy holds the lock; any other failure drops the lock object
    // and lets this copy run unguarded.
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError)
            return false;
        lock_.reset();
        return true;
    }
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a copy that crashed would refuse the listen.
    QLocalServer::removeServer(socketPath());
    // When listening fails, the lock is still held and acquire still reports true, but no later
    // copy can reach this one.
    if (server_->listen(socketPath())) {
        connect(server_.get(), &QLocalServer::newConnection, this, [this] {
            // Nothing is read: a connection's arrival is the whole message, so it is closed at
            // once and freed once disconnected.
            while (QLocalSocket* connection = server_->nextPendingConnection()) {
                connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
                connection->disconnectFromServer();
                emit activationRequested();
            }
        });
    }
    return true;
}

bool SingleInstance::notifyRunning() {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(1000))
        return false;
    socket.disconnectFromServer();
    return true;
}

} // namespace ui
