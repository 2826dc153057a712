/*
 * Lists and deletes files through the Dynamik window: it runs a DynamicSearch over the chosen
 * folder and mask, collects the found files in a list model, and deletes them all at once or one
 * by one. The search runs inside SzukajClick while a Sink pumps window messages, so Zamknij,
 * Szukaj and closing are handled in the middle of the walk; the flags searching_, przerwij,
 * searchAgain_ and closePending_ carry those clicks back to the loop in SzukajClick, which repeats
 * the search or closes once the walk unwinds. Found rows reach the view only through flush, called
 * by the display throttle.
 */
#include "cleaner/tools/dynamic_window.h"

#include "cleaner/locations/folder_chooser.h"
#include "cleaner/locations/location_editor.h"
#include "platform/removal.h"
#include "platform/shell.h"
#include "platform/walked_file_list.h"
#include "ui/dialogs.h"
#include "ui/display_throttle.h"
#include "ui/message_pump.h"

#include <QAbstractListModel>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace cleaner {

// The found files, one full path per row, kept compactly as the junk list keeps its rows. Rows
// found by a search are held back and shown in one insertion per flush, so a long list is not
// laid out file by file.
class DynamicListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Adds without telling the view; the row stays invisible until flush.
    void append(const DynamicRow& row) { rows_.push_back(row); }
    void flush() {
        if (shown_ == rows_.size())
            return;
        // Announces only the rows since the last flush: with shown_ at 3 and 7 rows held, rows 3
        // to 6 are inserted.
        beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(rows_.size()) - 1);
        shown_ = rows_.size();
        endInsertRows();
    }
    void clear() {
        beginResetModel();
        rows_.clear();
        shown_ = 0;
        endResetModel();
    }
    // Flushing first makes shown_ equal the full size, so the removed index and the view's row
    // numbering refer to the same rows.
    void removeAt(int row) {
        flush();
        beginRemoveRows({}, row, row);
        rows_.erase(static_cast<std::size_t>(row));
        shown_ = rows_.size();
        endRemoveRows();
    }
    const platform::WalkedFileList& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }

    // Counts shown_, not the held rows, so the view never asks for a row it has not been told of;
    // data can index rows_ directly because every shown row exists there.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(shown_);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QString::fromStdString(rows_[static_cast<std::size_t>(index.row())].windowsPath());
    }

private:
    platform::WalkedFileList rows_;
    std::size_t shown_ = 0;
};

} // namespace cleaner

namespace zelvik {

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(text(name));
    return widget;
}

constexpr int kLnkMask = 13; // "*.LNK" in the ready-made masks
constexpr int kUrlMask = 11; // "*.URL"

} // namespace

// Binds the walk to the window: rows are shown at display rate, the stop request is read live.
class TDynamik::Sink : public cleaner::DynamicSearchSink {
public:
    explicit Sink(TDynamik& window) : window_(window) {}
    // Messages are processed through ui::pumpMessagesWhenDue, so this window's handlers can run in
    // the middle of the walk.
    void pump() override { ui::pumpMessagesWhenDue(); }
    // Read each time it is asked, so a Zamknij or close handled during a pump stops the walk at
    // its next check.
    bool stopRequested() override { return window_.przerwij; }
    void record(cleaner::DynamicRow&& row) override { window_.model_->append(row); }

private:
    TDynamik& window_;
};

TDynamik::TDynamik(const platform::DriveTable& drives, cleaner::UserFactsSource facts,
                   QWidget* parent)
    : QDialog(parent), drives_(drives), facts_(std::move(facts)), search_(drives_),
      display_(new ui::DisplayThrottle([this] { flushDisplay(); }, this)) {
    setObjectName(text("Dynamik"));
    setWindowTitle(text("Dynamiczne usuwanie plików"));
    resize(560, 500);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* fields = new QVBoxLayout;
    fields->addWidget(new QLabel(text("Katalog:"), this));
    auto* folderRow = new QHBoxLayout;
    wybrany = named(new QLineEdit(this), "wybrany");
    katalog = named(new QPushButton(text("..."), this), "katalog");
    katalog->setToolTip(text("Przeglądaj katalogi..."));
    katalog->setFixedWidth(32);
    folderRow->addWidget(wybrany, 1);
    folderRow->addWidget(katalog);
    fields->addLayout(folderRow);
    fields->addWidget(new QLabel(text("Maska plików:"), this));
    auto* maskRow = new QHBoxLayout;
    Edit2 = named(new QLineEdit(this), "Edit2");
    maska = named(new QComboBox(this), "maska");
    for (const std::string& mask : cleaner::readyMadeMasks())
        maska->addItem(QString::fromStdString(mask));
    maska->setMaxVisibleItems(20);
    // No ready-made mask shows as picked at start; Edit2, not this box, holds the mask the search
    // uses.
    maska->setCurrentIndex(-1);
    maskRow->addWidget(Edit2, 1);
    maskRow->addWidget(maska, 1);
    fields->addLayout(maskRow);
    top->addLayout(fields, 3);

    auto* options = new QGroupBox(text(" Opcje "), this);
    auto* optionsLayout = new QVBoxLayout(options);
    r_dynamik = named(new QRadioButton(text("Dynamiczne usuwanie plików"), options), "r_dynamik");
    r_pulpit = named(new QRadioButton(text("Oczyść Pulpit Windows"), options), "r_pulpit");
    r_ulubione = named(new QRadioButton(text("Oczyść folder Ulubione"), options), "r_ulubione");
    r_dynamik->setChecked(true);
    for (QRadioButton* radio : {r_dynamik, r_pulpit, r_ulubione})
        optionsLayout->addWidget(radio);
    top->addWidget(options, 2);
    layout->addLayout(top);

    model_ = new cleaner::DynamicListModel(this);
    ListBox1 = named(new QListView(this), "ListBox1");
    ListBox1->setModel(model_);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBox1->viewport()->installEventFilter(this);
    layout->addWidget(ListBox1, 1);

    PopupMenu1 = new QMenu(this);
    usun_pl = named(PopupMenu1->addAction(text("Usuń zaznaczony plik")), "usun_pl");
    nie_usun = named(PopupMenu1->addAction(text("Nie usuwaj zaznaczonego pliku")), "nie_usun");
    // Both entries stay disabled until ListBox1Click finds rows in the list.
    usun_pl->setEnabled(false);
    nie_usun->setEnabled(false);

    Label1 = named(new QLabel(text("Oczekiwanie..."), this), "Label1");
    layout->addWidget(Label1);
    pasek = named(new QProgressBar(this), "pasek");
    pasek->setTextVisible(false);
    pasek->setValue(0);
    layout->addWidget(pasek);

    auto* buttons = new QHBoxLayout;
    Szukaj = named(new QPushButton(text("Szukaj..."), this), "Szukaj");
    Usun = named(new QPushButton(text("Usuń"), this), "Usun");
    Usun->setEnabled(false);
    Zamknij = named(new QPushButton(text("Zamknij"), this), "Zamknij");
    buttons->addWidget(Szukaj);
    buttons->addStretch();
    buttons->addWidget(Usun);
    buttons->addWidget(Zamknij);
    layout->addLayout(buttons);
    // Enter in a field must not press a button of the dialog.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    connect(Szukaj, &QPushButton::clicked, this, &TDynamik::SzukajClick);
    connect(Usun, &QPushButton::clicked, this, &TDynamik::UsunClick);
    connect(Zamknij, &QPushButton::clicked, this, &TDynamik::ZamknijClick);
    connect(katalog, &QPushButton::clicked, this, &TDynamik::katalogClick);
    // Only the user's pick counts, not a selection made from code.
    connect(maska, &QComboBox::activated, this, &TDynamik::maskaChange);
    connect(r_dynamik, &QRadioButton::clicked, this, &TDynamik::r_dynamikClick);
    connect(r_pulpit, &QRadioButton::clicked, this, &TDynamik::r_pulpitClick);
    connect(r_ulubione, &QRadioButton::clicked, this, &TDynamik::r_ulubioneClick);
    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Updates the menu entries before it opens, so a right click on a list never left-clicked
        // still offers them.
        ListBox1Click();
        PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(at));
    });
    connect(usun_pl, &QAction::triggered, this, &TDynamik::usun_plClick);
    connect(nie_usun, &QAction::triggered, this, &TDynamik::nie_usunClick);
}

TDynamik::~TDynamik() = default;

void TDynamik::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormActivate runs both on showing and on activation, so each opening clears an old stop
    // request.
    FormActivate();
}

bool TDynamik::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

// A click anywhere on the list, rows or empty space.
bool TDynamik::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        ListBox1Click();
    return QDialog::eventFilter(watched, event);
}

void TDynamik::FormActivate() {
    // Not while a search runs: a window activated meanwhile must not take back a stop.
    if (!searching_)
        przerwij = false;
}

void TDynamik::setStatus(const QString& status) {
    Label1->setText(status);
    // Paints at once, because searchOnce goes straight into the walk and the label would otherwise
    // wait for the next message pump.
    Label1->repaint();
}

void TDynamik::flushDisplay() {
    model_->flush();
}

void TDynamik::SzukajClick() {
    if (searching_) {
        // Pressed after a stop, before the stopped walk has unwound: run once it has.
        searchAgain_ = true;
        return;
    }
    // Runs at least once; a Szukaj pressed during the walk sets searchAgain_, and the loop then
    // searches again with the fields as they are now, unless a close came in meanwhile.
    do {
        searchAgain_ = false;
        searchOnce();
    } while (searchAgain_ && !closePending_);
    // A close requested during the walk is carried out only here, after the walk has fully
    // returned.
    if (closePending_) {
        closePending_ = false;
        QDialog::reject();
    }
}

void TDynamik::searchOnce() {
    model_->clear();
    // Shows "Plików: 0  [Rozmiar: Brak danych]" while the fields are checked.
    setStatus(QString::fromStdString(cleaner::dynamicStatus(0, std::nullopt)));
    // An empty field only shows a message; the code below still sets the zero status and
    // re-enables the buttons.
    if (wybrany->text().isEmpty()) {
        ui::dialogs().showMessage(text("Nie wybrano żadnego katalogu"));
    } else if (Edit2->text().isEmpty()) {
        ui::dialogs().showMessage(text("Wybierz rozszerzenie (maskę) przeszukiwania plików"));
    } else {
        Szukaj->setEnabled(false);
        katalog->setEnabled(false);
        Zamknij->setText(text("Zatrzymaj"));
        setStatus(text("Skanowanie. Proszę czekać..."));
        // Cleared here as well, so a stop left over from the last search does not end this one at
        // once.
        przerwij = false;
        search_.resetSize();
        searching_ = true;
        display_->start();
        Sink sink(*this);
        search_.run(wybrany->text().toStdString(), Edit2->text().toStdString(), sink);
        display_->stop();
        searching_ = false;
    }
    // With nothing found, or a field left empty, the status reads "Plików: 0  [Rozmiar: 0 KB / 0
    // MB]"; a stopped search keeps the rows it found and enables Usun.
    if (model_->size() == 0) {
        setStatus(QString::fromStdString(cleaner::dynamicStatus(0, 0)));
    } else {
        Usun->setEnabled(true);
        setStatus(QString::fromStdString(
            cleaner::dynamicStatus(model_->size(), search_.rozmiar_plikow())));
    }
    Zamknij->setText(text("Zamknij"));
    Szukaj->setEnabled(true);
    katalog->setEnabled(true);
}

void TDynamik::ZamknijClick() {
    // First press during a walk: sets the stop and unlocks Szukaj and katalog at once, before the
    // walk has unwound.
    if (searching_ && !przerwij) {
        przerwij = true;
        Zamknij->setText(text("Zamknij"));
        Szukaj->setEnabled(true);
        katalog->setEnabled(true);
        return;
    }
    if (searching_) {
        // "Zamknij" again before the stopped walk has unwound.
        closePending_ = true;
        return;
    }
    // Closing by this button also empties the list; closing by Escape or the title bar goes
    // through reject and keeps it.
    model_->clear();
    Usun->setEnabled(false);
    setStatus(text("Oczekiwanie..."));
    QDialog::reject();
}

void TDynamik::reject() {
    // Both flags: the walk stops at its next check, and SzukajClick then closes the window.
    if (searching_) {
        przerwij = true;
        closePending_ = true;
        return;
    }
    QDialog::reject();
}

void TDynamik::UsunClick() {
    if (searching_)
        return;
    const platform::WalkedFileList& rows = model_->rows();
    const std::size_t total = rows.size();
    pasek->setMaximum(static_cast<int>(total));
    std::size_t failures = 0;
    // One removal: the open files are read once, a folder's descriptor serves all its files.
    platform::Removal removal;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A true result from remove counts as a failure, as usun_plClick also reads it.
        if (removal.remove(rows[i]))
            ++failures;
        pasek->setValue(static_cast<int>(i));
    }
    // The bar is reset and the list emptied whatever the outcome; with 2 of 10 files kept, the
    // message below names 2 of 10.
    pasek->setValue(0);
    model_->clear();
    Usun->setEnabled(false);
    // The window closes as always, but the user learns that some files stayed.
    if (failures > 0)
        ui::dialogs().showMessage(
            text("Nie udało się usunąć plików: %1 z %2. Mogą być używane przez "
                 "system, program "
                 "lub innego użytkownika albo tylko do odczytu.")
                .arg(failures)
                .arg(total));
    QDialog::reject();
}

std::optional<int> TDynamik::selectedRow() const {
    const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return std::nullopt;
    // Single selection mode leaves at most one index here.
    return selected.front().row();
}

void TDynamik::ListBox1Click() {
    // Enables by whether the list shows any rows, not by a selection; the handlers return when
    // nothing is selected.
    const bool any = model_->rowCount() > 0;
    usun_pl->setEnabled(any);
    nie_usun->setEnabled(any);
}

void TDynamik::usun_plClick() {
    const std::optional<int> row = selectedRow();
    if (!row || searching_)
        return;
    platform::Removal removal;
    // On failure the row stays listed, so the file can be tried again.
    if (removal.remove(model_->rows()[static_cast<std::size_t>(*row)])) {
        ui::dialogs().showMessage(
            text("Nie można usunąć pliku. Używany przez System, program lub innego "
                 "użytkownika..."));
        return;
    }
    model_->removeAt(*row);
    // The size shows "Brak danych" because the search total is not reduced by the deleted file.
    setStatus(QString::fromStdString(cleaner::dynamicStatus(model_->size(), std::nullopt)));
}

void TDynamik::nie_usunClick() {
    const std::optional<int> row = selectedRow();
    if (!row || searching_)
        return;
    // Only drops the row: the file stays on disk, and UsunClick, which deletes the listed rows,
    // will no longer reach it.
    model_->removeAt(*row);
    setStatus(QString::fromStdString(cleaner::dynamicStatus(model_->size(), std::nullopt)));
}

void TDynamik::katalogClick() {
    zelvik::TFormy chooser(drives_, this);
    chooser.setMode(text("3"));
    // Cancelling the chooser leaves the folder field as it was.
    if (chooser.exec() == QDialog::Accepted)
        wybrany->setText(chooser.chosenPath());
}

void TDynamik::maskaChange() {
    // Copies the pick into Edit2, which can still be edited by hand before the search.
    Edit2->setText(maska->currentText());
}

void TDynamik::r_dynamikClick() {
    // Each option disables Usun; the next search that finds rows enables it again.
    Usun->setEnabled(false);
    wybrany->clear();
    Edit2->clear();
    maska->setCurrentIndex(-1);
}

void TDynamik::r_pulpitClick() {
    Usun->setEnabled(false);
    std::string desktop;
    if (const auto host = platform::desktopDirectory())
        desktop = drives_.windowsPathFor(*host).value_or(std::string());
    wybrany->setText(QString::fromStdString(desktop));
    Edit2->setText(text("*.lnk"));
    maska->setCurrentIndex(kLnkMask);
}

void TDynamik::r_ulubioneClick() {
    Usun->setEnabled(false);
    std::string desktop;
    if (const auto host = platform::desktopDirectory())
        desktop = drives_.windowsPathFor(*host).value_or(std::string());
    // Asked at each click, so the current system family and user name are used; the Desktop path
    // here serves only for the drive letter of the Favorites folder.
    const cleaner::UserFacts facts = facts_();
    wybrany->setText(
        QString::fromStdString(cleaner::favoritesFolder(facts.family, facts.userName, desktop)));
    Edit2->setText(text("*.url"));
    maska->setCurrentIndex(kUrlMask);
}

} // namespace zelvik
