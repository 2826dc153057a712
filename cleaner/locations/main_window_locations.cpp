// The main window's system detection and location list files.
#include "cleaner/locations/location_items.h"
#include "cleaner/locations/system_detection.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "ui/application.h"
#include "ui/dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using cleaner::SystemFamily;

// Changes family_ and the system label only when detection gives a family; otherwise both keep
// their earlier values. The usr field set here is the user name that writeDefaultProfile later
// reads.
void TForm1::System_op() {
    const auto detected =
        cleaner::detectSystem(platform::windowsVersion(drives_), platform::kernelVersion());
    if (detected.family) {
        family_ = *detected.family;
        lbl_so->setText(QString::fromStdString(detected.label));
    }
    const std::string name = platform::loginName();
    lbl_user->setText(QStringLiteral("Zalogowany użytkownik: ") + QString::fromStdString(name));
    usr->setText(QString::fromStdString(cleaner::userNameField(name)));
}

// Adds each location as a pair of rows. An unusable location has both items marked with the role,
// greyed and given the hint. locations() reads the mark back from the directory item.
void TForm1::appendLocations(const std::vector<cleaner::Location>& locations) {
    for (const auto& location : locations) {
        auto* directory = new QListWidgetItem(QString::fromStdString(location.directory));
        auto* mask = new QListWidgetItem(QString::fromStdString(location.mask));
        if (!location.usable) {
            for (QListWidgetItem* item : {directory, mask}) {
                item->setData(cleaner::kUnusableLocationRole, true);
                item->setForeground(Qt::gray);
                item->setToolTip(QString::fromUtf8(cleaner::kUnusableLocationHint));
            }
        }
        lista->addItem(directory);
        lista2->addItem(mask);
    }
}

// Builds the list from the screen rows. Only the first min(count) rows count: with 5 directories
// and 4 masks, the fifth directory is left out.
std::vector<cleaner::Location> TForm1::locations() const {
    std::vector<cleaner::Location> result;
    const int count = std::min(lista->count(), lista2->count());
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        result.push_back({lista->item(i)->text().toStdString(),
                          lista2->item(i)->text().toStdString(),
                          cleaner::isUsableLocationItem(lista->item(i))});
    return result;
}

// Appends to the lists. A missing file is created from the family's defaults. A failed read adds
// the family to unreadableLists_, and a later successful read removes it again.
void TForm1::loadList(SystemFamily family) {
    const std::string file = cleaner::listFileName(family);
    if (file.empty())
        return;
    if (!common::dataFileExists(file)) {
        appendLocations(cleaner::defaultLocations(family));
        saveList(family);
        return;
    }
    try {
        appendLocations(cleaner::readLocationFile(common::dataFile(file)));
        unreadableLists_.erase(family);
    } catch (const std::exception& error) {
        unreadableLists_.insert(family);
        ui::showError(error);
    }
}

void TForm1::saveList(SystemFamily family) {
    const std::string file = cleaner::listFileName(family);
    if (file.empty())
        return;
    // A family whose file could not be read is never written in this run. This keeps the partial
    // list on screen from replacing that file.
    if (unreadableLists_.count(family)) {
        ui::dialogs().showMessage(
            QStringLiteral("Nie zapisano listy katalogów: plik %1 nie dał się odczytać, więc nie "
                           "zostanie nadpisany.")
                .arg(QString::fromStdString(file)));
        return;
    }
    try {
        // Writes exactly the rows shown, including any marked unusable.
        cleaner::writeLocationFile(common::dataFile(file), locations());
    } catch (const std::exception& error) {
        ui::showError(error);
    }
}

void TForm1::Odczyt_listy() {
    loadList(SystemFamily::Win9x);
}
void TForm1::Odczyt_listy_XP() {
    loadList(SystemFamily::WinXP);
}
void TForm1::Odczyt_listy_NT() {
    loadList(SystemFamily::WinNT);
}
void TForm1::Zapisz_liste() {
    saveList(SystemFamily::Win9x);
}
void TForm1::Zapisz_liste_XP() {
    saveList(SystemFamily::WinXP);
}
void TForm1::Zapisz_liste_NT() {
    saveList(SystemFamily::WinNT);
}
void TForm1::loadFamilyList() {
    loadList(family_);
}
void TForm1::saveFamilyList() {
    saveList(family_);
}
