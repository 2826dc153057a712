/*
 * Creates the mode dialog as a child of the shell's window and binds the "Administracja1" command
 * to show it modally.
 */
#include "cleaner/modes/modes_controller.h"

#include "cleaner/modes/admin_dialog.h"
#include "cleaner/shell/command_table.h"
#include "cleaner/shell/shell_host.h"

namespace zelvik {

ModesController::ModesController(ShellHost& host)
    : QObject(host.window()), dialog_(new TAdmin(host.window())) {
    dialog_->setObjectName(QStringLiteral("Admin"));
    host.commands().bind(QStringLiteral("Administracja1"), [this] { dialog_->exec(); });
}

} // namespace zelvik
