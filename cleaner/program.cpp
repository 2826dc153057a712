#include "cleaner/program.h"

#include "cleaner/disk_scanner/disk_scanner_controller.h"
#include "cleaner/junk/directory_filter.h"
#include "cleaner/junk/file_properties.h"
#include "cleaner/junk/report_window.h"
#include "cleaner/locations/first_run_dialog.h"
#include "cleaner/locations/new_profile_dialog.h"
#include "cleaner/locations/other_system_profile_dialog.h"
#include "cleaner/modes/admin_dialog.h"
#include "cleaner/modes/automatic_run_controller.h"
#include "cleaner/modes/modes_controller.h"
#include "cleaner/shell/main_window.h"
#include "cleaner/shell/please_wait.h"

namespace zelvik {
namespace {
std::unique_ptr<QDialog> captionedWindow(const char* caption) {
    auto window = std::make_unique<QDialog>();
    window->setWindowTitle(QString::fromUtf8(caption));
    return window;
}
} // namespace

Program::Program(platform::DriveTable drives) {
    Form1 = std::make_unique<TForm1>(std::move(drives));
    Form1->setWindows(this);
    Form2 = std::make_unique<TForm2>(*Form1);
    Form3 = std::make_unique<TForm3>();
    Raport = std::make_unique<TRaport>(*Form1);
    Form5 = captionedWindow("Historia...");
    Form6 = captionedWindow("Otwórz stronę WWW / Wyślij e-mail");
    diskScanner = new DiskScannerController(*Form1);
    Form9 = std::make_unique<TForm9>(*Form1);
    wlasciwosci_forma = std::make_unique<Twlasciwosci_forma>(*Form1);
    Dynamik = captionedWindow("Dynamiczne usuwanie plików");
    modes = new ModesController(*Form1);
    Form13 = std::make_unique<TForm13>(*Form1);
    Form9->setOtherSystemDialog(Form13.get());
    Form13->setNewUserDialog(Form9.get());
    automaticRun = new AutomaticRunController(*Form1);
    Konfig = std::make_unique<TKonfig>(Form1.get(), &modes->dialog());
}

Program::~Program() = default;

} // namespace zelvik
