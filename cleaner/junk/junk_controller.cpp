/*
 * Runs the junk search and owns its pages: the junk list view, backed by a model over the search's
 * lists, and the failure list with its counter panel. Skaner_smieci and scanSelectedLocations
 * follow the same order: take the host's command guard, clear everything through beginSearch, then
 * walk locations with a WalkSink while a display throttle periodically flushes the queued rows and
 * activity text. Once the walk ends, the status panels, the commands' enabled state and the report
 * text are updated. The report, properties and filter windows are attached afterwards through
 * setWindows, so the controller checks for null before touching them.
 */
#include "cleaner/junk/junk_controller.h"

#include "cleaner/junk/junk_list_model.h"
#include "cleaner/junk/report_window.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/shell/command_table.h"
#include "cleaner/shell/shell_host.h"
#include "platform/shell.h"
#include "ui/command_guard.h"
#include "ui/display_throttle.h"
#include "ui/message_pump.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTreeView>
#include <QTreeWidget>

namespace zelvik {
namespace {

QString foundText(std::size_t rows) {
    return QStringLiteral("Znaleziono śmieci: ") + QString::number(rows);
}

// Integer division drops the fraction: 5000 KB gives "Rozmiar: 5000 KB/4 MB".
QString sizeText(qint64 kilobytes) {
    return QStringLiteral("Rozmiar: %1 KB/%2 MB").arg(kilobytes).arg(kilobytes / 1024);
}

QLabel* makePanelLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

} // namespace

// Binds the walk to the window: rows and the "Skanowanie:" text are collected and shown at
// display rate by flushWalkDisplay(); the stop flag and the index.dat option are read live.
class JunkController::WalkSink : public cleaner::JunkSearchSink {
public:
    // Every callback reads the host when it is called, so a stop pressed or an option changed
    // during a walk takes effect in that same walk.
    explicit WalkSink(JunkController& junk) : junk_(junk) {}
    // Pumping messages only when due keeps the window responsive. It is also how a click can reach
    // Skaner_smieci again while a walk is still running.
    void pump() override { ui::pumpMessagesWhenDue(); }
    bool stopRequested() override { return junk_.host_.guard().stopRequested(); }
    bool ignoreIndexDat() override { return junk_.host_.options().ignoreIndexDat; }
    // The search queues the row itself, and the list shows that queue.
    void record(const cleaner::JunkRow&) override {}
    void scanning(const std::string& text) override { junk_.host_.activityLine().set(text); }

private:
    JunkController& junk_;
};

// The model is built over search_.paths(), which is valid because search_ is declared, and so
// constructed, before junkModel_. The parent host.window() ties the controller's lifetime to the
// main window.
JunkController::JunkController(ShellHost& host, const LocationModel& locations)
    : QObject(host.window()), host_(host), locations_(locations), search_(host.drives()),
      junkModel_(new JunkListModel(search_.paths(), this)),
      display_(new ui::DisplayThrottle([this] { flushWalkDisplay(); }, this)),
      emptyTrash_([] { platform::emptyTrash(); }) {
    search_.paths().setActive(1);
    buildJunkPage(host_.page(Page::podglad2));
    buildFailurePage(host_.page(Page::bledy));
    buildJunkPopup();
    bindCommands();
}

JunkController::~JunkController() = default;

void JunkController::setWindows(TRaport* report, Twlasciwosci_forma* properties, TForm2* filter) {
    report_ = report;
    properties_ = properties;
    filter_ = filter;
}

void JunkController::buildJunkPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    ListView1_ = new QTreeView(page);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setModel(junkModel_);
    ListView1_->setRootIsDecorated(false);
    ListView1_->setUniformRowHeights(true);
    ListView1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1_->setAlternatingRowColors(true);
    // Column widths for the model's four columns, in order.
    const int widths[] = {270, 140, 90, 100};
    for (int column = 0; column < 4; ++column)
        ListView1_->setColumnWidth(column, widths[column]);
    layout->addWidget(ListView1_);
    buildExtensionFilter(page);
}

void JunkController::buildFailurePage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    Panel2_ = makePanelLabel(QStringLiteral("Nie udało się usunąć plików: 0"), page);
    Panel2_->setObjectName(QStringLiteral("Panel2"));
    layout->addWidget(Panel2_);
    ListView2_ = new QTreeWidget(page);
    ListView2_->setObjectName(QStringLiteral("ListView2"));
    ListView2_->setHeaderLabels({QStringLiteral("Nie usunięto pliku"), QStringLiteral("Uwagi")});
    ListView2_->setRootIsDecorated(false);
    ListView2_->setColumnWidth(0, 290);
    ListView2_->setColumnWidth(1, 310);
    ListView2_->setStyleSheet(QStringLiteral("color: red;"));
    layout->addWidget(ListView2_);
}

void JunkController::bindCommands() {
    CommandTable& commands = host_.commands();
    commands.bind(QStringLiteral("Wyszukaj1"), [this] { Wyszukaj1Click(); });
    commands.bind(QStringLiteral("Usun1"), [this] { Usun_smietnik(); });
    commands.bind(QStringLiteral("kosz"), [this] { kosz2Click(); });
    commands.bind(QStringLiteral("Filtrujkatalogi1"), [this] { FiltrujClick(); });
    commands.bind(QStringLiteral("Podglad"), [this] { host_.showPage(Page::podglad2); });
    // Nothing found yet: nothing to remove.
    commands.setEnabled(QStringLiteral("Usun1"), false);
}

// Called by the display throttle between its start() and stop(), so rows appear in batches rather
// than once per file.
void JunkController::flushWalkDisplay() {
    junkModel_->flush();
    host_.activityLine().flush();
}

int JunkController::failureCount() const {
    return ListView2_->topLevelItemCount();
}

int JunkController::locationCount() const {
    return locations_.count();
}

void JunkController::showIdle() {
    host_.showCommandsIdle();
}

void JunkController::showBusy() {
    host_.showCommandsBusy();
}

void JunkController::Wyszukaj1Click() {
    host_.setStopEnabled(true);
    Skaner_smieci();
}

// busy holds the guard until this function returns, so the whole walk and endSearch run under it.
void JunkController::Skaner_smieci() {
    // A click that arrives through this walk's own message pumps (the captionless pane item,
    // the directory filter's scan) must not start a second walk inside it.
    const auto busy = host_.guard().start();
    if (!busy)
        return;
    host_.pump();
    host_.showCommandsBusy();
    host_.setStopEnabled(true);
    host_.startSearchClock();
    host_.showSearching();
    beginSearch();

    // Progress counts all locations, including unusable ones, because walkLocations advances the
    // bar by index even for locations it skips.
    const std::vector<cleaner::Location> all = locations_.locations();
    host_.setProgressMaximum(static_cast<int>(all.size()));
    host_.setStatusLine(QStringLiteral("Skanowanie katalogów. Proszę czekać..."));
    // A stopped walk skips endSearch, so none of its status, command or report updates run.
    if (walkLocations(all))
        endSearch();
}

// What every search clears first: the junk list (the search's lists), the failures and the
// search's counters.
void JunkController::beginSearch() {
    host_.commands().setEnabled(QStringLiteral("Wyszukaj1"), false);
    host_.setStatusPanel(StatusPanel::Action, QStringLiteral("Wyszukiwanie śmieci..."));
    host_.showPage(Page::czysc);
    junkModel_->clear();
    ListView2_->clear();
    search_.reset();
}

// The stop flag is checked here before each location and is also offered to the search itself
// through the sink. The throttle is stopped on both return paths.
bool JunkController::walkLocations(const std::vector<cleaner::Location>& all) {
    WalkSink sink(*this);
    display_->start();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (host_.guard().stopRequested()) {
            display_->stop();
            return false;
        }
        // Progress is set to the index before the walk, so three locations show 0, 1 and 2.
        // endSearch then resets the bar to 0.
        host_.commands().setPaneProgress(static_cast<int>(i));
        host_.setProgress(static_cast<int>(i));
        if (!all[i].usable)
            continue;
        search_.fileSearch(all[i].directory, all[i].mask, host_.options().subdirectories, sink);
        host_.pump();
    }
    display_->stop();
    return true;
}

// With rows found, removal is enabled and the list page is shown. With none, only the status text
// changes, and Wyszukaj1 is re-enabled below in both cases.
void JunkController::endSearch() {
    const std::size_t rows = junkModel_->size();
    CommandTable& commands = host_.commands();
    if (rows > 0) {
        commands.setEnabled(QStringLiteral("Usun1"), true);
        commands.setEnabled(QStringLiteral("Wyszukaj1"), true);
        host_.showPage(Page::podglad2);
        host_.setStatusLine(QStringLiteral("Skanowanie katalogów zakończone!"));
        commands.setPaneCaption(QStringLiteral("Usun1"), QStringLiteral("Oczyść śmietnik"));
    } else {
        host_.setStatusLine(QStringLiteral("Skanowanie katalogów zakończone! BRAK ŚMIECI"));
    }
    setReportFilesText(rows > 0
                           ? QStringLiteral("W sumie znaleziono śmieci: ") + QString::number(rows)
                           : QStringLiteral("W sumie znaleziono śmieci: NIE ZNALEZIONO"));
    commands.setEnabled(QStringLiteral("Wyszukaj1"), true);
    commands.setPaneProgress(0);
    host_.setProgress(0);
    showFoundFigures();
    host_.pump();
    host_.showSearchEnded(QStringLiteral("[Zelvik] BRUDEX [Znaleziono: ") + QString::number(rows) +
                          QStringLiteral(" śmieci]"));
}

void JunkController::showFoundFigures() {
    host_.setStatusPanel(StatusPanel::Action, foundText(junkModel_->size()));
    host_.setStatusPanel(StatusPanel::Size, sizeText(search_.totalKilobytes()));
    host_.activityLine().show(QStringLiteral("Skanowanie zakończone"));
}

// Each call builds its own sink, which holds no state beyond the controller reference.
void JunkController::FileSearch(const std::string& directory, const std::string& mask,
                                bool recurse) {
    WalkSink sink(*this);
    search_.fileSearch(directory, mask, recurse, sink);
}

// Works like Skaner_smieci but takes the picked locations instead of the whole model. It drives no
// progress bar and does not pump messages between locations itself.
void JunkController::scanSelectedLocations(const std::vector<cleaner::Location>& picked,
                                           const std::function<void()>& hideFilter) {
    const auto busy = host_.guard().start();
    if (!busy)
        return;
    host_.startSearchClock();
    host_.showCommandsBusy();
    host_.commands().setEnabled(QStringLiteral("Wyszukaj1"), false);
    // The filter window hides only after the guard has been taken, so a refused scan leaves it as
    // it was.
    if (hideFilter)
        hideFilter();
    // beginSearch empties the junk list, so what this scan finds replaces the previous results
    // instead of adding to them.
    beginSearch();
    host_.setStatusLine(QStringLiteral("Skanowanie wybranych katalogów. Czekaj..."));

    display_->start();
    for (const auto& location : picked)
        FileSearch(location.directory, location.mask, host_.options().subdirectories);
    display_->stop();

    const bool found = junkModel_->size() > 0;
    host_.commands().setEnabled(QStringLiteral("Usun1"), found);
    if (found) {
        host_.commands().setEnabled(QStringLiteral("Wyszukaj1"), true);
        host_.showPage(Page::podglad2);
    }
    host_.setStatusLine(found ? QStringLiteral("Skanowanie katalogów zakończone!")
                              : QStringLiteral("Skanowanie katalogów zakończone! BRAK ŚMIECI"));
    host_.showCommandsIdle();
    showFoundFigures();
    host_.stopSearchClock();
}

// The text is kept even when no report window is attached yet, so one attached later can read it
// from reportFilesText().
void JunkController::setReportFilesText(const QString& text) {
    reportFilesText_ = text;
    if (report_)
        report_->setFilesText(text);
}

} // namespace zelvik
