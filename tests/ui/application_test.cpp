#include "ui/application.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <system_error>

// The test programs run inside ui::Application, as the programs do.
namespace {

class ThrowingButton : public QPushButton {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory),
                                    "lista.dat");
        return QPushButton::event(e);
    }
};

} // namespace

TEST(GeneralErrorHandler, AnExceptionLeavingAHandlerIsShownWithTheSystemsTextAndTheProgramGoesOn) {
    ui::ScriptedDialogs dialogs;
    ui::setApplicationTitle(QStringLiteral("Brudex 2.6"));
    ThrowingButton button;
    QEvent event(QEvent::User);
    auto* app = static_cast<ui::Application*>(QCoreApplication::instance());
    // notify() is the handler's entry point; called directly as the event loop would.
    EXPECT_FALSE(app->notify(&button, &event));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].contains("lista.dat"));
    EXPECT_TRUE(dialogs.shown[0].contains("No such file or directory"));
    EXPECT_EQ(ui::applicationTitle(), "Brudex 2.6");
}

// Qt's own texts come from its Polish catalogue, whatever the user's locale (the tests run with
// the machine's, usually C or English).
TEST(PolishInterface, StandardButtonsSpeakPolish) {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel |
                           QMessageBox::Open);
    const auto text = [&](QMessageBox::StandardButton which) {
        return box.button(which)->text().remove('&');
    };
    EXPECT_EQ(text(QMessageBox::Yes), "Tak");
    EXPECT_EQ(text(QMessageBox::No), "Nie");
    EXPECT_EQ(text(QMessageBox::Cancel), "Anuluj");
    EXPECT_EQ(text(QMessageBox::Open), "Otwórz");
}

// The pixel layouts were drawn for the classic 8-point Windows sans-serif: its metric twin must
// really be the font in use, not a fallback with other widths.
TEST(PolishInterface, TheLayoutFontIsTheMetricCompatibleArialAtElevenPixels) {
    const QFontInfo used(QApplication::font());
    EXPECT_EQ(used.family(), "Liberation Sans");
    EXPECT_EQ(used.pixelSize(), 11);
}
