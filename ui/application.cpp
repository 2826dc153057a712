#include "ui/application.h"

#include "common/install_dir.h"
#include "common/text_file.h"
#include "platform/drive_table.h"
#include "platform/error_text.h"
#include "ui/dialogs.h"
#include "ui/icons.h"

#include <QDialog>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace ui {

namespace {

// The interface is Polish only, whatever the user's locale: Qt's own texts come from its
// Polish catalogue (Debian's qt6-translations-l10n). Without the catalogue they stay English.
void installPolishTranslations(QCoreApplication* app) {
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    auto* translator = new QTranslator(app);
    if (translator->load(QStringLiteral("qtbase_pl"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// CI's smoke start: ZELVIK_SMOKE_SECONDS=N ends the program after N seconds, with status 0
// when it shows a main window (a visible top-level window that is no dialog), 3 otherwise.
void endSmokeStartLater() {
    const char* seconds = std::getenv("ZELVIK_SMOKE_SECONDS");
    if (!seconds || !*seconds)
        return;
    QTimer::singleShot(std::atoi(seconds) * 1000, qApp, [] {
        // A modal window still open is a failed start, and a loop that started after it would
        // not see the exit: end at once.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            std::printf("modal: %s\n", modal->windowTitle().toUtf8().constData());
            std::fflush(stdout);
            std::_Exit(3);
        }
        bool shown = false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            std::printf("shown: %s\n", window->windowTitle().toUtf8().constData());
            shown = shown || !qobject_cast<QDialog*>(window);
        }
        std::fflush(stdout);
        QCoreApplication::exit(shown ? 0 : 3);
    });
}

} // namespace

QFont layoutFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Pixels, not points: the layouts are in pixels, so the text must not grow with the
    // display's dpi setting while the controls stay put.
    font.setPixelSize(11);
    return font;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    installPolishTranslations(this);
    endSmokeStartLater();
    setFont(layoutFont());
    // The desktop finds a window's menu entry (and so its name and icon) by this name.
    setDesktopFileName(QStringLiteral("pl.zelvik.") + applicationName());
    QIcon icon;
    const ProgramIcon picture = applicationName() == QLatin1String("Virkil")
                                    ? ProgramIcon::VirusScanner
                                    : ProgramIcon::Cleaner;
    for (const int size : {16, 32, 48})
        icon.addPixmap(programIcon(picture, size));
    setWindowIcon(icon);
    // A new user of a system-wide installation starts with the shipped defaults (the virus
    // list) in the own data folder; a folder that cannot be made shows when a file is saved.
    common::copyShippedDefaults();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(error);
    } catch (...) {
        dialogs().messageBox(QStringLiteral("Nieznany błąd."), applicationTitle(), Buttons::Ok,
                             Severity::Error);
    }
    return false;
}

namespace {
QString& title() {
    static QString text;
    return text;
}
} // namespace

QString applicationTitle() {
    return title();
}

void setApplicationTitle(const QString& text) {
    title() = text;
}

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The reason of an error code: the system's text in Polish where the machine has it, our own
// texts as they are.
QString reasonText(const std::error_code& code) {
    if (code.category() == std::system_category() || code.category() == std::generic_category())
        return fromUtf8(platform::systemErrorText(code.value()));
    return fromUtf8(code.message());
}

} // namespace

QString shownFilePath(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    // A data file is named as the user finds it in the program's folder.
    const fs::path dataDirectory = common::dataFile("x").parent_path().lexically_normal();
    const fs::path normal = file.lexically_normal();
    const fs::path relative = normal.lexically_relative(dataDirectory);
    if (!normal.empty() && !relative.empty() && *relative.begin() != ".." &&
        relative != fs::path("."))
        return fromUtf8(relative.string());
    // Any other file by its Windows path, where a drive holds it.
    if (const auto windows = platform::DriveTable::load().windowsPathFor(normal))
        return fromUtf8(*windows);
    return fromUtf8(file.string());
}

QString errorText(const std::exception& error) {
    if (const auto* file = dynamic_cast<const common::FileError*>(&error)) {
        QString sentence = QStringLiteral("Nie można zapisać pliku ");
        if (file->operation() == common::FileError::Operation::Read)
            sentence = QStringLiteral("Nie można odczytać pliku ");
        else if (file->operation() == common::FileError::Operation::Remove)
            sentence = QStringLiteral("Nie można usunąć pliku ");
        return sentence + shownFilePath(file->file()) + QStringLiteral(": ") +
               reasonText(file->code());
    }
    if (const auto* text = dynamic_cast<const common::EncodingError*>(&error)) {
        const QString shown = fromUtf8(common::withVisibleControls(text->text()));
        const QString reason =
            text->reason() == common::EncodingError::Reason::LineBreakOrNul
                ? QStringLiteral("tekst „%1” zawiera znak końca wiersza lub znak NUL").arg(shown)
                : QStringLiteral("tekst „%1” zawiera znaki spoza strony kodowej Windows-1250")
                      .arg(shown);
        if (text->file().empty())
            return QStringLiteral("Nie można zapisać: ") + reason;
        return QStringLiteral("Nie można zapisać pliku ") + shownFilePath(text->file()) +
               QStringLiteral(": ") + reason;
    }
    return QString::fromUtf8(error.what());
}

void showError(const std::exception& error) {
    dialogs().messageBox(errorText(error), applicationTitle(), Buttons::Ok, Severity::Error);
}

} // namespace ui
