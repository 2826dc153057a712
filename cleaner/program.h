#pragma once

#include "platform/drive_table.h"

#include <QDialog>

#include <memory>

class TForm5;
class TForm6;
class TDynamik;
namespace cleaner {
class AboutPage;
class FileTypesPage;
} // namespace cleaner

namespace zelvik {

class TForm1;
class TForm13;
class TForm2;
class TForm3;
class TForm9;
class TKonfig;
class TRaport;
class Twlasciwosci_forma;
class AutomaticRunController;
class DiskScannerController;
class JunkController;
class LocationsController;
class ModesController;

// The cleaner: the main window (the shell), the features it hosts and the program's other
// windows, created once at start in this order and kept until the end.
struct Program {
    explicit Program(platform::DriveTable drives);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TRaport> Raport;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
    std::unique_ptr<TForm9> Form9;
    std::unique_ptr<Twlasciwosci_forma> wlasciwosci_forma;
    std::unique_ptr<TDynamik> Dynamik;
    std::unique_ptr<TForm13> Form13;
    std::unique_ptr<TKonfig> Konfig;

    // Features, owned by the main window.
    cleaner::AboutPage* about = nullptr;
    cleaner::FileTypesPage* fileTypes = nullptr;
    LocationsController* locations = nullptr;
    JunkController* junk = nullptr;
    DiskScannerController* diskScanner = nullptr;
    ModesController* modes = nullptr;
    AutomaticRunController* automaticRun = nullptr;

private:
    void createPages();
    void bindTools();
    void connectShell();
};

} // namespace zelvik
