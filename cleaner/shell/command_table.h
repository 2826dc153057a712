#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenuBar;
namespace ui {
class TaskPane;
}

namespace zelvik {

// Where a line of the command table appears.
enum class Place {
    CleanGroup,   // task pane group "Czyść..."
    StatusGroup,  // task pane group "Status" (its progress item follows the commands)
    OptionsGroup, // task pane group "Opcje"
    CloseGroup,   // task pane group "Zamknij"
    FileMenu,     // main menu "Plik"
    OptionsMenu,  // main menu "Opcje"
    ToolsMenu,    // main menu "Narzędzia"
    HelpMenu,     // main menu "Pomoc"
};

// One task-pane item or menu entry. A task-pane item and a menu entry of the same name run the
// same command. name == nullptr is a menu separator.
struct CommandLine {
    Place place;
    const char* name; // the menu entry's object name; what features bind
    const char* caption;
    const char* hint; // task-pane items
    int icon;         // index into the 16-pixel icons, -1 none
    int tag;          // task-pane items: the tag ItemClick receives
};

// Every task-pane item and menu entry of the main window, in display order, and the command
// each runs. Features bind their commands by name; a line nothing has bound is shown disabled
// (menu) or does nothing (task pane).
class CommandTable : public QObject {
    Q_OBJECT
public:
    explicit CommandTable(QObject* parent = nullptr);

    static const std::vector<CommandLine>& lines();

    // Binds a command: its menu entry becomes enabled. A name bound twice is a programming
    // error (two features claiming one command) and throws std::logic_error.
    void bind(const QString& name, std::function<void()> run);
    bool isBound(const QString& name) const { return commands_.count(name) > 0; }
    // Runs a command by name or by task-pane tag; nothing for an unbound one.
    void run(const QString& name);
    void runTag(int tag);

    // The menu entries, once built.
    void buildMenus(QMenuBar* bar);
    QAction* action(const QString& name) const;
    void setEnabled(const QString& name, bool enabled);

    // The task pane, once built: its groups and items, the progress item of "Status".
    void buildPane(ui::TaskPane& pane, int progressMaximum);
    // The caption of the named task-pane item ("" marks it unavailable).
    void setPaneCaption(const QString& name, const QString& caption);
    QString paneCaption(const QString& name) const;
    // The progress item of the "Status" group.
    void setPaneProgress(int position);

private:
    std::map<QString, std::function<void()>> commands_;
    std::map<QString, QAction*> actions_;
    ui::TaskPane* pane_ = nullptr;
};

} // namespace zelvik
