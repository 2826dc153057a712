// The main window's junk search: the driver over the location list, the walk of one location
// and the search clock.
#include "cleaner/junk/junk_list_model.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "ui/application.h"
#include "ui/message_pump.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTreeWidget>

// Binds the walk to the window: rows and the "Skanowanie:" text are collected and shown at
// display rate by flushWalkDisplay(); the stop flag and the index.dat option are read live.
class TForm1::WalkSink : public cleaner::JunkSearchSink {
public:
    explicit WalkSink(TForm1& window) : window_(window) {}
    // Pumps only when the message pump says it is due, not on every call.
    void pump() override { ui::pumpMessagesWhenDue(); }
    bool stopRequested() override { return window_.guard_.stopRequested(); }
    bool ignoreIndexDat() override { return window_.indeks->isChecked(); }
    // The row goes to the model as pending, and flushWalkDisplay makes it visible.
    void record(const cleaner::JunkRow& row) override { window_.junkModel_->append(row); }
    void scanning(const std::string& text) override {
        // Only the latest text is kept, so texts replaced between two flushes are never shown.
        window_.pendingPanel3_.assign(text);
        window_.panel3Pending_ = true;
    }

private:
    TForm1& window_;
};

void TForm1::flushWalkDisplay() {
    // Pending rows and the latest scanning text reach the view together.
    junkModel_->flush();
    if (panel3Pending_) {
        Panel3->setText(QString::fromStdString(pendingPanel3_));
        panel3Pending_ = false;
    }
}

void TForm1::setLabel1(const QString& text) {
    Label1->setText(text);
    // Repaints at once, since the walk may not pump messages before the next change.
    Label1->repaint();
}

void TForm1::setPanel3(const QString& text) {
    // Clearing the flag keeps a pending walk text from overwriting this one at a later flush.
    panel3Pending_ = false;
    Panel3->setText(text);
    Panel3->repaint();
}

void TForm1::Skaner_smieci() {
    // A click that arrives through this walk's own message pumps (the captionless pane item,
    // the directory filter's scan) must not start a second walk inside it.
    const auto busy = guard_.start();
    if (!busy)
        return;
    ui::pumpMessages();
    Ukryj_XP();
    SpeedButton1->setEnabled(true);

    // The clock restarts at zero, and each Timer1 tick advances it during the scan.
    clock_ = {};
    czas2->setText(QStringLiteral("00:00:00"));
    Timer1->start();
    // Closing from the menu and from the tray stays disabled for the length of the scan.
    Zamknij1->setEnabled(false);
    tray_zamknij->setEnabled(false);

    Ikona1->setToolTip(QStringLiteral("[Zelvik] BRUDEX [Skanowanie...]"));
    setTrayPicture("Cloud2.ico");
    Ikona1->setToolTip(QStringLiteral("[Zelvik] BRUDEX [Skanowanie...]"));
    ui::setApplicationTitle(QStringLiteral("Brudex: [Skanowanie]"));
    setWindowTitle(windowTitle() + QStringLiteral("  [Skanowanie...]"));
    ui::pumpMessages();

    Wyszukaj1->setEnabled(false);
    setStatusPanel(1, QStringLiteral("Wyszukiwanie śmieci..."));
    pages->setCurrentIndex(czysc);

    // The view is reset through the model before search_.reset empties the lists and sets the file
    // counter back to 1.
    junkModel_->clear();
    ListView2->clear();
    search_.reset();

    const auto all = locations();
    const int n = static_cast<int>(all.size());
    // The bar counts locations, not files: with 12 locations it runs from 0 to 12 and is set to
    // the index before each walk.
    pasek->setMaximum(n);
    setLabel1(QStringLiteral("Skanowanie katalogów. Proszę czekać..."));

    WalkSink sink(*this);
    displayTimer_.start();
    for (int i = 0; i < n; ++i) {
        // On a stop, the rows and text found so far are shown, and the method returns before the
        // summary steps below.
        if (guard_.stopRequested()) {
            displayTimer_.stop();
            flushWalkDisplay();
            return;
        }
        setPaneProgress(i);
        pasek->setValue(i);
        const auto& location = all[static_cast<std::size_t>(i)];
        // Locations not marked usable are passed over, though the bar still moves past them.
        if (!location.usable)
            continue;
        search_.fileSearch(location.directory, location.mask, CheckBox1->isChecked(), sink);
        ui::pumpMessages();
    }
    displayTimer_.stop();
    flushWalkDisplay();

    const auto rows = junkModel_->size();
    const QString count = QString::number(rows);
    // Removal is enabled and the list page shown only when rows were found.
    if (rows > 0) {
        Usun1->setEnabled(true);
        Wyszukaj1->setEnabled(true);
        pages->setCurrentIndex(podglad2);
        setLabel1(QStringLiteral("Skanowanie katalogów zakończone!"));
        setPaneCaption("Usun1", QStringLiteral("Oczyść śmietnik"));
    } else {
        setLabel1(QStringLiteral("Skanowanie katalogów zakończone! BRAK ŚMIECI"));
    }
    setReportFilesText(rows > 0 ? QStringLiteral("W sumie znaleziono śmieci: ") + count
                                : QStringLiteral("W sumie znaleziono śmieci: NIE ZNALEZIONO"));
    Wyszukaj1->setEnabled(true);
    setPaneProgress(0);
    pasek->setValue(0);
    const qint64 kilobytes = search_.totalKilobytes();
    setStatusPanel(1, QStringLiteral("Znaleziono śmieci: ") + count);
    // For example, 5000 KB shows as "5000 KB/4 MB", with the megabytes cut to a whole number.
    setStatusPanel(2, QStringLiteral("Rozmiar: %1 KB/%2 MB").arg(kilobytes).arg(kilobytes / 1024));
    setPanel3(QStringLiteral("Skanowanie zakończone"));
    ui::pumpMessages();
    // The clock stops only after the summary has been shown.
    Timer1->stop();
    Zamknij1->setEnabled(true);
    tray_zamknij->setEnabled(true);
    showIdleTitles();
    ui::pumpMessages();
    Ikona1->setToolTip(QStringLiteral("[Zelvik] BRUDEX [Znaleziono: ") + count +
                       QStringLiteral(" śmieci]"));
    setTrayPicture("Cloud.ico");
    setPaneCaption("Wyszukaj1", QStringLiteral("Szukaj śmieci"));
    ui::pumpMessages();
    setPaneCaption("Zamknij1", QStringLiteral("ZAMKNIJ"));
    ui::pumpMessages();
    setPaneCaption("SpeedButton1", QString());
}

void TForm1::FileSearch(const std::string& directory, const std::string& mask, bool recurse) {
    // Walks one location with a fresh sink, but without the guard, clock or display timer that
    // Skaner_smieci sets up.
    WalkSink sink(*this);
    search_.fileSearch(directory, mask, recurse, sink);
}

void TForm1::Timer1Timer() {
    clock_.tick();
    // Shows the advanced clock and repaints at once.
    czas2->setText(QString::fromStdString(clock_.text()));
    czas2->repaint();
}

void TForm1::setTrayPicture(const char* iconFile) {
    // When the icon file is missing, the current tray icon stays in place.
    if (common::programFileExists(iconFile))
        Ikona1->setIcon(QIcon(QString::fromStdString(common::programFile(iconFile).string())));
}
