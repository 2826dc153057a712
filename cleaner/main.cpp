#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    ui::setApplicationTitle(QStringLiteral("Brudex 2.6"));
    zelvik::Program windows(platform::DriveTable::load());
    windows.Form1->show();
    return app.exec();
}
