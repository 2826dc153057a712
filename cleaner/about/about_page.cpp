/*
 * Builds the about page's widgets on a given page and wires up its commands. build, called once
 * from the constructor, lays out the head, the description, the warning and the foot. It keeps in
 * fields the labels that hover and click handling need. An event filter on the page, four labels
 * and a group box turns mouse moves into colour and bold changes, and turns left-button releases
 * into mail, web and program openings. Program commands go through Companions, whose answer, when
 * present, is shown as a message; the main window's family, locations and page switching come
 * through the host's callbacks.
 */
#include "cleaner/about/about_page.h"

#include "cleaner/about/maker.h"
#include "common/install_dir.h"
#include "platform/help.h"
#include "platform/shell.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/message_pump.h"
#include "ui/shadow_title.h"
#include "ui/widget_setup.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace cleaner {

namespace {

// Starts from the widget's current font, so size and family stay and only the weight changes.
void setBold(QWidget* widget, bool bold) {
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

// The text is read as UTF-8, which keeps the Polish letters intact; a null name leaves the object
// name unset.
QLabel* label(const char* utf8, QWidget* parent, const char* name = nullptr) {
    auto* result = new QLabel(QString::fromUtf8(utf8), parent);
    if (name)
        result->setObjectName(QString::fromLatin1(name));
    return result;
}

// Navy is used for the warning head and the maker lines, teal for the brand.
const QColor kNavy(0, 0, 128);
const QColor kTeal(0, 128, 128);

} // namespace

// The page becomes this object's QObject parent, so the page deletes it; drives is held by
// reference and must outlive the page.
AboutPage::AboutPage(QWidget* page, const platform::DriveTable& drives, AboutPageHost host)
    : QObject(page), page_(page), drives_(drives), host_(std::move(host)), companions_(drives) {
    build();
}

void AboutPage::build() {
    auto* layout = new QVBoxLayout(page_);
    // Without mouse tracking the page would get moves only while a button is held, and a link left
    // by the pointer would stay red.
    page_->setMouseTracking(true);
    // The filter on the page routes the page's own moves to o_programieMouseMove, which resets
    // every hover effect.
    page_->installEventFilter(this);

    // The head: the small picture, the brand and the shadowed title, the build.
    auto* head = new QHBoxLayout;
    auto* Image1 = new QLabel(page_);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Icon 0 of the 32-pixel set, the same one the foot shows enlarged.
    Image1->setPixmap(ui::icons32().icon(0).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop);
    head->addWidget(Image1);

    auto* brand = new QVBoxLayout;
    brand->setSpacing(0);
    QLabel* Label41 = label("[Zelvik]", page_, "Label41");
    ui::setTextColour(Label41, kTeal);
    brand->addWidget(Label41);

    // The title twice: black, and an aqua copy 2 pixels to the right on top of it.
    QFont titleFont(QStringLiteral("Liberation Serif"));
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    auto* title = new ui::ShadowTitle(QStringLiteral("BRUDEX v2.6"), titleFont, 2,
                                      ui::ShadowTitle::OnTop::Aqua, QStringLiteral("Label2"),
                                      QStringLiteral("Label3"), page_);
    title->setObjectName(QStringLiteral("title"));
    // Fixing the size to the hint keeps the layout from resizing the two-copy title widget.
    title->setFixedSize(title->sizeHint());
    brand->addWidget(title);
    head->addLayout(brand);

    // ftpClick reads Label21's text again and writes it into ver.ver, so changing this label
    // changes that file.
    Label21 = label(kBuildLabel.data(), page_, "Label21");
    setBold(Label21, true);
    head->addWidget(Label21, 0, Qt::AlignBottom);
    head->addStretch();
    layout->addLayout(head);

    layout->addWidget(
        label("Progam do oczyszczania dysków twardych komputera z śmieci", page_, "Label17"));
    layout->addWidget(label("Działa na platformach Windows: 9x/Me/NT/2000/XP", page_, "Label18"));
    layout->addSpacing(10);

    QLabel* Label23 = label("UWAGA:", page_, "Label23");
    ui::setTextColour(Label23, kNavy);
    setBold(Label23, true);
    layout->addWidget(Label23);
    const char* warning[] = {
        "Zalecane jest aby przed czyszczeniem dysków zamknąć wszystkie programy, ",
        "ponieważ system operacyjny może z nich aktualnie korzystać, więc BRUDEX nię będzie mógł "
        "ich usunąć.",
        "Dzieje się tak że, System Windows... i różne programy wykorzystują różne pliki "
        "tymczasowe i indeksowe",
        "(dopóki te pliki są otwarte nie można ich usunąć).",
    };
    const char* warningNames[] = {"Label24", "Label25", "Label26", "Label27"};
    // The text and name arrays are parallel, and the bound 4 must match both of them.
    for (int i = 0; i < 4; ++i)
        layout->addWidget(label(warning[i], page_, warningNames[i]));
    layout->addSpacing(6);
    const char* disclaimer[] = {
        "Przy ręcznej konfiguracji katalogów przez użytkownika autor nie ponosi "
        "odpowiedzialności za usunięcie ",
        "danych które mogły być potrzebne - (Jak nie wiesz co dodawać to nic nie ruszaj!!!)",
    };
    const char* disclaimerNames[] = {"Label28", "Label29"};
    // The same rule holds here: two texts, two names, bound 2.
    for (int i = 0; i < 2; ++i) {
        QLabel* line = label(disclaimer[i], page_, disclaimerNames[i]);
        setBold(line, true);
        layout->addWidget(line);
    }
    layout->addStretch();

    // The foot: the larger picture, the maker, the links and the telephones.
    auto* foot = new QHBoxLayout;
    auto* Image2 = new QLabel(page_);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Scaled up from the 32-pixel pixmap with smoothing, keeping the aspect ratio, to 64 by 64.
    Image2->setPixmap(ui::icons32().icon(0).pixmap(32, 32).scaled(64, 64, Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation));
    foot->addWidget(Image2, 0, Qt::AlignBottom);

    auto* makerLines = new QVBoxLayout;
    // Kept in a field because the filter compares against it and moves make it bold.
    Label10 = new QLabel(ui::utf8Text(kMaker.authorLine), page_);
    Label10->setObjectName(QStringLiteral("Label10"));
    ui::setTextColour(Label10, kNavy);
    Label10->setCursor(Qt::WhatsThisCursor);
    Label10->setToolTip(QStringLiteral("Więcej o autorze..."));
    QLabel* Label11 = new QLabel(ui::utf8Text(kMaker.rightsLine), page_);
    Label11->setObjectName(QStringLiteral("Label11"));
    ui::setTextColour(Label11, kNavy);
    makerLines->addStretch();
    makerLines->addWidget(Label10);
    makerLines->addWidget(Label11);
    foot->addLayout(makerLines, 1);
    foot->addSpacing(12);

    // Kept in a field because it is watched: a move inside the box but off a link turns every link
    // blue.
    GroupBox1 = new QGroupBox(QStringLiteral("Adresy e-mail/WWW"), page_);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* links = new QVBoxLayout(GroupBox1);
    Label13 = new QLabel(ui::utf8Text(kMaker.companyEmail), GroupBox1);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setToolTip(QStringLiteral("Kontakt z firmą"));
    Label12 = new QLabel(ui::utf8Text(kMaker.authorEmail), GroupBox1);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setToolTip(QStringLiteral("Kontakt z autorem"));
    Label14 = new QLabel(QStringLiteral("Odwiedź stronę WWW"), GroupBox1);
    Label14->setObjectName(QStringLiteral("Label14"));
    setBold(Label14, true);
    // The starting blue is the same colour that colourLinks restores, so leaving a link looks like
    // its first state.
    for (QLabel* link : {Label13, Label12, Label14}) {
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        link->setCursor(Qt::PointingHandCursor);
        ui::setTextColour(link, Qt::blue);
        links->addWidget(link);
    }
    // Both boxes take the height of the row, so their frames start and end together.
    foot->addWidget(GroupBox1);

    auto* GroupBox2 = new QGroupBox(QStringLiteral("Telefony"), page_);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* phones = new QVBoxLayout(GroupBox2);
    phones->addWidget(new QLabel(ui::utf8Text(kMaker.phone), GroupBox2));
    phones->addWidget(new QLabel(ui::utf8Text(kMaker.mobile), GroupBox2));
    phones->addStretch();
    foot->addWidget(GroupBox2);
    layout->addLayout(foot);

    // Each child needs both tracking and the filter, because moves over a child go to that child
    // and not to the page.
    for (QWidget* watched :
         std::initializer_list<QWidget*>{Label10, Label12, Label13, Label14, GroupBox1}) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
}

bool AboutPage::eventFilter(QObject* watched, QEvent* event) {
    // A move or a click handled here stops: the label's parents must not take it as their own
    // (the page's move would turn the link blue again at once).
    if (event->type() == QEvent::MouseMove) {
        if (watched == Label10)
            Label10MouseMove();
        else if (watched == Label12)
            Label12MouseMove();
        else if (watched == Label13)
            Label13MouseMove();
        else if (watched == Label14)
            Label14MouseMove();
        else if (watched == GroupBox1)
            GroupBox1MouseMove();
        else if (watched == page_)
            o_programieMouseMove();
        // For the page, false lets it handle its own move as usual; for a watched label or box,
        // true ends the move here.
        return watched != page_;
    }
    // Clicks act on the left button's release; other buttons and other events fall through to the
    // base filter.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A release on GroupBox1 or on the page reaches the else branch and returns false, so only
        // the four labels consume clicks.
        if (watched == Label10)
            Label10Click();
        else if (watched == Label12)
            Label12Click();
        else if (watched == Label13)
            Label13Click();
        else if (watched == Label14)
            Label14Click();
        else
            return false;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Exactly one of the three links turns red, or none when red is null. Label10 is not among them;
// it changes by weight instead.
void AboutPage::colourLinks(QLabel* red) {
    for (QLabel* link : {Label12, Label13, Label14})
        ui::setTextColour(link, link == red ? Qt::red : Qt::blue);
}

// Only o_programieMouseMove undoes this, so the author line stays bold while the pointer crosses
// the group box.
void AboutPage::Label10MouseMove() {
    setBold(Label10, true);
}
void AboutPage::Label12MouseMove() {
    colourLinks(Label12);
}
void AboutPage::Label13MouseMove() {
    colourLinks(Label13);
}
void AboutPage::Label14MouseMove() {
    colourLinks(Label14);
}
void AboutPage::GroupBox1MouseMove() {
    colourLinks(nullptr);
}
void AboutPage::o_programieMouseMove() {
    colourLinks(nullptr);
    setBold(Label10, false);
}

// Companions answer nullopt when the program was started, so a message appears only for a missing
// file.
void AboutPage::showIfMissing(const std::optional<std::string>& message) {
    if (message)
        ui::dialogs().showMessage(QString::fromStdString(*message));
}

// Hands the address to the shell together with the drive table.
void AboutPage::open(const std::string& address) {
    platform::shellOpen(drives_, address);
}

void AboutPage::kilerClick() {
    showIfMissing(companions_.kilerClick());
}

void AboutPage::ftpClick() {
    // The label's current text, for example "Build (385)", becomes the build part of ver.ver.
    showIfMissing(companions_.ftpClick(Label21->text().toStdString()));
}

void AboutPage::Pomoc2Click() {
    // Waiting window messages are handled first; a Missing answer from openHelp is the only case
    // that shows a message.
    ui::pumpMessages();
    if (platform::openHelp(common::installDir()) == platform::HelpOpened::Missing)
        ui::dialogs().showMessage(QString::fromUtf8(platform::helpMissingMessage));
}

void AboutPage::Oprogramie1Click() {
    // An empty callback makes this command do nothing.
    if (host_.showPage)
        host_.showPage();
}

void AboutPage::WindowsClear1Click() {
    // Both host callbacks are called without a check, so they must be set. An empty location list
    // on XP or NT throws std::out_of_range out of this method.
    showIfMissing(companions_.WindowsClear1Click(host_.family(), host_.locations()));
}

void AboutPage::Label10Click() {
    showIfMissing(companions_.Label10Click());
}

void AboutPage::Label12Click() {
    // Mail links open as mailto addresses built from the maker data.
    open(mailtoAddress(kMaker.authorEmail));
}

void AboutPage::Label13Click() {
    open(mailtoAddress(kMaker.companyEmail));
}

void AboutPage::Label14Click() {
    // The web link is built from the maker's server name.
    open(aboutPageAddress(kMaker));
}

} // namespace cleaner
