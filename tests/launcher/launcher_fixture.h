#pragma once

#include "common/install_dir.h"
#include "launcher_clock.h"
#include "support/sandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <filesystem>
#include <functional>
#include <string>

// Waits for a condition while the window messages are served; false on time out.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

// A stand-in for a program of the installation directory: started, it adds its name as a line
// to started.log in the sandbox.
inline void installFakeProgram(const Sandbox& sandbox, const std::string& name) {
    const std::filesystem::path program = sandbox.install() / name;
    Sandbox::writeFile(program, "#!/bin/sh\necho " + name + " >> '" +
                                    (sandbox.root() / "started.log").string() + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

// The names of the fake programs started so far, one per line.
inline std::string startedPrograms(const Sandbox& sandbox) {
    return Sandbox::readFile(sandbox.root() / "started.log");
}

// Waits until the fake program has been started.
inline bool waitForStart(const Sandbox& sandbox, const std::string& name) {
    return waitUntil(
        [&] { return startedPrograms(sandbox).find(name + "\n") != std::string::npos; });
}

// The autostart entry that puts the launcher into a starting mode.
inline void writeAutostartEntry(const Sandbox& sandbox) {
    Sandbox::writeFile(sandbox.configHome() / "autostart/Brudex.desktop",
                       "[Desktop Entry]\nType=Application\nName=Brudex\nExec=" +
                           (sandbox.install() / "Brudex").string() + "\n");
}
