#include "main_window_controls.h"
#include "removal_fixture.h"
#include "ui/tray.h"

#include <QSystemTrayIcon>

// A desktop without a system tray (GNOME without an extension, a bare window manager): working
// in the background must not hide the window where nothing could bring it back.
class BackgroundWithoutTray : public JunkWindowTest {
protected:
    void SetUp() override {
        ui::setSystemTrayAvailable(false);
        JunkWindowTest::SetUp();
    }
    void TearDown() override {
        JunkWindowTest::TearDown();
        ui::setSystemTrayAvailable(std::nullopt);
    }
};

TEST_F(BackgroundWithoutTray, TheWindowWaitsInTheTaskBarAndTheSearchGoesOn) {
    for (int i = 0; i < 30; ++i)
        Sandbox::writeFile(c / ("temp/f" + std::to_string(i) + ".tmp"), "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    form->show();
    bool sent = false;
    ui::setPumpHook([&] {
        if (sent || !control<QTimer>(form, "Timer1")->isActive())
            return;
        sent = true;
        form->commands().run(QStringLiteral("Pracujwtle1"));
    });
    windows->junk->Skaner_smieci();

    ASSERT_TRUE(sent);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
    EXPECT_EQ(windows->junk->junkList().rowCount(), 30);
    // The icon keeps its state for a tray that may appear later.
    EXPECT_EQ(control<QSystemTrayIcon>(form, "Ikona1")->toolTip(),
              "[Zelvik] BRUDEX [Znaleziono: 30 śmieci]");

    // The task pane's "W tle" does the same when idle.
    form->showNormal();
    control<ui::TaskPane>(form, "taskPane")->clickItem(2, 5);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
}
