/*
 * Measures the real main window at small sizes and checks that its controls, course frames, menu,
 * status panels and help texts stay whole. Most tests set a size, pick a page and then read
 * geometry, and events are processed after each step because Qt lays widgets out later than the
 * call that resizes them. CutControls does the measuring by comparing each control with the size
 * Qt says it needs. The welcome window is checked apart, since it appears during the start itself.
 */
#include "gui/program/MainWindowFixture.h"

#include "core/program/HeaderPageEdit.h"
#include "core/program/MainStatus.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The controls of a page that show less than they need: a caption, a text or a choice cut off.
std::vector<std::string> CutControls(QWidget* page) {
    // Returns one description for each cut control, so a failed comparison with an empty list
    // names the culprits.
    std::vector<std::string> cut;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // The parts inside a choice or a number box are the box's own.
        if (!w->isVisibleTo(page) || qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        // What counts as enough depends on the control. Labels, buttons and fixed choices must
        // show their whole text, so the full size hint applies. Text in an edit or an editable
        // choice can scroll, so the minimum hint is enough. Other widgets are skipped.
        QSize needed;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))
            needed = w->sizeHint();
        else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
            needed = combo->sizeHint();
        else if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QSpinBox*>(w))
            needed = w->minimumSizeHint();
        else
            continue;
        // Either direction is enough: a label 80 wide that needs 95 is cut even when its height
        // fits.
        if (w->width() < needed.width() || w->height() < needed.height()) {
            const auto* label = qobject_cast<QLabel*>(w);
            const auto* button = qobject_cast<QAbstractButton*>(w);
            const QString text = label ? label->text() : button ? button->text() : QString();
            cut.push_back((QLatin1String(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
                           QLatin1Char(' ') + text)
                              .toStdString());
        }
    }
    return cut;
}

class SmallScreenTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(StartProgram());
        FillRace(40);
        Tick2(10);
        Tick1();
    }
    // Qt does not go below the window's minimum size here, so callers pass sizes at or above it.
    void ShowAt(QSize size) {
        MainForm()->resize(size);
        QApplication::processEvents();
    }
    // Knows the two pages 0 and 1. The page has to be current before it is measured, as a hidden
    // tab may not have been laid out for the new size.
    QWidget* ShowPage(int index) {
        auto* tabs = Find<QTabWidget>("PageControl1");
        tabs->setCurrentIndex(index);
        QApplication::processEvents();
        return MainForm()->findChild<QWidget*>(index == 0 ? QStringLiteral("TabSheet1") : QStringLiteral("TabSheet2"));
    }
    bool Scrolls(const char* area) const {
        auto* scroll = Find<QScrollArea>(area);
        return scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible();
    }
};

TEST_F(SmallScreenTest, NothingIsCutDownToTheMinimumSizeAndBelowThePagesScroll) {
    const QSize minimum = MainForm()->minimumSize();
    // If the minimum were larger than 900 x 520, the window would refuse that size and the loop
    // would measure another one.
    ASSERT_LE(minimum.width(), 900);
    ASSERT_LE(minimum.height(), 520);
    for (QSize size : {QSize(1024, 600), QSize(900, 520), minimum}) {
        SCOPED_TRACE(size.width());
        ShowAt(size);
        EXPECT_EQ(MainForm()->size(), size);
        for (int page = 0; page < 2; ++page) {
            QWidget* shown = ShowPage(page);
            EXPECT_EQ(CutControls(shown), std::vector<std::string>{}) << "page " << page;
            // Inside a scroll area a page may be larger than the window, but it must not be
            // squeezed below its own minimum.
            EXPECT_GE(shown->width(), shown->minimumSizeHint().width());
            EXPECT_GE(shown->height(), shown->minimumSizeHint().height());
        }
        for (int i = 0; i < 4; ++i) {
            auto* panel = Find<QLabel>(("StatusPanel" + std::to_string(i)).c_str());
            // The text's width in the panel's own font must fit, and below, the panel must end
            // inside the status bar. A panel could pass one check and fail the other.
            EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text())) << i;
            EXPECT_LE(panel->geometry().right(), MainForm()->statusBar()->width()) << i;
        }
    }
    // The header page shows whole on a screen of 1024 x 600; on smaller ones it scrolls.
    ShowAt({1024, 600});
    ShowPage(0);
    EXPECT_FALSE(Scrolls("HeaderPageScroll"));
    ShowAt({900, 520});
    ShowPage(0);
    EXPECT_TRUE(Scrolls("HeaderPageScroll"));
}

TEST_F(SmallScreenTest, TheTwoCourseFramesAreLaidOutAlike) {
    const char* const parts[][2] = {{"LeftPaceCombo", "RightPaceCombo"},
                                    {"LeftPaceTime", "RightPaceTime"},
                                    {"LeftParTime", "RightParTime"},
                                    {"SlalomLeftCheckBox", "SlalomRightCheckBox"}};
    for (QSize size : {QSize(1024, 600), QSize(900, 520), MainForm()->minimumSize()}) {
        SCOPED_TRACE(size.width());
        ShowAt(size);
        ShowPage(0);
        auto* left = Find<QGroupBox>("LeftGroupBox");
        auto* right = Find<QGroupBox>("RightGroupBox");
        EXPECT_FALSE(left->geometry().intersects(right->geometry()));
        EXPECT_EQ(left->size(), right->size());
        EXPECT_EQ(left->y(), right->y());
        // A geometry is relative to the parent widget, so equal rectangles mean the same place
        // within each frame, although the frames stand apart on the screen.
        for (const auto& [l, r] : parts)
            EXPECT_EQ(Find<QWidget>(l)->geometry(), Find<QWidget>(r)->geometry()) << l;
    }
}

TEST_F(SmallScreenTest, TheOtherMenuOpensInsideTheScreen) {
    const QRect screen = MainForm()->screen()->availableGeometry();
    ShowAt(MainForm()->minimumSize());
    ShowPage(1);
    // The window in the screen's lower right corner: the button sits near the screen's bottom edge.
    MainForm()->move(screen.bottomRight() -
                     QPoint(MainForm()->frameGeometry().width(), MainForm()->frameGeometry().height()));
    QApplication::processEvents();
    auto* button = Find<QPushButton>("OtherButton");
    // The menu opens without blocking, so the test goes on while it is up and can measure it.
    QTest::mouseClick(button, Qt::LeftButton);
    auto* menu = Find<QMenu>("OtherMenu");
    ASSERT_TRUE(menu->isVisible());
    const QRect opened = menu->geometry();
    EXPECT_TRUE(screen.contains(opened)) << opened.y() << " " << opened.height();
    // At the button: below it, or above it where the screen ends first.
    const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
    // The bottom of a QRect is its last row, hence the + 1. A button from 500 to 524 has the menu
    // start at 525, or end at 499 when it opens above.
    EXPECT_TRUE(opened.top() == at.bottom() + 1 || opened.bottom() + 1 == at.top())
        << opened.top() << " " << at.top() << " " << at.bottom();
    EXPECT_EQ(opened.left(), at.left());
    menu->hide();
}

TEST_F(SmallScreenTest, TheSeriesHelpTextBreaksOnlyBetweenParagraphs) {
    QTest::mouseClick(Find<QAbstractButton>("RaceSeriesButton"), Qt::LeftButton);
    ASSERT_EQ(prompter->Texts().size(), 1u);
    const std::string text = prompter->Texts()[0];
    EXPECT_EQ(text.substr(0, 21), "Velmora Race Series\r\r");
    std::size_t paragraphs = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\r", at);
        // The last paragraph has no break after it and runs to the end of the text. Its end + 2
        // then lies past the size and stops the loop.
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(at, end - at);
        // A single break inside a paragraph fails here. So does a run of three, whose third break
        // starts the next paragraph; four give an empty one.
        EXPECT_EQ(paragraph.find('\r'), std::string::npos) << paragraph;
        EXPECT_FALSE(paragraph.empty());
        ++paragraphs;
        at = end + 2;
    }
    EXPECT_GE(paragraphs, 5u);
}

TEST_F(SmallScreenTest, TheMakersPanelShowsOneText) {
    EXPECT_EQ(MainForm()->StatusPanelText(0), QString::fromLatin1(MakerPanelText));
    auto* grid = Find<QTableView>("CompGrid");
    ShowPage(1);
    // The panel's text is checked after a mouse move over the grid, so the move is repeated after
    // each new selection. sendEvent delivers at once, which allows the event to be a local object.
    auto moveOverGrid = [grid] {
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), grid->viewport()->mapToGlobal(QPointF(20, 20)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
    };
    grid->selectRow(2);
    moveOverGrid();
    EXPECT_EQ(MainForm()->StatusPanelText(0), QString::fromLatin1(MakerPanelText));
    // Rows 2 to 4 make three competitors. The selection replaces the earlier single row, and a
    // single row brings the maker's text back.
    grid->selectionModel()->select(QItemSelection(grid->model()->index(2, 0), grid->model()->index(4, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    moveOverGrid();
    EXPECT_EQ(MainForm()->StatusPanelText(0), QStringLiteral("     3 competitors selected"));
    grid->selectRow(1);
    moveOverGrid();
    EXPECT_EQ(MainForm()->StatusPanelText(0), QString::fromLatin1(MakerPanelText));
}

using WelcomeWindowTest = MainWindowTest;

TEST_F(WelcomeWindowTest, TheWelcomeWindowShowsItsFeatureListWhole) {
    bool whole = false;
    QStringList shown;
    // Queued before the start, because the welcome window opens inside it. The locals captured by
    // reference outlive the call.
    modals.Then("WelcomeForm", [&](QWidget* w) {
        auto* features = w->findChild<QPlainTextEdit*>(QStringLiteral("FeaturesMemo"));
        QApplication::processEvents();
        // A scroll bar maximum of 0 means there is nothing to scroll to. Equal line and block
        // counts mean that no feature is wrapped onto a second line.
        whole = features->verticalScrollBar()->maximum() == 0 && features->horizontalScrollBar()->maximum() == 0 &&
                features->document()->lineCount() == features->document()->blockCount();
        shown = features->toPlainText().split(QLatin1Char('\n'));
        ModalScript::Click("ExitButton")(w);
    });
    ASSERT_TRUE(StartProgramFirstRun());
    EXPECT_TRUE(modals.Done());
    EXPECT_TRUE(whole);
    EXPECT_GE(shown.size(), 5);
}

} // namespace
