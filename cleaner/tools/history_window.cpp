#include "cleaner/tools/history_window.h"

#include "cleaner/tools/history.h"
#include "cleaner/tools/page_dialog.h"
#include "platform/file_ops.h"
#include "ui/application.h"
#include "ui/busy_pointer.h"
#include "ui/dialogs.h"
#include "ui/widget_setup.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

#include <array>
#include <vector>

namespace cleaner {

// The rows of the history list: title, address, last visit.
class HistoryModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row inside a model reset, so the view reloads and loses its selection. Each
    // visit time is formatted once here rather than on every paint.
    void setEntries(const std::vector<platform::HistoryEntry>& entries) {
        beginResetModel();
        rows_.clear();
        rows_.reserve(entries.size());
        for (const platform::HistoryEntry& entry : entries)
            rows_.push_back({QString::fromStdString(entry.title), QString::fromStdString(entry.url),
                             QString::fromStdString(visitTimeText(entry.lastVisit))});
        endResetModel();
    }
    void clear() { setEntries({}); }
    // Column 1 holds the address; the row is not range-checked, so callers pass a row taken from
    // the current selection.
    const QString& address(int row) const { return rows_[static_cast<std::size_t>(row)][1]; }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: only the invalid root index has children.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // Rows hold ready strings, so the display role reads them directly; every other role gets
        // an empty QVariant.
        return rows_[static_cast<std::size_t>(index.row())]
                    [static_cast<std::size_t>(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const captions[] = {"Tytuł", "Link URL", "Ostatnio odwiedzony"};
        // section indexes the three captions unchecked; the model reports exactly three columns.
        return QString::fromUtf8(captions[section]);
    }

private:
    std::vector<std::array<QString, 3>> rows_;
};

} // namespace cleaner

namespace zelvik {

namespace {

// The idle status text, restored after a delete, a close or a failed read.
const char* const kWaiting = "Oczekiwanie...";

// autoDefault is off so that Enter in the dialog does not press these buttons.
QPushButton* boldButton(const char* caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// open_ is built from the member drives_, which the header declares before open_, so it is already
// initialized here.
TForm5::TForm5(const platform::DriveTable& drives, cleaner::UserFactsSource facts, QWidget* parent)
    : QDialog(parent), drives_(drives), facts_(std::move(facts)),
      open_(cleaner::shellOpener(drives_)) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Historia..."));
    resize(660, 430);

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Wyczyść historię przeglądarki internetowej..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    layout->addWidget(Label1);

    model_ = new cleaner::HistoryModel(this);
    ListView1 = new QTableView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(model_);
    ui::setUpRowTable(ListView1);
    ListView1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListView1->horizontalHeader()->setHighlightSections(false);
    ListView1->horizontalHeader()->setStretchLastSection(true);
    // The widths are set after setModel, because the header only has sections once the model's
    // three columns exist.
    ListView1->setColumnWidth(0, 170);
    ListView1->setColumnWidth(1, 330);
    ListView1->setColumnWidth(2, 120);
    // The custom policy sends right-clicks to the lambda below, which pops up PopupMenu1 at the
    // click.
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(ListView1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    usun_jeden = PopupMenu1->addAction(QStringLiteral("Otwórz zaznaczoną stronę"));
    usun_jeden->setObjectName(QStringLiteral("usun_jeden"));
    // Stays disabled until ListView1Click sees a selected row.
    usun_jeden->setEnabled(false);
    PopupMenu1->addSeparator();
    Otwrzinnstron1 = PopupMenu1->addAction(QStringLiteral("Otwórz inną stronę..."));
    Otwrzinnstron1->setObjectName(QStringLiteral("Otwrzinnstron1"));

    auto* buttons = new QHBoxLayout;
    Szukaj = boldButton("Szukaj plików historii...", "Szukaj", this);
    SpeedButton1 = new QPushButton(QStringLiteral("Pokaż katalog Historii"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setAutoDefault(false);
    Usun = boldButton("Usuń...", "Usun", this);
    // Enabled only when a search returns at least one entry.
    Usun->setEnabled(false);
    Anuluj = new QPushButton(QStringLiteral("Zamknij"), this);
    Anuluj->setObjectName(QStringLiteral("Anuluj"));
    Anuluj->setAutoDefault(false);
    buttons->addWidget(Szukaj);
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(Usun);
    buttons->addWidget(Anuluj);
    layout->addLayout(buttons);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    StatusBar1 = new QLabel(QString::fromUtf8(kWaiting), statusBar);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->addWidget(StatusBar1, 1);
    layout->addWidget(statusBar);

    connect(Szukaj, &QPushButton::clicked, this, &TForm5::SzukajClick);
    connect(Usun, &QPushButton::clicked, this, &TForm5::UsunClick);
    connect(Anuluj, &QPushButton::clicked, this, &TForm5::AnulujClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm5::SpeedButton1Click);
    // Both selection changes, including those made from the keyboard, and clicks refresh the open
    // action.
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm5::ListView1Click);
    connect(ListView1, &QTableView::clicked, this, &TForm5::ListView1Click);
    connect(ListView1, &QTableView::doubleClicked, this, &TForm5::usun_jedenClick);
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The signal's point is in viewport coordinates, so it is mapped from the viewport and not
        // from the table.
        PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at));
    });
    connect(usun_jeden, &QAction::triggered, this, &TForm5::usun_jedenClick);
    connect(Otwrzinnstron1, &QAction::triggered, this, &TForm5::Otwrzinnstron1Click);
}

TForm5::~TForm5() = default;

void TForm5::setStatus(const QString& text) {
    StatusBar1->setText(text);
    // The repaint draws the text at once, because the slow search that follows runs on the UI
    // thread without returning to the event loop.
    StatusBar1->repaint();
}

std::optional<int> TForm5::selectedRow() const {
    // Only the first selected row is used.
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.front().row();
}

void TForm5::SzukajClick() {
    setStatus(QStringLiteral("Wyszukiwanie..."));
    model_->clear();
    // With the list empty, this disables the open action until new rows are selected.
    ListView1Click();
    ui::BusyPointer busy;
    store_ = platform::findHistoryStore();
    std::vector<platform::HistoryEntry> entries;
    // With no store found, entries stay empty, so the code below still runs: a count of 0 and Usun
    // disabled.
    if (!store_) {
        // The busy pointer is restored before the message box appears.
        busy.restore();
        ui::dialogs().showMessage(
            QStringLiteral("Nie znaleziono historii przeglądarki internetowej (Firefox, "
                           "Chromium, Google Chrome). Nie ma czego wyświetlić."));
    } else {
        try {
            entries = platform::readHistory(*store_, cleaner::kHistoryPrefix);
        } catch (const platform::HistoryError& error) {
            // The general error handler's box; the search ends here.
            busy.restore();
            // Dropping the store keeps UsunClick from clearing a store whose read failed; the list
            // is already empty.
            store_.reset();
            setStatus(QString::fromUtf8(kWaiting));
            Usun->setEnabled(false);
            ui::showError(error);
            return;
        }
    }
    model_->setEntries(entries);
    busy.restore();
    setStatus(QString::fromStdString(cleaner::historyCountText(entries.size())));
    Usun->setEnabled(!entries.empty());
}

void TForm5::UsunClick() {
    // Without a successful search there is no store to clear.
    if (!store_)
        return;
    ui::BusyPointer busy;
    try {
        platform::clearHistory(*store_);
    } catch (const platform::HistoryError& error) {
        // A running browser or a failed transaction: nothing changed, the list stays.
        busy.restore();
        ui::dialogs().showMessage(QString::fromUtf8(error.what()));
        return;
    }
    // The list is emptied only after clearHistory succeeds.
    model_->clear();
    busy.restore();
    Usun->setEnabled(false);
    setStatus(QString::fromUtf8(kWaiting));
    close();
}

void TForm5::AnulujClick() {
    // store_ is kept, and SpeedButton1Click can still use it; Usun stays disabled until the next
    // search.
    model_->clear();
    Usun->setEnabled(false);
    setStatus(QString::fromUtf8(kWaiting));
    close();
}

void TForm5::ListView1Click() {
    usun_jeden->setEnabled(selectedRow().has_value());
}

void TForm5::usun_jedenClick() {
    const std::optional<int> row = selectedRow();
    if (!row)
        return;
    // The row comes from the current selection, so it is within the model's range.
    open_(model_->address(*row).toStdString());
}

void TForm5::Otwrzinnstron1Click() {
    // Does nothing until setPageDialog has been called.
    if (pageDialog_)
        pageDialog_->exec();
}

void TForm5::SpeedButton1Click() {
    // The Windows folder of the family where it exists (a Wine prefix); on a Linux host the
    // history lives in the browser's profile, so that folder is opened instead.
    const std::optional<std::string> folder = cleaner::historyFolder(facts_());
    // The Windows folder is used only when it exists in the drive table's file system.
    if (folder && platform::directoryExists(drives_, *folder)) {
        open_(*folder);
        return;
    }
    // Reuses the last search's store and searches again only when there is none. The new store is
    // not saved in store_, so Usun stays tied to a real search.
    std::optional<platform::HistoryStore> store = store_;
    if (!store)
        store = platform::findHistoryStore();
    if (store)
        open_(store->profileDirectory.string());
}

} // namespace zelvik
