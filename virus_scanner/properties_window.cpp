/*
 * A modal dialog that shows one file's location, size, DOS name, modification time and type as
 * mouse-selectable labels. The constructor builds the fixed-size form once. Before each exec the
 * caller passes the path to FormActivate, which refills every value from platform::fileDetails and
 * fileTypeText.
 */
#include "virus_scanner/properties_window.h"

#include "platform/file_details.h"
#include "ui/widget_setup.h"
#include "virus_scanner/file_details.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace virkil {

TForm2::TForm2(const platform::DriveTable& drives, QWidget* parent)
    : QDialog(parent), drives_(drives) {
    setWindowTitle(QStringLiteral("Właściwości pliku..."));
    auto* form = new QFormLayout;
    // The lambda stores the new label in the member passed by reference and returns it for addRow,
    // so each member is set before the sciezka settings below use it.
    auto value = [this](QLabel*& label) {
        label = new QLabel(this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    form->addRow(QStringLiteral("Lokalizacja:"), value(sciezka));
    form->addRow(QStringLiteral("Rozmiar:"), value(rozmiar));
    form->addRow(QStringLiteral("Nazwa DOS:"), value(dos));
    form->addRow(QStringLiteral("Modyfikowany:"), value(modyfikowany));
    form->addRow(QStringLiteral("Typ pliku:"), value(typ));
    sciezka->setWordWrap(true);
    sciezka->setMinimumWidth(320);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    nameControls();
}

void TForm2::nameControls() {
    ui::setObjectNames({
        {sciezka, "sciezka"},
        {rozmiar, "rozmiar"},
        {dos, "dos"},
        {modyfikowany, "modyfikowany"},
        {typ, "typ"},
    });
}

void TForm2::FormActivate(const QString& path) {
    sciezka->setText(path);
    // Painting now shows the path while the file lookup that follows is still running.
    sciezka->repaint();
    const std::string windowsPath = path.toStdString();
    // A file gone since the scan shows its location and type with the other values empty.
    const auto details = platform::fileDetails(drives_, windowsPath);
    rozmiar->setText(details ? QString::fromStdString(platform::sizeText(details->size))
                             : QString());
    dos->setText(details ? QString::fromStdString(details->dosName) : QString());
    modyfikowany->setText(details ? QString::fromStdString(details->date) : QString());
    // The type comes from the path text alone, so it is filled even when the other details are
    // empty.
    typ->setText(QString::fromStdString(fileTypeText(windowsPath)));
}

} // namespace virkil
