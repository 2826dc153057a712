// The location editor of the settings page: the two parallel lists, adding a location through
// the folder chooser, deleting one or all, opening a directory, and the profile dialogs.
#include "cleaner/locations/folder_chooser.h"
#include "cleaner/locations/location_editor.h"
#include "cleaner/locations/new_profile_dialog.h"
#include "cleaner/locations/other_system_profile_dialog.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "platform/shell.h"
#include "ui/application.h"
#include "ui/busy_pointer.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Adds the editor row to the page's own layout, which must already be a QBoxLayout, because the
// cast below does not check it. The directory column gets three times the stretch of the mask
// column.
void TForm1::buildLocationEditor(QWidget* page) {
    auto* row = new QHBoxLayout;
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Zapisane katalogi..."), page), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Usuwaj (maska)"), page), 0, 1);
    // The two lists are parallel: row i of lista and row i of lista2 together form one location,
    // so every add and delete below touches both at the same row.
    lista = new QListWidget(page);
    lista2 = new QListWidget(page);
    lists->addWidget(lista, 1, 0);
    lists->addWidget(lista2, 1, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 1);
    row->addLayout(lists, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Wybrany katalog..."), page));
    katalog = new QLineEdit(page);
    // Read-only, so the only way to set the path is DodajClick through the folder chooser.
    katalog->setReadOnly(true);
    side->addWidget(katalog);
    Dodaj = new QPushButton(QStringLiteral("Dodaj nowy... "), page);
    side->addWidget(Dodaj);
    side->addWidget(new QLabel(QStringLiteral("Maska"), page));
    wybrany_maska = new QLineEdit(QStringLiteral("*.*"), page);
    side->addWidget(wybrany_maska);
    maska = new QComboBox(page);
    for (const std::string& mask : cleaner::readyMadeMasks())
        maska->addItem(QString::fromStdString(mask));
    maska->setMaxVisibleItems(20);
    // Starts with no ready-made mask chosen, so the mask field keeps "*.*" until the user picks
    // one.
    maska->setCurrentIndex(-1);
    side->addWidget(maska);
    Zastosuj = new QPushButton(QStringLiteral("Zastosuj"), page);
    // Stays disabled until katalogChange sees a non-empty path.
    Zastosuj->setEnabled(false);
    side->addWidget(Zastosuj);
    side->addStretch();
    row->addLayout(side);
    static_cast<QBoxLayout*>(page->layout())->addLayout(row, 1);

    connect(Dodaj, &QPushButton::clicked, this, &TForm1::DodajClick);
    connect(katalog, &QLineEdit::textChanged, this, &TForm1::katalogChange);
    // Only a choice of the user copies the mask; setting the box from code does not.
    connect(maska, &QComboBox::activated, this, &TForm1::maskaChange);
    connect(Zastosuj, &QPushButton::clicked, this, &TForm1::ZastosujClick);
    // Selecting a row in either list selects the same row in the other.
    connect(lista, &QListWidget::itemSelectionChanged, this, &TForm1::listaClick);
    connect(lista2, &QListWidget::itemSelectionChanged, this, &TForm1::lista2Click);

    listaMenu = new QMenu(this);
    usun_zaznaczony = listaMenu->addAction(QStringLiteral("Usuń zaznaczony wpis"));
    // Enabled only while a row is selected; see listaClick and lista2Click.
    usun_zaznaczony->setEnabled(false);
    usun_wszystkie = listaMenu->addAction(QStringLiteral("Usuń wszystkie wpisy (Profile)"));
    listaMenu->addSeparator();
    // This entry runs the same handler as the Dodaj button.
    Dodajnowy1 = listaMenu->addAction(QStringLiteral("Dodaj nowy katalog..."));
    listaMenu->addSeparator();
    profil_menu = listaMenu->addAction(QStringLiteral("Dodaj nowy profil użytkownika"));
    profil_inny =
        listaMenu->addAction(QStringLiteral("Dodaj nowy profil innego systemu operacyjnego"));
    listaMenu->addSeparator();
    pop_profil = listaMenu->addAction(QStringLiteral("Otwórz zaznaczony katalog"));
    connect(usun_zaznaczony, &QAction::triggered, this, &TForm1::usun_zaznaczonyClick);
    connect(usun_wszystkie, &QAction::triggered, this, &TForm1::usun_wszystkieClick);
    connect(Dodajnowy1, &QAction::triggered, this, &TForm1::DodajClick);
    connect(profil_menu, &QAction::triggered, this, &TForm1::profil_menuClick);
    connect(profil_inny, &QAction::triggered, this, &TForm1::profil_innyClick);
    connect(pop_profil, &QAction::triggered, this, &TForm1::pop_profilClick);
    // The menu opens where the user clicked. The point arrives in viewport coordinates and is
    // mapped to screen coordinates.
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { listaMenu->popup(lista->viewport()->mapToGlobal(at)); });
}

void TForm1::DodajClick() {
    // A new chooser for each use: nothing of an earlier pick carries over.
    TFormy chooser(drives_, this);
    chooser.Edit1->setText(QStringLiteral("1"));
    // Only an accepted choice changes the path; a cancel keeps the earlier one.
    if (chooser.exec() == QDialog::Accepted)
        katalog->setText(chooser.chosenPath());
}

// Never disables the button; ZastosujClick does that after adding.
void TForm1::katalogChange() {
    if (!katalog->text().isEmpty())
        Zastosuj->setEnabled(true);
}

// The field can still be edited by hand after the copy, and ZastosujClick reads the field, not the
// combo box.
void TForm1::maskaChange() {
    wybrany_maska->setText(maska->currentText());
}

void TForm1::ZastosujClick() {
    if (katalog->text().isEmpty()) {
        ui::dialogs().messageBox(
            QStringLiteral("Nie wybrano żadnego katalogu na dysku.\nWybierz katalog który "
                           "istnieje\nPamietaj też że: Nie można czyścić całego dysku, tylko "
                           "katalogi"),
            QStringLiteral("Brudex"), ui::Buttons::Ok, ui::Severity::Warning);
        return;
    }
    // This selects the first entry only in the combo box. It does not emit activated, so the mask
    // field keeps its current text and that text is what gets stored.
    if (maska->currentIndex() < 0)
        maska->setCurrentIndex(0); // "*.*"
    // On Windows 3.1 nothing is added or saved, yet the button is still disabled below.
    if (family_ != cleaner::SystemFamily::Win31) {
        // The chosen path goes through locationDirectory before it is checked, shown and saved.
        const cleaner::Location location{cleaner::locationDirectory(katalog->text().toStdString()),
                                         wybrany_maska->text().toStdString()};
        // The list on screen and the list file stay alike: what the file cannot hold is not
        // added at all.
        if (const auto problem = cleaner::unstorableLocation(location)) {
            ui::dialogs().messageBox(QString::fromStdString(*problem), QStringLiteral("Brudex"),
                                     ui::Buttons::Ok, ui::Severity::Warning);
            return;
        }
        // Both rows are added together, and then the whole list is written to the running family's
        // file.
        lista->addItem(QString::fromStdString(location.directory));
        lista2->addItem(QString::fromStdString(location.mask));
        saveFamilyList();
    }
    Zastosuj->setEnabled(false);
}

void TForm1::listaClick() {
    const auto selected = lista->selectedItems();
    if (selected.isEmpty()) {
        usun_zaznaczony->setEnabled(false);
        return;
    }
    usun_zaznaczony->setEnabled(true);
    // This starts lista2Click, which sets lista to the same row. That changes no selection, so the
    // exchange stops there.
    lista2->setCurrentRow(lista->row(selected.front()));
}

void TForm1::lista2Click() {
    const auto selected = lista2->selectedItems();
    if (selected.isEmpty()) {
        usun_zaznaczony->setEnabled(false);
        return;
    }
    usun_zaznaczony->setEnabled(true);
    lista->setCurrentRow(lista2->row(selected.front()));
}

// The row comes from lista only. The list file is saved even when nothing was selected.
void TForm1::usun_zaznaczonyClick() {
    const auto selected = lista->selectedItems();
    if (!selected.isEmpty()) {
        const int row = lista->row(selected.front());
        // Both rows go together, and nothing is selected afterwards.
        const QSignalBlocker blockDirectories(lista);
        const QSignalBlocker blockMasks(lista2);
        // takeItem removes the item from the list but does not free it, so the delete is needed.
        delete lista->takeItem(row);
        delete lista2->takeItem(row);
        lista->setCurrentRow(-1);
        lista2->setCurrentRow(-1);
        lista->clearSelection();
        lista2->clearSelection();
    }
    saveFamilyList();
}

// After the user confirms, the family's stored locations are removed first, and only on success
// are the lists cleared and the application ended with code 0.
void TForm1::usun_wszystkieClick() {
    const auto answer = ui::dialogs().messageBox(
        QStringLiteral("UWAGA: Czy napewno chcesz usunąć wszystkie miejsca magazynowania śmieci, "
                       "włącznie z wszystkimi zapisanymi profilami?"),
        ui::applicationTitle(), ui::Buttons::YesNo, ui::Severity::Warning);
    if (answer != ui::Answer::Yes)
        return;
    try {
        cleaner::forgetAllLocations(family_);
    } catch (const std::exception& error) {
        // Nothing is ended on a half-done removal: the user sees why and the list stays.
        ui::showError(error);
        return;
    }
    lista->clear();
    lista2->clear();
    // The next start finds no prof.dat and runs the first-run configuration.
    QApplication::exit(0);
}

// Does nothing while windows_ is null.
void TForm1::profil_menuClick() {
    if (windows_)
        windows_->Form9->exec();
}

// The same dialog as the menu entry.
void TForm1::dodaj_profilClick() {
    profil_menuClick();
}

void TForm1::profil_innyClick() {
    if (windows_)
        windows_->Form13->exec();
}

// Opens the first selected directory through the shell, using the drive table. The busy pointer
// lasts until this handler returns.
void TForm1::pop_profilClick() {
    const auto selected = lista->selectedItems();
    if (selected.isEmpty()) {
        ui::dialogs().showMessage(QStringLiteral("Nie zaznaczono żadnego katalogu do otwarcia"));
        return;
    }
    ui::BusyPointer busy;
    platform::shellOpen(drives_, selected.front()->text().toStdString());
}
