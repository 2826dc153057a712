/*
 * Builds every window of the cleaner once, in a fixed order, and owns each through a unique_ptr
 * member. Form1 comes first because most later windows take it or its drive table by reference,
 * and it is given this object through setWindows. Windows that point at each other are linked only
 * after both exist: Form5 and Form6, Form9 and Form13, Form7 and Form14. Members are destroyed in
 * reverse declaration order, so Form1 outlives every window holding a reference to it.
 */
#include "cleaner/shell/windows.h"

#include "cleaner/disk_scanner/mask_zoom_window.h"
#include "cleaner/disk_scanner/scanner_window.h"
#include "cleaner/junk/directory_filter.h"
#include "cleaner/junk/file_properties.h"
#include "cleaner/junk/report_window.h"
#include "cleaner/locations/first_run_dialog.h"
#include "cleaner/locations/new_profile_dialog.h"
#include "cleaner/locations/other_system_profile_dialog.h"
#include "cleaner/modes/admin_dialog.h"
#include "cleaner/shell/main_window.h"
#include "cleaner/shell/please_wait.h"
#include "cleaner/tools/dynamic_window.h"
#include "cleaner/tools/history_window.h"
#include "cleaner/tools/page_dialog.h"

#include <QLineEdit>
#include <QListWidget>

namespace {
// An unparented dialog carrying only its title, used for kreator.
std::unique_ptr<QDialog> captionedWindow(const char* caption) {
    auto window = std::make_unique<QDialog>();
    window->setWindowTitle(QString::fromUtf8(caption));
    return window;
}
} // namespace

ZelvikWindows::ZelvikWindows(platform::DriveTable drives) {
    Form1 = std::make_unique<TForm1>(std::move(drives));
    Form1->setWindows(this);
    Form2 = std::make_unique<TForm2>(*Form1);
    Form3 = std::make_unique<TForm3>();
    Raport = std::make_unique<TRaport>(*Form1);
    // What the tool windows read of the main window when they need it.
    const cleaner::UserFactsSource facts = [form1 = Form1.get()] {
        // Read at each call, not at construction: the user field's current text and the first
        // entry of lista, or an empty string when lista has no entries. Form5 and Dynamik, which
        // keep this lambda, are destroyed before Form1, whose raw pointer it holds.
        return cleaner::UserFacts{
            form1->family(), form1->usr->text().toStdString(),
            form1->lista->count() > 0 ? form1->lista->item(0)->text().toStdString() : ""};
    };
    Form6 = std::make_unique<TForm6>(cleaner::shellOpener(Form1->drives()));
    Form5 = std::make_unique<TForm5>(Form1->drives(), facts);
    Form5->setPageDialog(Form6.get());
    Form7 = std::make_unique<TForm7>(Form1->drives());
    Form9 = std::make_unique<TForm9>(*Form1);
    wlasciwosci_forma = std::make_unique<Twlasciwosci_forma>(*Form1);
    Dynamik = std::make_unique<TDynamik>(Form1->drives(), facts);
    Admin = std::make_unique<TAdmin>();
    Form13 = std::make_unique<TForm13>(*Form1);
    Form9->setOtherSystemDialog(Form13.get());
    Form13->setNewUserDialog(Form9.get());
    Form14 = std::make_unique<TForm14>(*Form7);
    Form7->setZoomWindow(Form14.get());
    kreator = captionedWindow("Automatyczne oczyszczanie...");
    Konfig = std::make_unique<TKonfig>(Form1.get(), Admin.get());
}

// Defined here, where every window type is complete, because the header only forward-declares them
// and unique_ptr needs the full type to delete them.
ZelvikWindows::~ZelvikWindows() = default;
