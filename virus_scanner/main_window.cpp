/*
 * Drives the scanner's main window: it builds the controls, loads the virus names into lista, runs
 * scans and manages the found files and the virus list. A scan runs synchronously inside
 * SkanujClick. FileSearch reports through a Sink whose pump processes events, so Stop, Close and
 * the 50 ms display timer act while the walk is still on the stack. Found files enter lista2_ at
 * once, but their rows wait in pendingRows_ until flushScanDisplay, so row i of ListView1 matches
 * lista2_ entry i only after a flush. Row i of lista likewise tracks entry i of viruses_.
 */
#include "virus_scanner/main_window.h"

#include "common/install_dir.h"
#include "common/text_file.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/drive_combo.h"
#include "ui/message_pump.h"
#include "ui/selection.h"
#include "ui/widget_setup.h"
#include "virus_scanner/folder_picker.h"
#include "virus_scanner/properties_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace virkil {

namespace {

const QString kCountText = QStringLiteral("Zapisanych wirusów: ");
const QString kProgramPrefix = QStringLiteral("Virkil: ");

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// For example, foundText("Znaleziono: ", 3) gives "Znaleziono: 3 wirusów"; start must be
// NUL-terminated UTF-8.
QString foundText(const char* start, std::size_t count) {
    return QString::fromUtf8(start) + QString::number(count) + QStringLiteral(" wirusów");
}

} // namespace

// Binds the scan to the window. Found rows, the status line and the progress bar wait for the
// display timer: a view that takes one row at a time lays itself out again for each, which makes
// a scan quadratic in the files it finds.
class TForm1::Sink : public ScanSink {
public:
    // Created on SkanujClick's stack and used only for the one FileSearch call made there.
    explicit Sink(TForm1& window) : window_(window) {}

    void pump() override { ui::pumpMessagesWhenDue(); }

    // The walk polls this; ZatrzymajClick, ZamknijClick and closeEvent set the flag from inside
    // pump.
    bool stopRequested() override { return window_.zatrzymano; }

    void checkProgress(std::size_t position, std::size_t) override {
        // Only the latest position is kept; flushScanDisplay moves it to pasek, whose maximum
        // SkanujClick sets to the number of virus names.
        window_.pendingPasek_ = static_cast<int>(position);
    }

    void found(const FoundFile& file) override {
        // The entry is stored at once while its row is only queued; the queued item has no owner
        // until addTopLevelItems, which is why the destructor and SkanujClick delete leftovers.
        window_.lista2_.push_back(file);
        auto* row = new QTreeWidgetItem;
        row->setText(0, fromUtf8(file.path));
        window_.pendingRows_.append(row);
    }

    void scanning(const std::string& text) override {
        // The flag, not an empty text, marks a pending message, so an empty scanning text is still
        // shown.
        window_.pendingKomunikat_ = fromUtf8(text);
        window_.komunikatPending_ = true;
    }

private:
    TForm1& window_;
};

// The order matters: buildForm creates the controls that FormCreate fills and nameControls names,
// and Form2 receives drives_ after the move into the member.
TForm1::TForm1(platform::DriveTable drives, QWidget* parent)
    : QWidget(parent), drives_(std::move(drives)) {
    buildForm();
    Form2 = new TForm2(drives_, this);
    // At 50 ms per tick, queued rows, the message and the progress reach the screen about twenty
    // times a second during a scan.
    displayTimer_.setInterval(50);
    connect(&displayTimer_, &QTimer::timeout, this, &TForm1::flushScanDisplay);
    FormCreate();
    nameControls();
}

void TForm1::nameControls() {
    ui::setObjectNames({
        {lbl_dysk, "lbl_dysk"},
        {dysk, "dysk"},
        {CheckBox1, "CheckBox1"},
        {katalog, "katalog"},
        {ListView1, "ListView1"},
        {lista, "lista"},
        {lista_tmp, "lista_tmp"},
        {komunikat, "komunikat"},
        {pasek2, "pasek2"},
        {pasek, "pasek"},
        {Zatrzymaj, "Zatrzymaj"},
        {Skanuj, "Skanuj"},
        {usun, "usun"},
        {Zamknij, "Zamknij"},
        {StatusBar1, "StatusBar1"},
        {lista_usun, "lista_usun"},
        {lista_dodaj, "lista_dodaj"},
        {Szukajwirusa1, "Szukajwirusa1"},
        {usun_pl, "usun_pl"},
        {nie_usun_pl, "nie_usun_pl"},
        {wlasciwosci, "wlasciwosci"},
    });
}

TForm1::~TForm1() {
    // Rows still queued here were never handed to ListView1, so no widget deletes them.
    qDeleteAll(pendingRows_);
}

void TForm1::buildForm() {
    setWindowTitle(QStringLiteral("[Zelvik] BRUDEX - Virus SKANER"));
    resize(820, 600);

    auto* top = new QWidget(this);
    auto* topLayout = new QGridLayout(top);
    topLayout->addWidget(
        new QLabel(QStringLiteral("Wybierz dysk który chcesz przeskanować..."), top), 0, 0, 1, 2);
    dysk = new ui::DriveCombo(drives_, top);
    topLayout->addWidget(dysk, 1, 0);
    CheckBox1 = new QCheckBox(QStringLiteral("Przeszukuj podkatalogi"), top);
    CheckBox1->setChecked(true);
    topLayout->addWidget(CheckBox1, 1, 1);
    katalog = new QPushButton(QStringLiteral("Skanuj katalog..."), top);
    katalog->setToolTip(QStringLiteral("Skanowanie wybranego katalogu"));
    topLayout->addWidget(katalog, 1, 2);
    lbl_dysk = new QLabel(QStringLiteral("Dysk:"), top);
    topLayout->addWidget(lbl_dysk, 2, 0, 1, 3);
    topLayout->addWidget(new QLabel(QStringLiteral("UWAGA: Program szuka pliki typu:"), top), 3, 0,
                         1, 3);
    topLayout->addWidget(
        new QLabel(QStringLiteral("(exe), (com), (bat), (cab), (dll), (ocx), (vbs) i tylko takie "
                                  "pliki rejestruj"),
                   top),
        4, 0, 1, 3);
    // Spare width goes to the empty fourth column, so the three used columns keep their natural
    // widths.
    topLayout->setColumnStretch(3, 1);

    auto* middle = new QSplitter(Qt::Horizontal, this);
    ListView1 = new QTreeWidget(middle);
    ListView1->setColumnCount(1);
    ListView1->setHeaderLabels({QStringLiteral("Ścieżka")});
    ListView1->setColumnWidth(0, 500);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Draws a line under each row, since the tree has no grid, and sets the selection colours from
    // the palette.
    ListView1->setStyleSheet(
        QStringLiteral("QTreeView::item { border-bottom: 1px solid palette(midlight); }"
                       "QTreeView::item:selected { background: palette(highlight);"
                       " color: palette(highlighted-text); }"));
    lista = new QListWidget(middle);
    lista->setUniformItemSizes(true);
    middle->addWidget(ListView1);
    middle->addWidget(lista);
    // The result list gets three parts of the width for each part given to the virus list.
    middle->setStretchFactor(0, 3);
    middle->setStretchFactor(1, 1);

    // Popup menu of the virus list.
    lista_usun = new QAction(QStringLiteral("Usuń zaznaczony plik wirusa"), lista);
    lista_usun->setEnabled(false);
    lista_dodaj = new QAction(QStringLiteral("Dodaj nowy plik wirusa"), lista);
    auto* listSeparator = new QAction(lista);
    listSeparator->setSeparator(true);
    Szukajwirusa1 = new QAction(QStringLiteral("Szukaj wirusa..."), lista);
    lista->addActions({lista_usun, lista_dodaj, listSeparator, Szukajwirusa1});
    // ActionsContextMenu shows the widget's actions, in the order added, as its right-click menu.
    lista->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Popup menu of the result list.
    usun_pl = new QAction(QStringLiteral("Usuń zaznaczony plik"), ListView1);
    nie_usun_pl = new QAction(QStringLiteral("Nie usuwaj zaznaczonego pliku"), ListView1);
    auto* resultSeparator = new QAction(ListView1);
    resultSeparator->setSeparator(true);
    wlasciwosci = new QAction(QStringLiteral("Właściwości pliku"), ListView1);
    // These act on a selected result row, so they start disabled until ListView1Click sees a
    // selection.
    for (QAction* action : {usun_pl, nie_usun_pl, wlasciwosci})
        action->setEnabled(false);
    ListView1->addActions({usun_pl, nie_usun_pl, resultSeparator, wlasciwosci});
    ListView1->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QGridLayout(bottom);
    bottomLayout->addWidget(new QLabel(QStringLiteral("Nie udało się usunąć..."), bottom), 0, 0, 1,
                            4);
    lista_tmp = new QListWidget(bottom);
    lista_tmp->setMaximumHeight(90);
    bottomLayout->addWidget(lista_tmp, 1, 0, 1, 4);
    komunikat = new QLabel(QStringLiteral("Oczekiwanie..."), bottom);
    bottomLayout->addWidget(komunikat, 2, 0, 1, 4);
    pasek2 = new QProgressBar(bottom);
    pasek2->setTextVisible(false);
    pasek2->setValue(0);
    bottomLayout->addWidget(pasek2, 3, 0, 1, 4);
    pasek = new QProgressBar(bottom);
    pasek->setTextVisible(false);
    pasek->setValue(0);
    bottomLayout->addWidget(pasek, 4, 0, 1, 4);
    Zatrzymaj = new QPushButton(QStringLiteral("Zatrzymaj skanowanie..."), bottom);
    Zatrzymaj->setEnabled(false);
    Skanuj = new QPushButton(QStringLiteral("Skanuj w poszukiwaniu wirusów..."), bottom);
    usun = new QPushButton(QStringLiteral("Usuń"), bottom);
    usun->setEnabled(false);
    Zamknij = new QPushButton(QStringLiteral("Zamknij"), bottom);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Zatrzymaj);
    buttons->addWidget(Skanuj);
    buttons->addWidget(usun);
    buttons->addStretch();
    buttons->addWidget(Zamknij);
    bottomLayout->addLayout(buttons, 5, 0, 1, 4);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // panels_[0] shows the saved-name count and panels_[1] the scan state; statusPanel and
    // setStatusPanel address them by these indices.
    panels_[0] = new QLabel(QStringLiteral("Virkil: Zapisanych wirusów:"), StatusBar1);
    panels_[0]->setMinimumWidth(400);
    panels_[1] = new QLabel(QStringLiteral("Oczekiwanie..."), StatusBar1);
    StatusBar1->addWidget(panels_[0]);
    StatusBar1->addWidget(panels_[1], 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(top);
    layout->addWidget(middle, 1);
    layout->addWidget(bottom);
    layout->addWidget(StatusBar1);

    connect(Skanuj, &QPushButton::clicked, this, &TForm1::SkanujClick);
    connect(Zatrzymaj, &QPushButton::clicked, this, &TForm1::ZatrzymajClick);
    connect(Zamknij, &QPushButton::clicked, this, &TForm1::ZamknijClick);
    connect(usun, &QPushButton::clicked, this, &TForm1::usunClick);
    connect(katalog, &QPushButton::clicked, this, &TForm1::katalogClick);
    connect(dysk, &ui::DriveCombo::driveChanged, this, &TForm1::dyskChange);
    connect(lista, &QListWidget::itemSelectionChanged, this, &TForm1::listaClick);
    connect(lista_usun, &QAction::triggered, this, &TForm1::lista_usunClick);
    connect(lista_dodaj, &QAction::triggered, this, &TForm1::lista_dodajClick);
    connect(Szukajwirusa1, &QAction::triggered, this, &TForm1::Szukajwirusa1Click);
    // Both signals refresh the result actions, so clicking an already selected row also triggers
    // the refresh.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TForm1::ListView1Click);
    connect(ListView1, &QTreeWidget::itemClicked, this, &TForm1::ListView1Click);
    connect(usun_pl, &QAction::triggered, this, &TForm1::usun_plClick);
    connect(nie_usun_pl, &QAction::triggered, this, &TForm1::nie_usun_plClick);
    connect(wlasciwosci, &QAction::triggered, this, &TForm1::wlasciwosciClick);
}

void TForm1::FormCreate() {
    lista->clear();
    VirusList::LoadResult loaded = VirusList::LoadResult::Loaded;
    // If loading throws, the error is shown and loaded keeps its initial Loaded value, so the
    // missing-file message stays hidden and lista shows whatever viruses_ holds.
    try {
        loaded = viruses_.load(common::dataFile(kVirusFile));
    } catch (const std::exception& error) {
        ui::showError(error);
    }
    QStringList names;
    names.reserve(static_cast<qsizetype>(viruses_.size()));
    // Names are added in viruses_ order, so row i of lista is entry i, which lista_usunClick
    // relies on when it removes by row.
    for (std::size_t i = 0; i < viruses_.size(); ++i)
        names << fromUtf8(viruses_.name(i));
    lista->addItems(names);
    if (loaded == VirusList::LoadResult::Missing) {
        ui::dialogs().showMessage(
            QStringLiteral("Nie znaleziono na Twoim dysku pliku z zapisanymi typami wirusów"));
        Skanuj->setEnabled(false);
        usun->setEnabled(false);
    }
    // For drive 'C' the label reads "Wybrany Dysk: [C:\]".
    lbl_dysk->setText(QStringLiteral("Wybrany Dysk: [") + QChar(dysk->drive()) +
                      QStringLiteral(":\\]"));
    showCount(true);
}

QString TForm1::statusPanel(int index) const {
    // index must be 0 or 1; panels_ has exactly two entries.
    return panels_[index]->text();
}

QString TForm1::currentResult() const {
    // A negative row means no selection and gives an empty path.
    const int row = ui::selectedRow(*ListView1);
    return row >= 0 ? ListView1->topLevelItem(row)->text(0) : QString();
}

void TForm1::setKomunikat(const QString& text) {
    // Clearing the pending flag stops a queued scan message from overwriting this text at the next
    // flush. repaint paints now because the scan may not return to the event loop before the next
    // change.
    komunikatPending_ = false;
    komunikat->setText(text);
    komunikat->repaint();
}

void TForm1::setStatusPanel(int index, const QString& text) {
    panels_[index]->setText(text);
}

void TForm1::showCount(bool withProgramName) {
    // With 12 names and the prefix the panel reads "Virkil: Zapisanych wirusów: 12"; without the
    // prefix it starts at the count label.
    setStatusPanel(0, (withProgramName ? kProgramPrefix : QString()) + kCountText +
                          QString::number(viruses_.size()));
}

void TForm1::flushScanDisplay() {
    // The queued rows are added in one call, so the view lays itself out once per tick instead of
    // once per row.
    if (!pendingRows_.isEmpty()) {
        ListView1->addTopLevelItems(pendingRows_);
        pendingRows_.clear();
    }
    if (komunikatPending_) {
        komunikatPending_ = false;
        komunikat->setText(pendingKomunikat_);
    }
    // A value of -1 means no position has been reported since the last flush.
    if (pendingPasek_ >= 0) {
        pasek->setValue(pendingPasek_);
        pendingPasek_ = -1;
    }
}

void TForm1::SkanujClick() {
    // A stop re-enables this button while the stopped walk is still unwinding.
    if (scanning_)
        return;
    // scanning_ is set before anything can pump events, so a second click during the scan returns
    // at once.
    scanning_ = true;
    zablokuj();
    setStatusPanel(1, QStringLiteral("Skanowanie. Proszę czekać..."));
    Skanuj->setEnabled(false);
    zatrzymano = false;
    lista2_.clear();
    // Rows left queued by a stopped scan were never shown; they are deleted rather than added, so
    // old results do not appear in the new list.
    qDeleteAll(pendingRows_);
    pendingRows_.clear();
    ListView1->clear();
    lista_tmp->clear();
    Zatrzymaj->setEnabled(true);
    Zamknij->setEnabled(false);

    const char letter = dysk->drive();
    const QString root = QString(QChar(letter)) + QStringLiteral(":\\");
    setKomunikat(QStringLiteral("Skanowanie: [") + root + QStringLiteral("]"));
    // pasek counts through the virus names; positions from checkProgress are measured against this
    // maximum.
    pasek->setMaximum(static_cast<int>(viruses_.size()));

    // The timer fires only while the walk pumps events, so display updates happen inside
    // FileSearch.
    Sink sink(*this);
    displayTimer_.start();
    if (tryb_katalogu == 0) {
        // A drive letter of '\0' means no drive is selected: nothing is scanned, but the finishing
        // steps below still run.
        if (letter != '\0')
            FileSearch(drives_, viruses_, root.toStdString(), CheckBox1->isChecked(), sink);
    } else {
        setKomunikat(QStringLiteral("Skanowanie: [") + edit_katalog + QStringLiteral(":\\]"));
        FileSearch(drives_, viruses_, edit_katalog.toStdString(), CheckBox1->isChecked(), sink);
    }
    // Stopping the timer before a final flush puts every remaining row in the view before the
    // count is reported.
    displayTimer_.stop();
    flushScanDisplay();

    const std::size_t found = lista2_.size();
    // zatrzymano separates a walk that completed from one ended by ZatrzymajClick, ZamknijClick or
    // closeEvent.
    if (!zatrzymano) {
        setKomunikat(foundText("Skanowanie zakończone. Znaleziono: ", found));
        setStatusPanel(1, QStringLiteral("Skanowanie zakończone..."));
    } else {
        setKomunikat(foundText("Skanowanie zatrzymane. Znaleziono: ", found));
        setStatusPanel(1, QStringLiteral("Skanowanie zatrzymane..."));
    }
    Zamknij->setEnabled(true);
    Skanuj->setEnabled(true);
    Zatrzymaj->setEnabled(false);
    pasek->setValue(0);
    // Odblokuj enables usun only when lista2_ has entries, and lista_usun only when a virus name
    // is selected.
    Odblokuj();
    scanning_ = false;
}

void TForm1::ZatrzymajClick() {
    // Row i stands for entry i of lista2 from now on: the commands enabled here act on rows.
    flushScanDisplay();
    // Dropping the pending position before zeroing pasek stops a later flush from moving the bar
    // back to the stopped scan's progress.
    pendingPasek_ = -1;
    pasek->setValue(0);
    zatrzymano = true;
    ui::pumpMessages();
    // These buttons change while SkanujClick's walk may still be returning; the scanning_ guard in
    // SkanujClick handles a Skanuj click made during that time.
    Zatrzymaj->setEnabled(false);
    Zamknij->setEnabled(true);
    Skanuj->setEnabled(true);
    setKomunikat(QStringLiteral("Skanowanie zatrzymane przez użytkownika"));
    setStatusPanel(1, QStringLiteral("Skanowanie przerwane..."));
    // Deleting is offered only when the stopped scan found something.
    if (!lista2_.empty())
        usun->setEnabled(true);
}

// Setting the flag first lets a running walk end at its next check; quit then ends the
// application's event loop.
void TForm1::ZamknijClick() {
    zatrzymano = true;
    close();
    QCoreApplication::quit();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A running walk ends at its next check instead of scanning on behind a closed window.
    zatrzymano = true;
    event->accept();
}

// Disables the controls that could change the scan target, the virus list or the found files while
// a scan runs.
void TForm1::zablokuj() {
    dysk->setEnabled(false);
    lista->setEnabled(false);
    usun->setEnabled(false);
    Szukajwirusa1->setEnabled(false);
    lista_usun->setEnabled(false);
    lista_dodaj->setEnabled(false);
    CheckBox1->setEnabled(false);
    katalog->setEnabled(false);
}

// usun and lista_usun follow the current state instead of simply being enabled again.
void TForm1::Odblokuj() {
    dysk->setEnabled(true);
    usun->setEnabled(!lista2_.empty());
    CheckBox1->setEnabled(true);
    Szukajwirusa1->setEnabled(true);
    lista_usun->setEnabled(ui::selectedRow(*lista) >= 0);
    lista_dodaj->setEnabled(true);
    lista->setEnabled(true);
    katalog->setEnabled(true);
}

// Choosing a drive makes that drive the scan target again in place of a chosen folder.
void TForm1::dyskChange() {
    tryb_katalogu = 0;
    lbl_dysk->setText(QStringLiteral("Wybrany Dysk: [") + QChar(dysk->drive()) +
                      QStringLiteral(":\\]"));
}

void TForm1::katalogClick() {
    // The picker is modal and lives on the stack; its results are read only when it was accepted.
    TForm3 picker(drives_, this);
    if (picker.exec() == QDialog::Accepted)
        chooseFolder(picker.selectedFolder(), picker.shownFolder());
}

void TForm1::chooseFolder(const QString& folder, const QString& shown) {
    // folder is what FileSearch receives, and shown is only displayed; tryb_katalogu 1 makes
    // SkanujClick scan edit_katalog instead of the drive.
    edit_katalog = folder;
    lbl_dysk->setText(QStringLiteral("Wybrany zasób: ") + shown);
    tryb_katalogu = 1;
}

void TForm1::Zapisz_wirusa() {
    // Writes the whole list to the data file; the callers update the count and then let any
    // exception propagate.
    viruses_.Zapisz_wirusa(common::dataFile(kVirusFile));
}

void TForm1::listaClick() {
    lista_usun->setEnabled(ui::selectedRow(*lista) >= 0);
}

void TForm1::lista_usunClick() {
    const ui::Answer answer = ui::dialogs().messageBox(
        QStringLiteral("UWAGA: Czy napewno chcesz usunąć zaznaczony typ wirusa?"),
        ui::applicationTitle(), ui::Buttons::YesNo, ui::Severity::Warning);
    if (answer == ui::Answer::Yes) {
        // The same row index removes the entry from viruses_ and the item from lista, which keeps
        // them aligned.
        const int row = ui::selectedRow(*lista);
        if (row >= 0) {
            viruses_.remove(static_cast<std::size_t>(row));
            delete lista->takeItem(row);
        }
    }
    try {
        Zapisz_wirusa();
    } catch (...) {
        showCount(true); // the list changed even when the file could not follow
        throw;
    }
    showCount(true);
}

void TForm1::lista_dodajClick() {
    const QString text =
        ui::dialogs()
            .inputBox(QStringLiteral("Dodawanie nowego wirusa..."),
                      QStringLiteral("Wpisz nową nazwę wirusa, np. Virus.exe"), QString())
            .value_or(QString());
    const std::string name = text.toStdString();
    // A name that hasScannedExtension rejects is dropped without any message.
    if (!hasScannedExtension(name))
        return;
    // A name the file cannot hold would make every later save of the list fail.
    if (!common::storableLine(name)) {
        ui::dialogs().showMessage(
            QStringLiteral("Nazwy \"") + QString::fromStdString(common::withVisibleControls(name)) +
            QStringLiteral("\" nie można zapisać w pliku Viry.dat: zawiera znaki spoza strony "
                           "kodowej Windows-1250, znak końca wiersza lub znak NUL"));
        return;
    }
    // insert returns the position the name took in viruses_, and lista uses that same position, so
    // the rows stay aligned.
    const std::size_t index = viruses_.insert(name);
    lista->insertItem(static_cast<int>(index), text);
    try {
        Zapisz_wirusa();
    } catch (...) {
        // showCount(false) writes the count without the program prefix.
        showCount(false);
        throw;
    }
    showCount(false);
}

void TForm1::Szukajwirusa1Click() {
    // A cancelled input box gives an empty text through value_or.
    const QString text =
        ui::dialogs()
            .inputBox(QStringLiteral("Szukanie wirusa..."),
                      QStringLiteral("Wpisz  nazwę wirusa którego chcesz znaleźć"), QString())
            .value_or(QString());
    // When no name matches, the selection stays as it was.
    if (const auto index = viruses_.findPrefix(text.toStdString())) {
        lista->setCurrentRow(static_cast<int>(*index));
        lista->scrollToItem(lista->currentItem());
    }
}

void TForm1::usunClick() {
    // pasek2 counts deleted files, and the callback moves it to each index as deleteFoundFiles
    // works through lista2_.
    pasek2->setMaximum(static_cast<int>(lista2_.size()));
    const std::vector<std::string> failures = deleteFoundFiles(
        lista2_, [this](std::size_t index) { pasek2->setValue(static_cast<int>(index)); });
    // Paths that could not be deleted go to lista_tmp, which only SkanujClick clears, so failures
    // from earlier deletions since the last scan stay listed.
    for (const std::string& path : failures)
        lista_tmp->addItem(fromUtf8(path));
    // All results are cleared, whether or not each file was deleted; failures remain only in
    // lista_tmp.
    ListView1->clear();
    lista2_.clear();
    // The all-deleted message is added only when lista_tmp is still empty after the failures were
    // listed.
    if (lista_tmp->count() == 0)
        lista_tmp->addItem(QStringLiteral("WSZYSTKIE WIRUSY USUNIĘTO!!!"));
    pasek2->setValue(0);
    pasek->setValue(0);
}

void TForm1::ListView1Click() {
    const bool selected = ui::selectedRow(*ListView1) >= 0;
    usun_pl->setEnabled(selected);
    nie_usun_pl->setEnabled(selected);
    wlasciwosci->setEnabled(selected);
}

void TForm1::removeResultRow(int row) {
    // The row and its lista2_ entry are removed together so their indices stay aligned; the
    // actions are then refreshed for the new selection.
    delete ListView1->takeTopLevelItem(row);
    lista2_.erase(lista2_.begin() + row);
    ListView1Click();
}

void TForm1::usun_plClick() {
    const int row = ui::selectedRow(*ListView1);
    // The size check covers a row that has no lista2_ entry.
    if (row < 0 || static_cast<std::size_t>(row) >= lista2_.size())
        return;
    // On failure the row stays, so the user can try again or drop it with nie_usun_pl.
    if (!deleteFoundFile(lista2_[static_cast<std::size_t>(row)])) {
        ui::dialogs().showMessage(
            QStringLiteral("Nie można usunąć pliku. Ponieważ plik jest używany przez System, "
                           "program lub innego użytkownika..."));
        return;
    }
    removeResultRow(row);
    // The message is rewritten with the number of found files that remain.
    setKomunikat(foundText("Skanowanie zakończone. Znaleziono: ", lista2_.size()));
}

void TForm1::nie_usun_plClick() {
    const int row = ui::selectedRow(*ListView1);
    if (row < 0 || static_cast<std::size_t>(row) >= lista2_.size())
        return;
    // Only the list entry is removed; the file on disk is left in place.
    removeResultRow(row);
}

void TForm1::wlasciwosciClick() {
    if (ui::selectedRow(*ListView1) < 0)
        return;
    // FormActivate fills the dialog for the selected path before the modal exec shows it.
    Form2->FormActivate(currentResult());
    Form2->exec();
}

} // namespace virkil
