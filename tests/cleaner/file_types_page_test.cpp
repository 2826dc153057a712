/*
 * Exercises cleaner::FileTypesPage placed on a shown 600 by 420 widget. It covers the table of
 * file types, its legend, the lookup command and the enlarged view of one row. Lookups take their
 * answer from ui::ScriptedDialogs: nextInput sets what the next input prompt returns, and an empty
 * optional stands for a cancelled prompt. Modal windows are read from a zero-delay timer queued
 * before the action, which fires inside the modal's own event loop, and are then closed so the
 * action can return.
 */
#include "cleaner/file_types/file_types_page.h"

#include "support/sandbox.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class FileTypesPageTest : public testing::Test {
protected:
    // The page is shown so that column widths, scroll positions and mouse hit points are real.
    // SetUp stops the test if lista_typ is not found.
    void SetUp() override {
        page.resize(600, 420);
        page.show();
        table = page.findChild<QTableWidget*>("lista_typ");
        ASSERT_TRUE(table);
    }

    // Returns the top row of the first selected range, or -1 when nothing is selected.
    int selectedRow() const {
        const auto ranges = table->selectedRanges();
        return ranges.isEmpty() ? -1 : ranges.front().topRow();
    }

    // Sends the press, release, double-click, release sequence of a real double click to the
    // viewport, at the centre of the row's second cell. Release events carry no held button.
    // sendEvent is synchronous, so any modal window it opens has already closed when this returns.
    void doubleClick(int row) {
        const QPoint at = table->visualRect(table->model()->index(row, 1)).center();
        QWidget* viewport = table->viewport();
        const QPointF global = viewport->mapToGlobal(QPointF(at));
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), global, Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    }

    // Members are built in declaration order, so sandbox and dialogs exist before the page and the
    // types page built on it, and they outlive both.
    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    QWidget page;
    cleaner::FileTypesPage types{&page};
    QTableWidget* table = nullptr;
};

TEST_F(FileTypesPageTest, ShowsTheTableInThreeColumns) {
    ASSERT_EQ(table->rowCount(), 54);
    ASSERT_EQ(table->columnCount(), 3);
    const QString captions[] = {"Typ (maska)", "Opis pliku", "Śmieć (%)"};
    const int widths[] = {90, 410};
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(table->horizontalHeaderItem(column)->text(), captions[column]);
    for (int column = 0; column < 2; ++column)
        EXPECT_EQ(table->columnWidth(column), widths[column]);
    EXPECT_EQ(table->item(38, 0)->text(), "LNK");
    EXPECT_EQ(table->item(38, 1)->text(), "Pliki skrótów programów głównie na Pulpicie");
    EXPECT_EQ(table->item(38, 2)->text(), "Śmieć 65%");
    EXPECT_EQ(table->item(30, 2)->text(), "Śmieć 100% ");
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
}

// The legend's minimum width is compared with the sum of all three column widths: 90, plus 410,
// plus the third column.
TEST_F(FileTypesPageTest, TheLegendIsNoWiderThanTheTable) {
    const QWidget* legend = page.findChild<QWidget*>("Panel4");
    ASSERT_TRUE(legend);
    int tableWidth = 0;
    for (int column = 0; column < table->columnCount(); ++column)
        tableWidth += table->columnWidth(column);
    EXPECT_LE(legend->minimumSizeHint().width(), tableWidth);
}

TEST_F(FileTypesPageTest, LookUpSelectsTheRowAndScrollsItFiftyPixelsBelowTheTop) {
    dialogs.nextInput = QStringLiteral("lnk");
    types.Szukajopisu1Click();
    ASSERT_EQ(selectedRow(), 38);
    // 50 is the row's top edge measured from the top of the viewport after the scroll.
    EXPECT_EQ(table->rowViewportPosition(38), 50);

    dialogs.nextInput = QStringLiteral("~");
    types.Szukajopisu1Click();
    ASSERT_EQ(selectedRow(), 5);
    EXPECT_EQ(table->rowViewportPosition(5), 50);

    // The first row cannot be scrolled below the top.
    dialogs.nextInput = QStringLiteral("-");
    types.Szukajopisu1Click();
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(table->verticalScrollBar()->value(), 0);
}

TEST_F(FileTypesPageTest, LookUpThatFindsNothingOrIsCancelledChangesNothing) {
    dialogs.nextInput = QStringLiteral("tmp");
    types.Szukajopisu1Click();
    ASSERT_EQ(selectedRow(), 46);
    const int scrolled = table->verticalScrollBar()->value();

    // FFA, the empty string and .TMP find no row, and the empty optional cancels the prompt. Each
    // of these must leave row 46 selected and the scroll bar where it was.
    for (const std::optional<QString>& answer :
         {std::optional<QString>("FFA"), std::optional<QString>(""), std::optional<QString>(".TMP"),
          std::optional<QString>()}) {
        dialogs.nextInput = answer;
        types.Szukajopisu1Click();
        EXPECT_EQ(selectedRow(), 46);
        EXPECT_EQ(table->verticalScrollBar()->value(), scrolled);
    }
}

TEST_F(FileTypesPageTest, DoubleClickShowsTheRowEnlargedUntilOk) {
    QString type, description, junk, caption;
    int typePixels = 0, descriptionPixels = 0;
    bool hasCloseButton = true;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<cleaner::Tpowiekszenie_typ*>(QApplication::activeModalWidget());
        ASSERT_TRUE(window);
        caption = window->windowTitle();
        hasCloseButton = window->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        type = window->findChild<QLineEdit*>("typ")->text();
        description = window->findChild<QPlainTextEdit*>("opis")->toPlainText();
        junk = window->findChild<QLineEdit*>("smiec")->text();
        typePixels = QFontInfo(window->findChild<QLineEdit*>("typ")->font()).pixelSize();
        descriptionPixels =
            QFontInfo(window->findChild<QPlainTextEdit*>("opis")->font()).pixelSize();
        window->findChild<QPushButton*>("Button1")->click();
    });
    doubleClick(47);

    EXPECT_EQ(caption, "Powiększenie");
    EXPECT_FALSE(hasCloseButton);
    EXPECT_EQ(type, "TXT");
    EXPECT_EQ(description, "Przeważnie plik śmieć zakładany przez system, ale wiele informacji "
                           "może być też zapisywana w tym formacie  ");
    EXPECT_EQ(junk, "Śmieć 50%");
    EXPECT_GT(descriptionPixels, typePixels);
    // Created for this use only.
    EXPECT_EQ(page.findChild<cleaner::Tpowiekszenie_typ*>(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FileTypesPageTest, EnlargementWithoutASelectedRowDoesNothing) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    // No row is selected yet, so triggering the action must open no modal window. processEvents
    // fires the timer that would have seen one.
    page.findChild<QAction*>("Powikszenie1")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(opened);
}

} // namespace
