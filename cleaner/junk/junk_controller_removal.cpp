// The junk's removal, its single-file commands, the failure list, the extension filter and
// emptying the trash.
#include "cleaner/junk/directory_filter.h"
#include "cleaner/junk/file_properties.h"
#include "cleaner/junk/junk_controller.h"
#include "cleaner/junk/junk_list_model.h"
#include "cleaner/junk/junk_removal.h"
#include "cleaner/junk/report_window.h"
#include "cleaner/shell/command_table.h"
#include "cleaner/shell/settings_files.h"
#include "cleaner/shell/shell_host.h"
#include "common/clock.h"
#include "platform/shell.h"
#include "ui/application.h"
#include "ui/busy_pointer.h"
#include "ui/command_guard.h"
#include "ui/dialogs.h"
#include "ui/display_throttle.h"
#include "ui/flat_menu.h"
#include "ui/message_pump.h"
#include "ui/selection.h"

#include <QAction>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

namespace zelvik {
namespace {

// Remark column text for each path the bulk removal could not delete; kSingleFileRemark goes with
// a failed single-file deletion from the popup.
const QString kRemovalRemark =
    QStringLiteral("Plik używany przez System, program lub innego użytkownika...");
const QString kSingleFileRemark =
    QStringLiteral("Używany przez System, program lub innego użytkownika...");

} // namespace

void JunkController::buildJunkPopup() {
    // Both menus are children of their list views, so Qt deletes them along with those views.
    junkPopup_ = new QMenu(ListView1_);
    junkPopup_->setObjectName(QStringLiteral("junkPopup"));
    // Each entry gets an object name and its triggered signal wired to one controller method; the
    // action is returned so the caller can keep it.
    const auto entry = [this](const char* name, const char* caption,
                              void (JunkController::*run)()) {
        QAction* action = junkPopup_->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    entry("oczysc_menu", "Oczyść śmietnik", &JunkController::oczysc_menuClick);
    junkPopup_->addSeparator();
    smiecie_plik_ = entry("smiecie_plik", "Usuń wybrany plik", &JunkController::smiecie_plikClick);
    // Starts disabled, and ListView1Click enables it only while a junk row is selected.
    smiecie_plik_->setEnabled(false);
    entry("nie_usuwaj_pl", "Nie usuwaj wybranego pliku", &JunkController::nie_usuwaj_plClick);
    junkPopup_->addSeparator();
    entry("wlasciwosci", "Właściwości pliku", &JunkController::wlasciwosciClick);
    ui::applyFlatMenuStyle(junkPopup_);
    ListView1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The click point arrives in viewport coordinates and is mapped to the screen for the
        // popup.
        junkPopup_->popup(ListView1_->viewport()->mapToGlobal(pos));
    });
    connect(ListView1_, &QAbstractItemView::clicked, this, &JunkController::ListView1Click);

    failurePopup_ = new QMenu(ListView2_);
    failurePopup_->setObjectName(QStringLiteral("failurePopup"));
    QAction* clear = failurePopup_->addAction(QStringLiteral("Czyść listę..."));
    clear->setObjectName(QStringLiteral("Czysc_liste"));
    connect(clear, &QAction::triggered, this, &JunkController::Czysc_listeClick);
    ui::applyFlatMenuStyle(failurePopup_);
    ListView2_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView2_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        failurePopup_->popup(ListView2_->viewport()->mapToGlobal(pos));
    });
}

// The extension filter row along the bottom of the junk list page.
void JunkController::buildExtensionFilter(QWidget* page) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Filtruj rozszerzenie (maska):"), page));
    edit_filtr_ = new QLineEdit(page);
    edit_filtr_->setObjectName(QStringLiteral("edit_filtr"));
    edit_filtr_->setMaximumWidth(120);
    row->addWidget(edit_filtr_);
    auto* apply = new QPushButton(QStringLiteral("<<- Zastosuj filtr"), page);
    apply->setObjectName(QStringLiteral("zastosuj_filtr"));
    row->addWidget(apply);
    row->addStretch();
    // Expects the page to already have a box layout; the filter row is added below what it holds.
    static_cast<QBoxLayout*>(page->layout())->addLayout(row);
    connect(apply, &QPushButton::clicked, this, &JunkController::zastosuj_filtrClick);
    // Enter in the edit filters and goes no further.
    connect(edit_filtr_, &QLineEdit::returnPressed, this, &JunkController::zastosuj_filtrClick);
}

int JunkController::selectedJunkRow() const {
    // Negative when no row is selected, and every caller here checks for that before using the
    // row.
    return ui::selectedRow(*ListView1_);
}

void JunkController::addFailures(const std::vector<std::string>& paths, const QString& remark) {
    // All failure rows are built first and added in one call, so the list is updated once per
    // batch.
    QList<QTreeWidgetItem*> failures;
    failures.reserve(static_cast<qsizetype>(paths.size()));
    for (const std::string& path : paths)
        failures.append(new QTreeWidgetItem({QString::fromStdString(path), remark}));
    ListView2_->addTopLevelItems(failures);
}

void JunkController::Usun_smietnik() {
    // Returns empty while another guarded operation runs, so a second removal cannot start inside
    // the first one's message pumps.
    const auto removing = host_.guard().start();
    if (!removing)
        return;
    host_.showPage(Page::czysc);
    // The removal command stays disabled afterwards; nothing in this method enables it again.
    host_.commands().setEnabled(QStringLiteral("Usun1"), false);
    ui::BusyPointer busy;
    host_.setStatusLine(QStringLiteral("Usuwanie śmieci. Czekaj..."));
    host_.activityLine().show(QStringLiteral("Usuwanie śmieci. Proszę czekać..."));
    host_.setStatusPanel(StatusPanel::Action, QStringLiteral("Usuwanie plików..."));

    // No messages are pumped while deleting; the bar is repainted at display rate only.
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    cleaner::RemovalProgress progress;
    // Called once per list. Lists after the first restart the bar at 0, and the maximum becomes
    // that list's entry count, so 250 entries in list 2 give a bar from 0 to 250.
    progress.listStarted = [this](int list, std::size_t count) {
        if (list > 1)
            host_.setProgress(0);
        host_.setProgressMaximum(static_cast<int>(count));
    };
    // Repaints only once the display interval has passed since the last repaint, so thousands of
    // small files do not redraw the bar one by one.
    progress.tried = [&](std::size_t index) {
        if (sinceRepaint.elapsed() >= ui::DisplayThrottle::kIntervalMs) {
            host_.setProgress(static_cast<int>(index));
            sinceRepaint.restart();
        }
    };
    // removeQueued leaves the path lists untouched; its failures go to the failure list, and the
    // lists are emptied below through the model.
    addFailures(cleaner::removeQueued(search_.paths(), progress), kRemovalRemark);
    host_.pump();

    // The recent-documents history is cleared only when that option is set.
    if (host_.options().recentDocuments)
        platform::clearRecentDocuments();
    busy.restore();
    host_.setStatusPanel(StatusPanel::Action, QStringLiteral("Zakończono usuwanie"));
    host_.setStatusPanel(StatusPanel::Size, QStringLiteral("Rozmiar: 0 KB"));

    host_.setStatusLine(QStringLiteral("Czyszczenie list. Proszę czekać..."));
    // Clearing through the model resets the view along with the lists, so the junk list shows
    // empty.
    junkModel_->clear();
    host_.setProgress(0);
    host_.activityLine().show(QStringLiteral("Status..."));
    zapisz_date();
    host_.setStatusLine(QStringLiteral("Usuwanie śmieci. Zakończone"));
    host_.pump();

    Panel2_->setText(QStringLiteral("Nie udało się usunąć plików: ") +
                     QString::number(failureCount()));
    // The report opens only when the report option is on and the suppress callback is either unset
    // or answers false.
    if (host_.options().report && !(reportSuppressed_ && reportSuppressed_()))
        showReport();
    // With failures the error page comes forward; otherwise the page chosen at the start stays.
    if (failureCount() > 0)
        host_.showPage(Page::bledy);
}

void JunkController::showReport() {
    if (!report_)
        return;
    // A report still open from the last cleaning comes forward with this one's figures.
    const bool open = report_->isVisible();
    report_->show();
    if (open) {
        report_->raise();
        report_->FormActivate();
    }
}

void JunkController::zapisz_date() {
    // The cleaning itself is done: a date that cannot be recorded is reported, not fatal to it.
    try {
        cleaner::recordCleaning(common::now());
    } catch (const std::exception& error) {
        ui::showError(error);
    }
}

void JunkController::Usun1Click() {
    Usun_smietnik();
}

void JunkController::oczysc_menuClick() {
    // Unlike Usun1Click, this popup entry does nothing when the junk list is empty.
    if (junkModel_->size() > 0)
        Usun_smietnik();
}

void JunkController::ListView1Click() {
    // Enables the single-file delete only when the click leaves a row selected.
    smiecie_plik_->setEnabled(selectedJunkRow() >= 0);
}

void JunkController::smiecie_plikClick() {
    const int row = selectedJunkRow();
    if (row < 0)
        return;
    const auto index = static_cast<std::size_t>(row);
    // deleteRow finds the row over all four path lists and deletes that exact file, leaving the
    // lists as they are.
    const auto result = cleaner::deleteRow(search_.paths(), index);
    if (!result.error) {
        // Only on success is the row taken out of the lists and the view; the status panel then
        // shows the remaining row count.
        junkModel_->removeRowAt(index);
        host_.setStatusPanel(StatusPanel::Action, QStringLiteral("Znaleziono śmieci: ") +
                                                      QString::number(junkModel_->size()));
        return;
    }
    // On failure the row stays in the junk list, and its path joins the failure list with the
    // single-file remark.
    addFailures({result.path}, kSingleFileRemark);
    ui::dialogs().showMessage(QStringLiteral("Nie można usunąć pliku. Ponieważ plik używany jest "
                                             "przez System, program lub innego użytkownika..."));
}

void JunkController::nie_usuwaj_plClick() {
    const int row = selectedJunkRow();
    // Does nothing on an empty list or when no row is selected.
    if (junkModel_->size() == 0 || row < 0)
        return;
    // The row is the queued path, so a file kept out is never deleted.
    junkModel_->removeRowAt(static_cast<std::size_t>(row));
}

void JunkController::Czysc_listeClick() {
    ListView2_->clear();
}

void JunkController::wlasciwosciClick() {
    // Opens only with a non-empty list, a selected row and a properties dialog set; exec runs it
    // modally.
    if (junkModel_->size() == 0 || selectedJunkRow() < 0 || !properties_)
        return;
    properties_->exec();
}

void JunkController::kosz2Click() {
    const auto answer = ui::dialogs().messageBox(
        QStringLiteral("Czy napewno chcesz opróżnić kosz (wszystkie elementy które się tam "
                       "znajdują)?"),
        ui::applicationTitle(), ui::Buttons::YesNo, ui::Severity::Warning);
    // Any answer but Yes leaves the trash untouched.
    if (answer != ui::Answer::Yes)
        return;
    host_.setStatusLine(QStringLiteral("Opróżnianie kosza Windows..."));
    // The status line keeps the emptying text until emptyTrashWithoutAsking returns.
    emptyTrashWithoutAsking();
    host_.setStatusLine(QStringLiteral("Oczekiwanie..."));
}

void JunkController::emptyTrashWithoutAsking() {
    // Without an emptying callback nothing happens and no message is shown.
    if (emptyTrash_)
        emptyTrash_();
}

void JunkController::FiltrujClick() {
    if (filter_)
        filter_->show();
}

void JunkController::zastosuj_filtrClick() {
    // An empty mask filters nothing: the user is told, and focus goes back to the edit.
    if (edit_filtr_->text().isEmpty()) {
        ui::dialogs().showMessage(
            QStringLiteral("Wpisz rozszerzenie pliku (trzy litwerową maskę) aby przefiltrować..."));
        edit_filtr_->setFocus();
        return;
    }
    ui::BusyPointer busy;
    Zastosowanie_filtrow();
    host_.setStatusPanel(StatusPanel::Action, QStringLiteral("Znaleziono śmieci: ") +
                                                  QString::number(junkModel_->size()));
    // The total size is not recomputed after filtering, so the size panel says there is no data.
    host_.setStatusPanel(StatusPanel::Size, QStringLiteral("Rozmiar: Brak danych"));
    busy.restore();
    // With every row filtered out, the removal command is disabled.
    if (junkModel_->size() == 0)
        host_.commands().setEnabled(QStringLiteral("Usun1"), false);
}

void JunkController::Zastosowanie_filtrow() {
    // The lists are filtered in memory in one go, with no pumping in between.
    const std::string filter = edit_filtr_->text().toStdString();
    // One view reset covers the whole filter. With the mask "tmp", "a.tmp" stays while "a.TMP" and
    // "a.temp" go, because the last three characters must match exactly. The dropped rows
    // filterByExtension returns are not used here.
    junkModel_->changeAll(
        [&](cleaner::PathLists& paths) { cleaner::filterByExtension(paths, filter); });
    host_.pump();
    // Repaints the list at once rather than waiting for the next paint event.
    ListView1_->viewport()->repaint();
}

} // namespace zelvik
