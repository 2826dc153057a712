#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>

// One running copy of a program per user and installation directory. The first copy holds a
// lock file and listens on a local socket beside it; a later copy finds the lock taken, asks the
// first one to come forward and ends. A lock left by a copy that crashed is taken over (the lock
// file names the process that held it).
namespace ui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The lock and the socket live in `directory`, named after the program and a digest of the
    // installation directory, so two installations of the same user do not meet.
    SingleInstance(const std::filesystem::path& directory, const QString& program,
                   const std::filesystem::path& installDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The user's runtime directory ($XDG_RUNTIME_DIR), else the temporary directory.
    static std::filesystem::path defaultDirectory();

    // True when this copy is the only one: it now holds the lock and listens. Also true when the
    // lock cannot be taken for another reason than a running copy (an unwritable directory):
    // running twice is better than not running at all.
    bool acquire();
    // For a later copy: asks the running one to come forward. False when it could not be reached
    // (it is ending, or has not started listening yet).
    bool notifyRunning();

    QString lockPath() const { return base_ + QStringLiteral(".lock"); }
    QString socketPath() const { return base_ + QStringLiteral(".socket"); }

signals:
    // A later copy asked this one to come forward.
    void activationRequested();

private:
    QString base_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace ui
