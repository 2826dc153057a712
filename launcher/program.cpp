/*
 * Implements Program, which the three windows share to open installation files through the shell
 * and to end exactly once, along with the helpers that give those windows their common look: a
 * bordered panel, centring, the name label, answer buttons and the icon.
 */
#include "launcher/program.h"

#include "common/install_dir.h"
#include "platform/shell.h"
#include "ui/icons.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace brudex {

void Program::open(const char* fileName) const {
    // The path is the installation directory joined with the bare file name; the drive table is
    // passed through to the shell call unchanged.
    platform::shellOpen(drives_, (common::installDir() / fileName).string());
}

void Program::end() {
    // Repeated calls do nothing, so ending is emitted once: the windows hide once, and main's
    // queued quit is posted once.
    if (ended_)
        return;
    ended_ = true;
    emit ending();
}

QColor tooltipColour() {
    return {255, 255, 225};
}

// The panel fills the window through a zero-margin layout installed on the window itself, so
// callers lay out their contents on the returned panel rather than on the window.
QFrame* tooltipPanel(QWidget* window) {
    auto* panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, tooltipColour());
    palette.setColor(QPalette::WindowText, Qt::black);
    // A black Dark colour is inherited by child frames, which is why the about box's bevel sets
    // its own.
    palette.setColor(QPalette::Dark, Qt::black);
    panel->setPalette(palette);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    return panel;
}

void centreOnScreen(QWidget* window) {
    // adjustSize comes first so that rect() reflects the laid-out size before centring; without a
    // primary screen the window is not moved.
    window->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

QWidget* programNameLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("[Zelvik]"), parent);
    label->setObjectName(objectName);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 128));
    label->setPalette(palette);
    return label;
}

QBoxLayout* answerButtons(QWidget* panel, std::function<void()> yes, std::function<void()> no) {
    auto* tak = new QPushButton(QStringLiteral("TAK"), panel);
    tak->setObjectName(QStringLiteral("TAK"));
    tak->setDefault(true);
    // The panel is the connection's context, so the callbacks are dropped together with the panel;
    // the caller must still add the returned layout.
    QObject::connect(tak, &QPushButton::clicked, panel, std::move(yes));
    auto* nie = new QPushButton(QStringLiteral("NIE"), panel);
    nie->setObjectName(QStringLiteral("NIE"));
    QObject::connect(nie, &QPushButton::clicked, panel, std::move(no));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tak);
    buttons->addWidget(nie);
    buttons->addStretch();
    return buttons;
}

QIcon programIcon() {
    // The installation's own picture when it ships one, as the cleaner's tray icon does.
    if (common::programFileExists("Cloud.ico"))
        return QIcon(QString::fromStdString(common::programFile("Cloud.ico").string()));
    // Falls back to an icon from the shared 16-pixel set.
    return ui::icons16().icon(27);
}

} // namespace brudex
