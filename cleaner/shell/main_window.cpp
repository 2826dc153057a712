/*
 * Builds and runs the main window: a tab control of six pages, a three-panel status bar, the
 * command table behind menus and task pane, a one-second timer and four option boxes. Start-up
 * runs in stages: the constructor builds widgets and calls FormCreate for the last cleaning date
 * and window size; the first show not coming from the window system calls FormShow for system and
 * user detection; each activation coming from another of the program's windows calls FormActivate,
 * which reloads the options and emits firstRunNeeded or automaticRunDue. Data-file read errors are
 * shown and start-up goes on, while a failed window-state save ends the program. Closing is
 * refused while guard_ disallows it.
 */
#include "cleaner/shell/main_window.h"

#include "cleaner/locations/profile_register.h"
#include "cleaner/locations/system_detection.h"
#include "cleaner/shell/please_wait.h"
#include "cleaner/shell/settings_files.h"
#include "cleaner/shell/titles.h"
#include "common/clock.h"
#include "common/install_dir.h"
#include "common/mode_settings.h"
#include "ui/application.h"
#include "ui/message_pump.h"
#include "ui/task_pane.h"
#include "ui/widget_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace zelvik {

namespace {

// Gives a label the sunken panel frame used for the status-bar panels and Panel3.
QLabel* makePanelLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

} // namespace

TForm1::TForm1(platform::DriveTable drives, QWidget* parent)
    : QMainWindow(parent), drives_(std::move(drives)) {
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    resize(774, 525);
    // rect() already has the 774x525 size, so the window is centred on the primary screen's free
    // area; with no primary screen it keeps its default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    commands_ = new CommandTable(this);
    buildPages();
    buildMenu();
    buildTray();

    // Only created and connected here, not started.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // Runs after the pages, menus, tray and timer exist, since it names them through their
    // pointers.
    nameControls();

    // The form's activation event: fires when this window becomes the program's active window
    // again, coming from another window of the program (or the first time), not when the user
    // switches between programs.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        // Shared by every call of this lambda; remembers the program window that last had the
        // focus.
        static QWindow* lastOwnFocus = nullptr;
        // Focus leaving for another program arrives as null and is ignored, so coming back to the
        // same window does not count as an activation; going Form1, then a dialog, then Form1
        // again does.
        if (!focused)
            return;
        const bool cameFromElsewhere = lastOwnFocus != focused;
        lastOwnFocus = focused;
        if (focused == windowHandle() && cameFromElsewhere)
            QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
    });
    // Last, so the labels it fills and the window state it sets already exist.
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::nameControls() {
    ui::setObjectNames({{pages, "pages"},
                        {Label1, "Label1"},
                        {lbl_so, "lbl_so"},
                        {lbl_user, "lbl_user"},
                        {lbl_data, "lbl_data"},
                        {czas2, "czas2"},
                        {SpeedButton1, "SpeedButton1"},
                        {pasek, "pasek"},
                        {Panel3, "Panel3"},
                        {Edytor, "Edytor"},
                        {Edit2, "Edit2"},
                        {Edit3, "Edit3"},
                        {usr, "usr"},
                        {CheckBox1, "CheckBox1"},
                        {ostatnie, "ostatnie"},
                        {indeks, "indeks"},
                        {raport2, "raport2"},
                        {konf1, "konf1"},
                        {Timer1, "Timer1"},
                        {Ikona1, "Ikona1"}});
}

void TForm1::buildPages() {
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pages = new QTabWidget(central);
    layout->addWidget(pages, 1);
    setCentralWidget(central);

    // Both arrays follow the Page enum's order, since page() and showPage() use the enum value as
    // the tab index.
    const char* captions[] = {"Brudex",       "Podgląd śmietnika", "Ustawienia",
                              "Nie usunięto", "O programie",       "Opis typów"};
    const char* names[] = {"czysc", "podglad2", "ustawienia2", "bledy", "o_programie", "Opis"};
    for (int i = 0; i < 6; ++i) {
        auto* page = new QWidget(pages);
        page->setObjectName(QString::fromLatin1(names[i]));
        pages->addTab(page, QString::fromUtf8(captions[i]));
    }
    buildStatusPage(pages->widget(int(Page::czysc)));
    buildSettingsPage(pages->widget(int(Page::ustawienia2)));

    // The third panel gets stretch factor 1 and takes whatever width the first two leave.
    const int widths[] = {140, 200, 50};
    const char* texts[] = {"[Zelvik] Brudex v2.6", "Oczekiwanie...", "Rozmiar: Brak danych"};
    for (int i = 0; i < 3; ++i) {
        statusPanels[i] = makePanelLabel(QString::fromUtf8(texts[i]), statusBar());
        statusPanels[i]->setMinimumWidth(widths[i]);
        statusBar()->addWidget(statusPanels[i], i == 2 ? 1 : 0);
    }
}

void TForm1::buildStatusPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    Label1 = new QLabel(QStringLiteral("Oczekiwanie..."), page);
    QFont big = Label1->font();
    big.setPointSize(16);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    layout->addWidget(Label1);
    layout->addSpacing(12);

    lbl_so = new QLabel(QStringLiteral("Twój system operacyjny:"), page);
    lbl_user = new QLabel(QStringLiteral("Zalogowany użytkownik:"), page);
    lbl_data =
        new QLabel(QStringLiteral("Ostatnio czyszczono komputer: JESZCZE NIE CZYSZCZONO"), page);
    for (QLabel* label : {lbl_so, lbl_user, lbl_data})
        layout->addWidget(label);

    auto* clockRow = new QHBoxLayout;
    clockRow->addWidget(new QLabel(QStringLiteral("Całkowity czas skanowania:"), page));
    czas2 = new QLabel(QStringLiteral("00:00:00"), page);
    QFont bold = czas2->font();
    bold.setBold(true);
    czas2->setFont(bold);
    clockRow->addWidget(czas2);
    clockRow->addStretch();
    layout->addLayout(clockRow);
    layout->addSpacing(12);

    SpeedButton1 = new QPushButton(QStringLiteral("ZATRZYMAJ SKANOWANIE"), page);
    SpeedButton1->setToolTip(QStringLiteral("Zatrzymuje skanowanie komputera"));
    SpeedButton1->setEnabled(false);
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm1::SpeedButton1Click);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(SpeedButton1);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);

    pasek = new QProgressBar(page);
    pasek->setRange(0, 100);
    pasek->setValue(0);
    pasek->setTextVisible(false);
    layout->addWidget(pasek);
    layout->addStretch();

    Panel3 = makePanelLabel(QStringLiteral("Status..."), page);
    // A long path must not widen the window.
    Panel3->setMinimumWidth(1);
    // An ignored horizontal policy stops the label's text from setting the layout's width.
    Panel3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(new ui::LabelHolder(Panel3, page));
    // activity_ writes its status text into this label.
    activity_.setLabel(Panel3);

    Edytor = new QLineEdit(page);
    Edit2 = new QLineEdit(QStringLiteral("*.*"), page);
    Edit3 = new QLineEdit(page);
    usr = new QLineEdit(page);
    // Kept hidden as value holders: usr holds the user name that userName() returns, and Edit2
    // starts with "*.*".
    for (QLineEdit* hidden : {Edytor, Edit2, Edit3, usr})
        hidden->hide();
}

void TForm1::buildSettingsPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    CheckBox1 =
        new QCheckBox(QStringLiteral("Przy przeszukiwaniu śmieci, uwzględnij podkatalogi "), page);
    ostatnie = new QCheckBox(QStringLiteral("Podczas oczyszczania dysku, wyczyść listę ostatnio "
                                            "używanych plików i programów"),
                             page);
    indeks = new QCheckBox(QStringLiteral("Ignoruj pliki: Index.dat - Przeważnie używane przez "
                                          "System operacyjny Windows..."),
                           page);
    raport2 = new QCheckBox(QStringLiteral("Po usunięciu śmieci wyświetl podsumowanie"), page);
    for (QCheckBox* box : {CheckBox1, ostatnie, indeks, raport2}) {
        // Ticked before the toggled connection below, so the defaults do not enable the save
        // button.
        box->setChecked(true);
        layout->addWidget(box);
        // Any change of a box, by the user or by loading ust.dat, offers to save.
        connect(box, &QCheckBox::toggled, this, [this] { konf1->setEnabled(true); });
    }
    konf1 = new QPushButton(QStringLiteral("<<- Zapisz konfigurację"), page);
    // Starts disabled; konf1Click disables it again after saving.
    konf1->setEnabled(false);
    connect(konf1, &QPushButton::clicked, this, &TForm1::konf1Click);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(konf1);
    saveRow->addStretch();
    layout->addLayout(saveRow);
}

void TForm1::setStatusPanel(int panel, const QString& text) {
    // panel must be 0, 1 or 2; there is no range check.
    statusPanels[panel]->setText(text);
}

QString TForm1::statusPanel(int panel) const {
    return statusPanels[panel]->text();
}

QWidget* TForm1::page(zelvik::Page page) {
    return pages->widget(static_cast<int>(page));
}

void TForm1::showPage(zelvik::Page page) {
    pages->setCurrentIndex(static_cast<int>(page));
}

void TForm1::setStatusPanel(StatusPanel panel, const QString& text) {
    setStatusPanel(static_cast<int>(panel), text);
}

QString TForm1::statusPanel(StatusPanel panel) const {
    return statusPanel(static_cast<int>(panel));
}

void TForm1::pump() {
    ui::pumpMessages();
}

void TForm1::FormCreate() {
    setAttribute(Qt::WA_NoSystemBackground, false);
    // backgroundFlag_ starts false so the first show can run FormShow.
    backgroundFlag_ = false;
    // No data file may stop the start: its error is shown and the design text stays.
    try {
        // An empty result leaves the label's design text "JESZCZE NIE CZYSZCZONO".
        if (const auto last = cleaner::readLastCleaningOrCreate())
            lbl_data->setText(QStringLiteral("Ostatnio czyszczono komputer: ") +
                              QString::fromStdString(*last));
    } catch (const std::exception& error) {
        ui::showError(error);
    }
    Czytaj_rozmiar();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Shows caused by the window system, such as restoring from a minimised state, are spontaneous
    // and skip FormShow.
    if (!event->spontaneous()) {
        FormShow();
        // The first activation must not wait for a window manager to hand over the focus.
        activateWindow();
    }
}

void TForm1::FormShow() {
    // Runs at most once per program run, and not while backgroundFlag_ is set.
    if (backgroundFlag_ || shownOnce_)
        return;
    shownOnce_ = true;
    // The please-wait window may not be set; it is shown only around detection.
    if (pleaseWait_)
        pleaseWait_->showNow();
    System_op();
    // Emitted after System_op so listeners see the detected family and user.
    emit systemDetected();
    if (pleaseWait_)
        pleaseWait_->close();
    // Lets the closed please-wait window disappear before the style is applied.
    ui::pumpMessages();
    Styl_XP();
    // An empty caption marks the pane's "Zatrzymaj" item unavailable until a search runs.
    setPaneCaption("SpeedButton1", QString());
}

void TForm1::System_op() {
    const auto detected =
        cleaner::detectSystem(platform::windowsVersion(drives_), platform::kernelVersion());
    // Without a detected family, family_ and the system label keep their previous values.
    if (detected.family) {
        family_ = *detected.family;
        lbl_so->setText(QString::fromStdString(detected.label));
    }
    const std::string name = platform::loginName();
    lbl_user->setText(QStringLiteral("Zalogowany użytkownik: ") + QString::fromStdString(name));
    // usr gets the userNameField form of the login name, which can differ from the label's text.
    usr->setText(QString::fromStdString(cleaner::userNameField(name)));
}

QString TForm1::userName() const {
    return usr->text();
}

void TForm1::Odczyt_konf() {
    // Without ust.dat the boxes fall back to what was last read, so unsaved ticks never last
    // beyond an activation.
    std::optional<cleaner::StoredOptions> stored;
    try {
        stored = cleaner::readOptions();
    } catch (const std::exception& error) {
        ui::showError(error);
    }
    // Each stored option present overwrites its remembered value and missing ones keep the last
    // value read; with ust.dat holding only the first two, boxes three and four stay as last read.
    if (stored) {
        for (std::size_t i = 0; i < 4; ++i) {
            if ((*stored)[i])
                lastReadOptions_[i] = *(*stored)[i];
        }
    }
    QCheckBox* boxes[] = {CheckBox1, ostatnie, indeks, raport2};
    for (std::size_t i = 0; i < 4; ++i)
        boxes[i]->setChecked(lastReadOptions_[i]);
}

void TForm1::FormActivate() {
    Odczyt_konf();
    // Closed here too in case FormShow's close did not run, for example when FormShow returned
    // early.
    if (pleaseWait_ && pleaseWait_->isVisible())
        pleaseWait_->close();
    // Handing over to the launcher makes sense only when it starts with the session.
    tray->setEnabled(common::Tryb_pracy() == common::Mode::Przy_starcie);
    // Without the profile register the first-run configuration is offered; with it, an automatic
    // run is due only when fast options exist. Never both in one activation.
    if (!cleaner::profileRegisterExists()) {
        // Once per run: a configuration that stopped (unsupported system, no user, a file that
        // could not be written) would otherwise reopen at once and never let the user go.
        if (!firstRunOpened_) {
            firstRunOpened_ = true;
            emit firstRunNeeded();
        }
    } else if (common::fastOptionsExist()) {
        emit automaticRunDue();
    }
}

void TForm1::konf1Click() {
    // Saves in the same box order Odczyt_konf reads: subfolders, recent files, Index.dat, summary.
    cleaner::saveOptions(
        {CheckBox1->isChecked(), ostatnie->isChecked(), indeks->isChecked(), raport2->isChecked()});
    konf1->setEnabled(false);
}

void TForm1::Czytaj_rozmiar() {
    bool maximized = false;
    try {
        // On a read error the window is shown not maximised.
        maximized = cleaner::readWindowMaximized();
    } catch (const std::exception& error) {
        ui::showError(error);
    }
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void TForm1::Zapisz_rozmiar() {
    try {
        // A minimised window is stored as maximised, so it reopens maximised at the next start.
        cleaner::saveWindowState(isMaximized() || isMinimized());
    } catch (const std::exception& error) {
        // The state could not be saved: say so, then end the program as a failed save always
        // did.
        ui::showError(error);
        ui::pumpMessages();
        // Ends the event loop; the caller's own exit follows as well.
        QApplication::exit(0);
    }
}

void TForm1::Zamknij1Click() {
    Zapisz_rozmiar();
    QApplication::exit(0);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Mid-walk the walk is stopped and the window closes once it has ended, instead of hiding
    // while the walk runs on unseen.
    if (!guard_.allowClose()) {
        event->ignore();
        return;
    }
    Zapisz_rozmiar();
    event->accept();
    // Ends the whole program, not just this window, even if other windows are open.
    QApplication::exit(0);
}

} // namespace zelvik
