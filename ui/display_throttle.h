#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <string>

namespace ui {

// Shows what a walk collects at display rate instead of per file: the walk hands its rows and
// texts to buffers, and flush() moves them to the widgets every 50 ms while the walk runs and
// once more when it ends.
class DisplayThrottle : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 50;

    explicit DisplayThrottle(std::function<void()> flush, QObject* parent = nullptr);
    void start() { timer_.start(); }
    // The walk has ended: the last rows and texts are shown now.
    void stop();
    void flush() { flush_(); }
    bool active() const { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> flush_;
};

// Holds a label whose text a walk changes many times a second. Every new text of a label asks the
// layouts above it to recompute, and a tab widget reached that way repaints its whole page; the
// holder has no layout, so the request ends there and only the label repaints. The holder takes
// the label's place in a layout, with its size policy and height, and gives it all its room.
class LabelHolder : public QWidget {
    Q_OBJECT
public:
    LabelHolder(QLabel* label, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* label_;
};

// A status text a walk sets per file; it is converted and shown only at a flush.
class PendingText {
public:
    explicit PendingText(QLabel* label = nullptr) : label_(label) {}
    void setLabel(QLabel* label) { label_ = label; }
    void set(const std::string& text) {
        text_.assign(text);
        pending_ = true;
    }
    // Shows the text set since the last flush, if any.
    void flush();
    // A text set at once, which no older pending text may overwrite afterwards.
    void show(const QString& text);

private:
    QPointer<QLabel> label_;
    std::string text_;
    bool pending_ = false;
};

} // namespace ui
