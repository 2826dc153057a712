#include "common/install_dir.h"
#include "common/text_file.h"
#include "platform/error_text.h"
#include "support/sandbox.h"
#include "ui/application.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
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

// A file that cannot be read or written: our own sentence, the file as the user knows it (a data
// file by its name in the program's folder, any other file by its Windows path) and the system's
// reason, in Polish where the machine has Polish messages.
TEST(GeneralErrorHandler, AFileErrorIsShownInPolishWithThePathTheUserKnows) {
    Sandbox sandbox;
    using Operation = common::FileError::Operation;
    const auto system = [](int error) {
        return QString::fromStdString(platform::systemErrorText(error));
    };
    // The sandbox has no drive table of its own: C: is the root of the host.
    std::string windowsPath = "C:" + (sandbox.home() / "recently-used.xbel").string();
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    const struct {
        common::FileError error;
        QString shown;
    } cases[] = {
        {{Operation::Read, common::dataFile("lista_XP.dat"), {EISDIR, std::system_category()}},
         "Nie można odczytać pliku lista_XP.dat: " + system(EISDIR)},
        {{Operation::Write, common::dataFile("prof.dat"), {EACCES, std::system_category()}},
         "Nie można zapisać pliku prof.dat: " + system(EACCES)},
        {{Operation::Remove, common::dataFile("prof.dat"), {EROFS, std::system_category()}},
         "Nie można usunąć pliku prof.dat: " + system(EROFS)},
        {{Operation::Read, common::dataFile("data.dat"), common::DataFileProblem::NotARegularFile},
         "Nie można odczytać pliku data.dat: to nie jest zwykły plik"},
        {{Operation::Write, common::dataFile("Rozmiar.dat"),
          common::DataFileProblem::NotReadThisRun},
         "Nie można zapisać pliku Rozmiar.dat: plik nie dał się odczytać, więc nie zostanie "
         "nadpisany"},
        {{Operation::Write,
          sandbox.home() / "recently-used.xbel",
          {ENOSPC, std::system_category()}},
         QString::fromStdString("Nie można zapisać pliku " + windowsPath + ": ") + system(ENOSPC)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.what());
        EXPECT_EQ(ui::errorText(c.error), c.shown);
    }

    const common::EncodingError text(common::dataFile("lista_XP.dat"), "C:\\a\nb\\^*.*",
                                     common::EncodingError::Reason::LineBreakOrNul);
    EXPECT_EQ(ui::errorText(text), "Nie można zapisać pliku lista_XP.dat: tekst „C:\\a␊b\\^*.*” "
                                   "zawiera znak końca wiersza lub znak NUL");
}

TEST(SystemErrorText, PolishWhereTheMachineHasPolishMessages) {
    if (!platform::polishSystemMessages())
        GTEST_SKIP() << "no pl_PL.UTF-8 locale: the system's own texts are shown";
    EXPECT_EQ(platform::systemErrorText(EISDIR), "Jest katalogiem");
    EXPECT_EQ(platform::systemErrorText(ENOENT), "Nie ma takiego pliku ani katalogu");
    EXPECT_EQ(platform::systemErrorText(EACCES), "Brak dostępu");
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
