/*
 * Runs the dialog that adds a user profile of another Windows installation in two steps: pick a
 * system in cmb_so, then a drive in dysk. cmb_soChange enables the drive box. dyskClick looks for
 * a marker file or folder of that system on the drive; if found, it points katalog at the profile
 * container, otherwise it reports the miss and returns to the first step. A folder click fills
 * profil. ZapiszClick maps the combo index to a Group, checks the name and saves through
 * saveProfile into the running family's list file. On success it also closes a visible new user
 * profile dialog, then accepts.
 */
#include "cleaner/locations/other_system_profile_dialog.h"

#include "cleaner/locations/locations_controller.h"
#include "cleaner/locations/new_profile_dialog.h"
#include "cleaner/locations/profile_dialogs.h"
#include "cleaner/locations/profile_register.h"
#include "platform/file_ops.h"
#include "ui/dialogs.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo.h"
#include "ui/message_pump.h"
#include "ui/widget_setup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cctype>

namespace zelvik {

TForm13::TForm13(LocationsController& locations, QWidget* parent)
    : QDialog(parent), locations_(locations) {
    setWindowTitle(QStringLiteral("Nowy profil - Inny system operacyjny"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Wybierz system i profil użytkownika"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto* steps = new QGridLayout;
    systemStep = new QLabel(QStringLiteral("Z jakiego systemu chcesz dopisać profil"), this);
    driveStep = new QLabel(QStringLiteral("Na którym dysku jest system operacyjny"), this);
    cmb_so = new QComboBox(this);
    cmb_so->setFont(bold);
    cmb_so->addItems({QStringLiteral("Windows 95/98"), QStringLiteral("Windows Me"),
                      QStringLiteral("Windows NT"), QStringLiteral("Windows 2000"),
                      QStringLiteral("Windows XP")});
    // No system is chosen at start, so group() returns None until the user picks one.
    cmb_so->setCurrentIndex(-1);
    dysk = new ui::DriveCombo(locations_.drives(), this);
    dysk->setFont(bold);
    // Enabled only once cmb_soChange sees a real system.
    dysk->setEnabled(false);
    steps->addWidget(systemStep, 0, 0);
    steps->addWidget(cmb_so, 0, 1);
    steps->addWidget(driveStep, 1, 0);
    steps->addWidget(dysk, 1, 1);
    layout->addLayout(steps);

    katalog = new ui::DirectoryListBox(locations_.drives(), this);
    katalog->setFont(bold);
    katalog->setEnabled(false);
    layout->addWidget(katalog, 1);

    layout->addWidget(new QLabel(QStringLiteral("Wybrany profil:"), this));
    profil = new QLineEdit(this);
    profil->setReadOnly(true);
    layout->addWidget(profil);
    user = new QListWidget(this);
    user->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Zapisz = new QPushButton(QStringLiteral("Zapisz"), this);
    Zapisz->setEnabled(false);
    Anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addWidget(Zapisz);
    buttons->addWidget(Anuluj);
    layout->addLayout(buttons);

    // The drive box is tied to the directory list: a drive picked moves the list to it.
    connect(dysk, &ui::DriveCombo::driveChanged, katalog, &ui::DirectoryListBox::setDrive);
    // activated is emitted only for a user's pick, so the setDrive in FormActivate does not run
    // the install check.
    connect(dysk, &QComboBox::activated, this, &TForm13::dyskClick);
    // Also fires for the setCurrentIndex(-1) in dyskClick and AnulujClick, which runs cmb_soChange
    // with group None and turns katalog and Zapisz off.
    connect(cmb_so, &QComboBox::currentIndexChanged, this, &TForm13::cmb_soChange);
    connect(katalog, &QListWidget::itemClicked, this, &TForm13::katalogClick);
    connect(Zapisz, &QPushButton::clicked, this, &TForm13::ZapiszClick);
    connect(Anuluj, &QPushButton::clicked, this, &TForm13::AnulujClick);

    markStep(systemStep);
    setFixedSize(460, 440);
    ui::setObjectNames({{cmb_so, "cmb_so"},
                        {dysk, "dysk"},
                        {katalog, "katalog"},
                        {profil, "profil"},
                        {user, "user"},
                        {Zapisz, "Zapisz"},
                        {Anuluj, "Anuluj"},
                        {systemStep, "systemStep"},
                        {driveStep, "driveStep"}});
}

void TForm13::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// Colours the current step label blue and the other one black.
void TForm13::markStep(QLabel* current) {
    for (QLabel* label : {systemStep, driveStep})
        label->setStyleSheet(label == current ? QStringLiteral("color: blue;")
                                              : QStringLiteral("color: black;"));
}

// Example: index 3 (Windows 2000) gives Nt; index -1 after a reset gives None.
TForm13::Group TForm13::group() const {
    switch (cmb_so->currentIndex()) {
    case 0:
    case 1:
        return Group::NineX;
    case 2:
    case 3:
        return Group::Nt;
    case 4:
        return Group::Xp;
    default:
        return Group::None;
    }
}

// Example: drive 'd' gives "D"; a zero drive gives an empty string.
std::string TForm13::driveLetter() const {
    // The letter the drive box shows, in the upper case of every other path of the lists.
    const char letter = dysk->drive();
    return letter ? std::string(1, static_cast<char>(std::toupper(letter))) : std::string();
}

std::string TForm13::profileName() const {
    return profil->text().toStdString();
}

// Each showing starts on drive c; the register is appended without being emptied first.
void TForm13::FormActivate() {
    dysk->setDrive('c');
    loadProfileRegister(*user);
}

// A new system choice makes the shown folders stale, so katalog and Zapisz go off until the next
// drive pick. With no system chosen, the drive box keeps whatever state it had.
void TForm13::cmb_soChange() {
    katalog->setEnabled(false);
    Zapisz->setEnabled(false);
    if (group() == Group::None)
        return;
    dysk->setEnabled(true);
    markStep(driveStep);
}

void TForm13::dyskClick() {
    const Group chosen = group();
    if (chosen == Group::None)
        return;
    const std::string d = driveLetter();
    const platform::DriveTable& drives = locations_.drives();
    bool installed = false;
    std::string container;
    const char* missing = nullptr;
    switch (chosen) {
    case Group::NineX:
        // Each system is recognised by one marker: Gdi.exe under Windows\System for 9x/Me,
        // Gdi32.dll under Winnt\System32 for NT/2000, and only the Documents and Settings folder
        // for XP. Example: Nt on drive D checks D:\Winnt\System32\Gdi32.dll and lists D:\Documents
        // and Settings.
        installed = platform::fileExists(drives, d + ":\\Windows\\System\\Gdi.exe");
        container = d + ":\\Windows\\Profiles";
        missing = "W podanej lokalizacji nie ma zainstalowanego systemu: Windows 9x/Me";
        break;
    case Group::Nt:
        installed = platform::fileExists(drives, d + ":\\Winnt\\System32\\Gdi32.dll");
        container = d + ":\\Documents and Settings";
        missing = "W podanej lokalizacji nie ma zainstalowanego systemu: Windows NT/2000";
        break;
    case Group::Xp:
        installed = platform::directoryExists(drives, d + ":\\Documents and Settings");
        container = d + ":\\Documents and Settings";
        missing = "W podanej lokalizacji nie ma zainstalowanego systemu: Windows XP";
        break;
    // Not reached, because None returned above; it keeps the switch complete.
    case Group::None:
        return;
    }
    // A profile picked on another drive does not belong to the folders now shown.
    profil->clear();
    Zapisz->setEnabled(false);
    if (installed) {
        katalog->setDirectory(QString::fromStdString(container));
        katalog->setEnabled(true);
        driveStep->setStyleSheet(QStringLiteral("color: black;"));
        return;
    }
    // A missing system sends the user back to step one; resetting cmb_so also runs cmb_soChange.
    ui::dialogs().showMessage(QString::fromUtf8(missing));
    markStep(systemStep);
    cmb_so->setCurrentIndex(-1);
    katalog->setEnabled(false);
    dysk->setEnabled(false);
}

void TForm13::katalogClick() {
    takeClickedProfile(*katalog, *profil, *Zapisz);
}

bool TForm13::Jest_profil() const {
    return isRegistered(*user, profileName());
}

// The family is the running one, so the lines go to the running system's list file while the paths
// use the chosen drive. The other system layout also adds that system's Recent, Temp, .LOG and
// .TMP lines.
void TForm13::Dopisz_98() {
    appendProfileToList(locations_.drives(), locations_.family(),
                        cleaner::ProfileLayout::NineXOtherSystem, driveLetter(), profileName());
}

void TForm13::Dopisz_NT() {
    appendProfileToList(locations_.drives(), locations_.family(), cleaner::ProfileLayout::NtXp,
                        driveLetter(), profileName());
}

// XP profiles use the same layout and drive as NT, so this is just Dopisz_NT.
void TForm13::Dopisz_XP() {
    Dopisz_NT();
}

void TForm13::Dopisz_profil() {
    cleaner::appendProfile(profileName());
}

void TForm13::ZapiszClick() {
    if (!profilePicked(*profil))
        return;
    const Group chosen = group();
    if (chosen == Group::None)
        return;
    // Only 9x/Me profiles refuse "System" as a name.
    if (!profileNameAccepted(profileName(), Jest_profil(), chosen == Group::NineX))
        return;
    const bool saved = saveProfile(
        locations_,
        [this, chosen] {
            if (chosen == Group::NineX)
                Dopisz_98();
            else if (chosen == Group::Nt)
                Dopisz_NT();
            else
                Dopisz_XP();
        },
        [this] { Dopisz_profil(); });
    if (!saved)
        return;
    // done(Accepted) goes through TForm9::done, which clears that dialog's name; a hidden dialog
    // is left alone.
    if (newUser_ && newUser_->isVisible())
        newUser_->done(QDialog::Accepted);
    accept();
}

// Puts every control back to the first step before rejecting, and empties user so the next
// activation holds only the file's names.
void TForm13::AnulujClick() {
    dysk->setEnabled(false);
    katalog->setEnabled(false);
    user->clear();
    Zapisz->setEnabled(false);
    cmb_so->setCurrentIndex(-1);
    profil->clear();
    reject();
}

} // namespace zelvik
