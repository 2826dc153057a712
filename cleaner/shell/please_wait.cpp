/*
 * Builds the small "please wait" window shown during start-up. The constructor lays out a raised
 * 342×82 frame holding a caption line and, beneath it, the names on the left and "Proszę
 * czekać..." on the right. showNow then centres the window on the screen and paints it
 * immediately.
 */
#include "cleaner/shell/please_wait.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zelvik {

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setFixedSize(342, 82);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    auto* caption = new QLabel(
        QStringLiteral("Odczytywanie listy katalogów i ustawień zalogowanego użytkownika"), panel);
    auto* brand = new QLabel(QStringLiteral("BRUDEX"), panel);
    brand->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    auto* program = new QLabel(QStringLiteral("[Zelvik]"), panel);
    program->setStyleSheet(QStringLiteral("color: teal;"));
    auto* wait = new QLabel(QStringLiteral("Proszę czekać..."), panel);
    wait->setStyleSheet(QStringLiteral("font-weight: bold;"));

    auto* names = new QHBoxLayout;
    names->addWidget(brand);
    names->addWidget(program);
    names->addStretch();
    names->addWidget(wait);
    auto* layout = new QVBoxLayout(panel);
    // Narrow margins: the caption fills the 342 pixels the window is drawn with.
    layout->setContentsMargins(5, 6, 5, 6);
    layout->addWidget(caption);
    layout->addLayout(names);
}

// The window is centred on the primary screen's available area. For example, with an area of
// 1920×1040 at the origin, the screen centre is (959, 519) and rect().center() is (170, 40), so
// the window moves to (789, 479). Without a primary screen it stays where it is. repaint draws it
// at once, so it is visible even while start-up keeps the event loop busy.
void TForm3::showNow() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
}

} // namespace zelvik
