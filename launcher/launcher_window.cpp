/*
 * Drives the launcher's start and its tray presence. FormCreate derives a start action from the
 * saved mode, then opens the cleaner and ends, waits in the tray, or runs the monthly check, which
 * leads to the confirmation or reminder window. The tray menu built here sends each command to a
 * handler on this window. Without a tray, the same menu serves the Menu button and the context
 * menu. Handlers that finish the work call Program::end, whose ending signal hides the icon and
 * the window. A single-copy guard, when given, makes later starts hand over to this copy, which
 * then brings its visible window forward.
 */
#include "launcher/launcher_window.h"

#include "common/clock.h"
#include "common/install_dir.h"
#include "common/mode_settings.h"
#include "launcher/confirmation_window.h"
#include "launcher/program.h"
#include "launcher/reminder.h"
#include "launcher/reminder_window.h"
#include "platform/help.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/flat_menu.h"
#include "ui/icons.h"
#include "ui/message_pump.h"
#include "ui/shadow_title.h"
#include "ui/single_instance.h"
#include "ui/tray.h"
#include "ui/widget_setup.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace brudex {

namespace {

// Shown by otworzClick when the cleaner is missing outside monthly mode; the program then ends.
const QString kMissingCleaner =
    QStringLiteral("BŁĄD: Nie mogę odszukać głównego programu: [Zelvik] BRUDEX\r\nZainstaluj "
                   "program ponownie lub spraawdź czy masz wszystkie pliki");
// Shown by kilerClick when the scanner is missing; unlike the cleaner's message, the program keeps
// running after it.
const QString kMissingScanner = QStringLiteral(
    "Brak na Twoim dysku programu wyszukiwania Wirusów.\r\nBrak programu: Virkil.exe");

// A program of the installation directory: "X.exe" is the native program X beside us.
bool installedProgramExists(const char* name) {
    return common::programFileExists(name);
}

// Labels are children of the panel, so they take its black text unless a caller recolours them, as
// the maker and rights lines are.
QLabel* textLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace

TForm1::TForm1(Program& program, TForm2& form2, TForm3& form3,
               std::unique_ptr<ui::SingleInstance> guard, QWidget* parent)
    : QWidget(parent), program_(program), form2_(form2), form3_(form3), guard_(std::move(guard)),
      usesTray_(ui::systemTrayAvailable()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Brudex"));
    setWindowIcon(programIcon());
    // The about box is borderless; standing in for the tray icon it is an ordinary window the
    // user can move, minimise and close.
    if (usesTray_)
        setWindowFlag(Qt::FramelessWindowHint);
    // buildTray must run first, because buildForm hands PopupMenu1 to the Menu button; in the
    // other order setMenu would receive nullptr.
    buildTray();
    buildForm();
    // Hiding the icon as well as the window leaves no tray entry behind once any path has ended
    // the program.
    connect(&program_, &Program::ending, this, [this] {
        TIcona->hide();
        hide();
    });
}

TForm1::~TForm1() = default;

void TForm1::buildForm() {
    QFrame* panel = tooltipPanel(this);

    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(programIcon().pixmap(32, 32));
    auto* title = new ui::ShadowTitle(QStringLiteral("BRUDEX v2.6"), ui::ShadowTitle::titleFont(22),
                                      -2, ui::ShadowTitle::OnTop::Black, QStringLiteral("Label1"),
                                      QStringLiteral("Label3"), panel);
    QLabel* description =
        textLabel(QStringLiteral("Progam do oczyszczania dysków twardych komputera z śmieci"),
                  QStringLiteral("Label2"), panel);
    QLabel* platforms = textLabel(QStringLiteral("Działa na platformach Windows: 9x/Me/NT/2000/XP"),
                                  QStringLiteral("Label4"), panel);
    auto* rule = new QFrame(panel);
    rule->setObjectName(QStringLiteral("Bevel1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // A bevel's own grey and white, not the panel's black border colour.
    QPalette bevel = rule->palette();
    bevel.setColor(QPalette::Dark, QColor(128, 128, 128));
    bevel.setColor(QPalette::Light, Qt::white);
    rule->setPalette(bevel);
    QLabel* maker = textLabel(QStringLiteral("Autor: zespół programu [Zelvik]"),
                              QStringLiteral("Label5"), panel);
    QLabel* rights =
        textLabel(QStringLiteral("Wszelkie prawa zastrzeżone."), QStringLiteral("Label6"), panel);
    for (QLabel* line : {maker, rights})
        ui::setTextColour(line, QColor(0, 0, 128));

    auto* ok = new QPushButton(QStringLiteral("OK"), panel);
    ok->setObjectName(QStringLiteral("OK"));
    // As the default button, OK answers Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TForm1::OKClick);

    auto* name = new QVBoxLayout;
    name->setSpacing(0);
    name->addWidget(programNameLabel(QStringLiteral("Label7"), panel));
    name->addWidget(title);
    auto* heading = new QHBoxLayout;
    heading->addWidget(picture, 0, Qt::AlignTop);
    heading->addSpacing(8);
    heading->addLayout(name);
    heading->addStretch();

    auto* buttons = new QHBoxLayout;
    if (!usesTray_) {
        // The tray menu, reachable without a tray.
        menuButton = new QToolButton(panel);
        menuButton->setObjectName(QStringLiteral("menuButton"));
        menuButton->setText(QStringLiteral("Menu"));
        menuButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        menuButton->setPopupMode(QToolButton::InstantPopup);
        menuButton->setMenu(PopupMenu1);
        buttons->addWidget(menuButton);
        // A right click anywhere on the window pops up the tray menu at the click's global
        // position.
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    }
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 8, 14, 10);
    layout->addLayout(heading);
    layout->addSpacing(6);
    layout->addWidget(description);
    layout->addWidget(platforms);
    layout->addSpacing(4);
    layout->addWidget(rule);
    layout->addWidget(maker);
    layout->addWidget(rights);
    layout->addSpacing(6);
    layout->addLayout(buttons);
}

void TForm1::buildTray() {
    TIcona = new QSystemTrayIcon(this);
    TIcona->setObjectName(QStringLiteral("TIcona"));
    TIcona->setIcon(programIcon());
    TIcona->setToolTip(QStringLiteral("[Zelvik] Brudex"));

    // Parented to the window, so the menu lives exactly as long as the launcher window does.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto& icons = ui::icons16();
    // Each action carries the given object name, and its triggered signal calls the matching
    // handler on this window.
    auto item = [&](const char* name, const char* caption, int icon, void (TForm1::*handler)()) {
        QAction* action = PopupMenu1->addAction(icons.icon(icon), QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    auto separator = [&](const char* name) {
        PopupMenu1->addSeparator()->setObjectName(QString::fromLatin1(name));
    };
    item("otworz", "Otwórz [Zelvik] BRUDEX", 27, &TForm1::otworzClick);
    separator("N3");
    item("o_mnie", "O programie", 7, &TForm1::o_mnieClick);
    item("Pomoc1", "Pomoc", 8, &TForm1::Pomoc1Click);
    separator("N1");
    item("kiler", "Virus SKANER", 25, &TForm1::kilerClick);
    separator("N2");
    item("zamknij", "Zamknij program", 4, &TForm1::zamknijClick);
    // Applied after every action and separator exists, so the style covers the whole menu.
    ui::applyFlatMenuStyle(PopupMenu1);

    // A right click opens the menu at the cursor by itself; the left click is ours.
    TIcona->setContextMenu(PopupMenu1);
    connect(TIcona, &QSystemTrayIcon::activated, this, &TForm1::TIconaClick);
}

void TForm1::FormCreate() {
    // Manual mode maps to OpenCleaner, start with the session to WaitInTray, and monthly to
    // CheckMonth.
    const StartAction action = startAction(common::Tryb_pracy());
    if (action == StartAction::OpenCleaner) {
        // This runs before the guard is taken, so manual mode opens the cleaner even while another
        // copy is waiting.
        tryb_miesieczny_ = false;
        program_.open("Zelvik.exe");
        program_.end();
        return;
    }
    // Waiting or reminding is done by one copy only: a later one hands over to it and ends.
    if (guard_) {
        // A second copy signals the running one and ends at once; main then sees ended() and
        // returns without entering the event loop.
        if (!guard_->acquire()) {
            guard_->notifyRunning();
            program_.end();
            return;
        }
        // Connected only by the copy that holds the lock; later starts arrive here as activation
        // requests.
        connect(guard_.get(), &ui::SingleInstance::activationRequested, this, &TForm1::comeForward);
    }
    if (action == StartAction::WaitInTray) {
        tryb_miesieczny_ = false;
        waitInTray();
        return;
    }
    // Set before the check, so otworzClick routes to the confirmation even when the check fails
    // and the launcher only waits in the tray.
    tryb_miesieczny_ = true;
    Odczyt_miesiecy();
}

void TForm1::Odczyt_miesiecy() {
    ReminderCheck check;
    try {
        // Only a read failure is caught here; a bad number comes back in conversionError instead.
        check = checkReminderMonth(common::now());
    } catch (const std::exception& error) {
        // An unreadable mies.dat: reported, and the launcher still waits where the user can
        // reach it, as in a month without a reminder.
        form2_.setMonth(QString());
        ui::showError(error);
        waitInTray();
        return;
    }
    // Kept on Program so that the reminder window writes the month after exactly this text.
    program_.zapisany_miesiac = check.storedMonth;
    // Set before the conversion check, so after a conversion error the confirmation names the
    // stored text itself.
    form2_.setMonth(QString::fromStdString(check.monthLabel));
    // The error is reported and the launcher waits in the tray, with monthly mode still set.
    if (check.conversionError) {
        ui::showError(*check.conversionError);
        waitInTray();
        return;
    }
    // The comparison is textual: with today's month characters "03", a stored "03" reminds, but
    // "3" does not.
    if (check.remindNow)
        form3_.showReminder();
    else
        waitInTray();
}

// Without a tray, "waiting" means the about box sits centred on screen as an ordinary window.
void TForm1::waitInTray() {
    if (usesTray_) {
        hide();
        TIcona->setVisible(true);
        return;
    }
    centreOnScreen(this);
    show();
}

void TForm1::TIconaClick(QSystemTrayIcon::ActivationReason reason) {
    // Only a plain click opens the menu here; the context click is served by setContextMenu, and
    // other activations are ignored.
    if (reason != QSystemTrayIcon::Trigger)
        return;
    // The tray lies at the bottom right of the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen an 800×600 size is assumed; on a 1920×1080 screen the menu opens at
    // (1880, 1060).
    const QSize size = screen ? screen->geometry().size() : QSize(800, 600);
    PopupMenu1->popup(QPoint(size.width() - 40, size.height() - 20));
}

void TForm1::otworzClick() {
    // Monthly mode always asks for confirmation first, even when the cleaner is missing; otherwise
    // the cleaner is opened if present, and a missing one is reported before the program ends.
    if (installedProgramExists("Zelvik") && !tryb_miesieczny_) {
        program_.open("Zelvik.exe");
        program_.end();
    } else if (tryb_miesieczny_) {
        form2_.showConfirmation();
    } else {
        ui::dialogs().showMessage(kMissingCleaner);
        program_.end();
    }
}

void TForm1::o_mnieClick() {
    // Centred and restored even if it was minimised, then brought to the front.
    centreOnScreen(this);
    showNormal();
    raise();
    activateWindow();
}

void TForm1::Pomoc1Click() {
    ui::pumpMessages();
    // Only a Missing result is reported; the launcher keeps running either way.
    if (platform::openHelp(common::installDir()) == platform::HelpOpened::Missing)
        ui::dialogs().showMessage(QString::fromUtf8(platform::helpMissingMessage));
}

void TForm1::kilerClick() {
    // The scanner is opened without ending the program, unlike the cleaner.
    if (installedProgramExists("Virkil"))
        program_.open("Virkil.exe");
    else
        ui::dialogs().showMessage(kMissingScanner);
}

void TForm1::zamknijClick() {
    program_.end();
}

void TForm1::OKClick() {
    if (!usesTray_) {
        // No tray to go back to: the window steps aside to the taskbar.
        showMinimized();
        return;
    }
    hide();
    TIcona->setVisible(true);
}

// Once the program has ended, the close goes through; before that, it is always ignored and turned
// into OK or into the end of the program.
void TForm1::closeEvent(QCloseEvent* event) {
    if (program_.ended())
        return;
    event->ignore();
    // Without a tray the window is the program: closing it ends the program. The about box
    // closes to the tray as its OK does.
    if (usesTray_)
        OKClick();
    else
        zamknijClick();
}

// The reminder takes precedence over the confirmation, and the confirmation over this window. Only
// the first visible one comes forward; while the launcher waits hidden in the tray, nothing
// happens.
void TForm1::comeForward() {
    for (QWidget* window : {static_cast<QWidget*>(&form3_), static_cast<QWidget*>(&form2_),
                            static_cast<QWidget*>(this)}) {
        if (window->isVisible()) {
            if (window->isMinimized())
                window->showNormal();
            window->raise();
            window->activateWindow();
            return;
        }
    }
}

} // namespace brudex
