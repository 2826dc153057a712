/*
 * Builds the shared Program from the drive table, then Form2 and Form3 over it, then Form1 holding
 * both forms and the single-instance guard.
 */
#include "launcher/windows.h"

#include "ui/single_instance.h"

namespace brudex {

BrudexWindows::BrudexWindows(platform::DriveTable drives, std::unique_ptr<ui::SingleInstance> guard)
    : program(std::move(drives)), Form2(std::make_unique<TForm2>(program)),
      Form3(std::make_unique<TForm3>(program)),
      Form1(std::make_unique<TForm1>(program, *Form2, *Form3, std::move(guard))) {}

BrudexWindows::~BrudexWindows() = default;

} // namespace brudex
