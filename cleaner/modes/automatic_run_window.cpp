/*
 * The run window: it builds the step markers, pass counter, gauge, switch-off box and two buttons,
 * and implements RunSteps so that runAutomaticCleaning drives it. runModal schedules FormActivate
 * and enters the modal loop; FormActivate reads fast.dat and runs the steps. Search, removal, tray
 * hint, minimising and program end go to the host; the recycle bin and recent documents go through
 * function objects. Closing is refused while the run is going on and until "Zamknij" is enabled.
 */
#include "cleaner/modes/automatic_run_window.h"

#include "common/mode_settings.h"
#include "platform/shell.h"
#include "ui/application.h"
#include "ui/message_pump.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace zelvik {
namespace {

// The tray hint that "W tle" shows while the search clock runs; kIdleHint otherwise.
constexpr const char* kSearchingHint = "[Zelvik] BRUDEX [Skanowanie...]";
constexpr const char* kIdleHint = "[Zelvik] BRUDEX";

// The colour name goes straight into a style sheet, as in "color: navy;".
QLabel* boldLabel(const QString& text, const char* colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

} // namespace

// Both clean-ups start as the platform calls; setRecycleBinEmptier can replace the first, as the
// controller does.
Tkreator::Tkreator(AutomaticRunHost& host, QWidget* parent)
    : QDialog(parent), host_(host), emptyTrash_([] { platform::emptyTrash(); }),
      clearRecent_([] { platform::clearRecentDocuments(); }) {
    setObjectName(QStringLiteral("kreator"));
    setWindowTitle(QStringLiteral("Automatyczne oczyszczanie..."));
    // No buttons in the title bar: the run is left through "Zamknij" or "W tle" only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    build();
    // The height comes from the layout and the width is at least 420 pixels; the size is then
    // fixed.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
}

void Tkreator::build() {
    setAutoFillBackground(true);
    // Qt style sheets write the namespace's "::" as "--" in a type selector; the palette gives the
    // same white background.
    setStyleSheet(QStringLiteral("zelvik--Tkreator { background: white; }"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    auto* brand = new QLabel(QStringLiteral("[Zelvik]"), this);
    brand->setObjectName(QStringLiteral("Label8"));
    brand->setStyleSheet(QStringLiteral("color: teal;"));
    auto* title = boldLabel(QStringLiteral("BRUDEX"), "navy", this);
    title->setObjectName(QStringLiteral("Label1"));
    // The layouts' font is sized in pixels (it has no point size to add to).
    QFont titleFont = title->font();
    // A 13-pixel font becomes 26 pixels.
    titleFont.setPixelSize(QFontInfo(titleFont).pixelSize() * 2);
    title->setFont(titleFont);
    auto* heading =
        boldLabel(QStringLiteral("Automatyczne oczyszczanie komputera..."), "black", this);
    heading->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(brand);
    layout->addWidget(title);
    layout->addWidget(heading);

    const char* stepNames[4] = {"Wyszukiwanie śmieci", "Usuwanie śmieci",
                                "Opróżnianie kosza Windows",
                                "Usuwanie ostatnio używanych programów"};
    auto* steps = new QGridLayout;
    // A fixed-width marker column keeps the step names in place whether a marker shows ">>", "OK"
    // or nothing.
    steps->setColumnMinimumWidth(0, 28);
    steps->setColumnStretch(1, 1); // each step's name right beside its marker
    for (int step = 0; step < 4; ++step) {
        markers_[step] = boldLabel(QString(), "blue", this);
        markers_[step]->setObjectName(QStringLiteral("l%1").arg(step + 1));
        auto* name = boldLabel(QString::fromUtf8(stepNames[step]), "black", this);
        name->setObjectName(QStringLiteral("Label%1").arg(step + 3));
        steps->addWidget(markers_[step], step, 0);
        steps->addWidget(name, step, 1);
    }
    // The first step shows ">>" before the run starts.
    setMarker(0, cleaner::StepMarker::Next);
    layout->addLayout(steps);

    auto* counterRow = new QHBoxLayout;
    auto* counterCaption = boldLabel(QStringLiteral("Skanowanie:"), "navy", this);
    counterCaption->setObjectName(QStringLiteral("Label7"));
    lbl_licznik = boldLabel(QStringLiteral("0"), "navy", this);
    lbl_licznik->setObjectName(QStringLiteral("lbl_licznik"));
    counterRow->addWidget(counterCaption);
    counterRow->addWidget(lbl_licznik);
    counterRow->addStretch();
    layout->addLayout(counterRow);

    pasek = new QProgressBar(this);
    pasek->setObjectName(QStringLiteral("pasek"));
    pasek->setRange(0, 100);
    pasek->setValue(0);
    pasek->setTextVisible(false);
    pasek->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid gray; background: "
                                        "white; height: 14px; } QProgressBar::chunk { "
                                        "background: navy; }"));
    layout->addWidget(pasek);

    Check = new QCheckBox(QStringLiteral("Nie uruchamiaj więcej szybkiego oczyszczania..."), this);
    Check->setObjectName(QStringLiteral("Check"));
    layout->addWidget(Check);

    auto* buttons = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("W tle"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Stays disabled until enableClose, or an error, turns it on; neither button is pressed by
    // Enter.
    Button1->setEnabled(false);
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &Tkreator::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tkreator::Button2Click);
}

int Tkreator::runModal() {
    // The run starts once the window is on the screen, so its first look is painted.
    QTimer::singleShot(0, this, &Tkreator::FormActivate);
    return exec();
}

void Tkreator::FormActivate() {
    // The pumps inside the run process events, so a second call while a run is going on returns at
    // once.
    if (running_)
        return;
    running_ = true;
    try {
        if (cleaner::readRunSlots(slots_))
            cleaner::runAutomaticCleaning(slots_, *this);
    } catch (const std::exception& error) {
        // A fast.dat that cannot be read runs nothing; the window can still be closed.
        ui::showError(error);
        // Enabled so the window can be closed after the error is shown.
        Button1->setEnabled(true);
    }
    running_ = false;
}

void Tkreator::Button1Click() {
    close();
}

// Sends the window to the tray while the run keeps going: a hint chosen by whether the search
// clock runs, then both this window and the main window are minimised.
void Tkreator::Button2Click() {
    host_.showTrayIcon(
        QString::fromLatin1(host_.searchClockRunning() ? kSearchingHint : kIdleHint));
    showMinimized();
    host_.minimizeMainWindow();
}

void Tkreator::closeEvent(QCloseEvent* event) {
    // Closed only once the run has finished and left the program open ("Zamknij" enabled).
    if (running_ || !Button1->isEnabled())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Escape and other rejects are refused under the same rule as closeEvent.
void Tkreator::reject() {
    if (!running_ && Button1->isEnabled())
        QDialog::reject();
}

// Processes pending messages first, so a tray "Zamknij program" chosen meanwhile is seen by the
// host's programEnding.
bool Tkreator::pump() {
    ui::pumpMessages();
    return !host_.programEnding();
}

// step indexes markers_, 0 to 3. The label repaints at once, so the marker shows before the next
// pump.
void Tkreator::setMarker(int step, cleaner::StepMarker marker) {
    QLabel* label = markers_[step];
    switch (marker) {
    case cleaner::StepMarker::Empty:
        label->clear();
        label->setStyleSheet(QStringLiteral("color: blue;"));
        break;
    case cleaner::StepMarker::Next:
        label->setText(QStringLiteral(">>"));
        label->setStyleSheet(QStringLiteral("color: blue;"));
        break;
    case cleaner::StepMarker::Done:
        label->setText(QStringLiteral("OK"));
        label->setStyleSheet(QStringLiteral("color: green;"));
        break;
    }
    label->repaint();
}

void Tkreator::setCounter(const std::string& text) {
    lbl_licznik->setText(QString::fromStdString(text));
}

void Tkreator::setGauge(int position) {
    pasek->setValue(position);
}

void Tkreator::searchJunk() {
    host_.Skaner_smieci();
}

void Tkreator::removeJunk() {
    host_.Usun_smietnik();
}

// Calls the current emptier: the controller's replacement empties through the junk controller
// without asking.
void Tkreator::emptyRecycleBin() {
    emptyTrash_();
}

void Tkreator::clearRecentDocuments() {
    clearRecent_();
}

bool Tkreator::switchOffTicked() {
    return Check->isChecked();
}

// Deletes the stored fast options, through the same common call TAdmin uses when its module is
// off.
void Tkreator::deleteRunOptions() {
    common::deleteFastOptions();
}

void Tkreator::endProgram() {
    host_.endProgram();
}

// With "Zamknij" enabled and the run over, closeEvent and reject let the window close.
void Tkreator::enableClose() {
    Button1->setEnabled(true);
}

} // namespace zelvik
