/*
 * Tests the zelvik::TAdmin mode dialog and how the main window uses it. Controls are found by
 * object name. A Sandbox provides the install and config directories. ui::ScriptedDialogs collects
 * shown messages in its shown list. Each apply test fixes the clock with common::setClock, stores
 * prior state, sets controls and calls ZastosujClick. It then checks the autostart desktop entry,
 * mies.dat, fast.dat and common::Tryb_pracy. The MainWindowModes fixture builds a whole
 * zelvik::Program to check the tray action and the menu command that opens the dialog.
 */
#include "cleaner/modes/admin_dialog.h"

#include "cleaner/modes/mode_logic.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/clock.h"
#include "common/install_dir.h"
#include "common/mode_settings.h"
#include "first_run_fixture.h"
#include "main_window_controls.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;
using common::Mode;

namespace {

// Builds a local time_t for noon of the given date. tm_year counts from 1900 and tm_mon from 0, so
// dayOf(2024, 5, 15) sets 124 and 4. Noon keeps an hour of daylight-saving adjustment by mktime
// inside the same day.
std::time_t dayOf(int year, int month, int day) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    return std::mktime(&date);
}

} // namespace

// Each case expects the month after the one in a year-month-day string, with December wrapping to
// January: "2024-12-01" gives 1. A two-digit year works the same. A string in another form, an
// empty one, or one with month 13 uses the fallback instead. So "17.05.2024" with 5 gives 6, ""
// with 12 gives 1, and "2024-13-01" with 3 gives 4.
TEST(MonthAfter, TakesTheMonthFromTheShortDate) {
    struct Case {
        const char* date;
        int fallback;
        int next;
    } cases[] = {
        {"2024-05-17", 1, 6}, {"2024-12-01", 1, 1}, {"24-05-17", 1, 6},
        {"24-12-31", 1, 1},   {"2024-01-31", 7, 2}, // the date wins over the fallback
        {"17.05.2024", 5, 6},                       // another format: the fallback month
        {"", 12, 1},          {"2024-13-01", 3, 4},
    };
    // Streaming c.date names the failing input in the assertion message.
    for (const Case& c : cases)
        EXPECT_EQ(cleaner::monthAfter(c.date, c.fallback), c.next) << c.date;
}

// The members are built per test in declaration order: sandbox, then dialogs, then admin. So the
// dialog is constructed once the sandbox exists. TearDown passes an empty function to setClock, so
// a date fixed by a test does not carry into the next one.
class ModeDialogTest : public testing::Test {
protected:
    void TearDown() override { common::setClock({}); }
    // file reads from the sandbox install directory, where mies.dat and fast.dat are written;
    // exists only tests presence there.
    std::string file(const char* name) const { return Sandbox::readFile(sandbox.install() / name); }
    bool exists(const char* name) const { return fs::exists(sandbox.install() / name); }
    // The start-with-system state is a desktop file under the sandbox config home's autostart
    // folder.
    bool entryExists() const {
        return fs::exists(sandbox.configHome() / "autostart/Brudex.desktop");
    }

    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    zelvik::TAdmin admin;
};

// A fresh dialog has reczna checked and the three sub-options plus cmb_ile disabled. cmb_ile holds
// twelve items with no selection, item 9 being PAŹDZIERNIK. The spin box shows 2 within 1 to 10,
// and the title bar has no close button.
TEST_F(ModeDialogTest, StartsInManualModeWithTheModuleOff) {
    EXPECT_EQ(admin.windowTitle(), "Tryby pracy aplikacji...");
    EXPECT_TRUE(control<QRadioButton>(&admin, "reczna")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(&admin, "auto_run")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(&admin, "ile_dni")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(&admin, "miesiac")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(&admin, "cmb_ile")->isEnabled());
    EXPECT_EQ(control<QComboBox>(&admin, "cmb_ile")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(&admin, "cmb_ile")->count(), 12);
    EXPECT_EQ(control<QComboBox>(&admin, "cmb_ile")->itemText(9), "PAŹDZIERNIK");
    EXPECT_FALSE(control<QCheckBox>(&admin, "szybko_usun")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(&admin, "szybkie_smietnik")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(&admin, "szybkie_smietnik")->isEnabled());
    EXPECT_EQ(control<QSpinBox>(&admin, "edit_licznik")->value(), 2);
    EXPECT_EQ(control<QSpinBox>(&admin, "edit_licznik")->minimum(), 1);
    EXPECT_EQ(control<QSpinBox>(&admin, "edit_licznik")->maximum(), 10);
    EXPECT_FALSE(admin.windowFlags() & Qt::WindowCloseButtonHint);
}

// Checking Automat passes the check straight to auto_run, so Automat itself never ends up checked
// and reczna is cleared. miesiac enables cmb_ile and selects its first item. Leaving miesiac
// disables the combo and returns currentIndex to -1. Going back to reczna disables and unchecks
// all three sub-options.
TEST_F(ModeDialogTest, TheRadioButtonsFormOneGroupAndEnableTheirFollowers) {
    control<QRadioButton>(&admin, "Automat")->setChecked(true);
    EXPECT_TRUE(control<QRadioButton>(&admin, "auto_run")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(&admin, "Automat")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(&admin, "reczna")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(&admin, "ile_dni")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(&admin, "miesiac")->isEnabled());

    control<QRadioButton>(&admin, "miesiac")->setChecked(true);
    EXPECT_FALSE(control<QRadioButton>(&admin, "auto_run")->isChecked());
    EXPECT_TRUE(control<QComboBox>(&admin, "cmb_ile")->isEnabled());
    EXPECT_EQ(control<QComboBox>(&admin, "cmb_ile")->currentText(), "STYCZEŃ");

    control<QRadioButton>(&admin, "ile_dni")->setChecked(true);
    EXPECT_FALSE(control<QComboBox>(&admin, "cmb_ile")->isEnabled());
    EXPECT_EQ(control<QComboBox>(&admin, "cmb_ile")->currentIndex(), -1);

    control<QRadioButton>(&admin, "reczna")->setChecked(true);
    EXPECT_FALSE(control<QRadioButton>(&admin, "auto_run")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(&admin, "auto_run")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(&admin, "ile_dni")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(&admin, "miesiac")->isEnabled());

    // szybko_usun enables all five module options at once; unchecking it disables them again,
    // checked here on edit_licznik.
    control<QCheckBox>(&admin, "szybko_usun")->setChecked(true);
    for (QWidget* option :
         std::initializer_list<QWidget*>{control<QCheckBox>(&admin, "szybkie_smietnik"),
                                         control<QCheckBox>(&admin, "szybkie_historia2"),
                                         control<QCheckBox>(&admin, "szybkie_programy"),
                                         control<QCheckBox>(&admin, "szybkie_zamknij"),
                                         control<QSpinBox>(&admin, "edit_licznik")})
        EXPECT_TRUE(option->isEnabled());
    control<QCheckBox>(&admin, "szybko_usun")->setChecked(false);
    EXPECT_FALSE(control<QSpinBox>(&admin, "edit_licznik")->isEnabled());
}

// One row of the apply test. name is the suffix of the generated test name. choose sets the
// controls. entry tells whether the autostart file must exist afterwards. mode is the expected
// common::Tryb_pracy.
struct ApplyCase {
    const char* name;
    std::function<void(zelvik::TAdmin&)> choose;
    int month; // today's month
    bool entry;
    const char* mies; // nullptr: no mies.dat
    Mode mode;
};

class ModeDialogApply : public ModeDialogTest, public testing::WithParamInterface<ApplyCase> {};

// Stored before: start-with-system entry, a reminder month and the module on.
TEST_P(ModeDialogApply, StoresTheChosenModeWhateverWasStoredBefore) {
    const ApplyCase& c = GetParam();
    // The clock returns the 15th of the case's month in 2024, so the stored next month depends
    // only on c.month.
    common::setClock([&] { return dayOf(2024, c.month, 15); });
    common::writeRunEntryIfAbsent();
    common::writeReminderMonth(7);
    // The stored fast options make the final fast.dat check meaningful: applying with szybko_usun
    // unchecked must leave no fast.dat behind.
    common::writeFastOptions({});
    c.choose(admin);
    bool accepted = false;
    // accepted turns true only if ZastosujClick ends by accepting the dialog.
    QObject::connect(&admin, &QDialog::accepted, [&] { accepted = true; });

    admin.ZastosujClick();

    EXPECT_TRUE(accepted);
    EXPECT_EQ(entryExists(), c.entry);
    // mies.dat holds a two-digit month and CRLF. A null mies means the month stored by
    // writeReminderMonth(7) must have been removed.
    if (c.mies)
        EXPECT_EQ(file("mies.dat"), c.mies);
    else
        EXPECT_FALSE(exists("mies.dat"));
    EXPECT_EQ(common::Tryb_pracy(), c.mode);
    EXPECT_FALSE(exists("fast.dat")); // the module was left off
}

// Cases are named from ApplyCase::name through the generator lambda. Each starts from the same
// stored state, so every row checks overwrite or removal, never an untouched file.
INSTANTIATE_TEST_SUITE_P(
    Choices, ModeDialogApply,
    testing::Values(ApplyCase{"Untouched", [](zelvik::TAdmin&) {}, 5, false, nullptr, Mode::Reczny},
                    ApplyCase{"StartWithSystem",
                              [](zelvik::TAdmin& a) {
                                  // Automat alone leaves auto_run checked, giving Przy_starcie
                                  // with the entry and no month file.
                                  control<QRadioButton>(&a, "Automat")->setChecked(true);
                              },
                              5, true, nullptr, Mode::Przy_starcie},
                    ApplyCase{"MonthlyFromNextMonth",
                              [](zelvik::TAdmin& a) {
                                  control<QRadioButton>(&a, "Automat")->setChecked(true);
                                  // Today in May with ile_dni stores 06, the month after today.
                                  control<QRadioButton>(&a, "ile_dni")->setChecked(true);
                              },
                              5, true, "06\r\n", Mode::Miesieczny},
                    ApplyCase{"MonthlyInDecember",
                              [](zelvik::TAdmin& a) {
                                  control<QRadioButton>(&a, "Automat")->setChecked(true);
                                  // In December the next month wraps, so 01 is stored.
                                  control<QRadioButton>(&a, "ile_dni")->setChecked(true);
                              },
                              12, true, "01\r\n", Mode::Miesieczny},
                    ApplyCase{"MonthlyFromAChosenMonth",
                              [](zelvik::TAdmin& a) {
                                  control<QRadioButton>(&a, "Automat")->setChecked(true);
                                  control<QRadioButton>(&a, "miesiac")->setChecked(true);
                                  // Index 4 is the fifth item, so 05 is stored even though today
                                  // is also May.
                                  control<QComboBox>(&a, "cmb_ile")->setCurrentIndex(4);
                              },
                              5, true, "05\r\n", Mode::Miesieczny},
                    ApplyCase{"BackToManual",
                              [](zelvik::TAdmin& a) {
                                  control<QRadioButton>(&a, "Automat")->setChecked(true);
                                  // Going back to reczna after Automat removes both the entry and
                                  // mies.dat, as if nothing was chosen.
                                  control<QRadioButton>(&a, "reczna")->setChecked(true);
                              },
                              5, false, nullptr, Mode::Reczny}),
    [](const auto& info) { return std::string(info.param.name); });

// With szybko_usun checked, fast.dat is written even in manual mode as five CRLF lines. Lines two
// and four are the two unchecked options, szybkie_historia2 and szybkie_zamknij. The spin value 10
// is the last line.
TEST_F(ModeDialogTest, TheModuleLandsInFastDatEvenInManualMode) {
    control<QCheckBox>(&admin, "szybko_usun")->setChecked(true);
    control<QCheckBox>(&admin, "szybkie_historia2")->setChecked(false);
    control<QCheckBox>(&admin, "szybkie_zamknij")->setChecked(false);
    control<QSpinBox>(&admin, "edit_licznik")->setValue(10);
    admin.ZastosujClick();
    EXPECT_EQ(file("fast.dat"), "1\r\n0\r\n1\r\n0\r\n10\r\n");
    // The module options on their own never create the autostart entry.
    EXPECT_FALSE(entryExists());
}

// FormActivate rebuilds komunikat from stored state. A reminder month counts only together with
// the autostart entry. The entry plus a month reads as monthly. After deleteReminderMonth the
// entry alone reads as start with system.
TEST_F(ModeDialogTest, TheStatusLineShowsTheStoredMode) {
    admin.FormActivate();
    EXPECT_EQ(control<QLabel>(&admin, "komunikat")->text(), "Wartość ustawiona: PRACA RĘCZNA");
    common::writeReminderMonth(3); // without the entry: ignored
    admin.FormActivate();
    EXPECT_EQ(control<QLabel>(&admin, "komunikat")->text(), "Wartość ustawiona: PRACA RĘCZNA");
    common::writeRunEntryIfAbsent();
    admin.FormActivate();
    EXPECT_EQ(control<QLabel>(&admin, "komunikat")->text(),
              "Wartość ustawiona: PRACA AUTOMATYCZNA USTAWIONA NA CZAS MIESIĘCZNY");
    common::deleteReminderMonth();
    admin.FormActivate();
    EXPECT_EQ(control<QLabel>(&admin, "komunikat")->text(),
              "Wartość ustawiona: URUCHAMIAJ PRZY STARCIE SYSTEMU");
}

// mies.dat is made a directory, so writing it throws std::system_error out of ZastosujClick.
// finished is never emitted, so the dialog stays open. The month is written before the module
// options, so the earlier fast.dat survives.
TEST_F(ModeDialogTest, AFailedWriteSkipsTheRestAndKeepsTheDialogOpen) {
    Sandbox::writeFile(sandbox.install() / "fast.dat", "1\r\n1\r\n1\r\n1\r\n3\r\n");
    fs::create_directories(sandbox.install() / "mies.dat"); // cannot be written
    control<QRadioButton>(&admin, "Automat")->setChecked(true);
    control<QRadioButton>(&admin, "miesiac")->setChecked(true);
    bool closed = false;
    QObject::connect(&admin, &QDialog::finished, [&] { closed = true; });

    EXPECT_THROW(admin.ZastosujClick(), std::system_error);

    EXPECT_FALSE(closed);
    // The module step never ran: the previous fast.dat is whole.
    EXPECT_EQ(file("fast.dat"), "1\r\n1\r\n1\r\n1\r\n3\r\n");
}

// AnulujClick drops the checked choices; neither the autostart entry nor fast.dat is created.
TEST_F(ModeDialogTest, CancelWritesNothing) {
    control<QRadioButton>(&admin, "Automat")->setChecked(true);
    control<QCheckBox>(&admin, "szybko_usun")->setChecked(true);
    admin.AnulujClick();
    EXPECT_FALSE(entryExists());
    EXPECT_FALSE(exists("fast.dat"));
}

// The main window: the menu command opens the dialog; the tray command follows the mode.
class MainWindowModes : public testing::Test {
protected:
    // Drive c and prof.dat must exist before DriveTable::load, which reads the sandbox when the
    // Program is built. FormShow runs once here; tests call FormActivate to refresh.
    void SetUp() override {
        sandbox.addDrive('c');
        Sandbox::writeFile(common::dataFile("prof.dat"), "user\r\n");
        windows = std::make_unique<zelvik::Program>(platform::DriveTable::load());
        form = windows->Form1.get();
        form->FormShow();
    }
    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<zelvik::Program> windows;
    zelvik::TForm1* form = nullptr;
};

// The tray action is enabled only in the start-with-system state. With no entry it is off, with
// the entry alone it is on, and with the entry plus a reminder month it is off again. Each
// FormActivate re-reads this state.
TEST_F(MainWindowModes, TheTrayCommandIsOfferedOnlyWhenTheLauncherStartsWithTheSession) {
    form->FormActivate();
    EXPECT_FALSE(control<QAction>(form, "tray")->isEnabled());
    common::writeRunEntryIfAbsent();
    form->FormActivate();
    EXPECT_TRUE(control<QAction>(form, "tray")->isEnabled());
    common::writeReminderMonth(4);
    form->FormActivate();
    EXPECT_FALSE(control<QAction>(form, "tray")->isEnabled());
}

// Triggering the menu action runs the dialog before trigger returns. The clicks are therefore
// registered beforehand with whenReady, keyed on admin becoming visible. The status is read on
// opening, Automat is checked, and Zastosuj stores Przy_starcie.
TEST_F(MainWindowModes, TheMenuCommandOpensTheModeDialog) {
    QAction* entry = form->findChild<QAction*>(QStringLiteral("Administracja1"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(), "Tryby pracy aplikacji");
    EXPECT_TRUE(entry->isEnabled());
    // The dialog is a child of the main window named Admin and can be found before it is ever
    // shown.
    zelvik::TAdmin* admin = windows->Form1->findChild<zelvik::TAdmin*>(QStringLiteral("Admin"));
    QString status;
    whenReady([&] { return admin->isVisible(); },
              [&] {
                  status = control<QLabel>(admin, "komunikat")->text();
                  control<QRadioButton>(admin, "Automat")->setChecked(true);
                  control<QPushButton>(admin, "Zastosuj")->click();
              });
    entry->trigger();
    // The status was read before Zastosuj ran, so it still shows the manual state.
    EXPECT_EQ(status, "Wartość ustawiona: PRACA RĘCZNA");
    EXPECT_EQ(common::Tryb_pracy(), Mode::Przy_starcie);
}
