#pragma once

#include "cleaner/locations/first_run.h"
#include "cleaner/locations/location_list.h"

#include <QObject>

#include <string>
#include <vector>

class QAction;
class QBoxLayout;
class QComboBox;
class QDialog;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QWidget;
namespace platform {
class DriveTable;
}

namespace zelvik {

class LocationModel;
class ShellHost;

// The location editor of the settings page and the profiles: the two columns of the location
// list ("Zapisane katalogi..." / "Usuwaj (maska)"), adding a location through the folder
// chooser, deleting one or all, opening a directory, the profile commands and the button
// "Zapisz Mój profil użytkownika", and the list files of the system families. The list itself
// is one model; the two columns show it and every change goes through it.
class LocationsController : public QObject {
    Q_OBJECT
public:
    explicit LocationsController(ShellHost& host);
    ~LocationsController() override;

    LocationModel& model() { return *model_; }
    const std::vector<cleaner::Location>& locations() const;
    ShellHost& host() { return host_; }
    const platform::DriveTable& drives() const;
    cleaner::SystemFamily family() const;

    // The profile dialogs the menu entries open (created beside the main window).
    void setProfileDialogs(QDialog* newUser, QDialog* otherSystem);

    void DodajClick();
    void katalogChange();
    void maskaChange();
    void ZastosujClick();
    void listaClick();
    void lista2Click();
    void usun_zaznaczonyClick();
    void usun_wszystkieClick();
    void profil_menuClick();
    void dodaj_profilClick();
    void profil_innyClick();
    void pop_profilClick();
    // "Zapisz Mój profil użytkownika"
    void profilClick();
    // Replaces the location list with the family's defaults on the drive, saves the family's
    // list file and creates prof.dat with the user name field. The unsupported system and the
    // missing user are told here and write nothing. Throws when a file cannot be written.
    cleaner::ProfileOutcome writeDefaultProfile(const std::string& drive);

    // The list files: lista.dat (9x/Me), lista_XP.dat, lista_NT.dat.
    void Odczyt_listy();
    void Odczyt_listy_XP();
    void Odczyt_listy_NT();
    void Zapisz_liste();
    void Zapisz_liste_XP();
    void Zapisz_liste_NT();
    // Loads or saves the list file of the running family (nothing for Windows 3.1).
    void loadFamilyList();
    void saveFamilyList();
    // The list shown afresh from the family's list file (after a profile was appended to it).
    void reloadFamilyList();

private:
    void buildProfileRow(QWidget* page, QBoxLayout* layout);
    void buildEditor(QWidget* page, QBoxLayout* layout);
    void buildListMenu();
    void bindCommands();
    void showModel();
    void loadList(cleaner::SystemFamily family);
    void saveList(cleaner::SystemFamily family);
    int selectedRow() const;

    ShellHost& host_;
    LocationModel* model_;
    QDialog* newUserDialog_ = nullptr;
    QDialog* otherSystemDialog_ = nullptr;

    QPushButton* profil_ = nullptr;
    QListWidget* lista_ = nullptr;
    QListWidget* lista2_ = nullptr;
    QLineEdit* katalog_ = nullptr;
    QPushButton* Dodaj_ = nullptr;
    QLineEdit* wybrany_maska_ = nullptr;
    QComboBox* maska_ = nullptr;
    QPushButton* Zastosuj_ = nullptr;
    QMenu* listaMenu_ = nullptr;
    QAction* usun_zaznaczony_ = nullptr;
};

} // namespace zelvik
