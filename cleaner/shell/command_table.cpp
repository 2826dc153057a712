/*
 * Holds the main window's single table of task-pane items and menu entries and maps each line's
 * name to a command that features bind at start. buildMenus and buildPane both walk the static
 * table, taking for each menu or pane group the lines of its Place in table order, so the table
 * order is the display order. Menu entries are kept by name so later binds and setEnabled can
 * change them; pane items are addressed by group and item positions recounted from the table. A
 * pane click arrives as a tag and is turned back into a name, so menu and pane both end in run().
 */
#include "cleaner/shell/command_table.h"

#include "ui/flat_menu.h"
#include "ui/icons.h"
#include "ui/task_pane.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QMenuBar>

#include <stdexcept>

namespace zelvik {
namespace {

// The task pane's groups, in display order, as they are numbered on the pane.
struct PaneGroup {
    // Which lines of the table fill this group.
    Place place;
    const char* title;
    // Passed to the pane as the group's icon; -1 for every group but the first.
    int icon;
    bool highlighted;
};
// Array order gives the group indexes the pane assigns: 0 "Czyść...", 1 "Status", 2 "Opcje", 3
// "Zamknij"; paneItem and setPaneProgress depend on it.
constexpr PaneGroup kGroups[] = {
    {Place::CleanGroup, "Czyść...", 0, true},
    {Place::StatusGroup, "Status", -1, false},
    {Place::OptionsGroup, "Opcje", -1, false},
    {Place::CloseGroup, "Zamknij", -1, false},
};

struct MenuTitle {
    Place place;
    const char* title;
};
constexpr MenuTitle kMenus[] = {
    {Place::FileMenu, "Plik"},
    {Place::OptionsMenu, "Opcje"},
    {Place::ToolsMenu, "Narzędzia"},
    {Place::HelpMenu, "Pomoc"},
};

bool isPaneGroup(Place place) {
    // Depends on the four pane groups being the first values of Place, in declaration order.
    return place <= Place::CloseGroup;
}

} // namespace

// clang-format off
const std::vector<CommandLine>& CommandTable::lines() {
    // Built on first call and shared by every caller. Pane lines carry unique tags 0 to 11, menu
    // lines -1; a name in both a pane group and a menu runs one command.
    static const std::vector<CommandLine> table = {
        // place                  name                   caption                     hint                                       icon tag
        {Place::CleanGroup,   "Wyszukaj1",           "Szukaj śmieci",            "Wyszukuj potencjalne śmieci",             6,  0},
        {Place::CleanGroup,   "Usun1",               "Oczyść śmietnik",          "Oczyszcza komputer z śmieci",             27, 1},
        {Place::CleanGroup,   "kosz",                "Opróżnij kosz",            "Opróżnia kosz Windows...",                11, 2},
        {Place::CleanGroup,   "Historia1",           "Usun Historię",            "Usuwa historię przeglądarki internetowej", 13, 3},
        {Place::StatusGroup,  "SpeedButton1",        "Zatrzymaj",                "Zatrzymuje skanowanie komputera",         19, 4},
        {Place::OptionsGroup, "Ustawienia",          "Ustawienia",               "Ustawienia programu",                     3,  5},
        {Place::OptionsGroup, "Skanujdyski1",        "Skanuj dyski",             "Skaner dysków",                           15, 6},
        {Place::OptionsGroup, "Filtrujkatalogi1",    "Filtruj katalogi",         "Filtruj wybrane katalogi",                9,  8},
        {Place::OptionsGroup, "Podglad",             "Podgląd śmieci",           "",                                        10, 9},
        {Place::OptionsGroup, "strona2",             "Otwórz stronę",            "Otwórz stronę WWW/Wyślij e-mail",         14, 7},
        {Place::OptionsGroup, "Pracujwtle1",         "W tle",                    "Pracuj w tle (ukryj)",                    18, 11},
        {Place::CloseGroup,   "Zamknij1",            "ZAMKNIJ",                  "Zamknij program [Zelvik] BRUDEX",         4,  10},

        {Place::FileMenu,     "Wyszukaj1",           "Szukaj śmieci",            nullptr, 6,  -1},
        {Place::FileMenu,     "Usun1",               "Oczyść śmietnik",          nullptr, 2,  -1},
        {Place::FileMenu,     nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::FileMenu,     "kosz",                "Opróżnij kosz Windows...", nullptr, 11, -1},
        {Place::FileMenu,     nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::FileMenu,     "Zamknij1",            "Zamknij",                  nullptr, 4,  -1},

        {Place::OptionsMenu,  "Historia1",           "Usuń historię",            nullptr, 13, -1},
        {Place::OptionsMenu,  nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::OptionsMenu,  "strona2",             "Otwórz stronę...",         nullptr, 14, -1},
        {Place::OptionsMenu,  nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::OptionsMenu,  "Filtrujkatalogi1",    "Filtruj katalogi",         nullptr, 9,  -1},
        {Place::OptionsMenu,  nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::OptionsMenu,  "dodaj_profil",        "Dodaj nowy profil użytkownika", nullptr, 23, -1},
        {Place::OptionsMenu,  "inny_profil2",        "Dodaj nowy profil innego systemu operacyjnego", nullptr, 22, -1},
        {Place::OptionsMenu,  "usun_profile",        "Usuń profile użytkowników", nullptr, -1, -1},
        {Place::OptionsMenu,  nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::OptionsMenu,  "tray",                "Ukryj w zasobniku",        nullptr, -1, -1},
        {Place::OptionsMenu,  "Pracujwtle1",         "Pracuj w tle",             nullptr, 18, -1},

        {Place::ToolsMenu,    "WindowsClear1",       "System Cleaner Windows",   nullptr, 12, -1},
        {Place::ToolsMenu,    "Dynamiczne_usuwanie", "Dynamiczne usuwanie...",   nullptr, -1, -1},
        {Place::ToolsMenu,    nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::ToolsMenu,    "Skanujdyski1",        "Skanuj dyski...",          nullptr, 15, -1},
        {Place::ToolsMenu,    nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::ToolsMenu,    "Administracja1",      "Tryby pracy aplikacji",    nullptr, 21, -1},
        {Place::ToolsMenu,    nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::ToolsMenu,    "kiler",               "Virus SKANER",             nullptr, 25, -1},

        {Place::HelpMenu,     "Oprogramie1",         "O programie",              nullptr, 7,  -1},
        {Place::HelpMenu,     "opis2",               "Opis typów plików",        nullptr, 20, -1},
        {Place::HelpMenu,     nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::HelpMenu,     "ftp",                 "Pobierz nową wersję...",   nullptr, 24, -1},
        {Place::HelpMenu,     nullptr,               nullptr,                    nullptr, -1, -1},
        {Place::HelpMenu,     "Pomoc2",              "Pomoc",                    nullptr, 8,  -1},
    };
    return table;
}
// clang-format on

CommandTable::CommandTable(QObject* parent) : QObject(parent) {}

void CommandTable::bind(const QString& name, std::function<void()> run) {
    // emplace leaves the map untouched when the name is already present, so .second is false and
    // the duplicate throws before anything changes.
    if (!commands_.emplace(name, std::move(run)).second)
        throw std::logic_error("command bound twice: " + name.toStdString());
    // Menus may be built before or after binding: an entry that already exists is enabled here,
    // otherwise buildMenus reads isBound.
    if (QAction* entry = action(name))
        entry->setEnabled(true);
}

void CommandTable::run(const QString& name) {
    const auto found = commands_.find(name);
    // Also skips a bound but empty function, so an unbound and an empty command both do nothing.
    if (found != commands_.end() && found->second)
        found->second();
}

void CommandTable::runTag(int tag) {
    // Only pane lines are searched, since menu lines all have tag -1; the first match runs and an
    // unknown tag does nothing. Example: tag 9 finds "Podglad" in the "Opcje" group.
    for (const CommandLine& line : lines()) {
        if (isPaneGroup(line.place) && line.tag == tag) {
            run(QString::fromLatin1(line.name));
            return;
        }
    }
}

void CommandTable::buildMenus(QMenuBar* bar) {
    const auto& icons = ui::icons16();
    for (const MenuTitle& title : kMenus) {
        // One top-level menu per kMenus entry, in that order.
        QMenu* menu = bar->addMenu(QString::fromUtf8(title.title));
        for (const CommandLine& line : lines()) {
            if (line.place != title.place)
                continue;
            // A line with no name becomes a separator rather than an action.
            if (!line.name) {
                menu->addSeparator();
                continue;
            }
            const QString name = QString::fromLatin1(line.name);
            QAction* entry = menu->addAction(QString::fromUtf8(line.caption));
            // The object name lets other code find the entry by its command name.
            entry->setObjectName(name);
            if (line.icon >= 0)
                entry->setIcon(icons.icon(line.icon));
            // Reflects binding at build time; a later bind enables it through actions_.
            entry->setEnabled(isBound(name));
            // The name is captured by value, so each entry keeps its own command name.
            connect(entry, &QAction::triggered, this, [this, name] { run(name); });
            // Each name appears in only one menu line, so the map holds one action per name.
            actions_[name] = entry;
        }
    }
    ui::applyFlatMenuStyle(bar);
}

QAction* CommandTable::action(const QString& name) const {
    const auto found = actions_.find(name);
    // nullptr before buildMenus and for pane-only names such as "SpeedButton1", "Ustawienia" and
    // "Podglad".
    return found == actions_.end() ? nullptr : found->second;
}

void CommandTable::setEnabled(const QString& name, bool enabled) {
    if (QAction* entry = action(name))
        entry->setEnabled(enabled);
}

void CommandTable::buildPane(ui::TaskPane& pane, int progressMaximum) {
    // Kept so the caption and progress calls can reach the pane later; they do nothing until this
    // runs.
    pane_ = &pane;
    // Brackets all group and item additions in one update of the pane.
    pane.beginUpdate();
    for (const PaneGroup& group : kGroups) {
        const int index =
            pane.addGroup(QString::fromUtf8(group.title), group.icon, group.highlighted);
        for (const CommandLine& line : lines()) {
            // Separators exist only in menu places, so every pane line here has a name, caption
            // and tag.
            if (line.place == group.place)
                pane.addItem(index, QString::fromUtf8(line.caption), QString::fromUtf8(line.hint),
                             line.icon, line.tag);
        }
        // Added after the group's commands: "Status" has one command, so the progress item is item
        // 1 of group 1, the position setPaneProgress uses.
        if (group.place == Place::StatusGroup)
            pane.addProgressItem(index, 0, progressMaximum, 10, QColor(128, 0, 128));
    }
    pane.endUpdate();
    // Clicks come back as the item's tag, which runTag turns into a command name.
    connect(&pane, &ui::TaskPane::itemClicked, this, &CommandTable::runTag);
}

namespace {
// The group and item of the named task-pane line, {-1, -1} when it has none.
std::pair<int, int> paneItem(const QString& name) {
    // Counts groups and items the same way buildPane adds them. Example: "Podglad" gives group 2,
    // item 3, after "Ustawienia", "Skanujdyski1" and "Filtrujkatalogi1".
    int group = 0;
    for (const PaneGroup& paneGroup : kGroups) {
        int item = 0;
        for (const CommandLine& line : CommandTable::lines()) {
            if (line.place != paneGroup.place)
                continue;
            // Compared only for lines of a pane group, which all have names, so no null name
            // reaches this comparison.
            if (QLatin1String(line.name) == name)
                return {group, item};
            ++item;
        }
        ++group;
    }
    return {-1, -1};
}
} // namespace

void CommandTable::setPaneCaption(const QString& name, const QString& caption) {
    const auto [group, item] = paneItem(name);
    // Does nothing before buildPane or for a name with no pane item.
    if (pane_ && group >= 0)
        pane_->setItemCaption(group, item, caption);
}

QString CommandTable::paneCaption(const QString& name) const {
    const auto [group, item] = paneItem(name);
    // An empty string when the pane is not built or the name has no pane item.
    return pane_ && group >= 0 ? pane_->itemCaption(group, item) : QString();
}

void CommandTable::setPaneProgress(int position) {
    // Group 1, item 1 is the "Status" progress item added by buildPane.
    if (pane_)
        pane_->setProgressPosition(1, 1, position);
}

} // namespace zelvik
