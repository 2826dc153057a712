#pragma once

#include <QObject>

namespace zelvik {

class TForm7;
class TForm14;
class ShellHost;

// The disk scanner window with its mask zoom window, opened modally by "Skanuj dyski".
class DiskScannerController : public QObject {
    Q_OBJECT
public:
    explicit DiskScannerController(ShellHost& host);

private:
    TForm7* scanner_;
    TForm14* zoom_;
};

} // namespace zelvik
