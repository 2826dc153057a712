#pragma once

#include "cleaner/tools/dynamic_deletion.h"
#include "cleaner/tools/tools_context.h"
#include "platform/drive_table.h"

#include <QDialog>

#include <cstdint>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace cleaner {
class DynamicListModel;
}
namespace ui {
class DisplayThrottle;
}

namespace zelvik {

// "Dynamiczne usuwanie plików": lists every file matching one mask below one folder and deletes
// them, all at once or one by one; presets for the Desktop's shortcuts and the Favorites'
// Internet shortcuts. Created once at start and shown modally; keeps its folder, mask and preset
// between openings.
class TDynamik : public QDialog {
    Q_OBJECT
public:
    TDynamik(const platform::DriveTable& drives, cleaner::UserFactsSource facts,
             QWidget* parent = nullptr);
    ~TDynamik() override;

    void FormActivate();
    void SzukajClick();
    void ZamknijClick();
    void UsunClick();
    void katalogClick();
    void maskaChange();
    void r_dynamikClick();
    void r_pulpitClick();
    void r_ulubioneClick();
    void ListBox1Click();
    void usun_plClick();
    void nie_usunClick();

    // Closing by the title bar or Escape: a running search is stopped first and the window
    // closes once it has ended.
    void reject() override;

    // Shows the rows a search has collected so far.
    void flushDisplay();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Sink;

    void setStatus(const QString& text);
    std::optional<int> selectedRow() const;
    void searchOnce();

    platform::DriveTable drives_;
    cleaner::UserFactsSource facts_;
    cleaner::DynamicSearch search_;
    cleaner::DynamicListModel* model_ = nullptr;
    ui::DisplayThrottle* display_ = nullptr;

    // Window state.
    bool przerwij = false;
    bool searching_ = false;    // a search is walking (the stop may have unlocked the window)
    bool searchAgain_ = false;  // "Szukaj..." pressed after a stop, before the walk unwound
    bool closePending_ = false; // the window was closed while searching

    QLineEdit* wybrany = nullptr;
    QPushButton* katalog = nullptr;
    QLineEdit* Edit2 = nullptr;
    QComboBox* maska = nullptr;
    QListView* ListBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* pasek = nullptr;
    QPushButton* Szukaj = nullptr;
    QPushButton* Usun = nullptr;
    QPushButton* Zamknij = nullptr;
    QRadioButton* r_dynamik = nullptr;
    QRadioButton* r_pulpit = nullptr;
    QRadioButton* r_ulubione = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* usun_pl = nullptr;
    QAction* nie_usun = nullptr;
};

} // namespace zelvik
