/*
 * Builds and runs the location editor on the settings page ustawienia2: a profile button row, two
 * list boxes for directories and masks, the directory and mask picker with Zastosuj, and a context
 * menu on the directory list. The LocationModel holds the one list, and showModel keeps both list
 * boxes in step with it with their signals blocked. Adding runs Dodaj, then the folder chooser,
 * then katalog_, then Zastosuj, which checks the location, appends it and calls saveFamilyList.
 * Removing one entry or all of them also goes through the model. The widgets must exist before
 * buildListMenu attaches to lista_ and showModel connects to the model.
 */
#include "cleaner/locations/locations_controller.h"

#include "cleaner/locations/folder_chooser.h"
#include "cleaner/locations/location_editor.h"
#include "cleaner/locations/location_items.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/shell/command_table.h"
#include "cleaner/shell/shell_host.h"
#include "platform/shell.h"
#include "ui/application.h"
#include "ui/busy_pointer.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

using cleaner::SystemFamily;

namespace zelvik {
namespace {

// Returns the same pointer, so a widget can be created and named in one expression.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

LocationsController::LocationsController(ShellHost& host)
    : QObject(host.window()), host_(host), model_(new LocationModel(this)) {
    QWidget* page = host_.page(Page::ustawienia2);
    // The page's layout is used as a box layout. The profile row and then the editor are appended
    // to it in order.
    auto* layout = static_cast<QBoxLayout*>(page->layout());
    buildProfileRow(page, layout);
    buildEditor(page, layout);
    buildListMenu();
    // Connects the model only after both list boxes exist, and while the model is still empty.
    showModel();
    bindCommands();
}

LocationsController::~LocationsController() = default;

const std::vector<cleaner::Location>& LocationsController::locations() const {
    return model_->locations();
}

const platform::DriveTable& LocationsController::drives() const {
    return host_.drives();
}

SystemFamily LocationsController::family() const {
    return host_.family();
}

// Either dialog may be null. profil_menuClick and profil_innyClick then do nothing.
void LocationsController::setProfileDialogs(QDialog* newUser, QDialog* otherSystem) {
    newUserDialog_ = newUser;
    otherSystemDialog_ = otherSystem;
}

void LocationsController::buildProfileRow(QWidget* page, QBoxLayout* layout) {
    profil_ =
        named(new QPushButton(QStringLiteral("Zapisz Mój profil użytkownika"), page), "profil");
    connect(profil_, &QPushButton::clicked, this, &LocationsController::profilClick);
    auto* row = new QHBoxLayout;
    row->addWidget(profil_);
    row->addStretch();
    layout->addLayout(row);
}

void LocationsController::buildEditor(QWidget* page, QBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Zapisane katalogi..."), page), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Usuwaj (maska)"), page), 0, 1);
    lista_ = named(new QListWidget(page), "lista");
    lista2_ = named(new QListWidget(page), "lista2");
    lists->addWidget(lista_, 1, 0);
    lists->addWidget(lista2_, 1, 1);
    // The directory column gets three parts of the width and the mask column one.
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 1);
    row->addLayout(lists, 1);

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Wybrany katalog..."), page));
    katalog_ = named(new QLineEdit(page), "katalog");
    // Read-only: only the folder chooser fills it, in DodajClick.
    katalog_->setReadOnly(true);
    side->addWidget(katalog_);
    Dodaj_ = named(new QPushButton(QStringLiteral("Dodaj nowy... "), page), "Dodaj");
    side->addWidget(Dodaj_);
    side->addWidget(new QLabel(QStringLiteral("Maska"), page));
    // The editable mask field supplies the mask that is stored. The combo box only copies its
    // choice into this field.
    wybrany_maska_ = named(new QLineEdit(QStringLiteral("*.*"), page), "wybrany_maska");
    side->addWidget(wybrany_maska_);
    maska_ = named(new QComboBox(page), "maska");
    for (const std::string& mask : cleaner::readyMadeMasks())
        maska_->addItem(QString::fromStdString(mask));
    maska_->setMaxVisibleItems(20);
    // Nothing is selected at first. ZastosujClick falls back to index 0 when this is still -1.
    maska_->setCurrentIndex(-1);
    side->addWidget(maska_);
    Zastosuj_ = named(new QPushButton(QStringLiteral("Zastosuj"), page), "Zastosuj");
    // Stays disabled until katalog_ gets text, through katalogChange.
    Zastosuj_->setEnabled(false);
    side->addWidget(Zastosuj_);
    side->addStretch();
    row->addLayout(side);
    layout->addLayout(row, 1);

    connect(Dodaj_, &QPushButton::clicked, this, &LocationsController::DodajClick);
    connect(katalog_, &QLineEdit::textChanged, this, &LocationsController::katalogChange);
    // Only a choice of the user copies the mask; setting the box from code does not.
    connect(maska_, &QComboBox::activated, this, &LocationsController::maskaChange);
    connect(Zastosuj_, &QPushButton::clicked, this, &LocationsController::ZastosujClick);
    // A selection in either list selects the same row in the other, because both lists mirror the
    // model row for row.
    connect(lista_, &QListWidget::itemSelectionChanged, this, &LocationsController::listaClick);
    connect(lista2_, &QListWidget::itemSelectionChanged, this, &LocationsController::lista2Click);
}

void LocationsController::buildListMenu() {
    listaMenu_ = named(new QMenu(lista_), "listaMenu");
    // Adds a captioned, named action to the menu and connects it to a handler. It returns the
    // action so the caller can keep it.
    const auto entry = [this](const char* name, const char* caption,
                              void (LocationsController::*run)()) {
        QAction* action = named(listaMenu_->addAction(QString::fromUtf8(caption)), name);
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    usun_zaznaczony_ = entry("usun_zaznaczony", "Usuń zaznaczony wpis",
                             &LocationsController::usun_zaznaczonyClick);
    // Enabled only while a row is selected, by listaClick or lista2Click.
    usun_zaznaczony_->setEnabled(false);
    entry("usun_wszystkie", "Usuń wszystkie wpisy (Profile)",
          &LocationsController::usun_wszystkieClick);
    listaMenu_->addSeparator();
    entry("Dodajnowy1", "Dodaj nowy katalog...", &LocationsController::DodajClick);
    listaMenu_->addSeparator();
    entry("profil_menu", "Dodaj nowy profil użytkownika", &LocationsController::profil_menuClick);
    entry("profil_inny", "Dodaj nowy profil innego systemu operacyjnego",
          &LocationsController::profil_innyClick);
    listaMenu_->addSeparator();
    entry("pop_profil", "Otwórz zaznaczony katalog", &LocationsController::pop_profilClick);
    lista_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lista_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { listaMenu_->popup(lista_->viewport()->mapToGlobal(at)); });
}

void LocationsController::bindCommands() {
    CommandTable& commands = host_.commands();
    // Commands from the command table reach the same handlers as the menu entries.
    commands.bind(QStringLiteral("dodaj_profil"), [this] { dodaj_profilClick(); });
    commands.bind(QStringLiteral("inny_profil2"), [this] { profil_innyClick(); });
    commands.bind(QStringLiteral("usun_profile"), [this] { usun_wszystkieClick(); });
}

// The two columns follow the model; a change of the list selects nothing by itself.
void LocationsController::showModel() {
    // Runs a change with both list boxes' signals blocked, so adding or removing items never
    // triggers listaClick or lista2Click.
    const auto blocked = [this](auto change) {
        const QSignalBlocker blockDirectories(lista_);
        const QSignalBlocker blockMasks(lista2_);
        change();
    };
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this, blocked](const QModelIndex&, int first, int last) {
                blocked([&] {
                    // Each new model row gets one item in each list, at the same index.
                    for (int row = first; row <= last; ++row) {
                        lista_->insertItem(row,
                                           locationItem(*model_, row, LocationModel::Directory));
                        lista2_->insertItem(row, locationItem(*model_, row, LocationModel::Mask));
                    }
                });
            });
    connect(model_, &QAbstractItemModel::rowsRemoved, this,
            [this, blocked](const QModelIndex&, int first, int last) {
                blocked([&] {
                    // Removes from the last row back to the first so the lower indices stay valid:
                    // rows 2 to 4 go as 4, 3, 2. takeItem hands the item over, so it is deleted
                    // here.
                    for (int row = last; row >= first; --row) {
                        delete lista_->takeItem(row);
                        delete lista2_->takeItem(row);
                    }
                });
            });
    connect(model_, &QAbstractItemModel::modelReset, this, [this, blocked] {
        // A reset rebuilds both lists from scratch out of the model's current rows.
        blocked([this] {
            lista_->clear();
            lista2_->clear();
            for (int row = 0; row < model_->count(); ++row) {
                lista_->addItem(locationItem(*model_, row, LocationModel::Directory));
                lista2_->addItem(locationItem(*model_, row, LocationModel::Mask));
            }
        });
    });
}

int LocationsController::selectedRow() const {
    const auto selected = lista_->selectedItems();
    // With the default single selection mode, the first selected item is the only one. Its row in
    // lista_ is the model row.
    return selected.isEmpty() ? -1 : lista_->row(selected.front());
}

void LocationsController::DodajClick() {
    // A new chooser for each use: nothing of an earlier pick carries over.
    TFormy chooser(drives(), host_.window());
    // Mode "1" shows the My Computer tree.
    chooser.setMode(QStringLiteral("1"));
    if (chooser.exec() == QDialog::Accepted)
        katalog_->setText(chooser.chosenPath());
}

void LocationsController::katalogChange() {
    // This only enables the button. ZastosujClick disables it again once a location is added.
    if (!katalog_->text().isEmpty())
        Zastosuj_->setEnabled(true);
}

void LocationsController::maskaChange() {
    // The chosen text goes into the editable field, so the user can still change the mask before
    // applying it.
    wybrany_maska_->setText(maska_->currentText());
}

void LocationsController::ZastosujClick() {
    if (katalog_->text().isEmpty()) {
        ui::dialogs().messageBox(
            QStringLiteral("Nie wybrano żadnego katalogu na dysku.\nWybierz katalog który "
                           "istnieje\nPamietaj też że: Nie można czyścić całego dysku, tylko "
                           "katalogi"),
            QStringLiteral("Brudex"), ui::Buttons::Ok, ui::Severity::Warning);
        return;
    }
    // setCurrentIndex does not emit activated, so wybrany_maska_ keeps its own text. At first that
    // text is "*.*".
    if (maska_->currentIndex() < 0)
        maska_->setCurrentIndex(0); // "*.*"
    // On Windows 3.1 nothing is added or saved, because that family keeps no list file.
    if (family() != SystemFamily::Win31) {
        // The directory "D:\Temp" with the mask "*.TMP" gives the location {"D:\Temp\", "*.TMP"}.
        const cleaner::Location location{cleaner::locationDirectory(katalog_->text().toStdString()),
                                         wybrany_maska_->text().toStdString()};
        // The list on screen and the list file stay alike: what the file cannot hold is not
        // added at all.
        if (const auto problem = cleaner::unstorableLocation(location)) {
            ui::dialogs().messageBox(QString::fromStdString(*problem), QStringLiteral("Brudex"),
                                     ui::Buttons::Ok, ui::Severity::Warning);
            return;
        }
        // The append fires rowsInserted, which adds the new row to both list boxes.
        model_->append({location});
        saveFamilyList();
    }
    // The early returns skip this line, so after a warning the button stays enabled for another
    // try.
    Zastosuj_->setEnabled(false);
}

void LocationsController::listaClick() {
    const int row = selectedRow();
    usun_zaznaczony_->setEnabled(row >= 0);
    if (row >= 0)
        lista2_->setCurrentRow(row);
}

void LocationsController::lista2Click() {
    const auto selected = lista2_->selectedItems();
    usun_zaznaczony_->setEnabled(!selected.isEmpty());
    if (!selected.isEmpty())
        lista_->setCurrentRow(lista2_->row(selected.front()));
}

void LocationsController::usun_zaznaczonyClick() {
    if (const int row = selectedRow(); row >= 0) {
        // The removal fires rowsRemoved, which deletes the row's item from both lists.
        model_->removeAt(row);
        // Nothing is selected afterwards.
        const QSignalBlocker blockDirectories(lista_);
        const QSignalBlocker blockMasks(lista2_);
        for (QListWidget* list : {lista_, lista2_}) {
            list->setCurrentRow(-1);
            list->clearSelection();
        }
    }
    // The list is saved whether or not a row was removed.
    saveFamilyList();
}

void LocationsController::usun_wszystkieClick() {
    const auto answer = ui::dialogs().messageBox(
        QStringLiteral("UWAGA: Czy napewno chcesz usunąć wszystkie miejsca magazynowania śmieci, "
                       "włącznie z wszystkimi zapisanymi profilami?"),
        ui::applicationTitle(), ui::Buttons::YesNo, ui::Severity::Warning);
    if (answer != ui::Answer::Yes)
        return;
    try {
        // Deletes prof.dat and the family's list file, and throws on the first file it cannot
        // remove.
        cleaner::forgetAllLocations(family());
    } catch (const std::exception& error) {
        // Nothing is ended on a half-done removal: the user sees why and the list stays.
        ui::showError(error);
        return;
    }
    model_->clear();
    // The next start finds no prof.dat and runs the first-run configuration.
    QApplication::exit(0);
}

void LocationsController::profil_menuClick() {
    // Does nothing until setProfileDialogs has given a dialog.
    if (newUserDialog_)
        newUserDialog_->exec();
}

void LocationsController::dodaj_profilClick() {
    // The "dodaj_profil" command and the menu entry open the same dialog.
    profil_menuClick();
}

void LocationsController::profil_innyClick() {
    if (otherSystemDialog_)
        otherSystemDialog_->exec();
}

void LocationsController::pop_profilClick() {
    const int row = selectedRow();
    if (row < 0) {
        ui::dialogs().showMessage(QStringLiteral("Nie zaznaczono żadnego katalogu do otwarcia"));
        return;
    }
    // Held for the duration of the shellOpen call.
    ui::BusyPointer busy;
    // The selected row of lista_ is also the model row, because the lists mirror the model.
    platform::shellOpen(drives(), model_->locations()[static_cast<std::size_t>(row)].directory);
}

} // namespace zelvik
