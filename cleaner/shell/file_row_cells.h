#pragma once

#include "platform/date_format.h"
#include "platform/walked_file.h"

#include <QString>
#include <QVariant>

// The cells of a found-file row as the junk list and the disk scanner's result list show them:
// directory, name, date of the last write, size in kilobytes. The row is the walk's record; the
// texts are made only for the rows on screen.
inline QVariant fileRowCell(const platform::WalkedFile& row, int column) {
    switch (column) {
    case 0:
        return QString::fromStdString(row.directory ? row.directory->windowsPath : std::string());
    case 1:
        return QString::fromStdString(row.shownName());
    case 2:
        return QString::fromStdString(platform::shortDate(row.lastWrite));
    case 3:
        return QString::number(row.size / 1024) + QStringLiteral(" KB");
    default:
        return {};
    }
}
