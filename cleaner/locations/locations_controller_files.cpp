// The profile of the logged-in user ("Zapisz Mój profil użytkownika", shared with the
// first-run configuration) and the list files of the system families.
#include "cleaner/locations/linux_host.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/locations/profile_register.h"
#include "cleaner/shell/shell_host.h"
#include "common/install_dir.h"
#include "common/text_file.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/message_pump.h"

using cleaner::ProfileOutcome;
using cleaner::SystemFamily;

namespace zelvik {
namespace {

// Shown when the builder reports an unsupported system; writeDefaultProfile then returns before
// any file is written.
constexpr const char* kUnsupported =
    "Nie można utworzyć osobistego profilu. Nieznana lub zbyt stara wersja Windows 3.1/3.11";
// Shown for NoUser in a warning box with its own caption, unlike the plain message used for the
// other outcomes.
constexpr const char* kNoUser =
    "Nie nie można ustawić Twojego profilu. Ponieważ nie masz ustawionego profilu użytkownika w "
    "systemie.\r\nWejdź do Panelu sterowania na ikonę Użytkownicy, utwórz konto użytkownika i "
    "ponów próbę zapisania profilu";
// Shown by profilClick when the profile register already exists, so a second click leaves the list
// and its file untouched.
constexpr const char* kAlreadySaved = "Twój profil zalogowanego użytkownika jest już zapisany";

// Maps a successful outcome to its message and returns null for the two failure outcomes. Those
// are already reported inside writeDefaultProfile, so profilClick shows nothing more and stays on
// the current page.
const char* savedMessage(ProfileOutcome outcome) {
    switch (outcome) {
    case ProfileOutcome::Win9xProfiles:
        return "Profil użytkownika dla systemu: Windows 9x/Me został utworzony i zapisany";
    case ProfileOutcome::Win9xDefault:
        return "Ze względu, że logujesz się jako domyślny użytkownik: Windows 9x/Me został "
               "utworzony i zapisany domyślny profil użytkownika";
    case ProfileOutcome::WinXP:
        return "Profil użytkownika dla systemu: Windows XP został utworzony i zapisany";
    case ProfileOutcome::WinNT:
        return "Profil użytkownika dla systemu: Windows 2000 został utworzony i zapisany";
    case ProfileOutcome::LinuxHost:
        return "Profil użytkownika dla systemu: Linux został utworzony i zapisany";
    case ProfileOutcome::UnsupportedSystem:
    case ProfileOutcome::NoUser:
        break;
    }
    return nullptr;
}

} // namespace

// Clears the model before building, so when UnsupportedSystem or NoUser is returned the list is
// left empty. The drive is passed only to buildDefaultProfile; the Linux table is built from the
// drive table alone.
ProfileOutcome LocationsController::writeDefaultProfile(const std::string& drive) {
    model_->clear();
    const std::string user = host_.userName().toStdString();
    // A Linux host keeps the XP list file but gets its own table: the XP folders do not exist.
    const auto built = cleaner::isLinuxHost(drives())
                           ? cleaner::buildLinuxProfile(drives())
                           : cleaner::buildDefaultProfile(drives(), family(), drive, user);
    // Only the two failure outcomes return here, and they return before any file is touched; every
    // other outcome goes on to be shown and saved.
    switch (built.outcome) {
    case ProfileOutcome::UnsupportedSystem:
        ui::dialogs().showMessage(QString::fromUtf8(kUnsupported));
        return built.outcome;
    case ProfileOutcome::NoUser:
        ui::dialogs().messageBox(QString::fromUtf8(kNoUser), QStringLiteral("Brudex: Komunikat"),
                                 ui::Buttons::Ok, ui::Severity::Warning);
        return built.outcome;
    default:
        break;
    }
    // The model and the family's list file both receive the same built vector. The file is not
    // written from the model's contents.
    model_->append(built.locations);
    // The list file first: prof.dat marks the configuration done only once the list is saved.
    cleaner::writeLocationFile(common::dataFile(cleaner::listFileName(family())), built.locations);
    // Created last: if writing the list file throws, no register exists, so the configuration
    // counts as not done.
    cleaner::createProfileRegister(user);
    return built.outcome;
}

// The existing register stops the action before anything is cleared. An exception from writing is
// shown and the outcome is dropped, so no success message follows.
void LocationsController::profilClick() {
    if (cleaner::profileRegisterExists()) {
        ui::dialogs().showMessage(QString::fromUtf8(kAlreadySaved));
        return;
    }
    ProfileOutcome outcome;
    try {
        // The profile is always built for drive "C".
        outcome = writeDefaultProfile("C");
    } catch (const std::exception& error) {
        ui::showError(error);
        return;
    }
    // Only a successful outcome gives a message and a switch to the cleaning page.
    if (const char* message = savedMessage(outcome)) {
        ui::dialogs().showMessage(QString::fromUtf8(message));
        ui::pumpMessages();
        host_.showPage(Page::czysc);
    }
}

// Appends to the model without clearing it, so a caller that wants only the file's rows must clear
// first. An empty file name means the family has no list file. A missing file is created from the
// family's defaults. A read error is shown and appends nothing.
void LocationsController::loadList(SystemFamily family) {
    const std::string file = cleaner::listFileName(family);
    if (file.empty())
        return;
    if (!common::dataFileExists(file)) {
        model_->append(cleaner::defaultLocations(family));
        saveList(family);
        return;
    }
    try {
        model_->append(cleaner::readLocationFile(common::dataFile(file)));
    } catch (const std::exception& error) {
        ui::showError(error);
    }
}

// Writes every location in the model to the family's file. An empty file name means there is no
// file, so nothing is written.
void LocationsController::saveList(SystemFamily family) {
    const std::string file = cleaner::listFileName(family);
    if (file.empty())
        return;
    try {
        cleaner::writeLocationFile(common::dataFile(file), model_->locations());
    } catch (const common::FileError& error) {
        // The data files refuse to replace a file that could not be read in this run.
        if (error.code() == common::DataFileProblem::NotReadThisRun)
            ui::dialogs().showMessage(
                QStringLiteral("Nie zapisano listy katalogów: plik %1 nie dał się odczytać, więc "
                               "nie zostanie nadpisany.")
                    .arg(QString::fromStdString(file)));
        else
            ui::showError(error);
    } catch (const std::exception& error) {
        // Any other failure is only shown; the list on screen is kept as it is.
        ui::showError(error);
    }
}

// Each of these six wrappers uses a fixed family, whatever family is running.
void LocationsController::Odczyt_listy() {
    loadList(SystemFamily::Win9x);
}
void LocationsController::Odczyt_listy_XP() {
    loadList(SystemFamily::WinXP);
}
void LocationsController::Odczyt_listy_NT() {
    loadList(SystemFamily::WinNT);
}
void LocationsController::Zapisz_liste() {
    saveList(SystemFamily::Win9x);
}
void LocationsController::Zapisz_liste_XP() {
    saveList(SystemFamily::WinXP);
}
void LocationsController::Zapisz_liste_NT() {
    saveList(SystemFamily::WinNT);
}
// Uses the family detected at the moment of the call.
void LocationsController::loadFamilyList() {
    loadList(family());
}
void LocationsController::saveFamilyList() {
    saveList(family());
}

// Clears first because loadList only appends; without the clear, the file's rows would follow the
// old ones.
void LocationsController::reloadFamilyList() {
    model_->clear();
    ui::pumpMessages();
    loadFamilyList();
}

} // namespace zelvik
