/*
 * Shows the scanner window's masks in a larger dialog and keeps the two lists in step. It rebuilds
 * its list from the scanner's entries each time it is shown. When only selected masks are
 * searched, it passes selection changes back to the scanner. Adds and removals go to the scanner
 * as well as to this list, and the status line shows the list's count after each change.
 */
#include "cleaner/disk_scanner/mask_zoom_window.h"

#include "cleaner/disk_scanner/mask_sets.h"
#include "cleaner/disk_scanner/scanner_window.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/selection.h"
#include "ui/widget_setup.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

namespace zelvik {

TForm14::TForm14(TForm7& scanner, QWidget* parent) : QDialog(parent), scanner_(scanner) {
    setWindowTitle(QString::fromUtf8("Maski powiększenie..."));
    resize(420, 520);
    auto* layout = new QVBoxLayout(this);

    auto* panel = new QHBoxLayout;
    Dodaj = new QPushButton(QString::fromUtf8("Dodaj nową maskę"), this);
    Usun = new QPushButton(QString::fromUtf8("Usuń zaznaczoną maskę"), this);
    Zamknij = new QPushButton(QStringLiteral("ZAMKNIJ"), this);
    // Not auto-default, so Enter in the dialog presses none of the three buttons.
    for (QPushButton* button : {Dodaj, Usun, Zamknij}) {
        button->setFlat(true);
        button->setAutoDefault(false);
        panel->addWidget(button);
    }
    // Enabled only once a click leaves a row selected.
    Usun->setEnabled(false);
    panel->addStretch(1);
    layout->addLayout(panel);
    layout->addWidget(new QLabel(QString::fromUtf8("UWAGA: Przy zakładaniu nowego rozszerzenia nie "
                                                   "używaj znaków wieloznacznych"),
                                 this));
    layout->addWidget(
        new QLabel(QString::fromUtf8("typu (*), (?) itp. Tylko pełne rozszerzenia np. (tmp), "
                                     "(txt) itp."),
                   this));

    ListBox1 = new QListWidget(this);
    QFont font = ListBox1->font();
    font.setPixelSize(16);
    ListBox1->setFont(font);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: 20px; }"));
    layout->addWidget(ListBox1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    statusPanel_ = new QLabel(StatusBar1);
    StatusBar1->addWidget(statusPanel_, 1);
    layout->addWidget(StatusBar1);

    connect(ListBox1, &QListWidget::clicked, this, &TForm14::ListBox1Click);
    connect(Dodaj, &QPushButton::clicked, this, &TForm14::DodajClick);
    connect(Usun, &QPushButton::clicked, this, &TForm14::UsunClick);
    connect(Zamknij, &QPushButton::clicked, this, &TForm14::ZamknijClick);
    nameControls();
}

void TForm14::nameControls() {
    ui::setObjectNames({
        {ListBox1, "ListBox1"},
        {Dodaj, "Dodaj"},
        {Usun, "Usun"},
        {Zamknij, "Zamknij"},
        {StatusBar1, "StatusBar1"},
    });
}

// FormActivate runs on every show, so the list is rebuilt from the scanner's current entries
// instead of kept from the last opening.
void TForm14::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

QString TForm14::statusPanel() const {
    return statusPanel_->text();
}

void TForm14::showCount() {
    statusPanel_->setText(QStringLiteral("Zapisanych masek: ") +
                          QString::number(ListBox1->count()));
}

void TForm14::FormActivate() {
    ListBox1->clear();
    ListBox1->addItems(scanner_.maskEntries());
    showCount();
    // When all masks are searched, a selection only picks a row to remove. Otherwise several rows
    // may be selected at once, and row 0 starts selected.
    if (scanner_.searchesAllMasks()) {
        ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        ListBox1->setSelectionMode(QAbstractItemView::MultiSelection);
        if (ListBox1->count() > 0)
            ListBox1->item(0)->setSelected(true);
    }
}

void TForm14::ListBox1Click() {
    // In multi-selection the current row is the clicked one even when the click deselected it, so
    // its isSelected state is what the scanner receives.
    const int current = ListBox1->currentRow();
    Usun->setEnabled(ui::selectedRow(*ListBox1) >= 0);
    // The selection made here is the one the scan uses.
    if (!scanner_.searchesAllMasks() && current >= 0)
        scanner_.setMaskSelected(current, ListBox1->item(current)->isSelected());
}

void TForm14::DodajClick() {
    const auto typed = ui::dialogs().inputBox(
        QString::fromUtf8("Dodawanie nowej maski..."),
        QString::fromUtf8("Wpisz trzy literowe rozszerzenie pliku, np. doc."), QString());
    // A cancelled input becomes an empty string, which has fewer than two characters and is
    // rejected, so nothing is added.
    const auto mask = cleaner::maskFromInput(typed.value_or(QString()).toStdString());
    if (!mask)
        return;
    const QString entry = QString::fromStdString(*mask);
    ListBox1->addItem(entry);
    scanner_.addMask(entry);
    showCount();
}

void TForm14::UsunClick() {
    const ui::Answer answer = ui::dialogs().messageBox(
        QString::fromUtf8("UWAGA: Czy napewno chcesz usunąć zaznaczoną maskę?"),
        ui::applicationTitle(), ui::Buttons::YesNo, ui::Severity::Warning);
    // A No answer becomes -1, as does a Yes with no row selected; removeMask still receives it.
    const int current = answer == ui::Answer::Yes ? ui::selectedRow(*ListBox1) : -1;
    if (current >= 0)
        delete ListBox1->takeItem(current);
    // Saved also when nothing was removed, as the list stands.
    scanner_.removeMask(current);
    showCount();
}

void TForm14::ZamknijClick() {
    ListBox1->clear();
    // Clearing on close costs nothing later, since the next show rebuilds the list.
    close();
}

} // namespace zelvik
