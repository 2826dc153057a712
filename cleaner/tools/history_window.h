#pragma once

#include "cleaner/tools/tools_context.h"
#include "platform/browser_history.h"
#include "platform/drive_table.h"

#include <QDialog>

#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
namespace cleaner {
class HistoryModel;
}

namespace zelvik {

class TForm6;

// The browser history window "Historia...": lists the default browser's visited http:// pages,
// opens one of them or another page, clears the whole history and opens the history folder.
// Created once at start; shown modally.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5(const platform::DriveTable& drives, cleaner::UserFactsSource facts,
           QWidget* parent = nullptr);
    ~TForm5() override;

    // The web page / e-mail dialog of "Otwórz inną stronę...".
    void setPageDialog(TForm6* dialog) { pageDialog_ = dialog; }
    // Where pages and folders are opened (the shell's "open" unless a test captures them).
    void setOpener(cleaner::Opener opener) { open_ = std::move(opener); }

    void SzukajClick();
    void UsunClick();
    void AnulujClick();
    void SpeedButton1Click();
    void ListView1Click();
    void usun_jedenClick();
    void Otwrzinnstron1Click();

private:
    void setStatus(const QString& text);
    std::optional<int> selectedRow() const;

    platform::DriveTable drives_;
    cleaner::UserFactsSource facts_;
    cleaner::Opener open_;
    TForm6* pageDialog_ = nullptr;
    // The store of the last search; "Usuń..." clears it.
    std::optional<platform::HistoryStore> store_;

    QLabel* Label1 = nullptr;
    QTableView* ListView1 = nullptr;
    cleaner::HistoryModel* model_ = nullptr;
    QPushButton* Szukaj = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* Usun = nullptr;
    QPushButton* Anuluj = nullptr;
    QLabel* StatusBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* usun_jeden = nullptr;
    QAction* Otwrzinnstron1 = nullptr;
};

} // namespace zelvik
