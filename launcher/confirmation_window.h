#pragma once

#include <QWidget>

class QLabel;

namespace brudex {

class Program;

// The confirmation of monthly mode, outside the reminder month: start the cleaner anyway?
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(Program& program, QWidget* parent = nullptr);

    // The reminder month the window names (`lbl_miesiac`).
    void setMonth(const QString& name);
    // Shown by the tray menu's open command, not modally.
    void showConfirmation();

    void TAKClick();
    void NIEClick();

private:
    Program& program_;
    QLabel* lbl_miesiac = nullptr;
};

} // namespace brudex
