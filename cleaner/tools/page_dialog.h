#pragma once

#include "cleaner/tools/tools_context.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zelvik {

// The dialog "Otwórz stronę WWW / Wyślij e-mail": opens a web address in the browser or starts
// a new message in the mail program through a "mailto:" address. Created once at start and
// shown modally; the subject and the body keep their text between openings.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    // Heights of the two modes: the address part only, and with the subject and the body.
    static constexpr int kWebHeight = 135;
    static constexpr int kMailHeight = 322;

    explicit TForm6(cleaner::Opener opener, QWidget* parent = nullptr);

    void FormActivate();
    void stronaClick();
    void adresClick();
    void OKClick();
    void AnulujClick();
    void poczta();

    // Every way of closing: the address field starts again with "http://".
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    cleaner::Opener open_;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QRadioButton* strona = nullptr;
    QRadioButton* adres = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Anuluj = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* subject = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Image1 = nullptr;
};

} // namespace zelvik
