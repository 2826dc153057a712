/*
 * Builds a shadowed title from two coloured child labels and keeps them offset by the shift on
 * construction and whenever the widget resizes.
 */
#include "ui/shadow_title.h"

#include <QLabel>

#include <cstdlib>

namespace ui {

namespace {
// Colour goes through the palette's window-text role and the background is translucent, so the
// lower copy shows around the letters; adjustSize fits the label to its text.
QLabel* titleLabel(const QString& text, const QFont& font, const QColor& colour,
                   const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    return label;
}
} // namespace

ShadowTitle::ShadowTitle(const QString& text, const QFont& font, int aquaShift, OnTop onTop,
                         const QString& blackName, const QString& aquaName, QWidget* parent)
    : QWidget(parent), black_(titleLabel(text, font, Qt::black, blackName, this)),
      aqua_(titleLabel(text, font, Qt::cyan, aquaName, this)), shift_(aquaShift) {
    (onTop == OnTop::Black ? black_ : aqua_)->raise();
    place();
}

QSize ShadowTitle::sizeHint() const {
    const QSize text = black_->sizeHint();
    // Both labels hold the same text and font, so the black one's hint stands for both, widened by
    // the gap between them.
    return {text.width() + std::abs(shift_), text.height()};
}

QFont ShadowTitle::titleFont(int pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("URW Bookman"), QStringLiteral("Bookman Old Style"),
                      QStringLiteral("DejaVu Serif")});
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}

void ShadowTitle::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ShadowTitle::place() {
    // A negative shift moves the black text right by its size, so the aqua copy at blackX + shift
    // never starts left of zero: shift -3 puts black at 3 and aqua at 0.
    const int blackX = shift_ < 0 ? -shift_ : 0;
    black_->move(blackX, 0);
    aqua_->move(blackX + shift_, 0);
}

} // namespace ui
