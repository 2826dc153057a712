/*
 * Builds a frameless window warning that automatic reminding is set for a month and asking whether
 * to run anyway. The caller sets the month text with setMonth, then shows it with
 * showConfirmation; the yes answer opens "Zelvik.exe" through Program and then ends it, while the
 * no answer only ends it. The window hides itself whenever Program emits ending.
 */
#include "launcher/confirmation_window.h"

#include "launcher/program.h"
#include "ui/shadow_title.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brudex {

TForm2::TForm2(Program& program, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint), program_(program) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Brudex"));
    setWindowIcon(programIcon());
    QFrame* panel = tooltipPanel(this);

    auto* title = new ui::ShadowTitle(QStringLiteral("BRUDEX "), ui::ShadowTitle::titleFont(18), -2,
                                      ui::ShadowTitle::OnTop::Aqua, QStringLiteral("Label1"),
                                      QStringLiteral("Label3"), panel);
    auto* warning = new QLabel(
        QStringLiteral("UWAGA: Masz ustawioną opcję automatycznego powiadamiania o oczyszczaniu"),
        panel);
    warning->setObjectName(QStringLiteral("Label2"));
    auto* lbl_ust =
        new QLabel(QStringLiteral("Ustawiono, że BRUDEX ma się uruchomić w miesiącu: "), panel);
    lbl_ust->setObjectName(QStringLiteral("lbl_ust"));
    lbl_miesiac = new QLabel(QStringLiteral("PAŹDZIERNIK"), panel);
    lbl_miesiac->setObjectName(QStringLiteral("lbl_miesiac"));
    // The bold font copied here is reused for the question label below.
    QFont bold = lbl_miesiac->font();
    bold.setBold(true);
    lbl_miesiac->setFont(bold);
    auto* question = new QLabel(QStringLiteral("Czy mimo to mam uruchomić BRUDEX?"), panel);
    question->setObjectName(QStringLiteral("Label4"));
    question->setAlignment(Qt::AlignCenter);
    question->setFont(bold);
    // The navy colour goes through the WindowText role, the one a QLabel paints its text with.
    QPalette navy = question->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    question->setPalette(navy);

    auto* heading = new QHBoxLayout;
    heading->addWidget(title, 0, Qt::AlignBottom);
    heading->addWidget(programNameLabel(QStringLiteral("Label5"), panel), 0, Qt::AlignBottom);
    heading->addStretch();
    auto* month = new QHBoxLayout;
    month->setSpacing(0);
    month->addWidget(lbl_ust);
    month->addWidget(lbl_miesiac);
    month->addStretch();
    // Both callbacks capture this, so they act on this window's Program reference.
    QBoxLayout* buttons = answerButtons(
        panel, [this] { TAKClick(); }, [this] { NIEClick(); });

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->addLayout(heading);
    layout->addWidget(warning);
    layout->addLayout(month);
    layout->addSpacing(6);
    layout->addWidget(question);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    // With this as the context object, Qt drops the connection when the window is destroyed.
    connect(&program_, &Program::ending, this, &QWidget::hide);
}

void TForm2::setMonth(const QString& name) {
    lbl_miesiac->setText(name);
}

void TForm2::showConfirmation() {
    // Centring happens before show, so the window appears in place; raise and activateWindow then
    // bring it to the front with focus.
    centreOnScreen(this);
    show();
    raise();
    activateWindow();
}

void TForm2::TAKClick() {
    // The open comes before end, so the other program is started before this one closes.
    program_.open("Zelvik.exe");
    program_.end();
}

void TForm2::NIEClick() {
    program_.end();
}

} // namespace brudex
