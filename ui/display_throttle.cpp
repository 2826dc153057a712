/*
 * Buffers walk output and moves it to widgets on a timer, and isolates a fast-changing label from
 * layout recomputation.
 */
#include "ui/display_throttle.h"

#include <QLabel>

namespace ui {

DisplayThrottle::DisplayThrottle(std::function<void()> flush, QObject* parent)
    : QObject(parent), flush_(std::move(flush)) {
    timer_.setInterval(kIntervalMs);
    // Each tick runs the same flush that stop() and flush() use.
    connect(&timer_, &QTimer::timeout, this, [this] { flush_(); });
}

void DisplayThrottle::stop() {
    timer_.stop();
    // Stopping the timer first ends the ticks; the final flush then shows what arrived after the
    // last tick.
    flush_();
}

LabelHolder::LabelHolder(QLabel* label, QWidget* parent) : QWidget(parent), label_(label) {
    label_->setParent(this);
    setSizePolicy(label_->sizePolicy());
}

QSize LabelHolder::sizeHint() const {
    // The width comes from the label's minimum width, not its text, so a new text never changes
    // the hint.
    return {label_->minimumWidth(), label_->sizeHint().height()};
}

QSize LabelHolder::minimumSizeHint() const {
    return sizeHint();
}

void LabelHolder::resizeEvent(QResizeEvent*) {
    label_->setGeometry(rect());
}

void PendingText::flush() {
    if (!pending_)
        return;
    pending_ = false;
    if (label_)
        label_->setText(QString::fromStdString(text_));
}

void PendingText::show(const QString& text) {
    // Clearing the flag keeps an older buffered text from replacing this one at the next flush.
    pending_ = false;
    if (label_) {
        label_->setText(text);
        // Repaints at once instead of waiting for the event loop.
        label_->repaint();
    }
}

} // namespace ui
