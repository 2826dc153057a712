#include "cleaner/program.h"

#include "cleaner/disk_scanner/disk_scanner_controller.h"
#include "cleaner/junk/directory_filter.h"
#include "cleaner/junk/file_properties.h"
#include "cleaner/junk/junk_controller.h"
#include "cleaner/junk/report_window.h"
#include "cleaner/locations/first_run_dialog.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/locations/new_profile_dialog.h"
#include "cleaner/locations/other_system_profile_dialog.h"
#include "cleaner/modes/admin_dialog.h"
#include "cleaner/modes/automatic_run_controller.h"
#include "cleaner/modes/modes_controller.h"
#include "cleaner/shell/main_window.h"
#include "cleaner/shell/please_wait.h"
#include "cleaner/tools/dynamic_window.h"
#include "cleaner/tools/history_window.h"
#include "cleaner/tools/page_dialog.h"

namespace zelvik {

Program::Program(platform::DriveTable drives) {
    Form1 = std::make_unique<TForm1>(std::move(drives));
    Form1->setWindows(this);
    locations = new LocationsController(*Form1);
    junk = new JunkController(*Form1, locations->model());
    Form2 = std::make_unique<TForm2>(*junk, locations->model());
    Form3 = std::make_unique<TForm3>();
    Raport = std::make_unique<TRaport>(*junk);
    // What the tool windows read of the main window when they need it.
    const cleaner::UserFactsSource facts = [form1 = Form1.get(), list = &locations->model()] {
        return cleaner::UserFacts{form1->family(), form1->userName().toStdString(),
                                  list->count() > 0 ? list->locations().front().directory
                                                    : std::string()};
    };
    Form6 = std::make_unique<TForm6>(cleaner::shellOpener(Form1->drives()));
    Form5 = std::make_unique<TForm5>(Form1->drives(), facts);
    Form5->setPageDialog(Form6.get());
    diskScanner = new DiskScannerController(*Form1);
    Form9 = std::make_unique<TForm9>(*locations);
    wlasciwosci_forma = std::make_unique<Twlasciwosci_forma>(*junk);
    junk->setWindows(Raport.get(), wlasciwosci_forma.get(), Form2.get());
    Dynamik = std::make_unique<TDynamik>(Form1->drives(), facts);
    modes = new ModesController(*Form1);
    Form13 = std::make_unique<TForm13>(*locations);
    Form9->setOtherSystemDialog(Form13.get());
    Form13->setNewUserDialog(Form9.get());
    locations->setProfileDialogs(Form9.get(), Form13.get());
    automaticRun = new AutomaticRunController(*Form1, *junk);
    junk->setReportSuppressed([this] { return automaticRun->window().isVisible(); });
    Konfig = std::make_unique<TKonfig>(*locations, &modes->dialog());
}

Program::~Program() = default;

} // namespace zelvik
