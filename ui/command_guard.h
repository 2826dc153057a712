#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

namespace ui {

// "Busy, stop, close while busy" of one window's long commands (walks, removals, filters).
// - One long command at a time: start() refuses while one runs, so a click that arrives through
//   a walk's message pump can never start a second walk inside the first.
// - The stop flag the walk polls; a new command starts with it cleared.
// - A close asked for while busy stops the command and closes the window once it has ended,
//   instead of hiding the window while the walk runs on unseen.
class CommandGuard {
public:
    // Marks the window busy for one command, also when the command ends by an exception.
    class Scope {
    public:
        explicit Scope(CommandGuard& guard) : guard_(&guard) {}
        Scope(Scope&& other) noexcept : guard_(other.guard_) { other.guard_ = nullptr; }
        Scope& operator=(Scope&&) = delete;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() {
            if (guard_)
                guard_->finish();
        }

    private:
        CommandGuard* guard_;
    };

    // window: what closes once a close asked for mid-command can go ahead.
    explicit CommandGuard(QWidget* window = nullptr) : window_(window) {}
    void setWindow(QWidget* window) { window_ = window; }

    // A command begins: nothing when another one runs (the caller then does nothing).
    [[nodiscard]] std::optional<Scope> start();
    bool busy() const { return busy_; }

    bool stopRequested() const { return stop_; }
    void requestStop() { stop_ = true; }

    // For closeEvent/reject: true when the window may close now. While busy the command is
    // asked to stop and the window closes when it has ended.
    [[nodiscard]] bool allowClose();
    bool closePending() const { return closePending_; }

private:
    void finish();

    QPointer<QWidget> window_;
    bool busy_ = false;
    bool stop_ = false;
    bool closePending_ = false;
};

} // namespace ui
