// The cleaner's "Ukryj w zasobniku" hands over to the real launcher of its installation.
#include "cleaner/program.h"
#include "common/install_dir.h"
#include "common/mode_settings.h"
#include "launcher_fixture.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/single_instance.h"

#include <QAction>
#include <QApplication>
#include <QLockFile>
#include <QMainWindow>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>

namespace fs = std::filesystem;

class HandOver : public testing::Test {
protected:
    void SetUp() override {
        ui::setDialogs(&dialogs);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        ui::setDialogs(nullptr);
    }

    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    const fs::path runtime = sandbox.root() / "runtime";
};

// The cleaner's main window and its command.
QAction* hideInTrayCommand(QWidget*& window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(top))
            continue;
        for (QAction* action : top->findChildren<QAction*>()) {
            if (action->text() == "Ukryj w zasobniku") {
                window = top;
                return action;
            }
        }
    }
    return nullptr;
}

TEST_F(HandOver, HideInTrayStartsTheLauncherWhichWaitsInItsPlace) {
    sandbox.addDrive('c');
    Sandbox::writeFile(common::dataFile("prof.dat"), "user\r\n");
    fs::copy_file(BRUDEX_EXECUTABLE, sandbox.install() / "Brudex");
    common::writeRunEntryIfAbsent();
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);

    {
        zelvik::Program cleaner(platform::DriveTable::load());
        QWidget* main = nullptr;
        QAction* hide = hideInTrayCommand(main);
        ASSERT_TRUE(hide);
        // Activation enables the command in the start-with-the-session mode.
        main->show();
        main->activateWindow();
        ASSERT_TRUE(waitUntil([&] { return hide->isEnabled(); }));
        hide->trigger();
    }

    // The launcher of this installation now waits: it answers on its one-copy socket. (Asking
    // it to come forward is harmless; taking the lock to find out would race with its start.)
    ui::SingleInstance probe(runtime, QStringLiteral("Brudex"), sandbox.install());
    ASSERT_TRUE(waitUntil([&] { return probe.notifyRunning(); }, 10000));
    qint64 pid = 0;
    QString host, application;
    ASSERT_TRUE(QLockFile(probe.lockPath()).getLockInfo(&pid, &host, &application));
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/exe"),
              fs::canonical(sandbox.install() / "Brudex"));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("|").toStdString();

    // It was started by this test, through the cleaner: end it.
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return !probe.notifyRunning(); }, 10000));
}
