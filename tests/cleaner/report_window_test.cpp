/*
 * Tests the TRaport window shown after a removal when raport2 is ticked. The checks cover its
 * labels for sources searched, total size, files found and files not removed, and skanuj_jeszcze,
 * which is enabled only when something failed. The OK button closes it and restores the main
 * window's idle state, skanuj_jeszcze searches again, and a fixed test checks the window's size,
 * frame and colours. report() returns the program's own report window.
 */
#include "main_window_controls.h"
#include "removal_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace fs = std::filesystem;

class ReportWindowTest : public JunkWindowTest {
protected:
    zelvik::TRaport& report() { return *windows->Raport; }
};

TEST_F(ReportWindowTest, ACleanRemovalReportsEverythingDeleted) {
    // 2048 × 1024 bytes is 2048 KB, which is 2 MB, hence "2048 KB/2 MB".
    Sandbox::writeFile(c / "temp/a.tmp", std::string(2048 * 1024, 'x'));
    setLocations({{"C:\\TEMP", "*.tmp"}});
    pageControl<QCheckBox>(form, "ustawienia2", "raport2")->setChecked(true);
    windows->junk->Skaner_smieci();
    windows->junk->Usun_smietnik();

    ASSERT_TRUE(report().isVisible());
    EXPECT_EQ(control<QLabel>(&report(), "lbl_katalogow")->text(),
              "Przeszukano zapisanych źródeł: 1");
    EXPECT_EQ(control<QLabel>(&report(), "lbl_rozmiar")->text(),
              "Rozmiar wszystkich śmieci: 2048 KB/2 MB");
    EXPECT_EQ(control<QLabel>(&report(), "lbl_plikow")->text(), "W sumie znaleziono śmieci: 1");
    EXPECT_EQ(control<QLabel>(&report(), "lbl_nie_usunieto")->text(),
              "Nie udało się usunąć: WSZYSTKIE ŚMIECI USUNIĘTO");
    // Disabled because nothing failed.
    EXPECT_FALSE(control<QPushButton>(&report(), "skanuj_jeszcze")->isEnabled());

    // Left open, the report shows the next cleaning's figures, not the old ones.
    Sandbox::writeFile(c / "temp/b.tmp", "x");
    windows->junk->Skaner_smieci();
    // Clearing only the owner's write bit is enough here for the removal to fail.
    fs::permissions(c / "temp/b.tmp", fs::perms::owner_write, fs::perm_options::remove);
    // The report is still open from the first removal and now shows this removal's figures.
    windows->junk->Usun_smietnik();
    EXPECT_EQ(control<QLabel>(&report(), "lbl_nie_usunieto")->text(),
              "Nie udało się usunąć: 1 plików śmieci");
    EXPECT_TRUE(control<QPushButton>(&report(), "skanuj_jeszcze")->isEnabled());

    // "ZAMKNIJ" gives the main window its idle look back.
    control<QPushButton>(&report(), "OK")->click();
    EXPECT_FALSE(report().isVisible());
    // Closing sets the main form's stop flag and restores the pane caption to "Oczyść śmietnik".
    EXPECT_TRUE(form->stopFlag());
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Panel3")->text(), "Operacja zatrzymania...");
    EXPECT_EQ(pane(0, 1), "Oczyść śmietnik");
}

TEST_F(ReportWindowTest, FailuresCanBeSearchedAgain) {
    for (const char* name : {"a.tmp", "b.tmp"})
        Sandbox::writeFile(c / "temp" / name, "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    windows->junk->Skaner_smieci();
    for (const char* name : {"a.tmp", "b.tmp"})
        fs::permissions(c / "temp" / name, fs::perms::owner_write, fs::perm_options::remove);
    pageControl<QCheckBox>(form, "ustawienia2", "raport2")->setChecked(true);
    windows->junk->Usun_smietnik();

    EXPECT_EQ(control<QLabel>(&report(), "lbl_nie_usunieto")->text(),
              "Nie udało się usunąć: 2 plików śmieci");
    EXPECT_TRUE(control<QPushButton>(&report(), "skanuj_jeszcze")->isEnabled());

    // The location list grew meanwhile: the report counts what is there now.
    setLocations({{"C:\\TEMP", "*.tmp"}, {"C:\\other", "*.*"}, {"C:\\third", "*.*"}});
    // FormActivate recounts the sources from the current locations, giving 3 and not the 1 that
    // was searched.
    report().FormActivate();
    EXPECT_EQ(control<QLabel>(&report(), "lbl_katalogow")->text(),
              "Przeszukano zapisanych źródeł: 3");

    // Hides the report, clears the failure list and searches again, which finds the two files
    // still there.
    control<QPushButton>(&report(), "skanuj_jeszcze")->click();
    EXPECT_FALSE(report().isVisible());
    EXPECT_EQ(failureList(form)->topLevelItemCount(), 0);
    EXPECT_EQ(windows->junk->junkList().size(), 2u);
    EXPECT_EQ(control<QLabel>(&report(), "lbl_plikow")->text(), "W sumie znaleziono śmieci: 2");
}

TEST_F(ReportWindowTest, TheReportIsBorderlessOnTheHintColour) {
    EXPECT_TRUE(report().windowFlags() & Qt::FramelessWindowHint);
    // A fixed size of 423 × 163 with no frame, on the tooltip base colour.
    EXPECT_EQ(report().size(), QSize(423, 163));
    EXPECT_EQ(report().palette().color(QPalette::Window),
              report().palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(control<QLabel>(&report(), "Label1")->text(), "Raport usuwania śmieci...");
}
