/*
 * Holds the steps both profile dialogs share: loading and matching the register of names, refusing
 * bad names, appending a profile's lines and running a save. The dialogs call profilePicked, then
 * profileNameAccepted, then saveProfile with callbacks that call appendProfileToList and the
 * register append. Errors from the file work are caught and shown here; they do not reach the
 * dialogs.
 */
#include "cleaner/locations/profile_dialogs.h"

#include "cleaner/locations/locations_controller.h"
#include "cleaner/locations/profile_register.h"
#include "common/install_dir.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/message_pump.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Any std::exception raised while reading is shown to the user instead of propagating.
void loadProfileRegister(QListWidget& user) {
    try {
        for (const std::string& line : cleaner::readProfileRegister())
            user.addItem(QString::fromStdString(line));
    } catch (const std::exception& error) {
        ui::showError(error);
    }
}

// Copies the hidden list's texts and leaves the matching rule to isProfileRegistered.
bool isRegistered(const QListWidget& user, const std::string& name) {
    std::vector<std::string> registered;
    for (int i = 0; i < user.count(); ++i)
        registered.push_back(user.item(i)->text().toStdString());
    return cleaner::isProfileRegistered(registered, name);
}

bool profilePicked(const QLineEdit& profile) {
    if (!profile.text().isEmpty())
        return true;
    ui::dialogs().messageBox(QStringLiteral("Nie wybrano żadnego profilu użytkownika - Zaznacz na "
                                            "liście interesujący cię profil..."),
                             QString::fromUtf8(kProfileCaption), ui::Buttons::Ok,
                             ui::Severity::Information);
    return false;
}

// Reads currentItem rather than the clicked item; with no current item, the name and button are
// left unchanged.
void takeClickedProfile(const QListWidget& folders, QLineEdit& profile, QPushButton& save) {
    if (const QListWidgetItem* item = folders.currentItem()) {
        profile.setText(item->text());
        save.setEnabled(true);
    }
}

// The checks run in order and stop at the first refusal, so a registered name is reported as
// registered even when it is also a system folder.
bool profileNameAccepted(const std::string& name, bool registered, bool refuseSystem) {
    const QString caption = QString::fromUtf8(kProfileCaption);
    const QString shown = QString::fromStdString(name);
    if (registered) {
        ui::dialogs().messageBox(QStringLiteral("Wybrany Profil: ") + shown +
                                     QStringLiteral(" jest już zapisany w programie\nWybierz "
                                                    "inny profil użytkownika"),
                                 caption, ui::Buttons::Ok, ui::Severity::Information);
        return false;
    }
    if (cleaner::isSystemFolderName(name, refuseSystem)) {
        ui::dialogs().messageBox(QString::fromUtf8(cleaner::kNotAProfileMessage), caption,
                                 ui::Buttons::Ok, ui::Severity::Warning);
        return false;
    }
    if (const auto problem = cleaner::unstorableProfileName(name)) {
        ui::dialogs().messageBox(QString::fromStdString(*problem), caption, ui::Buttons::Ok,
                                 ui::Severity::Warning);
        return false;
    }
    return true;
}

void appendProfileToList(const platform::DriveTable& drives, cleaner::SystemFamily family,
                         cleaner::ProfileLayout layout, const std::string& drive,
                         const std::string& name) {
    // An empty file name gives an empty path, which appendProfileLocations treats as a missing
    // file.
    const std::string file = cleaner::listFileName(family);
    // Windows 3.1 keeps no list: only the attribute resets are made.
    cleaner::appendProfileLocations(drives,
                                    file.empty() ? std::filesystem::path() : common::dataFile(file),
                                    cleaner::profileLocations(layout, drive, name));
}

// The two callbacks fail differently. A failed append is reported and returns false before
// anything else happens. A failed registration is only reported; the reload still runs and true is
// returned, so the dialog closes with the lines saved but the name unregistered.
bool saveProfile(zelvik::LocationsController& locations,
                 const std::function<void()>& appendLocations,
                 const std::function<void()>& registerName) {
    try {
        appendLocations();
    } catch (const std::exception& error) {
        ui::showError(error);
        return false;
    }
    try {
        registerName();
    } catch (const std::exception& error) {
        // The lines are in the list file already: show the list as the file holds it.
        ui::showError(error);
    }
    // Reloads the location list so it matches the list file after the append.
    locations.reloadFamilyList();
    return true;
}
