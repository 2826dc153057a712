/*
 * Tests the folder chooser window and the pure helpers behind it. refusalOfChosenPath decides, for
 * each mode, whether a chosen path is taken or which refusal text it gets, and chooserMode and
 * chooserShowsNetwork read the mode text. The fixture builds a window over a sandbox drive C: and
 * one network share, sets its mode and activates it. click() selects a path in the "katalogi" tree
 * and then calls katalogiClick. OK then either accepts and records chosenPath, or shows a refusal
 * through the scripted dialogs and leaves the window open.
 */
#include "cleaner/locations/folder_chooser.h"

#include "cleaner/locations/folder_choice.h"
#include "support/controls.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/shell_folder_tree.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using cleaner::refusalOfChosenPath;

// Modes 1 and 3 take drive paths and mode 2 takes paths that start with two backslashes. An empty
// path is refused in every mode, each with its own text; mode 3's empty refusal ends in a space.
// The two "ó\x" cases show the check falls on the third character of the text, not the third byte.
TEST(FolderChoice, EachModeTakesItsKindOfPath) {
    struct Case {
        int mode;
        const char* path;
        const char* refusal; // nullptr: taken
    } cases[] = {
        {1, "C:\\", nullptr},
        {1, "C:\\Temp", nullptr},
        {3, "D:\\Pliki", nullptr},
        {1, "", "Nie wybrano żadnego katalogu"},
        {2, "", "Nie wybrano żadnego katalogu sieciowego"},
        {3, "", "Nie wybrano żadnego katalogu "},
        {1, "\\\\serwer\\dane", "\\\\serwer\\dane nie jest katalogiem"},
        {1, "Mój komputer", "Mój komputer nie jest katalogiem"},
        // The third character, not byte: "ó" takes two bytes.
        {3, "Mó\\x", nullptr},
        {3, "ó\\x", "ó\\x nie jest katalogiem"},
        {2, "\\\\serwer", nullptr},
        {2, "\\\\serwer\\dane\\a", nullptr},
        {2, "Z:\\dane", "Z:\\dane nie jest katalogiem sieciowym"},
    };
    // The mode and path are streamed on failure so the failing case can be told apart.
    for (const Case& c : cases) {
        const auto refusal = refusalOfChosenPath(c.mode, c.path);
        if (c.refusal)
            EXPECT_EQ(refusal, std::optional<std::string>(c.refusal)) << c.mode << " " << c.path;
        else
            EXPECT_EQ(refusal, std::nullopt) << c.mode << " " << c.path;
    }
}

// chooserMode gives a mode only for the texts "1" to "3", so "4" and the empty text give none.
// chooserShowsNetwork is false for "3" but true for "2" and for the unknown text "x".
TEST(FolderChoice, ModeTextsOutsideOneToThreeDoNothing) {
    EXPECT_EQ(cleaner::chooserMode("2"), 2);
    EXPECT_EQ(cleaner::chooserMode("4"), std::nullopt);
    EXPECT_EQ(cleaner::chooserMode(""), std::nullopt);
    EXPECT_FALSE(cleaner::chooserShowsNetwork("3"));
    EXPECT_TRUE(cleaner::chooserShowsNetwork("2"));
    EXPECT_TRUE(cleaner::chooserShowsNetwork("x"));
}

class FolderChooserTest : public testing::Test {
protected:
    // Real directories on the drive and on the share give the tree something to select.
    FolderChooserTest() {
        fs::create_directories(c / "Temp/Sub");
        fs::create_directories(share / "Docs");
    }
    // Every window gets the one drive and a single share, serwer\dane, backed by the sandbox's
    // mnt/dane. The mode is set before FormActivate, and the tree roots checked later follow the
    // mode.
    std::unique_ptr<zelvik::TFormy> chooser(const char* mode) {
        auto window = std::make_unique<zelvik::TFormy>(
            drives, std::vector<platform::NetworkShare>{{"serwer", "dane", share}});
        window->setMode(QString::fromLatin1(mode));
        window->FormActivate();
        return window;
    }
    // An ASSERT in a void helper ends only this helper, so katalogiClick is skipped when the path
    // can't be selected. The path is streamed so the failure names it.
    void click(zelvik::TFormy& window, const QString& path) {
        ASSERT_TRUE(control<ui::ShellFolderTree>(&window, "katalogi")->selectPath(path))
            << path.toStdString();
        window.katalogiClick();
    }

    // Members are initialised in declaration order, so the sandbox exists before c and share call
    // it.
    Sandbox sandbox;
    fs::path c = sandbox.addDrive('c');
    fs::path share = sandbox.root() / "mnt/dane";
    platform::DriveTable drives{{{'c', c}}};
    ui::ScriptedDialogs dialogs;
};

TEST_F(FolderChooserTest, LocalModesPickADirectoryOfADrive) {
    for (const char* mode : {"1", "3"}) {
        auto window = chooser(mode);
        EXPECT_EQ(control<ui::ShellFolderTree>(window.get(), "katalogi")->root(),
                  ui::ShellFolderTree::Root::MyComputer);
        // The path is given in lower case and comes back with the drive's own casing, both in
        // "wybrany" and in chosenPath.
        click(*window, "c:\\temp\\sub");
        EXPECT_EQ(control<QLineEdit>(window.get(), "wybrany")->text(), "C:\\Temp\\Sub");
        window->OKClick();
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(window->chosenPath(), "C:\\Temp\\Sub");
    }
    // Neither mode showed a refusal.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(FolderChooserTest, RefusalsKeepTheWindowOpen) {
    auto window = chooser("1");
    // The first OK is refused as an empty choice.
    window->OKClick(); // nothing clicked yet
    // The My Computer node is a name, not a directory, so the second OK is refused too.
    click(*window, ui::ShellFolderTree::myComputerName);
    window->OKClick();
    EXPECT_EQ(dialogs.shown,
              (QStringList{"Nie wybrano żadnego katalogu", "Mój komputer nie jest katalogiem"}));
    EXPECT_NE(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->chosenPath(), "");
}

TEST_F(FolderChooserTest, NetworkModeShowsTheSharesAndTakesOnlyUncPaths) {
    auto window = chooser("2");
    EXPECT_EQ(control<ui::ShellFolderTree>(window.get(), "katalogi")->root(),
              ui::ShellFolderTree::Root::Network);
    // A drive path isn't in the network tree, so selectPath fails and the OK below is refused as
    // an empty network choice.
    EXPECT_FALSE(control<ui::ShellFolderTree>(window.get(), "katalogi")->selectPath("C:\\Temp"));
    window->OKClick();
    // A server on its own is taken, as in the refusalOfChosenPath cases, so this OK shows no
    // further refusal.
    click(*window, "\\\\serwer");
    window->OKClick();
    EXPECT_EQ(dialogs.shown, (QStringList{"Nie wybrano żadnego katalogu sieciowego"}));
    EXPECT_EQ(window->chosenPath(), "\\\\serwer");
}

TEST_F(FolderChooserTest, TheKeyboardKeepsTheShownPathInStepWithTheSelection) {
    // OK writes back the path it tested, never another selection made without a click.
    auto window = chooser("1");
    click(*window, "C:\\Temp");
    // selectPath without katalogiClick still changes the text shown in "wybrany".
    control<ui::ShellFolderTree>(window.get(), "katalogi")
        ->selectPath(ui::ShellFolderTree::myComputerName);
    EXPECT_EQ(control<QLineEdit>(window.get(), "wybrany")->text(), "Mój komputer");
    window->OKClick();
    EXPECT_EQ(dialogs.shown, (QStringList{"Mój komputer nie jest katalogiem"}));
}

TEST_F(FolderChooserTest, CancelChoosesNothing) {
    auto window = chooser("3");
    click(*window, "C:\\Temp");
    // Cancel rejects even with a path selected, and chosenPath stays empty.
    window->AnulujClick();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(window->chosenPath(), "");
}
