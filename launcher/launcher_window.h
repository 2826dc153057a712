#pragma once

#include "ui/single_instance.h"

#include <QSystemTrayIcon>
#include <QWidget>

#include <memory>

class QMenu;
class QToolButton;

namespace brudex {

class Program;
class TForm2;
class TForm3;

// The launcher window: an about box, and the owner of the tray icon and its menu. Where the
// desktop has no tray, the window itself stands in for the icon: it stays on the screen as an
// ordinary window, with the tray menu on its "Menu" button and as its context menu, and closing
// it ends the program.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // guard: the single-copy lock of the installation; nullptr runs without one.
    TForm1(Program& program, TForm2& form2, TForm3& form3,
           std::unique_ptr<ui::SingleInstance> guard = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    // The start: derives the mode, then starts the cleaner and ends, waits in the tray, or
    // checks the reminder month.
    void FormCreate();
    // The reminder check of monthly mode.
    void Odczyt_miesiecy();

    void TIconaClick(QSystemTrayIcon::ActivationReason reason);
    void otworzClick();
    void o_mnieClick();
    void Pomoc1Click();
    void kilerClick();
    void zamknijClick();
    void OKClick();

    bool tryb_miesieczny() const { return tryb_miesieczny_; }
    // False where the desktop had no tray at start: the window stands in for the icon.
    bool usesTray() const { return usesTray_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void buildTray();
    // "Hide the window and make the tray icon visible".
    void waitInTray();
    // A later start of the launcher asked this one to come forward.
    void comeForward();

    Program& program_;
    TForm2& form2_;
    TForm3& form3_;
    std::unique_ptr<ui::SingleInstance> guard_;
    bool usesTray_;
    bool tryb_miesieczny_ = false;
    QSystemTrayIcon* TIcona = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QToolButton* menuButton = nullptr;
};

} // namespace brudex
