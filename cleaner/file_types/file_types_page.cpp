/*
 * Builds the reference page of file types: a three-column read-only table filled from
 * fileTypeDescriptions, a context menu with search and zoom, and a colour legend below it.
 * FileTypesPage is a QObject parented to the page widget and puts its widgets into a vertical
 * layout that it installs on that page. The table must be built before the legend, because the
 * legend is appended to page_->layout(). The search selects the first row whose type matches and
 * scrolls to it. The zoom, opened from the menu or by a double-click, shows the selected row's
 * three texts in a modal Tpowiekszenie_typ.
 */
#include "cleaner/file_types/file_types_page.h"

#include "cleaner/file_types/file_type_table.h"
#include "ui/dialogs.h"
#include "ui/widget_setup.h"

#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cleaner {

namespace {

// The font comes back as a copy, so it is changed and then set again.
void setBold(QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

// A small pictogram of a junk range for the legend: a sheet of paper in the range's colour.
QPixmap legendPicture(const QColor& colour) {
    // The 16×16 picture starts transparent so that only the sheet is drawn. The half-pixel
    // rectangle origin puts the 1-pixel antialiased outline on pixel centres.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
    painter.setPen(QPen(Qt::white, 1));
    // Draws white lines at y = 5, 8 and 11; the next step, 14, ends the loop.
    for (int y = 5; y <= 11; y += 3)
        painter.drawLine(QPointF(5, y), QPointF(11, y));
    return pixmap;
}

// One navy text colour shared by the table, the legend heading and the junk field of the zoom.
const QColor kNavy(0, 0, 128);

} // namespace

// ----- Tpowiekszenie_typ -------------------------------------------------------------------

Tpowiekszenie_typ::Tpowiekszenie_typ(const QString& type, const QString& description,
                                     const QString& junk, QWidget* parent)
    : QDialog(parent), type_(type), description_(description), junk_(junk) {
    setObjectName(QStringLiteral("Tpowiekszenie_typ"));
    setWindowTitle(QStringLiteral("Powiększenie"));
    // A title bar without a system menu or close box: "OK" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Captions go in column 0, the fields in column 1, and the OK button in row 3 on the right.
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Typ pliku:"), this), 0, 0);
    typ = new QLineEdit(this);
    typ->setObjectName(QStringLiteral("typ"));
    typ->setReadOnly(true);
    setBold(typ);
    layout->addWidget(typ, 0, 1);

    layout->addWidget(new QLabel(QStringLiteral("Opis"), this), 1, 0, Qt::AlignTop);
    opis = new QPlainTextEdit(this);
    opis->setObjectName(QStringLiteral("opis"));
    opis->setReadOnly(true);
    // The layouts' font is sized in pixels (it has no point size to scale).
    QFont larger = opis->font();
    // Example: a 13-pixel font becomes 13 × 13 / 10 = 16 pixels by integer division.
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 13 / 10);
    opis->setFont(larger);
    layout->addWidget(opis, 1, 1);

    layout->addWidget(new QLabel(QStringLiteral("Śmieć (%)"), this), 2, 0);
    smiec = new QLineEdit(this);
    smiec->setObjectName(QStringLiteral("smiec"));
    smiec->setReadOnly(true);
    setBold(smiec);
    ui::setTextColour(smiec, kNavy);
    layout->addWidget(smiec, 2, 1);

    auto* button = new QPushButton(QStringLiteral("OK"), this);
    button->setObjectName(QStringLiteral("Button1"));
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &Tpowiekszenie_typ::Button1Click);
    layout->addWidget(button, 3, 1, Qt::AlignRight);

    // The size is fixed. The dialog is centred on the primary screen's usable area; without a
    // primary screen it keeps the position Qt gives it.
    setFixedSize(420, 220);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tpowiekszenie_typ::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show, after the base class has shown the dialog, so the fields are refilled
    // from the stored texts.
    FormActivate();
}

void Tpowiekszenie_typ::FormActivate() {
    // The texts are copies taken at construction, not links to the table cells.
    typ->setText(type_);
    opis->setPlainText(description_);
    smiec->setText(junk_);
}

void Tpowiekszenie_typ::Button1Click() {
    // Closes the dialog with Accepted, which ends the exec call in Powikszenie1Click.
    accept();
}

// ----- FileTypesPage -----------------------------------------------------------------------

FileTypesPage::FileTypesPage(QWidget* page) : QObject(page), page_(page) {
    // The table gets stretch 1 so that it takes the spare height; the legend, added later, keeps
    // its natural height.
    auto* layout = new QVBoxLayout(page);
    buildTable();
    layout->addWidget(lista_typ, 1);
    buildLegend();
}

void FileTypesPage::buildTable() {
    const auto rows = fileTypeDescriptions();
    // One table row per description row (54) and three columns, in the table's display order.
    lista_typ = new QTableWidget(static_cast<int>(rows.size()), 3, page_);
    lista_typ->setObjectName(QStringLiteral("lista_typ"));
    lista_typ->setHorizontalHeaderLabels(
        {QStringLiteral("Typ (maska)"), QStringLiteral("Opis pliku"), QStringLiteral("Śmieć (%)")});
    ui::setUpRowTable(lista_typ);
    // The look-up scrolls by pixels, not by whole rows.
    lista_typ->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Starting widths in pixels; the last column then stretches to the table's edge.
    const int widths[] = {90, 410, 90};
    for (int column = 0; column < 3; ++column)
        lista_typ->setColumnWidth(column, widths[column]);
    lista_typ->horizontalHeader()->setStretchLastSection(true);
    ui::setTextColour(lista_typ, kNavy);

    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string_view cells[] = {rows[row].type, rows[row].description, rows[row].junk};
        for (int column = 0; column < 3; ++column) {
            // Each cell gets its own item with a navy foreground, so the colour does not depend on
            // the table's palette.
            auto* item = new QTableWidgetItem(ui::utf8Text(cells[column]));
            item->setForeground(kNavy);
            lista_typ->setItem(static_cast<int>(row), column, item);
        }
    }

    // Parented to the table so the menu goes away with it.
    menu_historia = new QMenu(lista_typ);
    menu_historia->setObjectName(QStringLiteral("menu_historia"));
    Szukajopisu1 = menu_historia->addAction(QStringLiteral("Szukaj opisu..."));
    Szukajopisu1->setObjectName(QStringLiteral("Szukajopisu1"));
    menu_historia->addSeparator();
    Powikszenie1 = menu_historia->addAction(QStringLiteral("Powiększenie"));
    Powikszenie1->setObjectName(QStringLiteral("Powikszenie1"));
    connect(Szukajopisu1, &QAction::triggered, this, &FileTypesPage::Szukajopisu1Click);
    connect(Powikszenie1, &QAction::triggered, this, &FileTypesPage::Powikszenie1Click);
    lista_typ->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lista_typ, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The position is in viewport coordinates, so it is mapped from the viewport to screen
        // coordinates.
        menu_historia->popup(lista_typ->viewport()->mapToGlobal(pos));
    });
    // The clicked row and column are not passed on; the zoom shows the current selection, which
    // the double-click has just made.
    connect(lista_typ, &QTableWidget::cellDoubleClicked, this, &FileTypesPage::lista_typDblClick);
}

void FileTypesPage::buildLegend() {
    auto* Panel4 = new QFrame(page_);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* grid = new QGridLayout(Panel4);

    auto* heading = new QLabel(QStringLiteral("Legenda"), Panel4);
    setBold(heading);
    ui::setTextColour(heading, kNavy);
    grid->addWidget(heading, 0, 0, 1, 4);

    struct Range {
        const char* text;
        QColor colour;
    };
    const Range ranges[] = {
        {"Pliki od 0% do 20% śmiecia", QColor(0, 160, 0)},
        {"Plik od 21% do 65% śmiecia", QColor(220, 190, 0)},
        {"Pliki od 66% do 75% śmiecia", QColor(240, 120, 0)},
        {"Plik od 76% do 100% śmiecia (zalecane skasowanie)", QColor(210, 0, 0)},
    };
    // Lays the four ranges out two by two: i % 2 picks grid row 1 or 2, and i / 2 picks column
    // pair 0–1 or 2–3. For example, i = 2 puts its picture in row 1, column 2 and its text in
    // column 3.
    for (int i = 0; i < 4; ++i) {
        auto* picture = new QLabel(Panel4);
        picture->setPixmap(legendPicture(ranges[i].colour));
        grid->addWidget(picture, 1 + i % 2, 2 * (i / 2));
        grid->addWidget(new QLabel(QString::fromUtf8(ranges[i].text), Panel4), 1 + i % 2,
                        2 * (i / 2) + 1);
    }
    // The wildcard notes go on a row of their own: beside the ranges the legend would be wider
    // than the table and widen the whole window.
    grid->addWidget(new QLabel(QStringLiteral("? - Dowolny jeden znak"), Panel4), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("* - Dowolny ciąg znaków"), Panel4), 3, 3);
    // Only column 3 stretches, so spare width goes to the last text column and the others stay
    // compact.
    grid->setColumnStretch(3, 1);
    page_->layout()->addWidget(Panel4);
}

void FileTypesPage::Szukajopisu1Click() {
    const std::optional<QString> answer =
        ui::dialogs().inputBox(QStringLiteral("Szukanie opisu..."),
                               QStringLiteral("Wpisz rozszerzenie pliku którego szukasz"), {});
    // A cancelled or empty answer does nothing, and neither does an answer that matches no row.
    if (!answer || answer->isEmpty())
        return;
    const std::optional<std::size_t> found =
        findFileType(fileTypeDescriptions(), answer->toStdString());
    if (!found)
        return;
    const int row = static_cast<int>(*found);
    lista_typ->setCurrentCell(row, 0);
    lista_typ->selectRow(row);
    QScrollBar* bar = lista_typ->verticalScrollBar();
    // rowViewportPosition is relative to the viewport, so adding the current value turns it into a
    // scroll offset. Example: value 200 and a row 340 pixels down give 490, which leaves the row
    // 50 pixels below the top; setValue clamps the result to the bar's range.
    bar->setValue(bar->value() + lista_typ->rowViewportPosition(row) - 50);
}

void FileTypesPage::Powikszenie1Click() {
    // Only the top row of the first selected range is zoomed; with nothing selected, nothing
    // opens.
    const QList<QTableWidgetSelectionRange> selected = lista_typ->selectedRanges();
    if (selected.isEmpty())
        return;
    const int row = selected.front().topRow();
    // Parented to the page's top-level window and run modally; the dialog is destroyed when this
    // method returns.
    Tpowiekszenie_typ window(lista_typ->item(row, 0)->text(), lista_typ->item(row, 1)->text(),
                             lista_typ->item(row, 2)->text(), page_->window());
    window.exec();
}

void FileTypesPage::lista_typDblClick() {
    Powikszenie1Click();
}

} // namespace cleaner
