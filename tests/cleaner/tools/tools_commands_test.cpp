/*
 * Checks that each way of opening a tool window shows the modal window with the expected caption,
 * whether through a task-pane item click or a menu entry, and that the history window refuses to
 * open without a user profile. The fixture sends message dialogs to a recording object for the
 * whole test and finds menu actions by their exact text. openedBy catches whichever modal window a
 * command opens: it queues a zero-delay timer before running the command, and the timer fires
 * inside the modal's own event loop, reads its title and closes it so the command can return.
 */
#include "../main_window_controls.h"
#include "cleaner/removal_fixture.h"
#include "cleaner/tools/dynamic_window.h"
#include "cleaner/tools/history_window.h"
#include "cleaner/tools/page_dialog.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>

namespace {

class ToolsCommandsTest : public JunkWindowTest {
protected:
    void SetUp() override {
        JunkWindowTest::SetUp();
        // Message dialogs are recorded in dialogs.shown instead of appearing. TearDown unhooks
        // them before the base fixture ends, so nothing outlives this object.
        ui::setDialogs(&dialogs);
    }
    void TearDown() override {
        ui::setDialogs(nullptr);
        JunkWindowTest::TearDown();
    }

    QAction* menuEntry(const QString& caption) {
        // Searches every QAction below the menu bar by exact text, including those in submenus
        // because findChildren is recursive. A caption that matches nothing throws, so the test
        // fails with that caption named.
        for (QAction* entry : form->menuBar()->findChildren<QAction*>()) {
            if (entry->text() == caption)
                return entry;
        }
        throw std::runtime_error("no menu entry " + caption.toStdString());
    }
    // The caption of the modal window a command opened; the window is closed again.
    QString openedBy(const std::function<void()>& command) {
        QString caption;
        // The lambda runs once control reaches an event loop. A modal window opened by command()
        // runs its own loop, so while it is open the lambda finds it as the active modal widget;
        // caption stays empty if there is none.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                caption = modal->windowTitle();
                modal->close();
            }
        });
        command();
        return caption;
    }
};

} // namespace

TEST_F(ToolsCommandsTest, MenusAndTaskPaneOpenTheToolWindows) {
    // The history commands need this field to be filled, as the second test shows by clearing it,
    // so it is set before any case runs.
    pageControl<QLineEdit>(form, "czysc", "usr")->setText("Jan");
    struct Case {
        const char* name;
        std::function<void()> command;
        const char* caption;
    };
    const Case cases[] = {
        {"pane history", [this] { form->ItemClick(3); }, "Historia..."},
        {"menu history", [this] { menuEntry("Usuń historię")->trigger(); }, "Historia..."},
        {"pane page", [this] { form->ItemClick(7); }, "Otwórz stronę WWW / Wyślij e-mail"},
        {"menu page", [this] { menuEntry("Otwórz stronę...")->trigger(); },
         "Otwórz stronę WWW / Wyślij e-mail"},
        {"menu dynamic deletion", [this] { menuEntry("Dynamiczne usuwanie...")->trigger(); },
         "Dynamiczne usuwanie plików"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(openedBy(c.command), QString::fromUtf8(c.caption));
    }
    // No case may raise a message dialog on the way to its window.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ToolsCommandsTest, HistoryNeedsAUserProfile) {
    pageControl<QLineEdit>(form, "czysc", "usr")->clear();
    // An empty caption means no modal window opened; the refusal is recorded as the only message
    // instead.
    EXPECT_EQ(openedBy([this] { menuEntry("Usuń historię")->trigger(); }), QString());
    EXPECT_EQ(dialogs.shown, QStringList{"Nie możesz usuwać historii, ponieważ nie masz "
                                         "skofigurowanego profilu użytkownika"});
}
