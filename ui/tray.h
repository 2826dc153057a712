#pragma once

#include <optional>

// The desktop's system tray.
namespace ui {

// Whether the desktop shows tray icons. Many Linux desktops have none (GNOME without an
// extension, a bare window manager, a virtual display); a program that would wait in the tray
// there shows a window instead. A test may decide the answer.
bool systemTrayAvailable();
// nullopt asks the desktop again.
void setSystemTrayAvailable(std::optional<bool> answer);

} // namespace ui
