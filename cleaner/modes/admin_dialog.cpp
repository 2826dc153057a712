/*
 * Builds the operating-mode dialog and stores what the user picks in it. Five radio buttons share
 * one group box and so one exclusive group: manual work, automatic work, and three choices nested
 * under automatic work, the last of which enables a month list. Each radio handler only enables,
 * disables or clears the controls below it, and a check box does the same for the automatic
 * cleaning options. "Zastosuj" stores the mode (the month path or Rejestr_zapisz), then stores or
 * deletes the fast options, then accepts. The status label is refreshed from the stored mode every
 * time the dialog is shown.
 */
#include "cleaner/modes/admin_dialog.h"

#include "cleaner/modes/mode_logic.h"
#include "common/clock.h"
#include "common/mode_settings.h"
#include "ui/message_pump.h"
#include "ui/widget_setup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelvik {

namespace {
constexpr const char* kCaption = "Tryby pracy aplikacji...";
}

TAdmin::TAdmin(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(kCaption));
    // Left through "Zastosuj" or "Anuluj" only: no system menu, no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    // Shows the stored mode, rewritten by FormActivate on every show.
    komunikat = new QLabel(QStringLiteral("Wartość ustawiona:"), this);
    komunikat->setAutoFillBackground(true);
    komunikat->setStyleSheet(QStringLiteral("background: white; padding: 4px;"));
    komunikat->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    layout->addWidget(komunikat);

    // One group box, so the five radio buttons form one radio group.
    auto* modes = new QGroupBox(QStringLiteral("Tryby pracy"), this);
    auto* modesLayout = new QVBoxLayout(modes);
    reczna = new QRadioButton(QStringLiteral("Praca ręczna na żądanie użytkownika"), modes);
    Automat = new QRadioButton(QStringLiteral("Praca automatyczna"), modes);
    auto_run = new QRadioButton(
        QStringLiteral("Uruchamiaj BRUDEX zawsze przy starcie Systemu (Zasobnik systemowy)"),
        modes);
    ile_dni = new QRadioButton(
        QStringLiteral("Oczyszczanie miesięczne: Przypominaj mi o oczyszczaniu dysku co miesiąc"),
        modes);
    miesiac = new QRadioButton(QStringLiteral("Pozwól mi samemu wybrać miesiąc od którego zacząć:"),
                               modes);
    // Holds the month names in order: index 0 is stored as month 1 by Zapisz_od_miesiac.
    cmb_ile = new QComboBox(modes);
    for (const char* name : cleaner::kMonthNames)
        cmb_ile->addItem(QString::fromUtf8(name));
    cmb_ile->setMaxVisibleItems(12);
    // No month is selected and the list is disabled until miesiacClick enables it.
    cmb_ile->setCurrentIndex(-1);
    cmb_ile->setEnabled(false);
    // Checked before the handlers are connected below, so recznaClick does not run here; the loop
    // after it sets the same disabled state by hand.
    reczna->setChecked(true);
    for (QRadioButton* nested : {auto_run, ile_dni, miesiac})
        nested->setEnabled(false);
    modesLayout->addWidget(reczna);
    modesLayout->addWidget(Automat);
    // The 20-pixel indent shows these three as choices under Automat; the month list gets 40 under
    // miesiac.
    for (QRadioButton* nested : {auto_run, ile_dni, miesiac}) {
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(nested);
        row->addStretch();
        modesLayout->addLayout(row);
    }
    auto* monthRow = new QHBoxLayout;
    monthRow->addSpacing(40);
    monthRow->addWidget(cmb_ile);
    monthRow->addStretch();
    modesLayout->addLayout(monthRow);
    layout->addWidget(modes);

    auto* automatic = new QGroupBox(QStringLiteral("Automatyczne oczyszczanie"), this);
    auto* automaticLayout = new QVBoxLayout(automatic);
    // Left unticked, so its four options and the retry count start disabled until szybko_usunClick
    // enables them.
    szybko_usun = new QCheckBox(QStringLiteral("Włącz moduł automatycznego oczyszczania komputera"),
                                automatic);
    automaticLayout->addWidget(szybko_usun);
    szybkie_smietnik = new QCheckBox(QStringLiteral("Przeszukaj i oczyść śmietnik"), automatic);
    szybkie_historia2 =
        new QCheckBox(QStringLiteral("Przeszukaj i oczyść kosz Windows"), automatic);
    szybkie_programy =
        new QCheckBox(QStringLiteral("Przeszukaj i oczyść ostatnio używane programy"), automatic);
    szybkie_zamknij = new QCheckBox(QStringLiteral("Po zakończeniu... Zamknij program"), automatic);
    // Each option starts ticked but disabled, so ticking the module alone stores all four as on.
    for (QCheckBox* option :
         {szybkie_smietnik, szybkie_historia2, szybkie_programy, szybkie_zamknij}) {
        option->setChecked(true);
        option->setEnabled(false);
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(option);
        row->addStretch();
        automaticLayout->addLayout(row);
    }
    auto* passesRow = new QHBoxLayout;
    passesRow->addSpacing(20);
    Label1 = new QLabel(QStringLiteral("Jeżeli zostaną śmiecie ponów próbę skanowania razy:"),
                        automatic);
    edit_licznik = new QSpinBox(automatic);
    // The retry count, 1 to 10 and 2 by default, is stored as the fifth fast option.
    edit_licznik->setRange(1, 10);
    edit_licznik->setValue(2);
    edit_licznik->setEnabled(false);
    passesRow->addWidget(Label1);
    passesRow->addWidget(edit_licznik);
    passesRow->addStretch();
    automaticLayout->addLayout(passesRow);
    layout->addWidget(automatic);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Zastosuj = new QPushButton(QStringLiteral("Zastosuj"), this);
    Anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addWidget(Zastosuj);
    buttons->addWidget(Anuluj);
    layout->addLayout(buttons);

    // Checking a radio button, by the user or from code, runs its handler.
    const auto onChecked = [this](QRadioButton* button, void (TAdmin::*handler)()) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                (this->*handler)();
        });
    };
    onChecked(reczna, &TAdmin::recznaClick);
    onChecked(Automat, &TAdmin::AutomatClick);
    onChecked(auto_run, &TAdmin::auto_runClick);
    onChecked(ile_dni, &TAdmin::ile_dniClick);
    onChecked(miesiac, &TAdmin::miesiacClick);
    // toggled carries a bool that the slot does not take; szybko_usunClick reads the box's state
    // itself.
    connect(szybko_usun, &QCheckBox::toggled, this, &TAdmin::szybko_usunClick);
    connect(Zastosuj, &QPushButton::clicked, this, &TAdmin::ZastosujClick);
    connect(Anuluj, &QPushButton::clicked, this, &TAdmin::AnulujClick);

    // The dialog takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    nameControls();
}

void TAdmin::nameControls() {
    ui::setObjectNames({
        {komunikat, "komunikat"},
        {reczna, "reczna"},
        {Automat, "Automat"},
        {auto_run, "auto_run"},
        {ile_dni, "ile_dni"},
        {miesiac, "miesiac"},
        {cmb_ile, "cmb_ile"},
        {szybko_usun, "szybko_usun"},
        {szybkie_smietnik, "szybkie_smietnik"},
        {szybkie_historia2, "szybkie_historia2"},
        {szybkie_programy, "szybkie_programy"},
        {szybkie_zamknij, "szybkie_zamknij"},
        {Label1, "Label1"},
        {edit_licznik, "edit_licznik"},
        {Zastosuj, "Zastosuj"},
        {Anuluj, "Anuluj"},
    });
}

// The dialog is reused, so the status is refreshed on each show, not only once.
void TAdmin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TAdmin::FormActivate() {
    komunikat->setText(QString::fromStdString(cleaner::modeStatusText(common::Tryb_pracy())));
}

// Manual work: the nested choices and the month list are disabled and the month selection cleared,
// and the automatic cleaning module is made usable.
void TAdmin::recznaClick() {
    auto_run->setEnabled(false);
    auto_run->setChecked(false);
    ile_dni->setEnabled(false);
    miesiac->setEnabled(false);
    cmb_ile->setEnabled(false);
    cmb_ile->setCurrentIndex(-1);
    szybko_usun->setEnabled(true);
}

// Checking auto_run here unchecks Automat, since all five share one group, and runs auto_runClick,
// which clears the month list; so after a click on Automat, auto_run is the checked button.
void TAdmin::AutomatClick() {
    auto_run->setEnabled(true);
    auto_run->setChecked(true);
    ile_dni->setEnabled(true);
    miesiac->setEnabled(true);
}

void TAdmin::auto_runClick() {
    cmb_ile->setEnabled(false);
    cmb_ile->setCurrentIndex(-1);
}

void TAdmin::ile_dniClick() {
    cmb_ile->setEnabled(false);
    cmb_ile->setCurrentIndex(-1);
}

// Selects the first month, so a saved month choice starts at 1 unless the user picks another.
void TAdmin::miesiacClick() {
    cmb_ile->setEnabled(true);
    cmb_ile->setCurrentIndex(0);
}

// The retry count follows the module's tick too; disabled options keep their ticks, which
// Szybkie_usuwanie only stores while the module is ticked.
void TAdmin::szybko_usunClick() {
    const bool on = szybko_usun->isChecked();
    for (QWidget* option : std::initializer_list<QWidget*>{
             szybkie_smietnik, szybkie_historia2, szybkie_programy, szybkie_zamknij, edit_licznik})
        option->setEnabled(on);
}

// The month choice goes its own way; every other choice goes through Rejestr_zapisz. The fast
// options are stored after the mode, and accept runs last.
void TAdmin::ZastosujClick() {
    if (miesiac->isChecked())
        Zapisz_od_miesiac();
    else
        Rejestr_zapisz();
    Szybkie_usuwanie();
    accept();
}

void TAdmin::AnulujClick() {
    reject();
}

// Keeps or adds the run entry, then stores the chosen month as index plus one: the third month in
// the list, index 2, is stored as 3; no selection (-1) stores an empty month.
void TAdmin::Zapisz_od_miesiac() {
    common::writeRunEntryIfAbsent();
    const int index = cmb_ile->currentIndex();
    if (index < 0)
        common::writeEmptyReminderMonth();
    else
        common::writeReminderMonth(index + 1);
}

// Monthly reminder: stores next month's number, then adds the run entry if absent. Start with the
// session: adds the run entry if absent and deletes the reminder month. Manual: deletes both. No
// branch writes when Automat alone is checked.
void TAdmin::Rejestr_zapisz() {
    if (ile_dni->isChecked()) {
        zapisz_miesiace();
        common::writeRunEntryIfAbsent();
    } else if (auto_run->isChecked()) {
        common::writeRunEntryIfAbsent();
        common::deleteReminderMonth();
    } else if (reczna->isChecked()) {
        common::deleteRunEntry();
        common::deleteReminderMonth();
    }
    ui::pumpMessages();
}

// The reminder month is the month after the current date, as cleaner::nextMonth gives it.
void TAdmin::zapisz_miesiace() {
    common::writeReminderMonth(cleaner::nextMonth(common::now()));
}

// Stores the four ticks and the retry count as one record only while the module is ticked;
// otherwise deletes any stored fast options, so an unticked module leaves none behind.
void TAdmin::Szybkie_usuwanie() {
    if (szybko_usun->isEnabled() && szybko_usun->isChecked())
        common::writeFastOptions({szybkie_smietnik->isChecked(), szybkie_historia2->isChecked(),
                                  szybkie_programy->isChecked(), szybkie_zamknij->isChecked(),
                                  edit_licznik->value()});
    else
        common::deleteFastOptions();
}

} // namespace zelvik
