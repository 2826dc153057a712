/*
 * Runs the dialog that adds one more user profile of the running system to the cleaner's location
 * lists. Each non-spontaneous show runs FormActivate. It loads the registered names into the
 * hidden user list and points katalog at the profile container that fits the host and family: the
 * homes folder on a Linux host, C:\Windows\Profiles on 9x, or Documents and Settings on the NT
 * drive. A missing container warns and closes the dialog. A folder click fills profil; ZapiszClick
 * then checks the name and has saveProfile run the matching Dopisz_ variant and Dopisz_profil.
 * FormActivate sets linuxHost_ and homes_, which ZapiszClick and Dopisz_Linux read, so activation
 * must come before saving.
 */
#include "cleaner/locations/new_profile_dialog.h"

#include "cleaner/locations/linux_host.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/locations/other_system_profile_dialog.h"
#include "cleaner/locations/profile_dialogs.h"
#include "cleaner/locations/profile_locations.h"
#include "cleaner/locations/profile_register.h"
#include "common/install_dir.h"
#include "platform/file_ops.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/directory_list_box.h"
#include "ui/message_pump.h"
#include "ui/widget_setup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelvik {

using cleaner::SystemFamily;

namespace {

// Warning that FormActivate shows when no profile container is found; the NT and XP branch appends
// a hint about where the system is installed.
constexpr const char* kNoProfileHelp =
    "Nie mogę zidentyfikować żadnego profilu użytkownika\nWejdź do Panelu sterowania, załóż "
    "konto użytkownika i ponów próbę zakładania profilu";

} // namespace

TForm9::TForm9(LocationsController& locations, QWidget* parent)
    : QDialog(parent), locations_(locations) {
    setWindowTitle(QStringLiteral("Nowy profil użytkownika"));
    // Fixed single border without border icons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Lista dostępnych profilów użytkowników..."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    for (const char* text :
         {"Jeżeli na liście nie ma katalogów, zmień atrybuty na archiwalny katalogów:",
          "Windows 9x: C:\\Windows\\Profiles", "Windows NT: C:\\Dokuments and Settings",
          "i ponów próbę dodania profilu"})
        layout->addWidget(new QLabel(QString::fromUtf8(text), this));

    // profil is read-only, so a click in this list is the only way it gets text.
    katalog = new ui::DirectoryListBox(locations_.drives(), this);
    katalog->setFont(bold);
    layout->addWidget(katalog, 1);
    connect(katalog, &QListWidget::itemClicked, this, &TForm9::katalogClick);

    layout->addWidget(new QLabel(QStringLiteral("Wybrany profil"), this));
    profil = new QLineEdit(this);
    profil->setReadOnly(true);
    layout->addWidget(profil);
    // FormActivate appends to this list at each activation without emptying it; only AnulujClick
    // clears it.
    user = new QListWidget(this);
    user->hide();

    auto* buttons = new QHBoxLayout;
    inny_so = new QPushButton(QStringLiteral("Nowy profil innego system.."), this);
    inny_so->setToolTip(QStringLiteral("Dodaje profil innego systemu operacyjnego"));
    Zapisz = new QPushButton(QStringLiteral("Zapisz"), this);
    // Stays disabled until takeClickedProfile enables it after a folder click.
    Zapisz->setEnabled(false);
    Anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addWidget(inny_so);
    buttons->addStretch();
    buttons->addWidget(Zapisz);
    buttons->addWidget(Anuluj);
    layout->addLayout(buttons);
    connect(Zapisz, &QPushButton::clicked, this, &TForm9::ZapiszClick);
    connect(Anuluj, &QPushButton::clicked, this, &TForm9::AnulujClick);
    connect(inny_so, &QPushButton::clicked, this, &TForm9::inny_soClick);

    setFixedSize(490, 460);
    ui::setObjectNames({{katalog, "katalog"},
                        {profil, "profil"},
                        {user, "user"},
                        {Zapisz, "Zapisz"},
                        {Anuluj, "Anuluj"},
                        {inny_so, "inny_so"}});
}

// Only shows the application asks for, such as exec or show, run FormActivate; a window the system
// restores does not reload the register or move the folder list.
void TForm9::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

// When the dialog is already hidden, done runs at once, so the overridden done still clears the
// name and disables Zapisz.
void TForm9::closeDialog() {
    // Closing from inside the activation must wait until the modal loop runs.
    if (isVisible())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    else
        done(QDialog::Rejected);
}

std::string TForm9::profileName() const {
    return profil->text().toStdString();
}

// The NT/XP system drive is the first character of the first location in the controller's list, or
// C when that list or its first directory is empty. Both the container path and the list lines use
// it.
std::string TForm9::ntDrive() const {
    return cleaner::driveOfFirstLocation(locations_.locations());
}

void TForm9::FormActivate() {
    // Nothing is picked when the dialog opens (closing emptied the name), so nothing can be
    // saved yet.
    Zapisz->setEnabled(!profil->text().isEmpty());
    // Appends, so names loaded by an earlier activation stay unless AnulujClick emptied the list.
    loadProfileRegister(*user);
    const platform::DriveTable& drives = locations_.drives();
    QString container;
    QString fallback;
    QString help = QString::fromUtf8(kNoProfileHelp);
    // Both fields are recomputed at every activation, because ZapiszClick and Dopisz_Linux read
    // them later.
    linuxHost_ = cleaner::isLinuxHost(drives);
    // No homes container becomes an empty string, and the emptiness test below treats that as no
    // container.
    homes_ = cleaner::homesContainer(drives).value_or(std::string());
    if (linuxHost_) {
        // The homes below C:\home are the profiles of a Linux host.
        if (!homes_.empty() && platform::directoryExists(drives, homes_)) {
            // On success activation ends here, with no warning and Zapisz as set above.
            katalog->setDirectory(QString::fromStdString(homes_) + '\\');
            return;
        }
        // A Linux host without its homes folder keeps an empty container, so the fallback and
        // warning below always run.
        container.clear();
        fallback = QStringLiteral("C:\\");
    } else {
        switch (locations_.family()) {
        case SystemFamily::Win9x:
            container = QStringLiteral("C:\\Windows\\Profiles");
            fallback = QStringLiteral("C:\\");
            break;
        case SystemFamily::WinXP:
        case SystemFamily::WinNT:
            // Example: a first location starting with D gives D:\Documents and Settings.
            container =
                QString::fromStdString(ntDrive()) + QStringLiteral(":\\Documents and Settings");
            fallback = locations_.family() == SystemFamily::WinXP ? QStringLiteral("C:\\")
                                                                  : QStringLiteral("C:\\Winnt");
            help += QStringLiteral(
                ", lub sprawdź gdzie jest zainstalowany system i przekieruj ścieżki");
            break;
        // Windows 3.1 has no profile container: the folder list stays where it was and no warning
        // is shown.
        case SystemFamily::Win31:
            return;
        }
    }
    if (!container.isEmpty() && platform::directoryExists(drives, container.toStdString())) {
        // The container's attributes are reset and pending events handled before the list is
        // filled.
        platform::resetAttributes(drives, container.toStdString());
        ui::pumpMessages();
        katalog->setDirectory(container + '\\');
        return;
    }
    // Fallback: the list moves to a root folder, the user is warned, and the dialog closes with
    // nothing to save.
    katalog->setDirectory(fallback);
    ui::dialogs().messageBox(help, QString::fromUtf8(kProfileCaption), ui::Buttons::Ok,
                             ui::Severity::Warning);
    Zapisz->setEnabled(false);
    closeDialog();
}

// Copies the current item of katalog; with no current item, nothing changes.
void TForm9::katalogClick() {
    takeClickedProfile(*katalog, *profil, *Zapisz);
}

bool TForm9::Jest_profil() const {
    return isRegistered(*user, profileName());
}

// The drive argument is fixed to C, and the NineX layout uses C whatever drive it gets.
void TForm9::Dopisz_98() {
    appendProfileToList(locations_.drives(), SystemFamily::Win9x, cleaner::ProfileLayout::NineX,
                        "C", profileName());
}

// XP and NT differ only in the family passed, which picks the list file; both use the NtXp layout
// on the NT drive.
void TForm9::Dopisz_Xp() {
    appendProfileToList(locations_.drives(), SystemFamily::WinXP, cleaner::ProfileLayout::NtXp,
                        ntDrive(), profileName());
}

void TForm9::Dopisz_NT() {
    appendProfileToList(locations_.drives(), SystemFamily::WinNT, cleaner::ProfileLayout::NtXp,
                        ntDrive(), profileName());
}

// The home folder is homes_ joined with the picked name, so FormActivate must have set homes_.
// When the family has no list file name, the path is empty and appendProfileLocations finds no
// file to append to.
void TForm9::Dopisz_Linux() {
    const std::string file = cleaner::listFileName(locations_.family());
    cleaner::ProfileLocations profile;
    profile.locations =
        cleaner::linuxProfileLocations(locations_.drives(), homes_ + "\\" + profileName(), false);
    cleaner::appendProfileLocations(locations_.drives(),
                                    file.empty() ? std::filesystem::path() : common::dataFile(file),
                                    profile);
}

void TForm9::Dopisz_profil() {
    cleaner::appendProfile(profileName());
}

void TForm9::ZapiszClick() {
    if (!profilePicked(*profil))
        return;
    // refuseSystem is false here, so "System" is accepted as a profile name of the running system.
    if (!profileNameAccepted(profileName(), Jest_profil(), false))
        return;
    // On a Linux host, home folders that are not profiles are refused after the common checks.
    if (linuxHost_ && cleaner::isNonProfileHomeFolder(profileName())) {
        ui::dialogs().messageBox(QString::fromUtf8(cleaner::kNotAProfileMessage),
                                 QString::fromUtf8(kProfileCaption), ui::Buttons::Ok,
                                 ui::Severity::Warning);
        return;
    }
    // Windows 3.1 saves nothing; the dialog just closes.
    if (locations_.family() == SystemFamily::Win31) {
        closeDialog();
        return;
    }
    // Pending events are handled before the file work starts and again before closing.
    ui::pumpMessages();
    const bool saved = saveProfile(
        locations_,
        [this] {
            // A Linux host takes precedence over the family when choosing the variant.
            if (linuxHost_) {
                Dopisz_Linux();
                return;
            }
            switch (locations_.family()) {
            case SystemFamily::Win9x:
                Dopisz_98();
                break;
            case SystemFamily::WinXP:
                Dopisz_Xp();
                break;
            // Covers WinNT; Win31 has already returned above.
            default:
                Dopisz_NT();
                break;
            }
        },
        [this] { Dopisz_profil(); });
    // A failed append was already reported by saveProfile; the dialog stays open so the user can
    // pick again.
    if (!saved)
        return;
    ui::pumpMessages();
    closeDialog();
}

// Emptying user makes the next activation hold only the names read from the file.
void TForm9::AnulujClick() {
    profil->clear();
    user->clear();
    Zapisz->setEnabled(false);
    closeDialog();
}

// Runs the other system dialog modally; with none set, the button does nothing.
void TForm9::inny_soClick() {
    if (otherSystem_)
        otherSystem_->exec();
}

// Every way of closing ends here, including a call from the other system dialog. The name is
// therefore cleared and Zapisz disabled whatever closed the dialog, which FormActivate relies on.
void TForm9::done(int result) {
    profil->clear();
    Zapisz->setEnabled(false);
    QDialog::done(result);
}

} // namespace zelvik
