/*
 * Runs one import with column mapping, from the file choice to the finished import. FormShow asks
 * for the file, loads the saved options into the controls and has the columns counted before the
 * window is shown. DefineImportColumns sizes both grids to that count, and ReadMappedImportPreview
 * then fills in the sample lines. The second row of the preview grid is the working store of the
 * mapping: the dropdowns write to it, and Uses reads it back for saving and for the import. The
 * file is read again from its path for each step, so no records are kept between them.
 */
#include "gui/exchange/MappedImportForm.h"

#include "core/exchange/CompetitorImport.h"
#include "core/files/Defaults.h"
#include "core/files/SettingsFile.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "gui/exchange/ExchangeControls.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Rows 0 and 1 are headings, so record 0 of the file lands in row 2 and record 4 in row 6, the
// last one.
constexpr int PreviewRows = 7; // the column names, the uses and five lines of the file

// Plain text keeps Qt from guessing that a label is rich text, and wrapping lets the long
// explanations fit their column.
QLabel* Text(QWidget* parent, const char* name, const char* text) {
    auto* label = Named(new QLabel(FromCp1252(text), parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The list depends on the two course names in the settings, so it is built when a combo is made
// and not kept as a constant.
QComboBox* UseCombo(QComboBox* combo) {
    combo->clear();
    for (const std::string& use : ImportColumnUses(Defaults.Course1Name, Defaults.Course2Name))
        combo->addItem(FromCp1252(use));
    return combo;
}

} // namespace

// Both grids start without mapped columns, because their size is known only after
// DefineImportColumns has read a file. The signals are connected last, when the controls their
// handlers use exist.
TImportForm2::TImportForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ImportForm2"));
    setWindowTitle(QStringLiteral("Import"));
    auto* layout = new QVBoxLayout(this);
    auto* steps = new QGridLayout;
    steps->addWidget(Text(this, "Label5", "Step 1"), 0, 0);
    steps->addWidget(Text(this, "Label6",
                          "Set the items below to define the format of the file. View the general layout in the "
                          "preview at the bottom of the screen."),
                     0, 1);
    steps->addWidget(Text(this, "Label7", "Step 2"), 1, 0);
    steps->addWidget(Text(this, "Label8",
                          "Define what each column in the file is used for by clicking on a cell in the 'Used for' "
                          "column and selecting from the dropdown. A '--' means the column will be ignored"),
                     1, 1);
    steps->setColumnStretch(1, 1);
    layout->addLayout(steps);

    auto* middle = new QHBoxLayout;
    auto* group = Named(new QGroupBox(QStringLiteral("Define delimiter and columns"), this), "GroupBox2");
    auto* groupLayout = new QVBoxLayout(group);
    auto* separatorBox = new QGroupBox(group);
    separator_ = RadioGroup(separatorBox, "SeparatorRadioGroup",
                            {QStringLiteral("Comma Separated"), QStringLiteral("Tab Separated")}, 2);
    groupLayout->addWidget(separatorBox);
    auto* lines = new QHBoxLayout;
    lines->addWidget(Text(group, "Label1", "Lines to ignore"));
    linesToIgnore_ = LinesToIgnoreBox(group);
    lines->addWidget(linesToIgnore_);
    lines->addStretch();
    groupLayout->addLayout(lines);
    groupLayout->addWidget(Text(group, "Label4",
                                "Often there are lines at the top of a file before the data begins. If so use this to "
                                "ignore as many lines as needed. Make sure the first line of real data shows up in the "
                                "preview below"));
    auto* duplicatesBox = new QGroupBox(group);
    duplicates_ = RadioGroup(duplicatesBox, "DuplicatesRadio",
                             {QStringLiteral("Don't overwrite when find a duplicate by bib"),
                              QStringLiteral("Update (only change imported fields)"), QStringLiteral("Replace")},
                             1);
    groupLayout->addWidget(duplicatesBox);
    middle->addWidget(group, 1);

    fieldDefine_ = Named(new QTableWidget(0, 2, this), "FieldDefine");
    fieldDefine_->setHorizontalHeaderLabels({QStringLiteral("Column"), QStringLiteral("Used for:")});
    fieldDefine_->verticalHeader()->hide();
    fieldDefine_->horizontalHeader()->setStretchLastSection(true);
    // The cells themselves cannot be edited; a use changes only through the combo placed in the
    // second column.
    fieldDefine_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fieldDefine_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    fieldDefine_->setColumnWidth(0, 90);
    fieldDefine_->setMinimumWidth(340);
    middle->addWidget(fieldDefine_, 1);
    auto* buttons = new QVBoxLayout;
    auto* ok = Named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    ok->setDefault(true);
    ok->setAutoDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);

    auto* previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    preview_ = Named(new QTableWidget(PreviewRows, 0, previewBox), "Preview");
    preview_->horizontalHeader()->hide();
    preview_->verticalHeader()->hide();
    preview_->horizontalHeader()->setDefaultSectionSize(80);
    preview_->verticalHeader()->setDefaultSectionSize(20);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setFixedHeight(PreviewRows * 20 + 24);
    previewLayout->addWidget(preview_);
    layout->addWidget(previewBox);

    // Room for the wrapped explanations and the column list; still within a 1024 x 600 screen.
    resize(900, 560);
    connect(separator_, &QButtonGroup::idClicked, this, Guarded([this] { SeparatorRadioGroupClick(); }));
    connect(linesToIgnore_, &QSpinBox::valueChanged, this, Guarded([this] { LinesToIgnoreChange(); }));
    connect(ok, &QPushButton::clicked, this, Guarded([this] { OKButtonClick(); }));
    // Cancel goes straight to reject, so the import options in the settings stay as they were.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Id 1 is the tab; any other id, including the -1 of a group with nothing checked, counts as
// comma.
char TImportForm2::Separator() const {
    return separator_->checkedId() == 1 ? TabSeparator : CommaSeparator;
}

// The uses as the preview's second row holds them, trimmed.
std::vector<std::string> TImportForm2::Uses() const {
    // The result has exactly one entry per counted column, in file order. The cells carry leading
    // blanks for display, which must not reach the settings or the import plan.
    std::vector<std::string> uses;
    for (int c = 0; c < NumColumns; ++c)
        uses.push_back(TrimBlanks(GridCell(preview_, 1, c)));
    return uses;
}

// The order matters: the separator and the line count must be in the controls before
// DefineImportColumns reads them, and NumColumns must be set before the check for missing columns.
// A cancelled file choice, an unreadable file or one without columns ends with false.
bool TImportForm2::FormShow() {
    FileChoice choice;
    choice.Title = "Import from...";
    choice.Folder = ImportFolder;
    choice.Filter = ImportFilter;
    if (!Prompt().OpenFileName(choice, path_) || path_.empty()) return false;
    // The folder is remembered as soon as a file is chosen, even if that file then turns out to be
    // unusable.
    ImportFolder = std::filesystem::path(path_).parent_path().string();
    const ImportType& options = Defaults.ImportOptions;
    separator_->button(options.Delimiter == 1 ? 1 : 0)->setChecked(true);
    {
        // Setting the value would otherwise emit valueChanged while the columns are not yet
        // defined.
        const QSignalBlocker quiet(linesToIgnore_);
        linesToIgnore_->setValue(options.LinesToIgnore);
    }
    // The group returns null for an unknown id, so a saved value outside 0 to 2 is brought into
    // range first; 5 becomes 2.
    duplicates_->button(std::clamp(options.Overwrite, 0, 2))->setChecked(true);
    if (!DefineImportColumns()) return false;
    // Missing columns only bring a warning; the window still opens so that the mapping can be
    // corrected.
    if (const std::string missing = MissingImportColumns(options, NumColumns); !missing.empty()) ShowWarning(missing);
    ReadMappedImportPreview();
    fieldDefine_->setFocus();
    return true;
}

// Reads the file with the current separator and line count and rebuilds the mapping rows. On
// failure it shows the message itself and returns before touching either grid, so callers only
// have to close or not open the window.
bool TImportForm2::DefineImportColumns() {
    std::vector<DelimitedRecord> records;
    std::string problem;
    if (!ReadImportRecords(path_, Separator(), linesToIgnore_->value(), ImportCountMaxFields, records, problem)) {
        ShowError(ImportFileError + path_ + "\r\r" + problem);
        return false;
    }
    NumColumns = ImportColumnCount(records);
    if (NumColumns == 0) {
        ShowError(EmptyImportFile);
        return false;
    }
    std::vector<std::string> chosen;
    // On the first pass there are no choices yet and the saved options alone are passed on. Later
    // passes, after a change of separator, also hand over what the combos show now.
    if (built_)
        for (int r = 0; r < fieldDefine_->rowCount(); ++r)
            if (auto* combo = qobject_cast<QComboBox*>(fieldDefine_->cellWidget(r, 1)))
                chosen.push_back(ToCp1252(combo->currentText()));
    built_ = true;
    const std::vector<std::string> rows = ImportColumnRows(Defaults.ImportOptions, NumColumns, chosen);
    // Shrinking the table deletes the combos of the removed rows, while the remaining ones are
    // kept and reused below. Only rows without a combo get a new one, so no combo is connected
    // twice.
    fieldDefine_->setRowCount(NumColumns);
    preview_->setColumnCount(NumColumns);
    for (int r = 0; r < NumColumns; ++r) {
        SetGridCell(fieldDefine_, r, 0, "Column " + std::to_string(r + 1));
        auto* combo = qobject_cast<QComboBox*>(fieldDefine_->cellWidget(r, 1));
        if (!combo) {
            combo = UseCombo(new QComboBox(fieldDefine_));
            combo->setObjectName(QStringLiteral("FieldDefineUse%1").arg(r + 1));
            combo->installEventFilter(this);
            fieldDefine_->setCellWidget(r, 1, combo);
            // The handler takes a row counted from 1: the third combo has r = 2, passes 3, and the
            // handler writes to preview column 2. Capturing r is sound because a combo stays in
            // its row for life.
            connect(combo, &QComboBox::textActivated, this,
                    Guarded([this, r](const QString& text) { FieldDefineSetEditText(r + 1, text); }));
        }
        const QSignalBlocker quiet(combo);
        const QString use = FromCp1252(rows[static_cast<std::size_t>(r)]);
        // A saved use that the list no longer offers (an old course name) is shown as it is.
        if (combo->findText(use) < 0) combo->addItem(use);
        combo->setCurrentText(use);
        SetGridCell(preview_, 0, r, "  Column " + std::to_string(r + 1));
        SetGridCell(preview_, 1, r, "   " + rows[static_cast<std::size_t>(r)]);
    }
    return true;
}

// Fills the sample rows only; the names and uses above them stay. It relies on NumColumns, so
// DefineImportColumns must have succeeded before.
void TImportForm2::ReadMappedImportPreview() {
    // Clearing first removes old text that a shorter file view or lines with fewer fields would
    // leave standing.
    for (int r = 2; r < PreviewRows; ++r)
        for (int c = 0; c < NumColumns; ++c)
            SetGridCell(preview_, r, c, "");
    std::vector<DelimitedRecord> records;
    std::string problem;
    if (!ReadImportRecords(path_, Separator(), linesToIgnore_->value(), ImportReadMaxFields, records, problem)) {
        ShowError(ImportFileError + path_ + "\r\r" + problem);
        return;
    }
    // Fields beyond the counted columns are dropped, and a line with fewer fields leaves the rest
    // of its row blank.
    for (std::size_t r = 0; r < records.size() && static_cast<int>(r) + 2 < PreviewRows; ++r)
        for (std::size_t k = 0; k < records[r].Fields.size() && static_cast<int>(k) < NumColumns; ++k)
            SetGridCell(preview_, static_cast<int>(r) + 2, static_cast<int>(k), records[r].Fields[k]);
}

// Another separator can change the number of columns, so the mapping is rebuilt before the sample
// lines are read. If the file cannot be split into columns this way, the window closes.
void TImportForm2::SeparatorRadioGroupClick() {
    if (!DefineImportColumns()) {
        reject();
        return;
    }
    ReadMappedImportPreview();
}

// Only the sample lines are read again; the column count and the chosen uses stay. Before the
// window is visible FormShow does the reading.
void TImportForm2::LinesToIgnoreChange() {
    if (isVisible()) ReadMappedImportPreview();
}

void TImportForm2::FieldDefineSetEditText(int row, const QString& text) {
    const std::string use = TrimBlanks(ToCp1252(text));
    // Blank text and an unchanged use leave the cell alone; both sides are trimmed because the
    // cell is indented.
    if (use.empty() || use == TrimBlanks(GridCell(preview_, 1, row - 1))) return;
    SetGridCell(preview_, 1, row - 1, "   " + use);
}

bool TImportForm2::eventFilter(QObject* watched, QEvent* event) {
    // The uses are chosen from the list only: typed characters are swallowed, the keys that open and move
    // through the list are not.
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys carry no text and Enter carries a control character, so both pass. Space is
        // printable and has to be excepted by its key code.
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The uses are saved with the separator, line count and duplicate choice, and written out at once.
void TImportForm2::SaveImportOptions() {
    Defaults.ImportOptions =
        SavedImportOptions(separator_->checkedId(), linesToIgnore_->value(), duplicates_->checkedId(), Uses());
    SaveDefaults();
}

// The options are saved before the import starts, so a failing import does not lose them. Any
// outcome other than Done keeps the window open.
void TImportForm2::OKButtonClick() {
    MappedImportOutcome outcome = MappedImportOutcome::Done;
    try {
        SaveImportOptions();
        MappedImportPlan plan;
        plan.Uses = Uses();
        plan.Overwrite = duplicates_->checkedId();
        plan.Course1Name = Defaults.Course1Name;
        plan.Course2Name = Defaults.Course2Name;
        plan.DefaultPrice = Defaults.DefaultPrice;
        plan.RaceDate = Race.HeaderPage.RaceDate;
        outcome = RunMappedImport(Race, plan, path_, Separator(), linesToIgnore_->value());
    } catch (const std::exception& e) {
        ShowError(ImportFileError + path_ + "\r\r" + e.what());
    }
    if (outcome == MappedImportOutcome::Done) accept();
}

// The file is chosen before exec, so a cancelled or unusable choice never shows the window. The
// form lives on the stack and is gone once exec returns.
void Importnewmethod1Click(QWidget* parent) {
    if (CheckIfTiming()) return;
    TImportForm2 form(parent);
    if (form.FormShow()) form.exec();
}
