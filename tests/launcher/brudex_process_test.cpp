// The real Brudex program started in a sandbox installation, watched from outside: what it
// starts, whether it ends, and whether it holds the one-copy lock while it waits.
#include "common/install_dir.h"
#include "launcher_fixture.h"
#include "support/sandbox.h"
#include "ui/single_instance.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One copy of the built program per test run, linked into each test's installation directory
// (the program finds its installation directory from its own path, so it cannot be a symlink).
fs::path programCopy() {
    // The static local is built once per test process. The executable is copied into a temp folder
    // named by the process id, so test processes running in parallel do not share it. The atexit
    // handler must be a captureless lambda, because atexit takes a plain function pointer. That is
    // why it rebuilds the same path instead of capturing it.
    static const fs::path copy = [] {
        const fs::path directory =
            fs::temp_directory_path() / ("brudex-under-test." + std::to_string(::getpid()));
        fs::create_directories(directory);
        // overwrite_existing covers a folder left behind by an earlier process that had the same
        // id.
        fs::copy_file(BRUDEX_EXECUTABLE, directory / "Brudex",
                      fs::copy_options::overwrite_existing);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() /
                               ("brudex-under-test." + std::to_string(::getpid())),
                           ignored);
        });
        return directory / "Brudex";
    }();
    return copy;
}

// "%m" yields two digits, "01" to "12", which fits the 8-byte buffer with its terminator.
std::string twoDigitMonth(std::time_t when) {
    char text[8];
    std::strftime(text, sizeof text, "%m", std::localtime(&when));
    return text;
}

} // namespace

class BrudexProcessTest : public testing::Test {
protected:
    void SetUp() override {
        std::error_code error;
        // The error_code overload does not throw. If the hard link fails, for example when the
        // temp folder and the sandbox are on different file systems, a plain copy is made instead.
        fs::create_hard_link(programCopy(), sandbox.install() / "Brudex", error);
        if (error)
            fs::copy_file(programCopy(), sandbox.install() / "Brudex");
        installFakeProgram(sandbox, "Zelvik");
        fs::create_directory(runtime());
        // Permissions are replaced with owner-only access, the form expected of an XDG runtime
        // directory. The launcher keeps its lock and socket there.
        fs::permissions(runtime(), fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override {
        // Any process still running is killed, so a waiting launcher cannot outlive its test and
        // keep holding the lock in a later test.
        for (auto& process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    fs::path runtime() const { return sandbox.root() / "runtime"; }

    // XDG_RUNTIME_DIR keeps the lock and socket inside this sandbox, so the test never meets a
    // launcher outside it. The offscreen platform lets the GUI run without a display. Each
    // QProcess is heap-owned in processes, so the returned reference stays valid as the vector
    // grows, and TearDown can reach it.
    QProcess& launch() {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime().string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process->setProcessEnvironment(environment);
        process->setProgram(QString::fromStdString((sandbox.install() / "Brudex").string()));
        process->start();
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(process->waitForStarted(5000));
        processes.push_back(std::move(process));
        return *processes.back();
    }

    // True while a launcher of this installation answers on its one-copy socket. (Asking it to
    // come forward is harmless; taking the lock to find out would race with its start.)
    bool launcherWaiting() {
        // The probe uses the same runtime folder, name and installation directory as the launched
        // program, so it contacts that program's socket.
        ui::SingleInstance probe(runtime(), QStringLiteral("Brudex"), sandbox.install());
        return probe.notifyRunning();
    }
    bool waitsWithin(QProcess& process, int milliseconds) {
        // Both conditions are required: some launcher answers, and this process is still running
        // rather than having already ended.
        return waitUntil([&] { return launcherWaiting(); }, milliseconds) &&
               process.state() == QProcess::Running;
    }

    Sandbox sandbox;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(BrudexProcessTest, WithoutTheAutostartEntryItStartsTheCleanerAndHasEndedWithinASecond) {
    QElapsedTimer clock;
    clock.start();
    QProcess& brudex = launch();
    ASSERT_TRUE(brudex.waitForFinished(10000));
    // The time runs from before the start until the process ends, so it includes the time
    // waitForStarted spent.
    const qint64 lifetime = clock.elapsed();
    EXPECT_EQ(brudex.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(brudex.exitCode(), 0);
    EXPECT_LT(lifetime, 1000);
    EXPECT_TRUE(waitForStart(sandbox, "Zelvik"));
    RecordProperty("lifetime_ms", static_cast<int>(lifetime));
}

TEST_F(BrudexProcessTest, WithTheEntryItWaitsAndASecondStartEndsAtOnce) {
    writeAutostartEntry(sandbox);
    QProcess& first = launch();
    ASSERT_TRUE(waitsWithin(first, 10000));

    QProcess& second = launch();
    EXPECT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(startedPrograms(sandbox), "");
}

TEST_F(BrudexProcessTest, ALockLeftByAKilledLauncherDoesNotKeepTheNextOneAway) {
    writeAutostartEntry(sandbox);
    QProcess& crashed = launch();
    ASSERT_TRUE(waitsWithin(crashed, 10000));
    // The kill gives the launcher no chance to release its lock. The lock file stays behind for
    // the next launcher to get past.
    crashed.kill();
    ASSERT_TRUE(crashed.waitForFinished(5000));

    QProcess& next = launch();
    EXPECT_TRUE(waitsWithin(next, 10000));
}

TEST_F(BrudexProcessTest, InTheReminderMonthItWaitsForTheAnswerWithoutTouchingMiesDat) {
    writeAutostartEntry(sandbox);
    // The stored month is the current month, in the "MM\r\n" form the launcher reads.
    const std::string stored = twoDigitMonth(std::time(nullptr)) + "\r\n";
    Sandbox::writeFile(common::dataFile("mies.dat"), stored);
    QProcess& brudex = launch();
    ASSERT_TRUE(waitsWithin(brudex, 10000));
    EXPECT_EQ(Sandbox::readFile(common::dataFile("mies.dat")), stored);
    EXPECT_EQ(startedPrograms(sandbox), "");
}

TEST_F(BrudexProcessTest, InAnotherMonthItWaits) {
    writeAutostartEntry(sandbox);
    const int thisMonth = std::stoi(twoDigitMonth(std::time(nullptr)));
    // This always gives a different month, wrapping at the end of the year. For example, 12 % 12 +
    // 1 = 1 and 9 % 12 + 1 = 10.
    const int other = thisMonth % 12 + 1;
    // The month is padded to two digits, so 1 is written as "01\r\n".
    const std::string stored = (other < 10 ? "0" : "") + std::to_string(other) + "\r\n";
    Sandbox::writeFile(common::dataFile("mies.dat"), stored);
    QProcess& brudex = launch();
    ASSERT_TRUE(waitsWithin(brudex, 10000));
    EXPECT_EQ(Sandbox::readFile(common::dataFile("mies.dat")), stored);
}
