#include "cleaner/tools/page_dialog.h"

#include "platform/shell.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

class PageDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ui::setDialogs(&dialogs);
        dialog.show();
    }
    void TearDown() override { ui::setDialogs(nullptr); }

    template <typename Widget> Widget* child(const char* name) {
        auto* widget = dialog.findChild<Widget*>(QString::fromUtf8(name));
        if (!widget)
            throw std::runtime_error(std::string("no control ") + name);
        return widget;
    }
    QLineEdit* address() { return child<QLineEdit>("Edit1"); }
    void pressEnterInAddress() {
        // Enter, with its \r text, is delivered synchronously to the address field, just as a real
        // keypress there would be.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(address(), &press);
    }
    // The mode is switched first, since switching leaves the address field empty.
    void writeMail(const QString& recipient, const QString& subject, const QString& body) {
        child<QRadioButton>("adres")->click();
        address()->setText(recipient);
        child<QLineEdit>("subject")->setText(subject);
        child<QPlainTextEdit>("Memo1")->setPlainText(body);
    }

    ui::ScriptedDialogs dialogs;
    std::vector<std::string> opened;
    zelvik::TForm6 dialog{[this](const std::string& target) { opened.push_back(target); }};
};

} // namespace

TEST_F(PageDialogTest, AWebAddressOpensAsTypedAndClosesTheDialog) {
    EXPECT_EQ(dialog.height(), 135);
    EXPECT_EQ(address()->text(), "http://");
    address()->setText("http://example.com/a b?x=1&y=2#z");

    child<QPushButton>("OK")->click();

    EXPECT_EQ(opened, std::vector<std::string>{"http://example.com/a b?x=1&y=2#z"});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(address()->text(), "http://");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(PageDialogTest, WithoutARealAddressTheDialogAsksForOneAndStays) {
    // Neither the bare prefix nor an empty field counts as an address.
    for (const char* text : {"http://", ""}) {
        SCOPED_TRACE(text);
        dialogs.shown.clear();
        address()->setText(text);
        child<QPushButton>("OK")->click();
        EXPECT_EQ(dialogs.shown, QStringList{"Wpisz adres strony WWW na którą masz zamiar wejść"});
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(PageDialogTest, EnterInTheAddressFieldActsAsOk) {
    pressEnterInAddress();
    // Enter with only the prefix takes the same path as OK: one message, and the dialog stays.
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialog.isVisible());

    address()->setText("http://example.com/");
    pressEnterInAddress();
    EXPECT_EQ(opened, std::vector<std::string>{"http://example.com/"});
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PageDialogTest, EmailModeShowsTheMessageFieldsAndSendsTheMailtoAddress) {
    child<QRadioButton>("adres")->click();
    // E-mail mode enlarges the form to 322 and empties the field for the recipient.
    EXPECT_EQ(dialog.height(), 322);
    EXPECT_EQ(child<QLabel>("Label1")->text(), "Wiadomość e-mail (Wpisz adresata...)");
    EXPECT_EQ(address()->text(), "");

    writeMail("jan@example.com", "Test", "x\ny");
    pressEnterInAddress();

    EXPECT_EQ(opened,
              std::vector<std::string>{"mailto:jan@example.com?Subject=Test&Body=%0D%0Ax%0D%0Ay"});
    EXPECT_FALSE(dialog.isVisible());

    // Reopened: still e-mail mode with "http://" in the address field, subject and body kept.
    dialog.show();
    EXPECT_TRUE(child<QRadioButton>("adres")->isChecked());
    EXPECT_EQ(dialog.height(), 322);
    EXPECT_EQ(address()->text(), "http://");
    EXPECT_EQ(child<QLineEdit>("subject")->text(), "Test");
    EXPECT_EQ(child<QPlainTextEdit>("Memo1")->toPlainText(), "x\ny");
}

TEST_F(PageDialogTest, ZamknijReturnsToWebPageMode) {
    child<QRadioButton>("adres")->click();
    address()->setText("jan@example.com");

    // Anuluj resets the mode as well as hiding the dialog, so next time it opens for a web page.
    child<QPushButton>("Anuluj")->click();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(child<QRadioButton>("strona")->isChecked());
    EXPECT_EQ(dialog.height(), 135);
    EXPECT_EQ(address()->text(), "http://");
    EXPECT_EQ(child<QLabel>("Label1")->text(),
              "Otwórz stronę internetową (Wpisz adres strony WWW)");
}

// The address reaches the system's opener as one argument, byte for byte.
TEST(PageDialogOpener, TheMailtoAddressIsHandedToTheOpenerAsOneArgument) {
    Sandbox sandbox;
    const fs::path record = sandbox.root() / "opener.args";
    const fs::path script = sandbox.root() / "opener";
    // The script writes "count:first argument" to a .part file and then renames it, so the polling
    // below never reads a half-written record.
    Sandbox::writeFile(script, "#!/bin/sh\nprintf '%s' \"$#:$1\" > '" + record.string() +
                                   ".part'\nmv '" + record.string() + ".part' '" + record.string() +
                                   "'\n");
    // owner_all makes the script executable for the user running the test.
    fs::permissions(script, fs::perms::owner_all);
    platform::setOpenerProgram(script.string());
    const platform::DriveTable drives{{{'c', sandbox.root()}}};
    // The opener comes from shellOpener with drive C in the sandbox; this test expects it to run
    // the program set above.
    zelvik::TForm6 dialog(cleaner::shellOpener(drives));
    dialog.show();
    dialog.findChild<QRadioButton*>("adres")->click();
    dialog.findChild<QLineEdit*>("Edit1")->setText("ola@example.com");
    dialog.findChild<QLineEdit*>("subject")->setText("Raport $(id) & \"50%\"");
    dialog.findChild<QPlainTextEdit*>("Memo1")->setPlainText("Cześć;\n`ls` #1");

    dialog.findChild<QPushButton*>("OK")->click();

    // Polls for up to 1000 × 10 ms, about ten seconds, since the script may finish after OK
    // returns.
    for (int i = 0; i < 1000 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Resets the opener program so later tests use the default.
    platform::setOpenerProgram({});
    // Exactly one argument. $(id), backquotes and quotes arrive unexpanded, only & # % were
    // escaped, and the body lines each follow %0D%0A.
    EXPECT_EQ(Sandbox::readFile(record),
              "1:mailto:ola@example.com?Subject=Raport $(id) %26 \"50%25\"&Body=%0D%0ACześć;"
              "%0D%0A`ls` %231");
}
