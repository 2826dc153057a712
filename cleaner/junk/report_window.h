#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zelvik {

class JunkController;

// The cleaning report: what the last search and removal did. Shown beside the main window
// without blocking it; "ZAMKNIJ" restores the main window's idle look, "Powtórz operację
// skanowania" searches again.
class TRaport : public QDialog {
    Q_OBJECT
public:
    explicit TRaport(JunkController& junk, QWidget* parent = nullptr);

    void FormActivate();
    void OKClick();
    void skanuj_jeszczeClick();

    // "W sumie znaleziono śmieci: ...", as the last search left it.
    void setFilesText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Controls named as on the form (their object names, which tests find them by).
    QLabel* Label1 = nullptr;
    QLabel* lbl_katalogow = nullptr;
    QLabel* lbl_rozmiar = nullptr;
    QLabel* lbl_plikow = nullptr;
    QLabel* lbl_nie_usunieto = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* skanuj_jeszcze = nullptr;

    JunkController& junk_;
};

} // namespace zelvik
