/*
 * Shows a frameless, fixed-size dialog describing the junk-list row selected in the controller.
 * Each time it is shown, FormActivate reads that row's directory and name and asks
 * platform::fileDetails for its size, short name and date, writing a fixed text in place of the
 * size when the file is gone. With no title bar, the window is moved by the press and move
 * handlers, which keep the cursor's offset from the top-left corner. The title and caption labels
 * pass mouse events through, so pressing on them also starts a drag.
 */
#include "cleaner/junk/file_properties.h"

#include "cleaner/junk/junk_controller.h"
#include "cleaner/junk/junk_list_model.h"
#include "platform/file_details.h"
#include "ui/widget_setup.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvik {

Twlasciwosci_forma::Twlasciwosci_forma(JunkController& junk, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), junk_(junk) {
    setWindowTitle(QStringLiteral("Właściwości pliku"));
    setFixedSize(521, 147);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    auto* title = new QLabel(QStringLiteral("Właściwości pliku"), this);
    title->setAutoFillBackground(true);
    title->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold; "
                                        "padding: 3px;"));
    // Clicks on the title drag the window like any other point of the client area.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(title);

    auto* rows = new QGridLayout;
    rows->setContentsMargins(8, 0, 8, 0);
    lbl_nazwa = new QLabel(this);
    // A read-only, frameless line edit with a transparent background looks like the other labels,
    // but a long path can still be selected and scrolled inside it.
    lbl_lokalizacja = new QLineEdit(this);
    lbl_lokalizacja->setReadOnly(true);
    lbl_lokalizacja->setFrame(false);
    lbl_lokalizacja->setStyleSheet(QStringLiteral("background: transparent;"));
    lbl_rozmiar = new QLabel(this);
    lbl_dos = new QLabel(this);
    lbl_otwarty = new QLabel(this);
    const char* captions[] = {
        "Nazwa pliku:", "Lokalizacja:", "Rozmiar:", "Nazwa DOS:", "Ostatnio otwarty:"};
    QWidget* values[] = {lbl_nazwa, lbl_lokalizacja, lbl_rozmiar, lbl_dos, lbl_otwarty};
    // captions and values are paired by index, one grid row each, five rows in all.
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), this);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        rows->addWidget(caption, i, 0);
        rows->addWidget(values[i], i, 1);
    }
    rows->setColumnStretch(1, 1);
    layout->addLayout(rows);

    OK = new QPushButton(QStringLiteral("OK"), this);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(OK);
    buttonRow->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(buttonRow);
    connect(OK, &QPushButton::clicked, this, &Twlasciwosci_forma::OKClick);
    ui::setObjectNames({{lbl_nazwa, "lbl_nazwa"},
                        {lbl_lokalizacja, "lbl_lokalizacja"},
                        {lbl_rozmiar, "lbl_rozmiar"},
                        {lbl_dos, "lbl_dos"},
                        {lbl_otwarty, "lbl_otwarty"},
                        {OK, "OK"}});
}

QString Twlasciwosci_forma::missingFileText() {
    return QStringLiteral("Plik nie istnieje");
}

void Twlasciwosci_forma::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// With no row selected, the labels keep whatever the previous showing wrote. The location and name
// come from the list itself, so they are shown even when the file has disappeared.
void Twlasciwosci_forma::FormActivate() {
    const int row = junk_.selectedJunkRow();
    if (row < 0)
        return;
    const auto& junk = junk_.junkList().row(static_cast<std::size_t>(row));
    lbl_lokalizacja->setText(QString::fromStdString(junk.directory->windowsPath));
    lbl_nazwa->setText(QString::fromStdString(junk.shownName()));
    const auto details = platform::fileDetails(junk);
    if (!details) {
        // Nothing is left to describe: say so instead of showing stale or made-up values.
        lbl_rozmiar->setText(missingFileText());
        lbl_dos->clear();
        lbl_otwarty->clear();
        return;
    }
    // platform::sizeText formats the byte count read just now, not the size the search recorded.
    lbl_rozmiar->setText(QString::fromStdString(platform::sizeText(details->size)));
    lbl_dos->setText(QString::fromStdString(details->dosName));
    lbl_otwarty->setText(QString::fromStdString(details->date));
}

void Twlasciwosci_forma::OKClick() {
    accept();
}

// The offset is the cursor's distance from the window's top-left corner. For example, a window at
// (100,100) pressed at (130,110) stores an offset of (30,10).
void Twlasciwosci_forma::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

// Keeping that offset, a cursor moved to (200,150) puts the window at (170,140). Without a left
// press first, the offset is the one stored by the last press.
void Twlasciwosci_forma::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - dragOffset_);
    QDialog::mouseMoveEvent(event);
}

} // namespace zelvik
