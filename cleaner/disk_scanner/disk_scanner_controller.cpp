/*
 * Builds the scanner window and its zoom window once, both owned by the shell's main window. It
 * links the zoom window to the scanner and binds the "Skanujdyski1" command to open the scanner
 * modally through exec().
 */
#include "cleaner/disk_scanner/disk_scanner_controller.h"

#include "cleaner/disk_scanner/mask_zoom_window.h"
#include "cleaner/disk_scanner/scanner_window.h"
#include "cleaner/shell/command_table.h"
#include "cleaner/shell/shell_host.h"

namespace zelvik {

DiskScannerController::DiskScannerController(ShellHost& host)
    : QObject(host.window()), scanner_(new TForm7(host.drives(), host.window())),
      zoom_(new TForm14(*scanner_, host.window())) {
    scanner_->setObjectName(QStringLiteral("Form7"));
    zoom_->setObjectName(QStringLiteral("Form14"));
    scanner_->setZoomWindow(zoom_);
    host.commands().bind(QStringLiteral("Skanujdyski1"), [this] { scanner_->exec(); });
}

} // namespace zelvik
