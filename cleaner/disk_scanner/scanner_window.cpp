/*
 * Builds the disk scanner dialog and runs its commands: scanning one resource or every fixed
 * drive, stopping, deleting or dropping found files, and filtering the results. A scan walks
 * through scan_ with a ScanSink that passes rows and status text to the window. A display timer
 * flushes these to the table and message label at display rate, while message pumps keep the
 * window responsive. busy_ and closePending_ keep a close, or a second command, from running
 * inside a pump. Zablokuj and Odblokuj lock and unlock the controls around each command.
 */
#include "cleaner/disk_scanner/scanner_window.h"

#include "cleaner/disk_scanner/disk_result_model.h"
#include "ui/application.h"
#include "ui/busy_pointer.h"
#include "ui/dialogs.h"
#include "ui/display_throttle.h"
#include "ui/drive_combo.h"
#include "ui/message_pump.h"
#include "ui/selection.h"
#include "ui/widget_setup.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>

#include <optional>
#include <utility>

namespace zelvik {

namespace {

const char* const kNoResourceMessage =
    "Zaznacz na liście typ maski (rozszerzenie) do przeskanowania dysku lub zasób sieciowy lub "
    "wybierz dysk...\nNie wybrano żadnego zasobu";
const char* const kLimitMessage =
    "UWAGA: Została przekroczona wartość maksymalna indeksu: 32735 plików śmietnika (BARDZO "
    "DUŻO ŚMIECI)\nZe względu, że znaleziono więcej śmieci zalecane jest ich usunięcie i "
    "ponowne uruchomienie modułu\nUsuń śmieci i ponów próbę";
const char* const kWaiting = "Oczekiwanie...";

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Marks the window busy for one command, also when it ends by an exception.
class BusyScope {
public:
    // Sets the flag on construction and clears it in the destructor. Commands hold it in an
    // optional so they can end it early with reset().
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
};

} // namespace

// Binds the walk to the window: rows and the status line are collected and shown at display
// rate by flushScanDisplay(); the stop flag is read live.
class TForm7::ScanSink : public cleaner::DiskScanSink {
public:
    explicit ScanSink(TForm7& window) : window_(window) {}
    void pump() override { ui::pumpMessagesWhenDue(); }
    // Read on every query, so a Zatrzymaj click handled in a pump stops the walk at its next
    // check.
    bool stopRequested() override { return window_.zatrzymano; }
    // Only the latest text is kept; texts arriving between two flushes overwrite each other, and
    // flushScanDisplay shows the last one.
    void status(const std::string& text) override {
        window_.pendingStatus_.assign(text);
        window_.statusPending_ = true;
    }
    // Rows go to the model at once; the next flush makes them visible.
    void record(cleaner::DiskScanRow&& row) override { window_.model_->append(std::move(row)); }
    void limitReached() override { window_.limitReached(); }

private:
    TForm7& window_;
};

TForm7::TForm7(const platform::DriveTable& drives, QWidget* parent)
    : QDialog(parent), drives_(drives), scan_(drives_) {
    setWindowTitle(text("Skaner dysków..."));
    resize(780, 620);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* maskBox = new QGroupBox(text("Maski (rozszerzenia) plików śmieci"), this);
    auto* resourceBox = new QGroupBox(text("Zasób do przeskanowania"), this);
    top->addWidget(maskBox, 2);
    top->addWidget(resourceBox, 3);
    layout->addLayout(top);
    buildMaskControls(maskBox);
    buildResourceControls(resourceBox);
    buildResults();

    // The timer runs flushScanDisplay only while a command has called startDisplay and not yet
    // stopDisplay.
    displayTimer_.setInterval(ui::DisplayThrottle::kIntervalMs);
    connect(&displayTimer_, &QTimer::timeout, this, &TForm7::flushScanDisplay);

    // Enter in a field must not press a button of the dialog.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // Loads the mask list once, at construction.
    Odczyt_maski();
    nameControls();
}

void TForm7::nameControls() {
    ui::setObjectNames({
        {lista_maska, "lista_maska"},
        {bezpieczny, "bezpieczny"},
        {szukaj_wszystkie, "szukaj_wszystkie"},
        {rejestr_nowe, "rejestr_nowe"},
        {Button1, "Button1"},
        {menu_maska, "menu_maska"},
        {rejestr_nowe2, "rejestr_nowe2"},
        {usun_maske, "usun_maske"},
        {Powiekszenie, "Powiekszenie"},
        {dysk_lokal, "dysk_lokal"},
        {dysk_siec, "dysk_siec"},
        {dysk, "dysk"},
        {siec, "siec"},
        {podkatalogi, "podkatalogi"},
        {skan_wszystkie, "skan_wszystkie"},
        {skanuj, "skanuj"},
        {skanuj2, "skanuj2"},
        {Zatrzymaj, "Zatrzymaj"},
        {Zamknij, "Zamknij"},
        {edytor, "edytor"},
        {Label1, "Label1"},
        {komunikat, "komunikat"},
        {pasek, "pasek"},
        {StatusBar1, "StatusBar1"},
        {ListView1, "ListView1"},
        {usun, "usun"},
        {filtruj, "filtruj"},
        {edit_filtr, "edit_filtr"},
        {menu_smiec, "menu_smiec"},
        {usun_smiec, "usun_smiec"},
        {nie_usun, "nie_usun"},
    });
}

TForm7::~TForm7() = default;

void TForm7::buildMaskControls(QWidget* box) {
    auto* layout = new QVBoxLayout(box);
    lista_maska = new QListWidget(box);
    lista_maska->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_maska->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(lista_maska);

    szukaj_wszystkie = new QCheckBox(text("Przeszukuj wszystkie maski"), box);
    // Searching all masks is the default; ZamknijClick sets it back to checked.
    szukaj_wszystkie->setChecked(true);
    bezpieczny = new QCheckBox(text("Włącz tryb okrojonych masek"), box);
    rejestr_nowe = new QPushButton(text("Zarejestruj nowe rozszerzenie..."), box);
    auto* warning = new QLabel(text("UWAGA: Nie zalecane jest wpisywanie symboli wieloznacznych "
                                    "np. (?), (*) itp. jako nowe maski"),
                               box);
    warning->setWordWrap(true);
    // Button1 stays hidden; skanujClick and skanuj2Click call its handler directly to build the
    // search set from the selected masks.
    Button1 = new QPushButton(QStringLiteral("Button1"), box);
    Button1->hide();
    layout->addWidget(szukaj_wszystkie);
    layout->addWidget(bezpieczny);
    layout->addWidget(rejestr_nowe);
    layout->addWidget(warning);

    menu_maska = new QMenu(this);
    rejestr_nowe2 = menu_maska->addAction(text("Zarejestruj nową maskę"));
    usun_maske = menu_maska->addAction(text("Usuń zaznaczoną maskę"));
    usun_maske->setEnabled(false);
    menu_maska->addSeparator();
    Powiekszenie = menu_maska->addAction(text("Powiększenie"));

    // The menu opens at the click point, mapped from list to screen coordinates.
    connect(lista_maska, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_maska->popup(lista_maska->mapToGlobal(at)); });
    connect(lista_maska, &QListWidget::clicked, this, &TForm7::lista_maskaClick);
    // Both a click and a selection change run lista_maskaClick, so one click may run it twice.
    connect(lista_maska, &QListWidget::itemSelectionChanged, this, &TForm7::lista_maskaClick);
    connect(szukaj_wszystkie, &QCheckBox::toggled, this, &TForm7::szukaj_wszystkieClick);
    connect(bezpieczny, &QCheckBox::toggled, this, &TForm7::bezpiecznyClick);
    connect(rejestr_nowe, &QPushButton::clicked, this, &TForm7::rejestr_noweClick);
    connect(rejestr_nowe2, &QAction::triggered, this, &TForm7::rejestr_noweClick);
    connect(usun_maske, &QAction::triggered, this, &TForm7::usun_maskeClick);
    connect(Powiekszenie, &QAction::triggered, this, &TForm7::PowiekszenieClick);
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
}

void TForm7::buildResourceControls(QWidget* box) {
    auto* layout = new QVBoxLayout(box);
    auto* local = new QHBoxLayout;
    dysk_lokal = new QRadioButton(text("Dysk lokalny"), box);
    dysk_lokal->setChecked(true);
    dysk = new ui::DriveCombo(drives_, box);
    local->addWidget(dysk_lokal);
    local->addWidget(dysk, 1);
    layout->addLayout(local);

    auto* network = new QHBoxLayout;
    dysk_siec = new QRadioButton(text("Dysk sieciowy"), box);
    siec = new QPushButton(text("Pokaż sieć LAN"), box);
    // Usable only while the network resource is chosen; dysk_siecClick enables it.
    siec->setEnabled(false);
    network->addWidget(dysk_siec);
    network->addWidget(siec, 1);
    layout->addLayout(network);

    Label1 = new QLabel(text("Wybrany zasób: Oczekiwanie..."), box);
    // Hidden, but holds the path a scan walks: the chosen drive root or network path.
    edytor = new QLineEdit(box);
    edytor->hide();
    podkatalogi = new QCheckBox(text("Przy skanowaniu przeszukuj podfoldery"), box);
    podkatalogi->setChecked(true);
    skan_wszystkie = new QCheckBox(text("Skanuj wszystkie dyski twarde"), box);
    layout->addWidget(Label1);
    layout->addWidget(podkatalogi);
    layout->addWidget(skan_wszystkie);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    skanuj = new QPushButton(text("Skanuj..."), box);
    skanuj->setToolTip(text("Skanuj dyski..."));
    skanuj2 = new QPushButton(text("Skanuj..."), box);
    skanuj2->setToolTip(text("Skanuj dyski..."));
    // skanuj2 scans all fixed drives; skan_wszystkieClick swaps which of the two buttons is shown.
    skanuj2->hide();
    Zatrzymaj = new QPushButton(text("Zatrzymaj skanowanie..."), box);
    Zatrzymaj->setToolTip(text("Zatrzymaj skanowanie"));
    // Enabled only by Zablokuj, while a command runs.
    Zatrzymaj->setEnabled(false);
    // skanuj2 stands where skanuj does; only one of them is visible.
    buttons->addWidget(skanuj);
    buttons->addWidget(skanuj2);
    buttons->addWidget(Zatrzymaj);
    layout->addLayout(buttons);

    // toggled also fires for the button turning off, so only the one turned on runs its handler.
    connect(dysk_lokal, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            dysk_lokalClick();
    });
    connect(dysk_siec, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            dysk_siecClick();
    });
    connect(dysk, &ui::DriveCombo::driveChanged, this, &TForm7::dyskChange);
    connect(siec, &QPushButton::clicked, this, &TForm7::siecClick);
    connect(skan_wszystkie, &QCheckBox::toggled, this, &TForm7::skan_wszystkieClick);
    connect(skanuj, &QPushButton::clicked, this, &TForm7::skanujClick);
    connect(skanuj2, &QPushButton::clicked, this, &TForm7::skanuj2Click);
    connect(Zatrzymaj, &QPushButton::clicked, this, &TForm7::ZatrzymajClick);
}

void TForm7::buildResults() {
    // The cast relies on the constructor having set a QVBoxLayout on the window before calling
    // this.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    model_ = new DiskResultModel(this);
    ListView1 = new QTableView(this);
    ListView1->setModel(model_);
    ui::setUpRowTable(ListView1);
    ListView1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListView1->horizontalHeader()->setHighlightSections(false);
    // Pixel widths for the model's first four columns.
    const int widths[] = {270, 160, 90, 90};
    for (int column = 0; column < 4; ++column)
        ListView1->setColumnWidth(column, widths[column]);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(ListView1, 1);

    menu_smiec = new QMenu(this);
    usun_smiec = menu_smiec->addAction(text("Usuń zaznaczony plik"));
    nie_usun = menu_smiec->addAction(text("Nie usuwaj zaznaczonego pliku"));
    usun_smiec->setEnabled(false);
    nie_usun->setEnabled(false);

    auto* row = new QHBoxLayout;
    usun = new QPushButton(text("Usuń"), this);
    usun->setToolTip(text("Usuń śmieci..."));
    usun->setEnabled(false);
    filtruj = new QPushButton(text("Filtruj ->>"), this);
    filtruj->setFlat(true);
    filtruj->setEnabled(false);
    edit_filtr = new QLineEdit(this);
    edit_filtr->setMaximumWidth(80);
    edit_filtr->setEnabled(false);
    Zamknij = new QPushButton(text("Zamknij"), this);
    row->addWidget(usun);
    row->addSpacing(20);
    row->addWidget(filtruj);
    row->addWidget(edit_filtr);
    row->addStretch(1);
    row->addWidget(Zamknij);
    layout->addLayout(row);

    komunikat = new QLabel(text("Oczekiwanie:"), this);
    komunikat->setFrameShape(QFrame::StyledPanel);
    komunikat->setTextFormat(Qt::PlainText);
    pasek = new QProgressBar(this);
    pasek->setRange(0, 100);
    pasek->setValue(0);
    pasek->setTextVisible(false);
    layout->addWidget(komunikat);
    layout->addWidget(pasek);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    statusPanel_ = new QLabel(text(kWaiting), StatusBar1);
    StatusBar1->addWidget(statusPanel_, 1);
    layout->addWidget(StatusBar1);

    // The selection is checked before the menu opens, so its actions are enabled to match the
    // selection.
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ListView1Click();
        menu_smiec->popup(ListView1->viewport()->mapToGlobal(at));
    });
    connect(ListView1, &QTableView::clicked, this, &TForm7::ListView1Click);
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm7::ListView1Click);
    connect(usun_smiec, &QAction::triggered, this, &TForm7::usun_smiecClick);
    connect(nie_usun, &QAction::triggered, this, &TForm7::nie_usunClick);
    connect(usun, &QPushButton::clicked, this, &TForm7::usunClick);
    connect(filtruj, &QPushButton::clicked, this, &TForm7::filtrujClick);
    connect(edit_filtr, &QLineEdit::returnPressed, this, &TForm7::filtrujClick);
    connect(Zamknij, &QPushButton::clicked, this, &TForm7::ZamknijClick);
}

// ---- The scan ----

QString TForm7::driveLetter() const {
    // A one-character string from the drive box's current letter.
    return QString(QChar(dysk->drive()));
}

void TForm7::setStatusPanel(const QString& text) {
    statusPanel_->setText(text);
}

QString TForm7::statusPanel() const {
    return statusPanel_->text();
}

void TForm7::setKomunikat(const QString& text) {
    // Drops any pending walk status, so a later flush cannot overwrite this message with older
    // text.
    statusPending_ = false;
    komunikat->setText(text);
    // repaint() paints at once instead of waiting for the event loop, which may not run before the
    // next long step.
    komunikat->repaint();
}

void TForm7::flushScanDisplay() {
    // Shows rows collected since the last flush, then the latest status text if one arrived.
    model_->flush();
    if (statusPending_) {
        komunikat->setText(QString::fromStdString(pendingStatus_));
        statusPending_ = false;
    }
}

void TForm7::startDisplay() {
    displayTimer_.start();
}

void TForm7::stopDisplay() {
    displayTimer_.stop();
    // A final flush after stopping the timer shows rows and status that arrived after its last
    // tick.
    flushScanDisplay();
}

const cleaner::DiskScanResults& TForm7::lista_pliki() const {
    return model_->results();
}

QPushButton* TForm7::scanButtonInUse() const {
    // The all-drives box decides which scan button is visible, and so which one Zablokuj and
    // Odblokuj touch.
    return skan_wszystkie->isChecked() ? skanuj2 : skanuj;
}

void TForm7::Zablokuj() {
    // Zatrzymaj is left usable so a walk can be stopped; filtrujClick disables it again.
    Zatrzymaj->setEnabled(true);
    for (QWidget* control : std::initializer_list<QWidget*>{
             usun, Zamknij, scanButtonInUse(), lista_maska, podkatalogi, skan_wszystkie,
             szukaj_wszystkie, dysk, dysk_lokal, dysk_siec, siec, rejestr_nowe, filtruj, edit_filtr,
             bezpieczny})
        control->setEnabled(false);
}

void TForm7::Odblokuj() {
    Zatrzymaj->setEnabled(false);
    // usun is not in the list below: it is enabled only when the model holds rows.
    usun->setEnabled(model_->size() > 0);
    for (QWidget* control : std::initializer_list<QWidget*>{
             Zamknij, scanButtonInUse(), lista_maska, podkatalogi, skan_wszystkie, szukaj_wszystkie,
             dysk, dysk_lokal, dysk_siec, siec, rejestr_nowe, filtruj, edit_filtr, bezpieczny})
        control->setEnabled(true);
}

void TForm7::FormActivate() {
    // With no masks, neither scan button can be used. The check runs on every show and window
    // activation.
    if (lista_maska->count() == 0) {
        skanuj->setEnabled(false);
        skanuj2->setEnabled(false);
    }
}

void TForm7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Also when a dialog over the window (the zoom window, a question) has closed.
bool TForm7::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TForm7::reject() {
    // Hiding the window under a running walk would leave the walk going unseen, with the main
    // window usable (and able to start other work) inside its message pumps.
    if (busy_) {
        if (Zatrzymaj->isEnabled()) // a walk, not the filter, which cannot be stopped
            ZatrzymajClick();
        // The close is carried out by closeIfAsked once the running command ends, outside its
        // pumps.
        closePending_ = true;
        return;
    }
    QDialog::reject();
}

// Each command calls this at its end, after busy_ is cleared, to carry out a close that reject()
// deferred.
void TForm7::closeIfAsked() {
    if (!closePending_)
        return;
    closePending_ = false;
    QDialog::reject();
}

void TForm7::skanujClick() {
    // A click handled inside a pump of a running command is ignored.
    if (busy_)
        return;
    // A close asked before this command does not carry over; only one asked during it counts.
    closePending_ = false;
    // in_place builds the scope inside the optional. busy.reset() below ends it before
    // closeIfAsked, and an exception also ends it.
    std::optional<BusyScope> busy(std::in_place, busy_);
    scan_.resetCounter();
    zatrzymano = false;
    // Emptied before the set is built again below from all masks or the selected ones.
    maska_tmp.clear();
    pasek->setValue(0);
    Zablokuj();
    scan_.resetSizes();
    model_->clear();
    // Lets the cleared table and locked controls paint before the walk starts.
    ui::pumpMessages();

    // The drive box's letter, even when a share is the chosen resource.
    setStatusPanel(QStringLiteral("Skanowanie dysku [") + driveLetter() + QStringLiteral(":\\]"));
    StatusBar1->repaint();

    ScanSink sink(*this);
    // The walk path comes from the hidden edytor, which the drive handlers and setNetworkResource
    // fill.
    const std::string path = edytor->text().toStdString();
    startDisplay();
    if (szukaj_wszystkie->isChecked()) {
        Kopiuj_wszystkie();
        // skanuj2Click names this argument showSubdirectories; here it is false for all masks and
        // true for selected ones.
        scan_.walk(path, podkatalogi->isChecked(), false, maska_tmp, dysk->drive(), sink);
    } else {
        Button1Click();
        // An empty path gets the no-resource message, and no walk runs.
        if (path.empty())
            ui::dialogs().showMessage(text(kNoResourceMessage));
        else
            scan_.walk(path, podkatalogi->isChecked(), true, maska_tmp, dysk->drive(), sink);
    }
    // Stops the timer and flushes the last rows before the count is read from the model.
    stopDisplay();

    ui::pumpMessages();
    setKomunikat(QStringLiteral("Skanowanie zakonczone..."));
    // Kept in znaleziono for usunClick's summary, which is built after the rows are cleared.
    znaleziono = static_cast<std::int32_t>(model_->size());
    if (znaleziono > 0)
        setStatusPanel(
            QString::fromStdString(cleaner::scanSummary(znaleziono, scan_.rozmiar_smietnika())));
    Odblokuj();
    pasek->setValue(0);
    // busy_ is cleared before the deferred close runs.
    busy.reset();
    closeIfAsked();
}

void TForm7::skanuj2Click() {
    if (busy_)
        return;
    scan_.resetCounter();
    zatrzymano = false;
    maska_tmp.clear();
    pasek->setValue(0);
    Zablokuj();

    // Set only for a selected-mask scan and passed to every walk below.
    bool showSubdirectories = false;
    if (szukaj_wszystkie->isChecked()) {
        Kopiuj_wszystkie();
    } else if (Zaznaczone() && !edytor->text().isEmpty()) {
        Button1Click();
        showSubdirectories = true;
    } else {
        ui::dialogs().showMessage(text(kNoResourceMessage));
        Odblokuj();
        return;
    }

    // The busy scope starts only after the early return, so that path leaves busy_ untouched.
    closePending_ = false;
    std::optional<BusyScope> busy(std::in_place, busy_);
    // One progress step per drive box entry, from 0 to the entry count.
    pasek->setMaximum(dysk->count());
    skanuj2->setEnabled(false);
    scan_.resetSizes();
    model_->clear();
    ui::pumpMessages();
    setStatusPanel(text("Skanowanie wszystkich dysków twardych..."));
    StatusBar1->repaint();

    ScanSink sink(*this);
    startDisplay();
    for (int i = 0; i < dysk->count(); ++i) {
        pasek->setValue(i);
        // Checked at the top of each pass, so a stop during the previous walk ends the loop before
        // the next drive.
        if (zatrzymano)
            break;
        const QString entry = dysk->itemText(i);
        if (entry.isEmpty())
            continue;
        // The entry's first character is taken as its drive letter: an entry beginning "D" gives
        // the root "D:\". CD-ROM and removable drives are skipped.
        const char letter = entry.at(0).toLatin1();
        const platform::DriveType type = dysk->driveType(letter);
        if (type == platform::DriveType::CdRom || type == platform::DriveType::Removable)
            continue;
        const QString root = entry.left(1) + QStringLiteral(":\\");
        // Shows the root being walked; after the loop edytor still holds the last root.
        edytor->setText(root);
        if (zatrzymano)
            break;
        scan_.walk(root.toStdString(), podkatalogi->isChecked(), showSubdirectories, maska_tmp,
                   dysk->drive(), sink);
        ui::pumpMessages();
    }
    stopDisplay();
    busy.reset();
    // A stop ends the command at once; the stop itself has unlocked the window.
    if (zatrzymano) {
        closeIfAsked();
        return;
    }

    setKomunikat(QStringLiteral("Skanowanie zakonczone..."));
    Zatrzymaj->setEnabled(false);
    znaleziono = static_cast<std::int32_t>(model_->size());
    // Unlike skanujClick, the summary is shown even when nothing was found, with a count of zero.
    if (znaleziono > 0)
        skanuj2->setEnabled(true);
    const QString summary =
        QString::fromStdString(cleaner::scanSummary(znaleziono, scan_.rozmiar_smietnika()));
    setStatusPanel(summary);
    setKomunikat(summary);
    Odblokuj();
    pasek->setValue(0);
}

void TForm7::ZatrzymajClick() {
    // The walk reads this through ScanSink::stopRequested at its next check, but the window
    // unlocks at once, before the walk has returned.
    zatrzymano = true;
    ui::pumpMessages();
    pasek->setValue(0);
    Odblokuj();
    pasek->setValue(0);
    setStatusPanel(QStringLiteral("Skanowanie przerwane..."));
}

void TForm7::limitReached() {
    ui::dialogs().showMessage(text(kLimitMessage));
    // Ends the walk as a Zatrzymaj click would, after showing the message.
    ZatrzymajClick();
    pasek->setValue(0);
}

void TForm7::ZamknijClick() {
    // Shows the wait cursor until restore() is called.
    ui::BusyPointer cursor;
    setKomunikat(QStringLiteral("Wyzerowanie listy czekaj..."));
    model_->clear();
    pasek->setValue(0);
    usun->setEnabled(false);
    filtruj->setEnabled(false);
    edit_filtr->setEnabled(false);
    // setChecked runs each box's handler when its state changes, as a click would.
    skan_wszystkie->setChecked(false);
    // Each change runs that box's handler, restoring the defaults the constructor set.
    szukaj_wszystkie->setChecked(true);
    podkatalogi->setChecked(true);
    setStatusPanel(text(kWaiting));
    setKomunikat(text(kWaiting));
    cursor.restore();
    close();
}

// Used for a local drive: Label1 shows the root and edytor holds it as the walk path, so 'd' gives
// "d:\".
void TForm7::setDriveResource(char letter) {
    const QString root = QString(QChar(letter)) + QStringLiteral(":\\");
    Label1->setText(QStringLiteral("Wybrany zasób: Dysk ") + root);
    edytor->setText(root);
}

void TForm7::dysk_lokalClick() {
    siec->setEnabled(false);
    dysk->setEnabled(true);
    setDriveResource(dysk->drive());
}

void TForm7::dysk_siecClick() {
    siec->setEnabled(true);
    // edytor keeps its last path until setNetworkResource replaces it.
    dysk->setEnabled(false);
}

void TForm7::dyskChange(char letter) {
    if (dysk->driveType(letter) == platform::DriveType::CdRom) {
        ui::dialogs().showMessage(text("Nie możesz usuwać śmieci z napędu CD-ROM"));
        // Back to C, which comes here again; when the CD-ROM is C itself nothing changes.
        dysk->setDrive('c');
        return;
    }
    // While the network resource is chosen, a drive change leaves the path alone.
    if (dysk_lokal->isChecked())
        setDriveResource(letter);
}

void TForm7::setNetworkResource(const QString& path) {
    edytor->setText(path);
    Label1->setText(QStringLiteral("Wybrany zasób: ") + path);
}

void TForm7::skan_wszystkieClick() {
    if (skan_wszystkie->isChecked()) {
        skanuj2->show();
        skanuj->hide();
        Label1->setText(text("Wybrany zasób: Wszystkie dyski"));
    } else {
        skanuj2->hide();
        skanuj->show();
        // Turning all drives off makes the chosen drive the resource again; until then edytor may
        // hold the last root skanuj2Click walked.
        setDriveResource(dysk->drive());
    }
}

// ---- The results ----

void TForm7::usunClick() {
    // Ignored while another command runs inside a pump.
    if (busy_)
        return;
    // Flushes rows still waiting, then sizes the bar to the model's row count.
    model_->flush();
    pasek->setMaximum(static_cast<int>(model_->size()));
    ui::BusyPointer cursor;
    setKomunikat(text("Proces usuwania śmieci..."));
    // A repaint of the bar costs more than deleting a file: it follows at display rate.
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    // deleteListed calls the callback with each index and returns the failure count shown below.
    const int failures = cleaner::deleteListed(model_->results(), [&](std::size_t i) {
        if (sinceRepaint.elapsed() >= ui::DisplayThrottle::kIntervalMs) {
            pasek->setValue(static_cast<int>(i));
            sinceRepaint.restart();
        }
    });
    cursor.restore();
    usun->setEnabled(false);
    pasek->setValue(0);
    // Every row is cleared, whether or not its file was deleted.
    model_->clear();
    const QString summary = QStringLiteral("Znaleziono: ") + QString::number(znaleziono) +
                            text(" plików śmieci.  Nie udało się usunąć: ") +
                            QString::number(failures);
    setStatusPanel(summary);
    setKomunikat(summary);
}

void TForm7::filtrujClick() {
    if (busy_)
        return;
    if (edit_filtr->text().isEmpty()) {
        ui::dialogs().showMessage(
            text("Wpisz rozszerzenie pliku (trzy litwerową maskę) aby przefiltrować..."));
        edit_filtr->setFocus();
        return;
    }
    closePending_ = false;
    std::optional<BusyScope> busy(std::in_place, busy_);
    Zablokuj();
    Zatrzymaj->setEnabled(false); // a filter run cannot be stopped
    setStatusPanel(text("Filtrowanie plików. Czekaj..."));
    setKomunikat(text("Filtrowanie plików. Proszę czekać..."));
    ui::BusyPointer cursor;

    const std::string filter = edit_filtr->text().toStdString();
    model_->flush();
    startDisplay();
    // i-- > 0 tests before decrementing, so with 3 rows i takes 2, 1, 0 and the unsigned index
    // never wraps below zero.
    for (std::size_t i = model_->results().size(); i-- > 0;) {
        if (!cleaner::filterKeeps(model_->results()[i].windowsPath(), filter)) {
            model_->removeLater(i);
            // Pumps only after a row is marked for removal, and only when due.
            ui::pumpMessagesWhenDue();
        }
    }
    cursor.restore();
    ui::pumpMessages();
    stopDisplay();
    // Repaints the table at once, since the final flush changed its rows.
    ListView1->viewport()->repaint();

    setStatusPanel(text("Znaleziono przefiltrowanych: ") + QString::number(model_->size()) +
                   text(" śmieci.  Rozmiar śmietnika: NIEZNANY"));
    setKomunikat(text("Filtrowanie plików zakończone"));
    // busy_ is cleared before Odblokuj and the deferred close.
    busy.reset();
    Odblokuj();
    closeIfAsked();
}

void TForm7::ListView1Click() {
    // Both result-menu actions follow whether any row is selected.
    const bool selected = ui::selectedRow(*ListView1) >= 0;
    usun_smiec->setEnabled(selected);
    nie_usun->setEnabled(selected);
}

void TForm7::usun_smiecClick() {
    const int selected = ui::selectedRow(*ListView1);
    if (selected < 0 || busy_)
        return;
    const auto row = static_cast<std::size_t>(selected);
    // A selected row beyond the model's results is ignored.
    if (row >= model_->results().size())
        return;
    // The row leaves the list only when its file was deleted; a failed delete keeps it.
    if (cleaner::deleteRow(model_->results()[row]))
        model_->removeRowAt(row);
}

void TForm7::nie_usunClick() {
    const int selected = ui::selectedRow(*ListView1);
    if (selected < 0 || busy_)
        return;
    // Drops the row from the list only; nothing is deleted from disk.
    model_->removeRowAt(static_cast<std::size_t>(selected));
}

} // namespace zelvik
