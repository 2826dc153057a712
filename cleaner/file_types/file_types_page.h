#pragma once

#include <QDialog>
#include <QObject>

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace cleaner {

// The enlargement of one row of the file type table, created anew for each use.
class Tpowiekszenie_typ : public QDialog {
    Q_OBJECT
public:
    Tpowiekszenie_typ(const QString& type, const QString& description, const QString& junk,
                      QWidget* parent = nullptr);

    void FormActivate();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString type_, description_, junk_;
    QLineEdit* typ = nullptr;
    QPlainTextEdit* opis = nullptr;
    QLineEdit* smiec = nullptr;
};

// The page "Opis typów": the reference table of file types with its legend, the look-up and
// the enlargement. Builds its controls into the page it is given and owns them.
class FileTypesPage : public QObject {
    Q_OBJECT
public:
    explicit FileTypesPage(QWidget* page);

    QWidget* page() const { return page_; }

    // "Szukaj opisu...": asks for an extension and selects the first row whose type begins
    // with it, scrolled to about 50 pixels below the top of the table.
    void Szukajopisu1Click();
    // "Powiększenie" and the double click: the selected row in its own window, modally.
    void Powikszenie1Click();
    void lista_typDblClick();

private:
    void buildTable();
    void buildLegend();

    QWidget* page_;
    QTableWidget* lista_typ = nullptr;
    QMenu* menu_historia = nullptr;
    QAction* Szukajopisu1 = nullptr;
    QAction* Powikszenie1 = nullptr;
};

} // namespace cleaner
