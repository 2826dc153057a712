#include "ui/display_throttle.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The tallest area of `watched` repainted while it is installed.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            tallest = std::max(tallest, static_cast<QPaintEvent*>(event)->rect().height());
        return false;
    }
    int tallest = 0;
};

} // namespace

// A walk's status text changes many times a second: each change must repaint the line, not the
// whole tab page it sits on.
TEST(LabelHolder, ANewTextRepaintsTheLabelNotThePageAroundIt) {
    QTabWidget tabs;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Oczekiwanie...")));
    auto* line = new QLabel(QStringLiteral("Status..."));
    line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(new ui::LabelHolder(line, page));
    layout->addStretch();
    tabs.addTab(page, QStringLiteral("Stan"));
    tabs.resize(600, 400);
    tabs.show();
    QApplication::processEvents();
    ASSERT_EQ(line->width(), page->contentsRect().width() - layout->contentsMargins().left() -
                                 layout->contentsMargins().right());

    PaintWatch watch(&tabs);
    ui::PendingText text(line);
    for (const char* shown :
         {"Skanowanie: C:\\Temp\\a.tmp", "Skanowanie: C:\\Windows\\Temp\\"
                                         "długa nazwa pliku tymczasowego.tmp"}) {
        text.set(shown);
        text.flush();
        // Each layout above asks the next one with a posted event: a few passes, as a walk makes.
        for (int pass = 0; pass < 5; ++pass)
            QApplication::processEvents();
        EXPECT_EQ(line->text(), QString::fromUtf8(shown));
    }
    EXPECT_GT(watch.tallest, 0); // the line was repainted, over the page behind it
    EXPECT_LE(watch.tallest, line->height());
}
