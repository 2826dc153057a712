#include "ui/message_pump.h"

#include <QCoreApplication>

#include <chrono>

namespace ui {
namespace {

using Clock = std::chrono::steady_clock;
// Often enough for a stop to be answered at once and the window to repaint smoothly.
constexpr auto kPumpInterval = std::chrono::milliseconds(4);

Clock::time_point lastFullPump;
std::uint64_t fullPumps = 0;

std::function<void()>& pumpHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

void pumpMessages() {
    QCoreApplication::processEvents();
    ++fullPumps;
    // Measured from the end of the pass, so a slow repaint still leaves the walk its interval.
    lastFullPump = Clock::now();
    if (auto& hook = pumpHook())
        hook();
}

void pumpMessagesWhenDue() {
    if (Clock::now() - lastFullPump >= kPumpInterval) {
        pumpMessages();
        return;
    }
    if (auto& hook = pumpHook())
        hook();
}

std::uint64_t fullPumpCount() {
    return fullPumps;
}

void setPumpHook(std::function<void()> hook) {
    pumpHook() = std::move(hook);
}

} // namespace ui
