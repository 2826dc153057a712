/*
 * A gtest fixture that builds a sandbox drive C:, writes the profile file so the program starts
 * configured, creates the Program over the loaded drive table and shows its main form. It then
 * swaps in a trash emptier limited to the user trash directories. The helpers select a junk-list
 * row, map a row back to its file in the sandbox, read the paths in the failure list and read
 * task-pane captions. The drive and the profile file must exist before the Program is built, and
 * TearDown clears the pump hook after every test.
 */
#pragma once

#include "cleaner/junk/directory_filter.h"
#include "cleaner/junk/file_properties.h"
#include "cleaner/junk/junk_controller.h"
#include "cleaner/junk/junk_list_model.h"
#include "cleaner/junk/report_window.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/modes/automatic_run_controller.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "main_window_controls.h"
#include "platform/shell.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/message_pump.h"
#include "ui/qt_printers.h"
#include "ui/task_pane.h"

#include <QItemSelectionModel>
#include <QListWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

// The cleaner's windows over a sandbox drive C:, already configured, with the options ticked as
// the form designs them and a trash command that can only reach the sandbox's home trash.
class JunkWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Added before DriveTable::load below, so the loaded table includes C:.
        c = sandbox.addDrive('c');
        // A configured installation: no activation opens the first-run configuration.
        Sandbox::writeFile(common::dataFile("prof.dat"), "user\r\n");
        windows = std::make_unique<zelvik::Program>(platform::DriveTable::load());
        form = windows->Form1.get();
        form->FormShow();
        windows->junk->setTrashEmptier([] {
            for (const auto& trash : platform::userTrashDirectories({}))
                platform::emptyTrashDirectory(trash);
        });
    }
    // Resetting the hook keeps a hook set during one test from running in the next.
    void TearDown() override { ui::setPumpHook({}); }

    void setLocations(const std::vector<cleaner::Location>& locations) {
        windows->locations->model().reset(locations);
    }
    void selectRow(int row) {
        // ClearAndSelect with Rows replaces any earlier selection with this whole row, so the
        // single-file commands act on this row alone.
        junkView(form)->selectionModel()->select(windows->junk->junkList().index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    }
    // The host file of a junk-list row.
    std::filesystem::path hostFile(int row) const {
        const auto& junk = windows->junk->junkList().row(static_cast<std::size_t>(row));
        // The directory path ends in a backslash and substr(3) drops the drive prefix: a directory
        // "C:\big\d1\" and the name "5.tmp" give "big\d1\5.tmp", then "big/d1/5.tmp" under c.
        std::string relative = junk.directory->windowsPath.substr(3) + junk.name;
        for (char& ch : relative)
            if (ch == '\\')
                ch = '/';
        return c / relative;
    }
    std::vector<std::string> failurePaths() const {
        std::vector<std::string> paths;
        // Column 0 of each top-level item holds the failed file's shown path.
        for (int i = 0; i < failureList(form)->topLevelItemCount(); ++i)
            paths.push_back(failureList(form)->topLevelItem(i)->text(0).toStdString());
        return paths;
    }
    QString pane(int group, int item) const {
        return control<ui::TaskPane>(form, "taskPane")->itemCaption(group, item);
    }

    // Declared first, so it is destroyed after the Program and the form that use its drive.
    Sandbox sandbox;
    std::filesystem::path c;
    // Records each message shown in `shown` and answers questions with `nextAnswer`.
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<zelvik::Program> windows;
    // Not owned; it points into windows->Form1 and is valid only while windows lives.
    zelvik::TForm1* form = nullptr;
};
