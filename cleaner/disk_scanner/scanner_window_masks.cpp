// The scanner's mask sets: the list of masks, the two stored sets and what is searched.
#include "cleaner/disk_scanner/scanner_window.h"

#include "cleaner/disk_scanner/mask_zoom_window.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/selection.h"

#include <QCheckBox>
#include <QListWidget>

#include <exception>

namespace zelvik {

// Copies the list's texts in row order; saveMaskSet writes this copy and Kopiuj_wszystkie passes
// it on to maska_tmp.
std::vector<std::string> TForm7::masks() const {
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(lista_maska->count()));
    for (int i = 0; i < lista_maska->count(); ++i)
        result.push_back(lista_maska->item(i)->text().toStdString());
    return result;
}

// Appends after the entries already in the list and never clears it, so loadMaskSet empties the
// list before calling this.
void TForm7::setMasks(const std::vector<std::string>& masks) {
    for (const std::string& mask : masks)
        addMask(mask);
}

// Only adds the row and does not save, unlike the QString overload; rejestr_noweClick saves on its
// own afterwards.
void TForm7::addMask(const std::string& mask) {
    lista_maska->addItem(QString::fromStdString(mask));
}

// Clearing first makes a reload replace the shown set instead of adding to it. When readMaskFile
// yields lines, they are shown as read and nothing is written back.
void TForm7::loadMaskSet(cleaner::MaskSet set) {
    lista_maska->clear();
    try {
        if (const auto lines = cleaner::readMaskFile(set)) {
            setMasks(*lines);
            return;
        }
    } catch (const std::exception& error) {
        // The window is created at program start: the error is shown and the built-in masks
        // serve; the unread file is not saved over.
        ui::showError(error);
        setMasks(cleaner::shownDefaultMasks(set));
        return;
    }
    // Reached only when readMaskFile returned no value. The built-in masks are shown and then
    // saved, so the next load finds a file.
    setMasks(cleaner::shownDefaultMasks(set));
    saveMaskSet(set);
}

// Writes the list exactly as it stands now, in whichever set's file is named.
void TForm7::saveMaskSet(cleaner::MaskSet set) {
    try {
        cleaner::saveMaskFile(set, masks());
    } catch (const std::exception& error) {
        ui::showError(error);
    }
}

void TForm7::Odczyt_maski() {
    loadMaskSet(cleaner::MaskSet::Full);
}

void TForm7::Odczyt_maski2() {
    loadMaskSet(cleaner::MaskSet::Restricted);
}

void TForm7::Zapisz_maski() {
    saveMaskSet(cleaner::MaskSet::Full);
}

void TForm7::Zapisz_maski2() {
    saveMaskSet(cleaner::MaskSet::Restricted);
}

// Any non-zero tryb_okrojony selects the restricted file, so this must follow bezpiecznyClick's
// mode change to hit the right file.
void TForm7::saveActiveMasks() {
    if (tryb_okrojony == 0)
        Zapisz_maski();
    else
        Zapisz_maski2();
}

QStringList TForm7::maskEntries() const {
    QStringList entries;
    for (int i = 0; i < lista_maska->count(); ++i)
        entries << lista_maska->item(i)->text();
    return entries;
}

bool TForm7::searchesAllMasks() const {
    return szukaj_wszystkie->isChecked();
}

// Rows outside the list are ignored without a message.
void TForm7::setMaskSelected(int row, bool selected) {
    if (row >= 0 && row < lista_maska->count())
        lista_maska->item(row)->setSelected(selected);
}

void TForm7::addMask(const QString& entry) {
    lista_maska->addItem(entry);
    saveActiveMasks();
}

// The set in use is saved even when the row was outside the list and nothing was taken.
void TForm7::removeMask(int row) {
    if (row >= 0 && row < lista_maska->count())
        delete lista_maska->takeItem(row);
    saveActiveMasks();
}

void TForm7::Kopiuj_wszystkie() {
    maska_tmp.copyAll(masks());
}

// Hands each entry and its selection state to maska_tmp in row order without clearing it first, so
// what Sprawdz_maski later answers depends on what maska_tmp already held.
void TForm7::Button1Click() {
    for (int i = 0; i < lista_maska->count(); ++i) {
        const QListWidgetItem* item = lista_maska->item(i);
        maska_tmp.addEntry(item->text().toStdString(), item->isSelected());
    }
}

bool TForm7::Sprawdz_maski(const std::string& candidate) const {
    return maska_tmp.contains(candidate);
}

// True when at least one mask row is selected.
bool TForm7::Zaznaczone() const {
    return !lista_maska->selectedItems().isEmpty();
}

// The mode is set before the reload so that later saves go to the file of the set now shown.
void TForm7::bezpiecznyClick() {
    if (bezpieczny->isChecked()) {
        tryb_okrojony = 1;
        Odczyt_maski2();
    } else {
        tryb_okrojony = 0;
        Odczyt_maski();
    }
}

// Checked, the list allows one selection and starts with none; unchecked, each click toggles a row
// and the first row starts selected. maska_tmp is emptied in both cases.
void TForm7::szukaj_wszystkieClick() {
    if (szukaj_wszystkie->isChecked()) {
        lista_maska->setSelectionMode(QAbstractItemView::SingleSelection);
        lista_maska->update();
        maska_tmp.clear();
        lista_maska->clearSelection();
    } else {
        // Each click toggles one entry.
        lista_maska->setSelectionMode(QAbstractItemView::MultiSelection);
        lista_maska->update();
        maska_tmp.clear();
        lista_maska->setEnabled(true);
        if (lista_maska->count() > 0)
            lista_maska->item(0)->setSelected(true);
    }
}

void TForm7::rejestr_noweClick() {
    const auto typed = ui::dialogs().inputBox(
        QString::fromUtf8("Dodawanie nowej maski..."),
        QString::fromUtf8("Wpisz trzy literowe rozszerzenie pliku, np. doc."), QString());
    // A cancelled dialog becomes empty text, which then goes through the same storability check as
    // anything typed.
    const std::string typedText = typed.value_or(QString()).toStdString();
    if (const auto problem = cleaner::unstorableMaskInput(typedText)) {
        ui::dialogs().showMessage(QString::fromStdString(*problem));
        return;
    }
    const auto mask = cleaner::maskFromInput(typedText);
    // maskFromInput may give no mask even after the check passed; then nothing is added or saved.
    if (!mask)
        return;
    addMask(*mask);
    saveActiveMasks();
}

// Only a Yes answer continues; with no selected row nothing is removed, but the set in use is
// still saved.
void TForm7::usun_maskeClick() {
    const ui::Answer answer = ui::dialogs().messageBox(
        QString::fromUtf8("UWAGA: Czy napewno chcesz usunąć zaznaczoną maskę?"),
        ui::applicationTitle(), ui::Buttons::YesNo, ui::Severity::Warning);
    if (answer != ui::Answer::Yes)
        return;
    const int row = ui::selectedRow(*lista_maska);
    if (row >= 0)
        delete lista_maska->takeItem(row);
    saveActiveMasks();
}

// The remove action is usable only while a row is selected.
void TForm7::lista_maskaClick() {
    usun_maske->setEnabled(ui::selectedRow(*lista_maska) >= 0);
}

// Does nothing until setZoomWindow has supplied a window; otherwise it runs modally.
void TForm7::PowiekszenieClick() {
    if (zoom_)
        zoom_->exec();
}

} // namespace zelvik
