#include "ui/message_pump.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

} // namespace

TEST(MessagePump, PerFilePumpsPassOverTheMessagesOnlyEveryFewMilliseconds) {
    int hooked = 0;
    ui::setPumpHook([&] { ++hooked; });
    ui::pumpMessages();
    const std::uint64_t before = ui::fullPumpCount();
    const auto start = Clock::now();
    constexpr int kCalls = 200000;
    for (int i = 0; i < kCalls; ++i)
        ui::pumpMessagesWhenDue();
    const double elapsed = msSince(start);
    ui::setPumpHook({});
    EXPECT_EQ(hooked, kCalls + 1); // the hook still sees every pump
    // At most one full pass per 4 ms, however fast the loop ran.
    EXPECT_LE(ui::fullPumpCount() - before, static_cast<std::uint64_t>(elapsed / 4) + 1);
}

TEST(MessagePump, APostedCommandIsAnsweredAndTheWindowRepaintsDuringALongLoop) {
    QLabel label(QStringLiteral("0"));
    label.show();
    PaintCounter counter;
    label.installEventFilter(&counter);
    ui::pumpMessages();
    bool stopped = false;
    QTimer::singleShot(0, [&] { stopped = true; });
    const std::uint64_t before = ui::fullPumpCount();
    const auto start = Clock::now();
    bool answeredInTheFirstPass = false;
    int files = 0;
    // A walk that changes a label per file, for 200 ms and 20 full passes at least (a loaded
    // machine may run it in fits), never longer than 5 s.
    while ((msSince(start) < 200 || ui::fullPumpCount() - before < 20) && msSince(start) < 5000) {
        label.setText(QString::number(++files));
        ui::pumpMessagesWhenDue();
        if (ui::fullPumpCount() - before == 1 && stopped)
            answeredInTheFirstPass = true;
    }
    EXPECT_TRUE(answeredInTheFirstPass);
    EXPECT_GE(counter.paints, 2);
}
