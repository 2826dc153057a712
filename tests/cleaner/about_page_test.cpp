/*
 * Tests the about page: the layout of its contact boxes, the text, colours and fonts of its
 * labels, hover highlighting, and what its commands do. SetUp installs a sandbox script as the
 * shell's opener. The script records the argument it was given, so opened() can read back the one
 * target the page asked to open. Messages are checked through dialogs.shown. Drive C maps to a
 * sandbox directory, so tools are looked for there. Members are built in declaration order, so the
 * sandbox, record path and drives exist before the page.
 */
#include "cleaner/about/about_page.h"

#include "common/install_dir.h"
#include "platform/help.h"
#include "platform/shell.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

class AboutPageTest : public testing::Test {
protected:
    void SetUp() override {
        // The script writes to a .part file and then renames it, so opened() never sees a
        // half-written record.
        Sandbox::writeFile(sandbox.root() / "opener", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" +
                                                          openerRecord.string() + ".part'\nmv '" +
                                                          openerRecord.string() + ".part' '" +
                                                          openerRecord.string() + "'\n");
        // owner_all makes the script executable.
        fs::permissions(sandbox.root() / "opener", fs::perms::owner_all);
        platform::setOpenerProgram((sandbox.root() / "opener").string());
        page.resize(600, 440);
        page.show();
    }
    // The opener is reset so later tests do not use this script.
    void TearDown() override { platform::setOpenerProgram({}); }

    QLabel* find(const char* name) const {
        QLabel* label = page.findChild<QLabel*>(name);
        // EXPECT rather than ASSERT, because the helper returns a value; a missing label is
        // reported by name and null is returned.
        EXPECT_TRUE(label) << name;
        return label;
    }

    void moveOver(QWidget* widget) {
        const QPointF at(2, 2);
        // The move is sent directly, so the page has reacted by the time the call returns. It uses
        // point (2,2) inside the widget with no button held.
        QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    void click(QWidget* widget) {
        const QPointF at(2, 2);
        // The release reports no button still held.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
    }

    // The one address the shell was asked to open; empty when none within 10 s.
    std::string opened() {
        // 1000 polls of 10 ms give the 10 s limit. Removing the record afterwards makes the next
        // call wait for a fresh one.
        for (int i = 0; i < 1000 && !fs::exists(openerRecord); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(openerRecord);
        std::string line;
        std::getline(in, line);
        fs::remove(openerRecord);
        return line;
    }

    Sandbox sandbox;
    fs::path openerRecord = sandbox.root() / "opener.args";
    ui::ScriptedDialogs dialogs;
    platform::DriveTable drives{{{'c', sandbox.root() / "drive_c"}}};
    std::vector<cleaner::Location> locations{{"C:\\Windows\\", "*.LOG"}};
    int pageShown = 0;
    QWidget page;
    // The host supplies a fixed system family, the locations above, and a counter of requests to
    // show the page.
    cleaner::AboutPage about{&page, drives,
                             cleaner::AboutPageHost{[] { return cleaner::SystemFamily::WinXP; },
                                                    [this] { return locations; },
                                                    [this] { ++pageShown; }}};
};

TEST_F(AboutPageTest, TheContactBoxesStandSideBySideAtTheFoot) {
    const QWidget* links = page.findChild<QGroupBox*>("GroupBox1");
    const QWidget* phones = page.findChild<QGroupBox*>("GroupBox2");
    ASSERT_TRUE(links && phones);
    EXPECT_EQ(links->geometry().top(), phones->geometry().top());
    EXPECT_EQ(links->geometry().bottom(), phones->geometry().bottom());
    EXPECT_LT(links->geometry().right(), phones->geometry().left());
    // The maker's lines end before the boxes begin.
    EXPECT_LT(find("Label11")->geometry().right() + 8, links->geometry().left());
}

TEST_F(AboutPageTest, ShadowedTitleAndColouredLabels) {
    QLabel* black = find("Label2");
    QLabel* aqua = find("Label3");
    EXPECT_EQ(black->text(), "BRUDEX v2.6");
    EXPECT_EQ(aqua->text(), "BRUDEX v2.6");
    // The aqua copy sits 2 pixels right of the black one, which produces the shadow.
    EXPECT_EQ(aqua->pos(), black->pos() + QPoint(2, 0));
    EXPECT_EQ(textColour(black), QColor(Qt::black));
    EXPECT_EQ(textColour(aqua), QColor(0, 255, 255));
    // The aqua copy lies on top.
    EXPECT_EQ(aqua->parentWidget()->childAt(aqua->pos() + QPoint(aqua->width() / 2, 10)), aqua);

    EXPECT_EQ(find("Label41")->text(), "[Zelvik]");
    EXPECT_EQ(textColour(find("Label41")), QColor(0, 128, 128));
    EXPECT_EQ(find("Label21")->text(), "Build (385)");
    EXPECT_TRUE(find("Label21")->font().bold());
    EXPECT_EQ(textColour(find("Label23")), QColor(0, 0, 128));
    EXPECT_TRUE(find("Label23")->font().bold());
    EXPECT_EQ(find("Label25")->text(), "ponieważ system operacyjny może z nich aktualnie "
                                       "korzystać, więc BRUDEX nię będzie mógł ich usunąć.");
    EXPECT_EQ(find("Label24")->text(),
              "Zalecane jest aby przed czyszczeniem dysków zamknąć wszystkie programy, ");
    EXPECT_TRUE(find("Label29")->font().bold());
    EXPECT_EQ(find("Label10")->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(find("Label10")->toolTip(), "Więcej o autorze...");
    // The three link labels share colour, underline and pointing cursor.
    for (const char* link : {"Label12", "Label13", "Label14"}) {
        EXPECT_EQ(textColour(find(link)), QColor(Qt::blue)) << link;
        EXPECT_TRUE(find(link)->font().underline()) << link;
        EXPECT_EQ(find(link)->cursor().shape(), Qt::PointingHandCursor) << link;
    }
    EXPECT_EQ(find("Label14")->text(), "Odwiedź stronę WWW");
    EXPECT_EQ(find("Label12")->toolTip(), "Kontakt z autorem");
}

TEST_F(AboutPageTest, TheLinkUnderTheMouseIsRedAndTheOthersBlue) {
    QLabel* links[] = {find("Label12"), find("Label13"), find("Label14")};
    auto colours = [&] {
        std::vector<QColor> result;
        for (QLabel* link : links)
            result.push_back(textColour(link));
        return result;
    };
    const QColor red(Qt::red), blue(Qt::blue);

    // Moving onto another link turns the previous one back to blue.
    moveOver(links[2]);
    EXPECT_EQ(colours(), (std::vector<QColor>{blue, blue, red}));
    moveOver(links[0]);
    EXPECT_EQ(colours(), (std::vector<QColor>{red, blue, blue}));
    moveOver(links[1]);
    EXPECT_EQ(colours(), (std::vector<QColor>{blue, red, blue}));
    // Moving onto a non-link widget clears every highlight.
    moveOver(page.findChild<QGroupBox*>("GroupBox1"));
    EXPECT_EQ(colours(), (std::vector<QColor>{blue, blue, blue}));

    QLabel* author = find("Label10");
    moveOver(author);
    // The author label turns bold under the mouse and returns to normal once the mouse has left
    // it.
    EXPECT_TRUE(author->font().bold());
    moveOver(links[1]);
    moveOver(&page);
    EXPECT_EQ(colours(), (std::vector<QColor>{blue, blue, blue}));
    EXPECT_FALSE(author->font().bold());
}

TEST_F(AboutPageTest, ContactLinksOpenTheirAddresses) {
    click(find("Label12"));
    EXPECT_EQ(opened(), "mailto:autor@example.com");
    click(find("Label13"));
    EXPECT_EQ(opened(), "mailto:firma@example.com");
    click(find("Label14"));
    EXPECT_EQ(opened(), "http://www.example.com/about.php");
}

// None of the tools exists in the sandbox, so each command shows its message in this order.
TEST_F(AboutPageTest, CommandsTellWhichFileIsMissing) {
    click(find("Label10"));
    about.kilerClick();
    about.ftpClick();
    about.Pomoc2Click();
    about.WindowsClear1Click();
    EXPECT_EQ(dialogs.shown,
              (QStringList{
                  "BŁĄD: Nie mogę odszukać programu O autorze na Twoin dysku",
                  "Brak na Twoim dysku programu wyszukiwania Wirusów.\r\nBrak programu: Virkil.exe",
                  "Brak na Twoim dysku programu wyszukiwania nowej wersji.\r\n"
                  "Brak programu: Updek.exe",
                  "BŁĄD: Nie mogę odszukać programu pomocy na Twoin dysku",
                  "Brak na Twoim dysku programu systemowego: Cleanmgr.exe, lub system "
                  "operacyjny jest zainstalowany na innym dysku niż C:\\",
              }));
    // A failed update search leaves no ver.ver data file behind, and the opener is never run.
    EXPECT_FALSE(fs::exists(common::dataFile("ver.ver")));
    EXPECT_FALSE(fs::exists(openerRecord));
}

TEST_F(AboutPageTest, HelpAndDiskCleanupOpenWhenPresent) {
    Sandbox::writeFile(common::dataFile("Help.chm"), "ITSF");
    // Cleanmgr.exe is placed where drive C maps, under Windows\System32.
    Sandbox::writeFile(sandbox.root() / "drive_c/Windows/System32/Cleanmgr.exe", "MZ");
    // The MIME query program is replaced by a script that answers with a handler entry, so the
    // help file is opened through the opener.
    Sandbox::writeFile(sandbox.root() / "xdg-mime", "#!/bin/sh\necho xchm.desktop\n");
    fs::permissions(sandbox.root() / "xdg-mime", fs::perms::owner_all);
    platform::setMimeQueryProgram((sandbox.root() / "xdg-mime").string());

    about.Pomoc2Click();
    EXPECT_EQ(opened(), common::dataFile("Help.chm").string());
    about.WindowsClear1Click();
    EXPECT_EQ(opened(), (sandbox.root() / "drive_c/Windows/System32/Cleanmgr.exe").string());
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // The MIME query program is reset so later tests use the default.
    platform::setMimeQueryProgram({});

    about.Oprogramie1Click();
    // Showing the page goes through the host's counter callback.
    EXPECT_EQ(pageShown, 1);
}

} // namespace
