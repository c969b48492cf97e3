/*
 * Builds the competitor tab in code and keeps it in step with the global Race: counters on top,
 * the grid in the middle, the command buttons with their pop-up menus below. Once built, the page
 * is driven by calls from outside: RefreshRows pulls a few rows at a time through CompGridModel,
 * and ShowCounters rewrites the labels. A selection change and a mouse movement both end in
 * CompGridMouseMove, which updates the edit button and emits the status text. Selection, ShowRow
 * and RefreshRows convert between the view's rows, counted from 0, and competitor indexes, counted
 * from 1.
 */
#include "gui/program/CompetitorPage.h"
#include "gui/program/CommandGuard.h"

#include "core/competitors/CompGridRows.h"
#include "core/exchange/ResultsServerNames.h"
#include "core/program/HeaderPageView.h"
#include "core/program/MainStatus.h"
#include "core/program/ProgramLifecycle.h"
#include "core/program/SortMenu.h"
#include "core/program/ViewerTables.h"
#include "core/race/HeaderPage.h"
#include "core/race/Race.h"
#include "core/seams/Clock.h"
#include "core/seams/Prompter.h"
#include "gui/program/CompGridModel.h"
#include "gui/program/MainMenuWindows.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QEvent>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace {

// Writes the label only when the record holds something else, so that nothing flickers.
void ShowText(QLabel* label, const std::string& text) {
    QString q = FromCp1252(text);
    if (label->text() != q) label->setText(q);
}

} // namespace

CompetitorPage::CompetitorPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet2"));
    auto* layout = new QVBoxLayout(this);

    auto* counters = new QHBoxLayout;
    compCountLabel_ = Named(new QLabel(this), "CompCountLabel");
    medalsLabel_ = Named(new QLabel(this), "MedalsLabel");
    paidLabel_ = Named(new QLabel(this), "PaidLabel");
    counters->setSpacing(24);
    for (QLabel* label : {compCountLabel_, medalsLabel_, paidLabel_}) {
        // Qt would otherwise guess the format and could read a text with angle brackets as rich
        // text.
        label->setTextFormat(Qt::PlainText);
        counters->addWidget(label);
    }
    counters->addStretch();
    auto* points = Named(new QPushButton(QStringLiteral("VLM Points"), this), "SpeedButton8");
    points->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    points->setLayoutDirection(Qt::RightToLeft); // the glyph right of the caption
    connect(points, &QPushButton::clicked, this, Guarded([] { ShowInformation(PointsInformation); }));
    counters->addWidget(points);
    layout->addLayout(counters);

    gridModel_ = new CompGridModel(this);
    compGrid_ = Named(new QTableView(this), "CompGrid");
    // The model has to be set before the selection signal is connected below, because setModel
    // gives the view a new selection model and a connection to an earlier one would be lost.
    compGrid_->setModel(gridModel_);
    compGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Selection describes a block by its first and last row only, so a selection with gaps would
    // take in rows that were not chosen.
    compGrid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    compGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The status bar and the edit button tell the selection as it is, however it changed (a click, a move).
    connect(compGrid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { CompGridMouseMove(); });
    compGrid_->verticalHeader()->hide();
    compGrid_->verticalHeader()->setDefaultSectionSize(18);
    compGrid_->setWordWrap(false);
    compGrid_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    // Without tracking, Qt sends move events only while a mouse button is held. They go to the
    // viewport and not to the table view, so the filter is installed there.
    compGrid_->viewport()->setMouseTracking(true);
    compGrid_->viewport()->installEventFilter(this);
    layout->addWidget(compGrid_, 1);

    // The label is a child of the grid and in no layout, so it floats over the rows at the fixed
    // place set below.
    notUpdatingPanel_ =
        Named(new QLabel(QStringLiteral("To maintain speed display of data is not updated while timing"), compGrid_),
              "NotUpdatingPanel");
    notUpdatingPanel_->setAlignment(Qt::AlignCenter);
    notUpdatingPanel_->setAutoFillBackground(true);
    notUpdatingPanel_->setFrameShape(QFrame::Box);
    notUpdatingPanel_->resize(420, 60);
    notUpdatingPanel_->move(60, 60);
    notUpdatingPanel_->hide();

    // The button row; each button's accelerator differs from the menu bar's (Alt+F is the File menu).
    // Each button stays disabled until the window that owns its command takes it.
    auto* buttons = new QHBoxLayout;
    // The first text of each pair is the object name by which CommandButton, SetMoveMode and the
    // lookups below find the button; a changed name has to be changed there too.
    const std::pair<const char*, const char*> row[] = {{"NewCompButton", "&New Comp"}, {"EditComp", "Edit &Comp"},
                                                       {"DeleteButton", "De&lete"},    {"SortButton", "&Sort"},
                                                       {"FindButton", "Fin&d"},        {"OtherButton", "&Other..."},
                                                       {"MoveButton", "Move"},         {"PrintButton", "&Print"}};
    for (const auto& [name, caption] : row) {
        auto* button = Named(new QPushButton(FromCp1252(caption), this), name);
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* connectButton =
        Named(new QPushButton(QStringLiteral("Connect to ") + FromCp1252(ResultsSiteName), this), "ConnectButton2");
    connect(connectButton, &QPushButton::clicked, this, [] { Installed<MainMenuWindows>::Get().ConnectToVelmora(); });
    buttons->addWidget(connectButton);
    layout->addLayout(buttons);
    editCompButton_ = findChild<QPushButton*>(QStringLiteral("EditComp"));
    otherButton_ = findChild<QPushButton*>(QStringLiteral("OtherButton"));

    BuildOtherMenu();
    BuildSortMenu();
    // This button's command belongs to the page itself, so it is enabled here and does not wait
    // for CommandButton.
    otherButton_->setEnabled(true);
    connect(otherButton_, &QPushButton::clicked, this,
            Guarded([this] { otherMenu_->popup(MenuPosition(otherButton_, otherMenu_)); }));
}

void CompetitorPage::BuildSortMenu() {
    sortMenu_ = Named(new QMenu(this), "SortMenu");
    std::map<std::string, QMenu*> menus;
    for (const SortMenuEntry& entry : SortMenuEntries()) {
        QMenu* menu = sortMenu_;
        for (const SortMenuPath& path : entry.Menus) {
            // Sub-menus are shared by name: the first entry that needs one finds a null pointer in
            // the map and creates it, later entries reuse it. The name alone is the key, so the
            // same name under two different parents would lead to the first one.
            QMenu*& sub = menus[path.Name];
            if (!sub) sub = SubMenu(menu, path.Name, FromCp1252(path.Caption));
            menu = sub;
        }
        QAction* action = MenuItem(menu, entry.Item, FromCp1252(entry.Caption));
        connect(action, &QAction::triggered, this, Guarded([this, sort = entry.Sort] {
                    // The selection is read when the item is chosen, not when the menu is built,
                    // so the sort works on the block selected at that moment.
                    const CompSelection selection = Selection();
                    sort(Race, StartOfBlock(Race, selection), EndOfBlock(Race, selection));
                }));
        // This is the action of the menu that directly holds the entry, so ShowROCSortItems shows
        // or hides that whole sub-menu and not the single item. The search keeps it in the list
        // once, even when several entries of the same sub-menu are RocOnly.
        QAction* item = menu->menuAction();
        if (entry.RocOnly && std::find(rocSortItems_.begin(), rocSortItems_.end(), item) == rocSortItems_.end())
            rocSortItems_.push_back(item);
    }
}

void CompetitorPage::ShowROCSortItems(bool Shown) {
    for (QAction* action : rocSortItems_)
        action->setVisible(Shown);
}

// Without a current row Current is 0, and without selected rows Top and Bottom equal Current. With
// view rows 4 to 6 selected, Top is 5 and Bottom is 7.
CompSelection CompetitorPage::Selection() const {
    CompSelection selection;
    const QModelIndex current = compGrid_->currentIndex();
    selection.Current = current.isValid() ? current.row() + 1 : 0;
    const QModelIndexList rows = compGrid_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        selection.Top = selection.Bottom = selection.Current;
        return selection;
    }
    selection.Top = selection.Bottom = rows.first().row() + 1;
    // The order of selectedRows is not guaranteed to follow the grid, so both ends are searched
    // for.
    for (const QModelIndex& index : rows) {
        selection.Top = std::min(selection.Top, index.row() + 1);
        selection.Bottom = std::max(selection.Bottom, index.row() + 1);
    }
    return selection;
}

CompGridContext CompetitorPage::Context() const {
    CompGridContext context;
    context.Roc = Race.HeaderPage.ROC;
    context.MoveWindowShowing = moving_;
    context.BlockSelected = compGrid_->selectionModel()->selectedRows().size() > 1;
    // True up to and including 3000 ms after the load: a race loaded at 10000 counts as just
    // loaded until 13000.
    context.RaceJustLoaded = SystemClock().MonotonicMs() <= RaceLoadedTime + 3000;
    return context;
}

void CompetitorPage::ShowRow(int row) {
    if (row < 1) return;
    CompGridContext context = Context();
    context.BlockSelected = true; // the grid must not jump to its last row meanwhile
    // A row can be selected only once the model has it, so refresh steps are run until the grid is
    // long enough. The step limit ends the loop if the row never comes.
    for (int step = 0; gridModel_->rowCount() < row && step < 2 * MaxSlots; ++step)
        gridModel_->RefreshRow(context);
    // Current row and selected rows are separate things in Qt, and Selection reports both, so both
    // are set.
    compGrid_->setCurrentIndex(gridModel_->index(row - 1, 0));
    compGrid_->selectRow(row - 1);
}

void CompetitorPage::SetMoveMode(bool moving) {
    // The grid learns of the mode through Context, at the next refresh step.
    moving_ = moving;
    for (const char* name : {"NewCompButton", "EditComp", "DeleteButton", "FindButton", "SortButton", "MoveButton",
                             "PrintButton", "OtherButton"})
        if (auto* button = findChild<QPushButton*>(QLatin1String(name))) button->setEnabled(!moving);
}

void CompetitorPage::BuildOtherMenu() {
    otherMenu_ = Named(new QMenu(this), "OtherMenu");
    pointsColumnMenu_ = SubMenu(otherMenu_, "UseforVLMPointsColumn1", QStringLiteral("&Use for VLM Points Column"));
    const std::pair<const char*, const char*> uses[] = {
        {"UsedForTeamScore", "VLM Points"},     {"UsedForFamilyFriendsTeamName", "Series/League"},
        {"UsedForSkiClubTeamName", "Ski Club"}, {"UsedForCategory", "&Discipline"},
        {"UsedForMisc1", "&Miscellaneous &1"},  {"UsedForMisc2", "Miscellaneous &2"},
        {"UsedForMisc3", "Miscellaneous &3"}};
    // Runs parallel to the table above, index by index: entry 3, "UsedForCategory", belongs to
    // Discipline. A new or moved entry must take the same place in both.
    const PointsColumnUse useOf[] = {PointsColumnUse::Points,      PointsColumnUse::SeriesLeagueTeam,
                                     PointsColumnUse::SkiClubTeam, PointsColumnUse::Discipline,
                                     PointsColumnUse::Misc1,       PointsColumnUse::Misc2,
                                     PointsColumnUse::Misc3};
    auto addUse = [this](QMenu* menu, const char* name, const char* caption, PointsColumnUse use) {
        QAction* action = MenuItem(menu, name, FromCp1252(caption));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, Guarded([this, action, use] {
                    PointsColumn = use;
                    // Clicking a checkable action toggles it, so choosing the current use again
                    // would clear its mark; SetTeamColumnUse sets it again.
                    SetTeamColumnUse(action);
                }));
        return action;
    };
    for (std::size_t i = 0; i < std::size(uses); ++i)
        addUse(pointsColumnMenu_, uses[i].first, uses[i].second, useOf[i]);
    combinedMenu_ = SubMenu(pointsColumnMenu_, "Combined1", QStringLiteral("C&ombined"));
    // Checkable so that the outer menu can show that the chosen use lies inside this sub-menu.
    combinedMenu_->menuAction()->setCheckable(true);
    addUse(combinedMenu_, "UsedForCombinedBest", "&Best from Each Course", PointsColumnUse::CombinedBest);
    addUse(combinedMenu_, "UsedForCombinedSingle", "&First 2 Results Single Course", PointsColumnUse::CombinedSingle);
    pointsColumnMenu_->actions().first()->setChecked(true);
}

QPoint CompetitorPage::MenuPosition(QWidget* button, QMenu* menu) const {
    // Below the button, or above it where the screen ends first; never past the screen's edges.
    const QRect screen = button->screen()->availableGeometry();
    const QSize size = menu->sizeHint();
    QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    // QRect's bottom is the last row inside the screen, hence the + 1. On a screen of 1080 rows a
    // 30 high button at 1040 would open a 200 high menu at 1070, ending at 1270, so the menu goes
    // to 840 instead.
    if (at.y() + size.height() > screen.bottom() + 1) at.setY(button->mapToGlobal(QPoint(0, 0)).y() - size.height());
    // The inner max covers a menu wider than the screen: the upper limit would fall below the
    // lower one, for which std::clamp is undefined. The menu then starts at the left edge.
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
    return at;
}

QPushButton* CompetitorPage::CommandButton(const char* name) {
    auto* button = findChild<QPushButton*>(QLatin1String(name));
    if (button) button->setEnabled(true);
    return button;
}

bool CompetitorPage::eventFilter(QObject* watched, QEvent* event) {
    // The movement is only observed; the base class's result lets the viewport handle the event as
    // usual.
    if (watched == compGrid_->viewport() && event->type() == QEvent::MouseMove) CompGridMouseMove();
    return QWidget::eventFilter(watched, event);
}

void CompetitorPage::SetupGrid() {
    gridModel_->Setup(Race.HeaderPage.ROC);
}

void CompetitorPage::SetColumnWidths(int windowWidth) {
    const std::array<int, CompGridCols> widths = CompGridColumnWidths(Race.HeaderPage.ROC, windowWidth);
    for (int c = 0; c < CompGridCols; ++c)
        compGrid_->setColumnWidth(c, widths[c]);
}

void CompetitorPage::ShowCounters() {
    ShowText(compCountLabel_, CompCountText(Race));
    ShowText(medalsLabel_, MedalsText(Race));
    ShowText(paidLabel_, PaidText(Race));
}

void CompetitorPage::RefreshRows() {
    const bool timing = AnyTimingScreenShowing();
    // The rows keep their last contents meanwhile, and the notice over the grid says why.
    if (!HeaderPageView.UpdateTimes && timing) {
        notUpdatingPanel_->show();
        return;
    }
    notUpdatingPanel_->hide();
    CompGridContext context = Context();
    for (int i = 0; i < 5; ++i) {
        CompGridStep step = gridModel_->RefreshRow(context);
        if (step.SelectRow > 0) {
            compGrid_->selectRow(step.SelectRow - 1);
            // The context was taken before the loop. After selectRow a single row is selected, so
            // the remaining steps must not go on treating it as a block.
            context.BlockSelected = false;
        }
    }
}

void CompetitorPage::CompGridMouseMove() {
    const int selected = static_cast<int>(compGrid_->selectionModel()->selectedRows().size());
    // More than one selected row turns the button into the block command, and its accelerator
    // changes with the caption from Alt+C to Alt+B.
    editCompButton_->setText(selected > 1 ? QStringLiteral("&Block Edit") : QStringLiteral("Edit &Comp"));
    emit StatusText(FromCp1252(SelectionPanelText(selected)));
}
void CompetitorPage::SetTeamColumnUse(QAction* chosen) {
    for (QAction* action : pointsColumnMenu_->actions())
        action->setChecked(false);
    for (QAction* action : combinedMenu_->actions())
        action->setChecked(false);
    chosen->setChecked(true);
    // The first loop also cleared the mark of the "Combined" entry, since that is one of the outer
    // menu's actions; it is set again when the choice lies inside it.
    if (combinedMenu_->actions().contains(chosen)) combinedMenu_->menuAction()->setChecked(true);
}
