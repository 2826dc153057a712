#pragma once

#include <QObject>

namespace zelvik {

class TAdmin;
class ShellHost;

// The operating modes: the mode dialog and the menu entry "Tryby pracy aplikacji" that opens it.
class ModesController : public QObject {
    Q_OBJECT
public:
    explicit ModesController(ShellHost& host);
    // The mode dialog, which the first-run configuration also opens.
    TAdmin& dialog() { return *dialog_; }

private:
    TAdmin* dialog_;
};

} // namespace zelvik
