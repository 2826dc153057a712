/*
 * Builds the modal folder chooser: a tree of shell folders, a read-only line showing the selected
 * path, and the OK and Anuluj buttons. A caller puts the mode text in the hidden Edit1 before
 * showing the dialog. When the program shows it, FormActivate rebuilds the tree with My Computer
 * or the network as root, depending on that mode. A click, a right click or a keyboard move of the
 * selection all go through katalogiClick, so wybrany follows the tree. OKClick tests that path
 * against the mode; only a path that passes is stored in chosen_ before the dialog accepts.
 */
#include "cleaner/locations/folder_chooser.h"

#include "cleaner/locations/folder_choice.h"
#include "ui/dialogs.h"
#include "ui/shell_folder_tree.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zelvik {

TFormy::TFormy(const platform::DriveTable& drives, QWidget* parent)
    : TFormy(drives, platform::networkShares(), parent) {}

TFormy::TFormy(const platform::DriveTable& drives, std::vector<platform::NetworkShare> shares,
               QWidget* parent)
    : QDialog(parent), drives_(drives), shares_(std::move(shares)) {
    setWindowTitle(QStringLiteral("Wybierz katalog..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // Callers keep the chooser themselves and read chosenPath() after exec() returns, so closing
    // the window must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* layout = new QVBoxLayout(this);
    // The tree sits alone in its own box, so createTree can swap in a new tree in the same place,
    // above the path line.
    treeBox_ = new QVBoxLayout;
    treeBox_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(treeBox_, 1);
    // My Computer until the mode is known.
    createTree(false);

    layout->addWidget(new QLabel(QStringLiteral("Wybrany zasób..."), this));
    wybrany = new QLineEdit(this);
    wybrany->setObjectName(QStringLiteral("wybrany"));
    wybrany->setReadOnly(true);
    layout->addWidget(wybrany);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setDefault(true);
    Anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    OK->setObjectName(QStringLiteral("OK"));
    Anuluj->setObjectName(QStringLiteral("Anuluj"));
    buttons->addWidget(OK);
    buttons->addWidget(Anuluj);
    layout->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, &TFormy::OKClick);
    connect(Anuluj, &QPushButton::clicked, this, &TFormy::AnulujClick);

    setFixedSize(330, 420);
}

void TFormy::setMode(const QString& mode) {
    Edit1->setText(mode);
}

void TFormy::createTree(bool network) {
    const auto root =
        network ? ui::ShellFolderTree::Root::Network : ui::ShellFolderTree::Root::MyComputer;
    // Returns early when the tree already has the wanted root, so showing the dialog again keeps
    // the user's expanded folders and selection.
    if (katalogi && katalogi->root() == root)
        return;
    // On the first call katalogi is null, and deleting null does nothing.
    delete katalogi;
    // Both constructors set shares_, so dereferencing it here is always valid.
    katalogi = new ui::ShellFolderTree(drives_, root, *shares_, this);
    katalogi->setObjectName(QStringLiteral("katalogi"));
    treeBox_->addWidget(katalogi);
    katalogi->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click selects the item under the mouse, as a left click does.
    connect(katalogi, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* item = katalogi->itemAt(at)) {
            katalogi->setCurrentItem(item);
            katalogiClick();
        }
    });
    connect(katalogi, &QTreeWidget::itemClicked, this, &TFormy::katalogiClick);
    // The keyboard moves the selection too: the path shown (and tested on OK) always is the
    // selected one, so OK never takes a folder other than the one it tested.
    connect(katalogi, &ui::ShellFolderTree::selectionChanged, this, &TFormy::katalogiClick);
    // On the constructor's call wybrany does not exist yet. On later rebuilds the old path came
    // from the discarded tree, so it is cleared.
    if (wybrany)
        wybrany->clear();
}

void TFormy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show caused by the program, such as exec(), rebuilds the tree. A spontaneous show
    // from the window system leaves it as it is.
    if (!event->spontaneous())
        FormActivate();
}

void TFormy::FormActivate() {
    createTree(cleaner::chooserShowsNetwork(Edit1->text().toStdString()));
}

void TFormy::katalogiClick() {
    wybrany->setText(katalogi->selectedPath());
}

void TFormy::OKClick() {
    // An unknown mode makes OK do nothing, and the dialog stays open.
    const auto mode = cleaner::chooserMode(Edit1->text().toStdString());
    if (!mode)
        return;
    const QString path = wybrany->text();
    // On a refusal the message is shown and the dialog stays open, so the user can pick another
    // folder.
    if (const auto refusal = cleaner::refusalOfChosenPath(*mode, path.toStdString())) {
        ui::dialogs().showMessage(QString::fromStdString(*refusal));
        return;
    }
    // This is the only place chosen_ gets a path, so chosenPath() is empty after any other way of
    // closing.
    chosen_ = path;
    accept();
}

void TFormy::AnulujClick() {
    chosen_.clear();
    reject();
}

} // namespace zelvik
