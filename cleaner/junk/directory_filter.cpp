/*
 * Builds a non-modal dialog with two side-by-side lists, directories on the left and their masks
 * on the right, refilled from the location model each time the window is shown or activated. A
 * click on a row selects or deselects the same row in the other list, so both lists always
 * describe the same picks. Apply reads the selected usable rows into locations and hands them to
 * JunkController::scanSelectedLocations, passing a callback that hides this window once the scan
 * has started; the window then closes.
 */
#include "cleaner/junk/directory_filter.h"

#include "cleaner/junk/junk_controller.h"
#include "cleaner/junk/junk_list_model.h"
#include "cleaner/locations/location_items.h"
#include "cleaner/locations/location_model.h"
#include "ui/dialogs.h"
#include "ui/widget_setup.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelvik {

TForm2::TForm2(JunkController& junk, const LocationModel& locations, QWidget* parent)
    : QDialog(parent), junk_(junk), locations_(locations) {
    setWindowTitle(QStringLiteral("Filtruj katalog"));
    resize(622, 401);
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    auto* choose = new QLabel(QStringLiteral("Wybierz katalogi z listy..."), this);
    QFont bold = choose->font();
    bold.setBold(true);
    choose->setFont(bold);
    layout->addWidget(choose);
    auto* captions = new QHBoxLayout;
    captions->addWidget(new QLabel(QStringLiteral("Ścieżki katyalogów"), this), 3);
    captions->addWidget(new QLabel(QStringLiteral("Rozszerzenie (maska)"), this), 1);
    layout->addLayout(captions);

    // The splitter gives the directory list three parts of the width for each part given to the
    // mask list.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    lista1 = new QListWidget(splitter);
    lista2 = new QListWidget(splitter);
    // MultiSelection lets each click toggle a row on or off without Ctrl, which is the state
    // mirrorSelection copies across.
    for (QListWidget* list : {lista1, lista2})
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Zastosuj = new QPushButton(QStringLiteral("Zastosuj"), this);
    Anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addWidget(Zastosuj);
    buttons->addWidget(Anuluj);
    layout->addLayout(buttons);

    connect(lista1, &QListWidget::itemClicked, this, &TForm2::lista1Click);
    connect(lista2, &QListWidget::itemClicked, this, &TForm2::lista2Click);
    connect(lista1, &QListWidget::itemDoubleClicked, this, &TForm2::lista1DblClick);
    connect(Zastosuj, &QPushButton::clicked, this, &TForm2::ZastosujClick);
    connect(Anuluj, &QPushButton::clicked, this, &TForm2::AnulujClick);
    ui::setObjectNames(
        {{lista1, "lista1"}, {lista2, "lista2"}, {Zastosuj, "Zastosuj"}, {Anuluj, "Anuluj"}});
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

bool TForm2::event(QEvent* event) {
    // Coming back from another window of the program rebuilds the lists, as at every activation.
    if (event->type() == QEvent::WindowActivate && isVisible())
        FormActivate();
    return QDialog::event(event);
}

// Row i of both lists comes from location i, which is what lets mirrorSelection and ZastosujClick
// pair the lists by row index. Rebuilding drops any selection made before.
void TForm2::FormActivate() {
    lista1->clear();
    lista2->clear();
    for (int row = 0; row < locations_.count(); ++row) {
        // The directory keeps the mark of an unusable location.
        lista1->addItem(locationItem(locations_, row, LocationModel::Directory));
        lista2->addItem(locations_.index(row, LocationModel::Mask).data().toString());
    }
}

namespace {
// Matches by position: clicking row 2 of lista1 gives row 2 of lista2 the same selected state.
// QListWidget::item returns null for a row outside the list, so a shorter target list is simply
// left alone.
void mirrorSelection(QListWidget* from, QListWidget* to, QListWidgetItem* item) {
    if (!item)
        return;
    if (QListWidgetItem* other = to->item(from->row(item)))
        other->setSelected(item->isSelected());
}
} // namespace

void TForm2::lista1Click(QListWidgetItem* item) {
    mirrorSelection(lista1, lista2, item);
}

void TForm2::lista2Click(QListWidgetItem* item) {
    mirrorSelection(lista2, lista1, item);
}

// Only lista1 is checked; the mirroring keeps lista2's selection the same.
bool TForm2::zaznaczone() const {
    return !lista1->selectedItems().isEmpty();
}

void TForm2::lista1DblClick() {
    ZastosujClick();
}

void TForm2::AnulujClick() {
    close();
}

// Rows whose directory carries the unusable mark are skipped even when selected, and a missing
// mask item gives an empty mask.
void TForm2::ZastosujClick() {
    if (!zaznaczone()) {
        ui::dialogs().messageBox(QStringLiteral("Nie wybrano żadnego katalogu na liście."),
                                 QStringLiteral("Wybierz katalog..."), ui::Buttons::Ok,
                                 ui::Severity::Warning);
        return;
    }
    // The picked locations, read before the window hides and the lists could change.
    std::vector<cleaner::Location> picked;
    for (int i = 0; i < lista1->count(); ++i) {
        if (lista1->item(i)->isSelected() && cleaner::isUsableLocationItem(lista1->item(i)))
            picked.push_back({lista1->item(i)->text().toStdString(),
                              lista2->item(i) ? lista2->item(i)->text().toStdString() : ""});
    }
    // The hide callback runs only if the controller actually starts the scan. The window closes in
    // either case, including when another walk already holds the guard and the scan returns at
    // once.
    junk_.scanSelectedLocations(picked, [this] { hide(); });
    close();
}

} // namespace zelvik
