/*
 * Tests that ui::SingleInstance lets only one copy per installation hold the lock, that a later
 * copy reaches the holder through notifyRunning so the holder emits activationRequested, and that
 * a lock left by a finished process is taken over. Each test builds its copies over a fresh
 * sandbox, so lock and socket files do not carry over between tests.
 */
#include "ui/single_instance.h"

#include "support/sandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

class SingleInstanceTest : public testing::Test {
protected:
    // Every copy shares the sandbox root and the application name; only the installation path
    // varies, and that path decides whether two copies meet.
    std::unique_ptr<ui::SingleInstance> copy(const fs::path& installation) {
        return std::make_unique<ui::SingleInstance>(sandbox.root(), QStringLiteral("Brudex"),
                                                    installation);
    }
    Sandbox sandbox;
};

TEST_F(SingleInstanceTest, ALaterCopyFindsTheFirstAndAsksItToComeForward) {
    auto first = copy(sandbox.install());
    ASSERT_TRUE(first->acquire());
    int requests = 0;
    QObject::connect(first.get(), &ui::SingleInstance::activationRequested, [&] { ++requests; });

    auto later = copy(sandbox.install());
    EXPECT_FALSE(later->acquire());
    EXPECT_TRUE(later->notifyRunning());
    QElapsedTimer clock;
    clock.start();
    // The request arrives as a socket event, so the first copy only sees it once the event loop
    // runs; the loop stops at the first request or after 5 s.
    while (requests == 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(requests, 1);

    // Once the first copy has gone, the next one runs.
    first.reset();
    // Destroying the first copy must release its lock, or this fresh copy would be refused.
    EXPECT_TRUE(copy(sandbox.install())->acquire());
}

TEST_F(SingleInstanceTest, TwoInstallationsDoNotMeet) {
    fs::create_directories(sandbox.root() / "other");
    auto first = copy(sandbox.install());
    auto other = copy(sandbox.root() / "other");
    EXPECT_TRUE(first->acquire());
    EXPECT_TRUE(other->acquire());
    EXPECT_NE(first->lockPath(), other->lockPath());
}

TEST_F(SingleInstanceTest, ALockWhoseHolderIsGoneIsTakenOver) {
    // The lock file of a copy that died without removing it: its process no longer exists.
    QProcess gone;
    // Starting a short process and waiting for it to finish yields a pid whose process has already
    // ended.
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted(5000));
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(5000));
    auto probe = copy(sandbox.install());
    // The lock file written here holds the pid, the application name and the host name on separate
    // lines; with that pid gone, acquire must treat the lock as stale.
    Sandbox::writeFile(probe->lockPath().toStdString(),
                       std::to_string(pid) + "\nBrudex\n" +
                           QHostInfo::localHostName().toStdString() + "\n");
    // So is the socket file it listened on.
    Sandbox::writeFile(probe->socketPath().toStdString(), "");
    EXPECT_TRUE(probe->acquire());

    auto later = copy(sandbox.install());
    // After the takeover the lock and socket must work again: a later copy is refused yet can
    // still reach the holder.
    EXPECT_FALSE(later->acquire());
    EXPECT_TRUE(later->notifyRunning());
}

TEST_F(SingleInstanceTest, NothingToReachWhenNoCopyRuns) {
    // With no holder nothing is listening, so notifyRunning reports failure.
    EXPECT_FALSE(copy(sandbox.install())->notifyRunning());
}
