/*
 * Creates the application, sets its title, builds the program over the loaded drive table, shows
 * Form1 and runs the event loop.
 */
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "cleaner/shell/titles.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    ui::setApplicationTitle(QString::fromUtf8(zelvik::kApplicationTitle));
    zelvik::Program windows(platform::DriveTable::load());
    windows.Form1->show();
    return app.exec();
}
