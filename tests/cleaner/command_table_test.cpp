#include "cleaner/shell/command_table.h"

#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "support/sandbox.h"
#include "ui/task_pane.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zelvik::CommandTable;

// A table whose every command records its name when it runs.
struct RecordingTable {
    RecordingTable() {
        for (const auto& line : CommandTable::lines()) {
            if (!line.name || table.isBound(QString::fromLatin1(line.name)))
                continue;
            const std::string name = line.name;
            table.bind(QString::fromLatin1(line.name), [this, name] { ran.push_back(name); });
        }
    }
    CommandTable table;
    std::vector<std::string> ran;
};

// Each task-pane item, by its place on the pane, runs the command of its tag.
TEST(CommandTable, EveryPaneItemRunsItsCommand) {
    RecordingTable recording;
    ui::TaskPane pane;
    recording.table.buildPane(pane, 6);
    const struct {
        int group, item;
        const char* command;
    } kItems[] = {
        {0, 0, "Wyszukaj1"},    {0, 1, "Usun1"},
        {0, 2, "kosz"},         {0, 3, "Historia1"},
        {1, 0, "SpeedButton1"}, {2, 0, "Ustawienia"},
        {2, 1, "Skanujdyski1"}, {2, 2, "Filtrujkatalogi1"},
        {2, 3, "Podglad"},      {2, 4, "strona2"},
        {2, 5, "Pracujwtle1"},  {3, 0, "Zamknij1"},
    };
    for (const auto& item : kItems) {
        recording.ran.clear();
        pane.clickItem(item.group, item.item);
        EXPECT_EQ(recording.ran, std::vector<std::string>{item.command})
            << "group " << item.group << " item " << item.item;
    }
    // The progress item of "Status" sits after "Zatrzymaj" and runs nothing.
    EXPECT_EQ(pane.progressMaximum(1, 1), 6);
    recording.ran.clear();
    pane.clickItem(1, 1);
    EXPECT_TRUE(recording.ran.empty());
}

TEST(CommandTable, ACommandClaimedTwiceIsRefused) {
    CommandTable table;
    table.bind(QStringLiteral("kosz"), [] {});
    EXPECT_THROW(table.bind(QStringLiteral("kosz"), [] {}), std::logic_error);
}

class MainWindowMenus : public testing::Test {
protected:
    Sandbox sandbox;
};

// The menus of the real window: every entry in its place with its separators; an entry that no
// feature has bound yet is disabled, a bound one runs when triggered.
TEST_F(MainWindowMenus, EntriesAndSeparatorsAreInTheirPlaces) {
    sandbox.addDrive('c');
    Sandbox::writeFile(common::dataFile("prof.dat"), "user\r\n");
    zelvik::Program program(platform::DriveTable::load());
    const QList<QAction*> menus = program.Form1->menuBar()->actions();
    std::vector<std::string> layout;
    for (QAction* menu : menus) {
        layout.push_back("[" + menu->text().toStdString() + "]");
        for (QAction* entry : menu->menu()->actions())
            layout.push_back(entry->isSeparator() ? "-" : entry->objectName().toStdString());
    }
    const std::vector<std::string> expected = {
        "[Plik]",
        "Wyszukaj1",
        "Usun1",
        "-",
        "kosz",
        "-",
        "Zamknij1",
        "[Opcje]",
        "Historia1",
        "-",
        "strona2",
        "-",
        "Filtrujkatalogi1",
        "-",
        "dodaj_profil",
        "inny_profil2",
        "usun_profile",
        "-",
        "tray",
        "Pracujwtle1",
        "[Narzędzia]",
        "WindowsClear1",
        "Dynamiczne_usuwanie",
        "-",
        "Skanujdyski1",
        "-",
        "Administracja1",
        "-",
        "kiler",
        "[Pomoc]",
        "Oprogramie1",
        "opis2",
        "-",
        "ftp",
        "-",
        "Pomoc2",
    };
    EXPECT_EQ(layout, expected);

    auto entry = [&](const char* name) {
        return program.Form1->findChild<QAction*>(QString::fromLatin1(name));
    };
    // "Oczyść śmietnik" waits for a search; "Ukryj w zasobniku" for an activation.
    EXPECT_FALSE(entry("Usun1")->isEnabled());
    EXPECT_FALSE(entry("tray")->isEnabled());
    for (const char* bound : {"Wyszukaj1", "kosz", "Zamknij1", "Filtrujkatalogi1", "dodaj_profil",
                              "Skanujdyski1", "Administracja1"})
        EXPECT_TRUE(entry(bound)->isEnabled()) << bound;
}

} // namespace
