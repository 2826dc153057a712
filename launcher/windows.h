#pragma once

#include "launcher/confirmation_window.h"
#include "launcher/launcher_window.h"
#include "launcher/program.h"
#include "launcher/reminder_window.h"

#include <memory>

namespace brudex {

// The launcher's windows, created at start in this order, none of them shown; the start itself
// is Form1->FormCreate().
struct BrudexWindows {
    explicit BrudexWindows(platform::DriveTable drives,
                           std::unique_ptr<ui::SingleInstance> guard = nullptr);
    ~BrudexWindows();

    Program program;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm1> Form1;
};

} // namespace brudex
