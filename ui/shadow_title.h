#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

// A title drawn twice as a shadow: the text in black and an aqua copy shifted sideways, one
// over the other. Each copy is a label of its own, so a window can recolour one (a blinking
// title) and tests find them by their object names.
namespace ui {

class ShadowTitle : public QWidget {
    Q_OBJECT
public:
    enum class OnTop { Black, Aqua };

    // aquaShift: pixels the aqua copy lies to the right of the black text (negative: left).
    ShadowTitle(const QString& text, const QFont& font, int aquaShift, OnTop onTop,
                const QString& blackName, const QString& aquaName, QWidget* parent = nullptr);

    QLabel* black() const { return black_; }
    QLabel* aqua() const { return aqua_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The large bold decorative font of the programs' titles.
    static QFont titleFont(int pointSize);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QLabel* black_;
    QLabel* aqua_;
    int shift_;
};

} // namespace ui
