#pragma once

#include "bench/bench_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>

// The window side of the benchmarks: paint events counted while a walk runs, and the time a stop
// pressed in the middle of a walk takes to end it.
namespace bench {

class PaintCounter : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// Runs the walk with the stop pressed by a timer after `stopAfterSeconds`; returns the seconds
// from the moment the stop was due to the end of the walk, or a negative number when the walk
// ended before. Counts the paint events meanwhile.
struct StopResult {
    double latency = -1;
    int paints = 0;
    double walked = 0;
};

inline StopResult stopMidWalk(double stopAfterSeconds, const std::function<void()>& walk,
                              const std::function<void()>& stop) {
    StopResult result;
    bool pressed = false;
    const int afterMs = std::max(1, static_cast<int>(stopAfterSeconds * 1000));
    QTimer::singleShot(afterMs, [&] {
        pressed = true;
        stop();
    });
    PaintCounter paints;
    const auto start = Clock::now();
    walk();
    const auto ended = Clock::now();
    result.paints = paints.paints;
    result.walked = std::chrono::duration<double>(ended - start).count();
    if (pressed)
        result.latency = result.walked - afterMs / 1000.0;
    else
        QCoreApplication::processEvents(); // let the late timer fire now, harmlessly
    return result;
}

// Two rows: the stop's latency (target < 100 ms) and the repaints while walking (at least one
// per 100 ms walked).
inline void addStopRows(Table& table, const std::string& walk, std::size_t size,
                        const StopResult& stop) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms", stop.latency * 1000);
    table.add({walk + ": stop answered", size, "-", stop.latency < 0 ? "walk ended first" : text,
               "-", "< 100 ms", stop.latency >= 0 && stop.latency < 0.1});
    const int wanted = std::max(1, static_cast<int>(stop.walked * 10));
    std::snprintf(text, sizeof text, "%d in %.0f ms", stop.paints, stop.walked * 1000);
    table.add({walk + ": repaints while walking", size, "-", text, "-",
               ">= " + std::to_string(wanted), stop.paints >= wanted});
}

} // namespace bench
