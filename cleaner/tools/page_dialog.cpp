/*
 * Builds the fixed-layout page and e-mail dialog and switches it between two modes. The radio
 * buttons change the label, the address text and the window height, and the height hides or shows
 * the subject and body placed below the web height. OKClick passes either the typed web address
 * or, in mail mode, poczta's mailto: address to open_, then closes. done resets the address field
 * on every close, and both showing and activation put the focus back in the address field.
 */
#include "cleaner/tools/page_dialog.h"

#include "cleaner/tools/page_address.h"
#include "ui/dialogs.h"
#include "ui/icons.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zelvik {

namespace {

constexpr int kWidth = 400;

// Sets the name and the absolute geometry. There is no layout, so these pixel positions decide
// what each mode's height shows: the subject starts at 158, below the web height of 135.
template <typename Widget>
Widget* named(Widget* widget, const char* name, int x, int y, int width, int height) {
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

} // namespace

TForm6::TForm6(cleaner::Opener opener, QWidget* parent)
    // A fixed single border without a system menu or a close box.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      open_(std::move(opener)) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Otwórz stronę WWW / Wyślij e-mail"));
    setFixedSize(kWidth, kWebHeight);

    Label1 = named(new QLabel(QStringLiteral("Wpisz adres strony którą chcesz otworzyć..."), this),
                   "Label1", 10, 10, 330, 18);
    Edit1 = named(new QLineEdit(QString::fromUtf8(cleaner::kWebPrefix), this), "Edit1", 10, 30, 330,
                  24);
    Edit1->installEventFilter(this);
    strona = named(new QRadioButton(QStringLiteral("Strona WWW"), this), "strona", 10, 62, 110, 22);
    strona->setChecked(true);
    adres =
        named(new QRadioButton(QStringLiteral("Wyślij e-mail"), this), "adres", 130, 62, 120, 22);
    OK = named(new QPushButton(QStringLiteral("OK"), this), "OK", 230, 98, 75, 26);
    Anuluj = named(new QPushButton(QStringLiteral("Zamknij"), this), "Anuluj", 315, 98, 75, 26);
    // With autoDefault off, Enter presses no button; the event filter turns Enter in Edit1 into
    // OKClick.
    for (QPushButton* button : {OK, Anuluj})
        button->setAutoDefault(false);
    Image1 = named(new QLabel(this), "Image1", 352, 12, 36, 36);
    Image1->setPixmap(ui::icons16().icon(14).pixmap(32, 32));

    Label2 = named(new QLabel(QStringLiteral("Temat:"), this), "Label2", 10, 138, 200, 18);
    subject = named(new QLineEdit(this), "subject", 10, 158, 380, 24);
    Label3 = named(new QLabel(QStringLiteral("Treść listu"), this), "Label3", 10, 188, 200, 18);
    Memo1 = named(new QPlainTextEdit(this), "Memo1", 10, 208, 380, 104);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);

    // toggled fires both when a button turns off and when it turns on, so each handler reacts only
    // to checked. Checking an already checked button emits nothing.
    connect(strona, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            stronaClick();
    });
    connect(adres, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            adresClick();
    });
    connect(OK, &QPushButton::clicked, this, &TForm6::OKClick);
    connect(Anuluj, &QPushButton::clicked, this, &TForm6::AnulujClick);
}

void TForm6::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// WindowActivate arrives each time the dialog becomes active again, for example after a message
// box closes, so the focus returns to the address field.
bool TForm6::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

// Enter in the address field acts as OK and goes no further.
bool TForm6::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OKClick();
            // Returning true consumes the key, so neither the line edit nor the dialog handles it
            // a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm6::FormActivate() {
    Edit1->setFocus();
}

void TForm6::stronaClick() {
    Edit1->setText(QString::fromUtf8(cleaner::kWebPrefix));
    Label1->setText(QStringLiteral("Otwórz stronę internetową (Wpisz adres strony WWW)"));
    Edit1->setFocus();
    setFixedSize(kWidth, kWebHeight);
}

void TForm6::adresClick() {
    Label1->setText(QStringLiteral("Wiadomość e-mail (Wpisz adresata...)"));
    // Mail mode empties the address so it can take a recipient; the subject and memo are left as
    // they were.
    Edit1->clear();
    Edit1->setFocus();
    setFixedSize(kWidth, kMailHeight);
}

void TForm6::OKClick() {
    if (adres->isChecked()) {
        poczta();
        return;
    }
    const std::string address = Edit1->text().toStdString();
    // An empty address or the bare prefix shows a message and leaves the dialog open.
    if (!cleaner::isWebAddressGiven(address)) {
        ui::dialogs().showMessage(
            QStringLiteral("Wpisz adres strony WWW na którą masz zamiar wejść"));
        return;
    }
    open_(address);
    close();
}

void TForm6::poczta() {
    // The recipient is Edit1's text as typed; only the subject and the body lines are encoded.
    open_(cleaner::mailtoAddress(Edit1->text().toStdString(), subject->text().toStdString(),
                                 cleaner::memoLines(Memo1->toPlainText().toStdString())));
    close();
}

void TForm6::AnulujClick() {
    // If mail mode was checked, this toggles strona, whose handler shrinks the window back to the
    // web height.
    strona->setChecked(true);
    Edit1->setText(QString::fromUtf8(cleaner::kWebPrefix));
    close();
}

void TForm6::done(int result) {
    Edit1->setText(QString::fromUtf8(cleaner::kWebPrefix));
    QDialog::done(result);
}

} // namespace zelvik
