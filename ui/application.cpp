#include "ui/application.h"

#include "common/install_dir.h"
#include "ui/dialogs.h"
#include "ui/icons.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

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

QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

void showError(const std::exception& error) {
    dialogs().messageBox(errorText(error), applicationTitle(), Buttons::Ok, Severity::Error);
}

} // namespace ui
