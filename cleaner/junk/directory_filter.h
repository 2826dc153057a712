#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zelvik {

class JunkController;
class LocationModel;

// The directory filter window "Filtruj katalog": a copy of the location list from which the user
// picks the locations to walk; the scan replaces the junk list with what it finds there.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(JunkController& junk, const LocationModel& locations, QWidget* parent = nullptr);

    void FormActivate();
    void lista1Click(QListWidgetItem* item);
    void lista2Click(QListWidgetItem* item);
    void ZastosujClick();
    void lista1DblClick();
    void AnulujClick();
    bool zaznaczone() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Controls named as on the form (their object names, which tests find them by).
    QListWidget* lista1 = nullptr;
    QListWidget* lista2 = nullptr;
    QPushButton* Zastosuj = nullptr;
    QPushButton* Anuluj = nullptr;

    JunkController& junk_;
    const LocationModel& locations_;
};

} // namespace zelvik
