#pragma once

#include "cleaner/junk/junk_search.h"
#include "cleaner/locations/location_list.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class JunkListModel;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QWidget;
namespace ui {
class DisplayThrottle;
}

namespace zelvik {

class LocationModel;
class ShellHost;
class TForm2;
class TRaport;
class Twlasciwosci_forma;

// The junk: its search over the location list, the junk list page with its popup menu and
// extension filter, the removal with the failure page and the report, the file properties, the
// directory filter's scan and emptying the trash.
class JunkController : public QObject {
    Q_OBJECT
public:
    JunkController(ShellHost& host, const LocationModel& locations);
    ~JunkController() override;

    // The windows of the feature, created beside the main window.
    void setWindows(TRaport* report, Twlasciwosci_forma* properties, TForm2* filter);
    // Whether the report stays hidden after a removal (the automatic run shows its own).
    void setReportSuppressed(std::function<bool()> suppressed) {
        reportSuppressed_ = std::move(suppressed);
    }

    // The search.
    void Wyszukaj1Click();
    void Skaner_smieci();
    void FileSearch(const std::string& directory, const std::string& mask, bool recurse);
    // The directory filter scan over the picked locations; hideFilter hides the filter window
    // once the scan starts.
    void scanSelectedLocations(const std::vector<cleaner::Location>& picked,
                               const std::function<void()>& hideFilter);

    // The removal and the commands of the junk list and the failure list.
    void Usun_smietnik();
    void Usun1Click();
    void oczysc_menuClick();
    void smiecie_plikClick();
    void nie_usuwaj_plClick();
    void Czysc_listeClick();
    void ListView1Click();
    void wlasciwosciClick();
    void kosz2Click();
    void FiltrujClick();
    void zastosuj_filtrClick();
    void Zastosowanie_filtrow();
    // Records today as the date of the last cleaning (dat.dat).
    void zapisz_date();

    // Test seam: what empties the trash (platform::emptyTrash, which visits every mount).
    void setTrashEmptier(std::function<void()> emptier) { emptyTrash_ = std::move(emptier); }
    // Empties the trash through that seam, without asking (the automatic run).
    void emptyTrashWithoutAsking();

    // What the report and the properties window read.
    cleaner::JunkSearch& search() { return search_; }
    JunkListModel& junkList() { return *junkModel_; }
    int selectedJunkRow() const;
    int failureCount() const;
    int locationCount() const;
    // The search's report text, as the last search left it (also shown by the report window).
    const QString& reportFilesText() const { return reportFilesText_; }
    // The main window's look after the report: idle, or busy again for another search.
    void showIdle();
    void showBusy();

    // Shows the rows and the status text that a walk has collected.
    void flushWalkDisplay();

private:
    class WalkSink;

    void buildJunkPage(QWidget* page);
    void buildFailurePage(QWidget* page);
    void buildJunkPopup();
    void buildExtensionFilter(QWidget* page);
    void bindCommands();
    void beginSearch();
    // False when the walk was stopped.
    bool walkLocations(const std::vector<cleaner::Location>& all);
    void endSearch();
    void showFoundFigures();
    void setReportFilesText(const QString& text);
    void addFailures(const std::vector<std::string>& paths, const QString& remark);
    void showReport();

    ShellHost& host_;
    const LocationModel& locations_;
    cleaner::JunkSearch search_;
    JunkListModel* junkModel_;
    ui::DisplayThrottle* display_;
    std::function<void()> emptyTrash_;
    std::function<bool()> reportSuppressed_;
    QString reportFilesText_;
    TRaport* report_ = nullptr;
    Twlasciwosci_forma* properties_ = nullptr;
    TForm2* filter_ = nullptr;

    QTreeView* ListView1_ = nullptr;
    QMenu* junkPopup_ = nullptr;
    QAction* smiecie_plik_ = nullptr;
    QLineEdit* edit_filtr_ = nullptr;
    QLabel* Panel2_ = nullptr;
    QTreeWidget* ListView2_ = nullptr;
    QMenu* failurePopup_ = nullptr;
};

} // namespace zelvik
