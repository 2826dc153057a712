#include "common/install_dir.h"
#include "launcher/windows.h"
#include "ui/application.h"
#include "ui/single_instance.h"

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    ui::setApplicationTitle(QStringLiteral("Brudex"));
    // The launcher waits in the tray with no window open: closing a message box must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    brudex::BrudexWindows windows(
        platform::DriveTable::load(),
        std::make_unique<ui::SingleInstance>(ui::SingleInstance::defaultDirectory(),
                                             QStringLiteral("Brudex"), common::installDir()));
    QObject::connect(&windows.program, &brudex::Program::ending, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    windows.Form1->FormCreate();
    if (windows.program.ended())
        return 0;
    return app.exec();
}
