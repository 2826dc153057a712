/*
 * Builds and runs the monthly reminder. showReminder shows the window modally, and its first
 * activation starts a half-second timer that flashes the taskbar entry and swaps the title's aqua
 * part with red. Either answer stops the timer, writes the month after the one Program kept at
 * start, and ends the program. Until the program has ended, the window refuses to close, so an
 * answer is the only way out. Program's ending signal stops the timer and hides the window.
 */
#include "launcher/reminder_window.h"

#include "launcher/program.h"
#include "launcher/reminder.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/shadow_title.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brudex {

namespace {
QLabel* pictureLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setPixmap(programIcon().pixmap(32, 32));
    return label;
}
} // namespace

TForm3::TForm3(Program& program, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), program_(program) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Brudex"));
    setWindowIcon(programIcon());
    QFrame* panel = tooltipPanel(this);

    auto* title = new ui::ShadowTitle(QStringLiteral("BRUDEX "), ui::ShadowTitle::titleFont(22), 2,
                                      ui::ShadowTitle::OnTop::Aqua, QStringLiteral("Label4"),
                                      QStringLiteral("Label1"), panel);
    // Only this aqua part of the title is recoloured by the timer.
    Label1 = title->aqua();
    auto* passed = new QLabel(
        QStringLiteral("Właśnie upłynęła ustawiona data oczyszczania dysków komputera."), panel);
    passed->setObjectName(QStringLiteral("Label7"));
    auto* question = new QLabel(QStringLiteral("Czy chcesz teraz oczyścić dyski tawrde?"), panel);
    question->setObjectName(QStringLiteral("Label8"));
    QFont bold = question->font();
    bold.setBold(true);
    question->setFont(bold);

    auto* heading = new QHBoxLayout;
    heading->addWidget(pictureLabel(QStringLiteral("Image1"), panel), 0, Qt::AlignTop);
    heading->addStretch();
    heading->addWidget(title, 0, Qt::AlignBottom);
    heading->addWidget(programNameLabel(QStringLiteral("Label6"), panel), 0, Qt::AlignBottom);
    heading->addStretch();
    heading->addWidget(pictureLabel(QStringLiteral("Image2"), panel), 0, Qt::AlignTop);
    QBoxLayout* buttons = answerButtons(
        panel, [this] { TAKClick(); }, [this] { NIEClick(); });

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addLayout(heading);
    layout->addSpacing(4);
    layout->addWidget(passed, 0, Qt::AlignHCenter);
    layout->addWidget(question, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // The timer is created idle; FormActivate starts it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);

    connect(&program_, &Program::ending, this, [this] {
        Timer1->stop();
        hide();
    });
}

void TForm3::showReminder() {
    // Application-modal, so the other windows stay blocked until an answer is given.
    setWindowModality(Qt::ApplicationModal);
    centreOnScreen(this);
    show();
    raise();
    activateWindow();
}

bool TForm3::event(QEvent* event) {
    // The base handler still runs for every event, activation included.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void TForm3::closeEvent(QCloseEvent* event) {
    // Only an answer ends the reminder; it stays on the screen until then.
    if (!program_.ended())
        event->ignore();
}

void TForm3::FormActivate() {
    // The check keeps repeated activations from restarting the timer and breaking its rhythm.
    if (!Timer1->isActive())
        Timer1->start();
}

void TForm3::Timer1Timer() {
    QApplication::alert(this);
    // A cyan label turns red, and any other colour turns cyan, so the ticks alternate starting
    // from the initial aqua.
    const bool aqua = Label1->palette().color(QPalette::WindowText) == QColor(Qt::cyan);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, aqua ? QColor(Qt::red) : QColor(Qt::cyan));
    Label1->setPalette(palette);
}

void TForm3::Zapisz_nowe() {
    // A stored "12" writes 1 and a stored "05" writes 6; a non-number throws, which both answers
    // catch.
    writeNextMonth(program_.zapisany_miesiac);
}

void TForm3::TAKClick() {
    Timer1->stop();
    // A month that cannot be written is reported, and the answer still goes on: left here the
    // reminder could never be closed.
    try {
        Zapisz_nowe();
    } catch (const std::exception& error) {
        ui::showError(error);
    }
    // The cleaner is opened whether or not the new month was written.
    program_.open("Zelvik.exe");
    program_.end();
}

void TForm3::NIEClick() {
    Timer1->stop();
    try {
        Zapisz_nowe();
    } catch (const std::exception& error) {
        ui::showError(error);
    }
    // This message appears after the write attempt, including any error shown for it, and before
    // the program ends.
    ui::dialogs().showMessage(
        QStringLiteral("UWAGA: Zrezygnowano z oczyszczania dysków.\r\nOczyszczanie dysków będzie "
                       "ustawione na następny miesiąc!"));
    program_.end();
}

} // namespace brudex
