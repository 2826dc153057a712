// Build-time tool: writes the programs' icons into a hicolor icon theme folder, drawn from the
// same pictures the programs use, at the sizes desktops look for.
#include "ui/icons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The cleaner's tray pictures: a cloud when idle, the same cloud with a magnifying glass while
// a search runs.
QImage cloud(int size, bool searching) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    QPainterPath shape;
    shape.addEllipse(QRectF(3, 13, 12, 12));
    shape.addEllipse(QRectF(9, 7, 15, 15));
    shape.addEllipse(QRectF(17, 12, 12, 12));
    shape.addRoundedRect(QRectF(8, 17, 16, 8), 3, 3);
    painter.setPen(QPen(QColor(0x1f, 0x4e, 0x9c), 1.6));
    painter.setBrush(searching ? QColor(0xd8, 0xe8, 0xff) : QColor(0xf4, 0xf8, 0xff));
    painter.drawPath(shape.simplified());
    if (searching) {
        painter.setPen(QPen(QColor(0xc0, 0x60, 0x00), 2.4, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(QColor(255, 255, 255, 200));
        painter.drawEllipse(QRectF(15, 14, 9, 9));
        painter.drawLine(QPointF(22.5, 21.5), QPointF(28, 27));
    }
    return image;
}

bool writeTrayPictures(const QDir& folder) {
    for (const auto& [name, searching] : {std::pair{"Cloud.ico", false}, {"Cloud2.ico", true}}) {
        // One picture a file: the tray picks its size from it.
        if (!cloud(32, searching).save(folder.filePath(QString::fromLatin1(name)), "ICO"))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s HICOLOR_DIR [TRAY_PICTURES_DIR]\n", argv[0]);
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
    if (argc == 3 && !writeTrayPictures(QDir(QString::fromLocal8Bit(argv[2])))) {
        std::fprintf(stderr, "cannot write the tray pictures\n");
        return 1;
    }
    return 0;
}
