// Build-time tool: writes the programs' icons into a hicolor icon theme folder, drawn from the
// same pictures the programs use, at the sizes desktops look for.
#include "ui/icons.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s HICOLOR_DIR\n", argv[0]);
        return 2;
    }
    // No display is needed to draw into a pixmap.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    const struct {
        ui::ProgramIcon icon;
        const char* name;
    } programs[] = {{ui::ProgramIcon::Cleaner, "pl.zelvik.Zelvik"},
                    {ui::ProgramIcon::VirusScanner, "pl.zelvik.Virkil"}};
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!theme.mkpath(folder))
            return 1;
        for (const auto& program : programs) {
            const QString file = theme.filePath(folder + '/' + program.name + ".png");
            if (!ui::programIcon(program.icon, size).save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
