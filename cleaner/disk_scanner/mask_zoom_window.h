#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace zelvik {

class TForm7;

// "Maski powiększenie...": the scanner's masks in a larger list, with adding and removing.
// Every change goes to the scanner window's list too and is saved to the set in use.
class TForm14 : public QDialog {
    Q_OBJECT
public:
    explicit TForm14(TForm7& scanner, QWidget* parent = nullptr);

    void FormActivate();
    void ListBox1Click();
    void DodajClick();
    void UsunClick();
    void ZamknijClick();

    QString statusPanel() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Each control carries its member's name as its object name.
    void nameControls();
    void showCount();

    QListWidget* ListBox1 = nullptr;
    QPushButton* Dodaj = nullptr;
    QPushButton* Usun = nullptr;
    QPushButton* Zamknij = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    TForm7& scanner_;
    QLabel* statusPanel_ = nullptr;
};

} // namespace zelvik
