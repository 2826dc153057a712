/*
 * Tests the window that shows the automatic run, driven by options written to fast.dat in a
 * sandbox. FakeHost records each call the window makes into the rest of the program, and its
 * duringSearch hook lets a test act while a search is under way. The recycle-bin and
 * recent-documents steps are injected as lambdas that record into cleanups. ScriptedDialogs
 * captures any message box. Each test writes the options, shows the window, calls FormActivate,
 * then checks the labels, gauge, buttons and recorded calls.
 */
#include "cleaner/modes/automatic_run_window.h"

#include "common/install_dir.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The rest of the program as the run sees it; records what the run asked for.
class FakeHost : public zelvik::AutomaticRunHost {
public:
    std::vector<std::string> calls;
    std::vector<QString> trayHints;
    // True only inside Skaner_smieci, so searchClockRunning reports a search as running exactly
    // while duringSearch acts.
    bool searching = false;
    bool ending = false;
    std::function<void()> duringSearch; // acts while the "search" runs

    void Skaner_smieci() override {
        calls.push_back("search");
        searching = true;
        if (duringSearch)
            duringSearch();
        searching = false;
    }
    void Usun_smietnik() override { calls.push_back("remove"); }
    bool searchClockRunning() const override { return searching; }
    void showTrayIcon(const QString& hint) override { trayHints.push_back(hint); }
    void minimizeMainWindow() override { calls.push_back("minimise main"); }
    bool programEnding() const override { return ending; }
    void endProgram() override { calls.push_back("end"); }
};

class AutomaticRunWindow : public testing::Test {
protected:
    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    FakeHost host;
    // Declared after host, so host is built first and outlives the window that is given it.
    zelvik::Tkreator window{host};
    std::vector<std::string> cleanups;

    // Routes the trash and recent steps into cleanups, apart from host.calls, so their count is
    // checked on its own.
    AutomaticRunWindow() {
        window.setRecycleBinEmptier([this] { cleanups.push_back("trash"); });
        window.setRecentDocumentsClearer([this] { cleanups.push_back("recent"); });
    }
    void writeOptions(const std::string& bytes) {
        Sandbox::writeFile(common::dataFile("fast.dat"), bytes);
    }
    template <typename T> T* child(const char* name) {
        return window.findChild<T*>(QString::fromLatin1(name));
    }
    // Labels l1 to l4 hold each step's marker text.
    QString marker(int step) { return child<QLabel>(("l" + std::to_string(step)).c_str())->text(); }
};

// Two passes search and remove twice, but the trash and recent steps each run once.
TEST_F(AutomaticRunWindow, ARunThatKeepsTheProgramOpenCanBeClosedAtItsEnd) {
    writeOptions("1\r\n1\r\n1\r\n0\r\n2\r\n");
    window.show();
    window.FormActivate();

    EXPECT_EQ(host.calls, (std::vector<std::string>{"search", "remove", "search", "remove"}));
    EXPECT_EQ(cleanups, (std::vector<std::string>{"trash", "recent"}));
    EXPECT_EQ(child<QLabel>("lbl_licznik")->text(), "2 z 2");
    for (int step = 1; step <= 4; ++step)
        EXPECT_EQ(marker(step), "OK");
    EXPECT_EQ(child<QProgressBar>("pasek")->value(), 100);
    ASSERT_TRUE(child<QPushButton>("Button1")->isEnabled());

    child<QPushButton>("Button1")->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(AutomaticRunWindow, TheTitleStandsOutAndEachStepSitsBesideItsMarker) {
    window.show();
    const QFontInfo title(child<QLabel>("Label1")->font());
    const QFontInfo heading(child<QLabel>("Label2")->font());
    // The title must be more than one and a half times the heading's pixel size.
    EXPECT_GT(title.pixelSize(), heading.pixelSize() * 3 / 2);
    EXPECT_TRUE(title.bold());
    for (int step = 1; step <= 4; ++step) {
        const QLabel* marker = child<QLabel>(("l" + std::to_string(step)).c_str());
        const QLabel* name = child<QLabel>(("Label" + std::to_string(step + 2)).c_str());
        // Each step's name label starts less than 60 pixels to the right of its marker.
        EXPECT_LT(name->x() - marker->x(), 60) << name->text().toStdString();
    }
}

// A close value of 2 counts as on, so the program ends and the close button is never enabled.
TEST_F(AutomaticRunWindow, CloseValueEndsTheProgramAndLeavesZamknijDisabled) {
    writeOptions("0\r\n0\r\n0\r\n2\r\n1\r\n");
    window.show();
    window.FormActivate();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(child<QPushButton>("Button1")->isEnabled());
}

// During the search, close() leaves the window visible, Button2 sends it to the tray and minimises
// the main window, and the ticked Check deletes fast.dat. The close slot is 0, so no "end"
// follows.
TEST_F(AutomaticRunWindow, WhileTheRunWorksTheWindowCannotBeClosedButGoesToTheTray) {
    writeOptions("1\r\n0\r\n0\r\n0\r\n1\r\n");
    window.show();
    host.duringSearch = [this] {
        window.close();
        EXPECT_TRUE(window.isVisible());
        child<QPushButton>("Button2")->click();
        child<QCheckBox>("Check")->setChecked(true);
    };
    window.FormActivate();

    EXPECT_EQ(host.trayHints, (std::vector<QString>{"[Zelvik] BRUDEX [Skanowanie...]"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"search", "minimise main", "remove"}));
    EXPECT_FALSE(common::dataFileExists("fast.dat")); // ticked during the run: switched off
}

// "tak" on the second line stops the run before any step: one dialog is shown and the file is left
// unchanged.
TEST_F(AutomaticRunWindow, AnOptionThatIsNotANumberIsShownAndRunsNothing) {
    writeOptions("1\r\ntak\r\n1\r\n1\r\n1\r\n");
    window.show();
    window.FormActivate();

    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(cleanups.empty());
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(child<QPushButton>("Button1")->isEnabled()); // the user can still leave
    EXPECT_EQ(Sandbox::readFile(common::dataFile("fast.dat")), "1\r\ntak\r\n1\r\n1\r\n1\r\n");
}

// The ending is set during the first search, so its remove, the cleanups and the later passes
// never run.
TEST_F(AutomaticRunWindow, TheRunStopsWhenTheProgramIsEnding) {
    writeOptions("1\r\n1\r\n1\r\n0\r\n3\r\n");
    window.show();
    host.duringSearch = [this] { host.ending = true; };
    window.FormActivate();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"search"}));
    EXPECT_TRUE(cleanups.empty());
}

} // namespace
