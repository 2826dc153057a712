#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace brudex {

class Program;

// The monthly reminder: a blinking window asking to clean the disks now. Either answer moves
// the reminder month on and ends the program.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(Program& program, QWidget* parent = nullptr);

    // Shows the reminder modally; the blinking starts when it becomes the active window.
    void showReminder();

    void FormActivate();
    // One tick of the 500 ms timer: the taskbar entry flashes and the title alternates aqua and
    // red.
    void Timer1Timer();
    void TAKClick();
    void NIEClick();
    // Writes the month after the stored one to mies.dat.
    void Zapisz_nowe();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Program& program_;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
};

} // namespace brudex
