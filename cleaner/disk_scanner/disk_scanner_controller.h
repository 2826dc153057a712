#pragma once

#include <QObject>

class TForm7;
class TForm14;

namespace zelvik {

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
