/*
 * Builds the whole program in one constructor: the main window first, then the feature controllers
 * and windows that take references to it and to each other, then the links between them. Order
 * matters because later objects are handed earlier ones: the junk controller needs the location
 * model, the report needs the junk controller, and the first-run dialog needs the mode dialog. The
 * three private steps register commands in the main window's command table and connect its
 * start-up signals. A command name may be bound only once, or bind throws.
 */
#include "cleaner/program.h"

#include "cleaner/about/about_page.h"
#include "cleaner/disk_scanner/disk_scanner_controller.h"
#include "cleaner/file_types/file_types_page.h"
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
#include "ui/dialogs.h"

namespace zelvik {

Program::Program(platform::DriveTable drives) {
    // Comes first because every controller and most windows are built from it or from its drive
    // table.
    Form1 = std::make_unique<TForm1>(std::move(drives));
    locations = new LocationsController(*Form1);
    junk = new JunkController(*Form1, locations->model());
    // Runs after the locations controller exists, because the about page's callbacks reach it
    // through this.
    createPages();
    Form2 = std::make_unique<TForm2>(*junk, locations->model());
    Form3 = std::make_unique<TForm3>();
    Raport = std::make_unique<TRaport>(*junk);
    // What the tool windows read of the main window when they need it.
    const cleaner::UserFactsSource facts = [form1 = Form1.get(), list = &locations->model()] {
        // Evaluated at each call, so the tools see the family, user name and first location
        // directory as they are then; with no locations the directory is an empty string.
        return cleaner::UserFacts{form1->family(), form1->userName().toStdString(),
                                  list->count() > 0 ? list->locations().front().directory
                                                    : std::string()};
    };
    Form6 = std::make_unique<TForm6>(cleaner::shellOpener(Form1->drives()));
    Form5 = std::make_unique<TForm5>(Form1->drives(), facts);
    // Form6 is created just above, so the history window gets a live page dialog.
    Form5->setPageDialog(Form6.get());
    diskScanner = new DiskScannerController(*Form1);
    Form9 = std::make_unique<TForm9>(*locations);
    wlasciwosci_forma = std::make_unique<Twlasciwosci_forma>(*junk);
    // Called only once the report, properties and junk preview windows all exist.
    junk->setWindows(Raport.get(), wlasciwosci_forma.get(), Form2.get());
    Dynamik = std::make_unique<TDynamik>(Form1->drives(), facts);
    modes = new ModesController(*Form1);
    Form13 = std::make_unique<TForm13>(*locations);
    // Form9 and Form13 point at each other, so both are built before either link is set.
    Form9->setOtherSystemDialog(Form13.get());
    Form13->setNewUserDialog(Form9.get());
    locations->setProfileDialogs(Form9.get(), Form13.get());
    automaticRun = new AutomaticRunController(*Form1, *junk);
    // Reads automaticRun when called, not now; the report stays hidden while the automatic run's
    // window is visible.
    junk->setReportSuppressed([this] { return automaticRun->window().isVisible(); });
    // Needs the mode dialog, so it follows the modes controller.
    Konfig = std::make_unique<TKonfig>(*locations, &modes->dialog());
    // Comes last because these bindings and connections refer to Form5, Form6, Dynamik, Konfig and
    // automaticRun.
    bindTools();
    connectShell();
}

// "O programie" and "Opis typów" with the commands that show them.
void Program::createPages() {
    TForm1& form = *Form1;
    // The callbacks let the about page read the family and locations and bring its own tab
    // forward, without holding the main window.
    about = new cleaner::AboutPage(form.page(Page::o_programie), form.drives(),
                                   {[&form] { return form.family(); },
                                    [this] { return locations->locations(); },
                                    [&form] { form.showPage(Page::o_programie); }});
    fileTypes = new cleaner::FileTypesPage(form.page(Page::Opis));
    CommandTable& commands = form.commands();
    // Each bind throws std::logic_error if another feature already bound that name.
    commands.bind(QStringLiteral("kiler"), [this] { about->kilerClick(); });
    commands.bind(QStringLiteral("WindowsClear1"), [this] { about->WindowsClear1Click(); });
    commands.bind(QStringLiteral("Oprogramie1"), [this] { about->Oprogramie1Click(); });
    commands.bind(QStringLiteral("ftp"), [this] { about->ftpClick(); });
    commands.bind(QStringLiteral("Pomoc2"), [this] { about->Pomoc2Click(); });
    commands.bind(QStringLiteral("opis2"), [&form] { form.showPage(Page::Opis); });
}

// The tool windows of the task pane and the "Opcje" menu.
void Program::bindTools() {
    CommandTable& commands = Form1->commands();
    commands.bind(QStringLiteral("Historia1"), [this] {
        // An empty hidden user field means no profile, so a message is shown instead of the
        // history window.
        if (Form1->userName().isEmpty())
            ui::dialogs().showMessage(QStringLiteral("Nie możesz usuwać historii, ponieważ nie "
                                                     "masz skofigurowanego profilu użytkownika"));
        else
            Form5->exec();
    });
    commands.bind(QStringLiteral("strona2"), [this] { Form6->exec(); });
    commands.bind(QStringLiteral("Dynamiczne_usuwanie"), [this] { Dynamik->exec(); });
}

// What the main window's start and activations set going.
void Program::connectShell() {
    // Form3 becomes the please-wait window that FormShow opens around system detection.
    Form1->setPleaseWait(Form3.get());
    Form1->setLocationCount([this] { return locations->model().count(); });
    // systemDetected is emitted after the system and user are known, so the family list loads with
    // them.
    QObject::connect(Form1.get(), &TForm1::systemDetected, locations,
                     &LocationsController::loadFamilyList);
    // Konfig is the context object, so the connection ends with it.
    QObject::connect(Form1.get(), &TForm1::firstRunNeeded, Konfig.get(),
                     [this] { Konfig->exec(); });
    QObject::connect(Form1.get(), &TForm1::automaticRunDue, automaticRun,
                     &AutomaticRunController::startOnce);
}

// Defined here, where every owned window type is complete, so the unique_ptr members can be
// destroyed.
Program::~Program() = default;

} // namespace zelvik
