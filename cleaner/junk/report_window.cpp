/*
 * Builds the frameless report dialog and refreshes its figures from the JunkController whenever it
 * is shown or activated. Both showEvent and WindowActivate run FormActivate, which reads the
 * failure count, the location count and the total kilobytes. The files line is set from outside
 * through setFilesText. The close button returns the main window to its idle look, and the rescan
 * button hides the dialog and runs a full search before closing it.
 */
#include "cleaner/junk/report_window.h"

#include "cleaner/junk/junk_controller.h"
#include "cleaner/junk/junk_search.h"
#include "ui/message_pump.h"
#include "ui/widget_setup.h"

#include <QEvent>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelvik {

// The window and text colours are taken from the palette's tooltip roles, and the size is fixed at
// 423 by 163 pixels.
TRaport::TRaport(JunkController& junk, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), junk_(junk) {
    setWindowTitle(QStringLiteral("Raport..."));
    setFixedSize(423, 163);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, look.color(QPalette::ToolTipBase));
    look.setColor(QPalette::WindowText, look.color(QPalette::ToolTipText));
    setPalette(look);

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Raport usuwania śmieci..."), this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont title = Label1->font();
    title.setBold(true);
    // The application font is sized in pixels (its point size is unset).
    title.setPixelSize(qRound(QFontInfo(title).pixelSize() * 1.4));
    Label1->setFont(title);
    Label1->setStyleSheet(QStringLiteral("color: navy;"));
    layout->addWidget(Label1);

    lbl_katalogow = new QLabel(QStringLiteral("Przeszukano zapisanych źródeł:"), this);
    lbl_rozmiar = new QLabel(QStringLiteral("Rozmiar wszystkich śmieci:"), this);
    lbl_plikow = new QLabel(QStringLiteral("W sumie znaleziono śmieci:"), this);
    lbl_nie_usunieto = new QLabel(QStringLiteral("Nie udało się usunąć:"), this);
    for (QLabel* label : {lbl_katalogow, lbl_rozmiar, lbl_plikow, lbl_nie_usunieto})
        layout->addWidget(label);

    auto* buttons = new QHBoxLayout;
    OK = new QPushButton(QStringLiteral("ZAMKNIJ"), this);
    QFont bold = OK->font();
    bold.setBold(true);
    OK->setFont(bold);
    skanuj_jeszcze = new QPushButton(QStringLiteral("Powtórz operację skanowania"), this);
    buttons->addWidget(OK);
    buttons->addStretch();
    buttons->addWidget(skanuj_jeszcze);
    layout->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &TRaport::OKClick);
    connect(skanuj_jeszcze, &QPushButton::clicked, this, &TRaport::skanuj_jeszczeClick);
    ui::setObjectNames({{Label1, "Label1"},
                        {lbl_katalogow, "lbl_katalogow"},
                        {lbl_rozmiar, "lbl_rozmiar"},
                        {lbl_plikow, "lbl_plikow"},
                        {lbl_nie_usunieto, "lbl_nie_usunieto"},
                        {OK, "OK"},
                        {skanuj_jeszcze, "skanuj_jeszcze"}});
}

void TRaport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Every activation refreshes the figures. The base class result is returned, so normal event
// handling goes on.
bool TRaport::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

// With no failures the rescan button is disabled. With 3 failures the line ends in "3 plików
// śmieci" and rescan is enabled. The megabytes figure uses integer division.
void TRaport::FormActivate() {
    const int failures = junk_.failureCount();
    const qint64 kilobytes = junk_.search().totalKilobytes();
    lbl_katalogow->setText(QStringLiteral("Przeszukano zapisanych źródeł: ") +
                           QString::number(junk_.locationCount()));
    lbl_rozmiar->setText(QStringLiteral("Rozmiar wszystkich śmieci: %1 KB/%2 MB")
                             .arg(kilobytes)
                             .arg(kilobytes / 1024));
    if (failures == 0) {
        lbl_nie_usunieto->setText(
            QStringLiteral("Nie udało się usunąć: WSZYSTKIE ŚMIECI USUNIĘTO"));
        skanuj_jeszcze->setEnabled(false);
    } else {
        lbl_nie_usunieto->setText(QStringLiteral("Nie udało się usunąć: ") +
                                  QString::number(failures) + QStringLiteral(" plików śmieci"));
        skanuj_jeszcze->setEnabled(true);
    }
}

void TRaport::OKClick() {
    junk_.showIdle();
    close();
}

// The dialog is hidden and pending events are pumped first, so it is off screen while
// Skaner_smieci runs.
void TRaport::skanuj_jeszczeClick() {
    junk_.showBusy();
    hide();
    ui::pumpMessages();
    junk_.Skaner_smieci();
    close();
}

void TRaport::setFilesText(const QString& text) {
    lbl_plikow->setText(text);
    lbl_plikow->repaint();
}

} // namespace zelvik
