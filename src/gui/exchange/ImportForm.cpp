/*
 * Lets the operator describe a delimited text file by its fields, separator and number of leading
 * lines to skip, and previews its first records under those settings. Choice() gathers the
 * controls, and PreviewOrImport() uses them either to fill the grid or to import into the global
 * Race. A change to a control reads the file again for the preview; Race is not touched until OK
 * is pressed.
 */
#include "gui/exchange/ImportForm.h"

#include "core/exchange/CompetitorImport.h"
#include "core/files/SetDataPath.h"
#include "core/program/ProgramLifecycle.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "gui/exchange/ExchangeControls.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid gets this many rows whatever the file holds, so a shorter file leaves blank rows at the
// end.
constexpr int PreviewLines = 4;

} // namespace

TImportForm::TImportForm(QWidget* parent, std::string path) : QDialog(parent), path_(std::move(path)) {
    setObjectName(QStringLiteral("ImportForm"));
    setWindowTitle(QStringLiteral("Import"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* label =
        Named(new QLabel(QStringLiteral("Select the fields included in the import, fields must be in the order listed"),
                         this),
              "Label1");
    label->setWordWrap(true);
    left->addWidget(label);
    fields_ = CheckListBox(this, "FieldsListBox",
                           std::vector<const char*>(FixedImportFields.begin(), FixedImportFields.end()));
    left->addWidget(fields_);
    top->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    auto* separatorBox = new QGroupBox(this);
    separator_ = RadioGroup(separatorBox, "SeparatorRadioGroup",
                            {QStringLiteral("Comma Separated"), QStringLiteral("Tab Separated")}, 1);
    right->addWidget(separatorBox);
    auto* ignore = new QHBoxLayout;
    ignore->addWidget(new QLabel(QStringLiteral("Ignore the first"), this));
    linesToIgnore_ = LinesToIgnoreBox(this);
    ignore->addWidget(linesToIgnore_);
    ignore->addWidget(new QLabel(QStringLiteral("lines"), this));
    right->addLayout(ignore);
    right->addStretch();
    auto* ok = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    ok->setDefault(true);
    right->addWidget(ok);
    right->addWidget(cancel);
    top->addLayout(right, 1);
    layout->addLayout(top, 1);

    layout->addWidget(new QLabel(QStringLiteral("Preview"), this));
    preview_ = Named(new QTableWidget(this), "Preview");
    preview_->verticalHeader()->hide();
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setFixedHeight(150);
    resize(700, 480);
    layout->addWidget(preview_);

    // The signals are connected after the list and boxes have been filled, so building the window
    // does not set off previews.
    connect(fields_, &QListWidget::itemChanged, this, Guarded([this] { FieldsListBoxClick(); }));
    connect(separator_, &QButtonGroup::idClicked, this, Guarded([this] { FieldsListBoxClick(); }));
    connect(linesToIgnore_, &QSpinBox::valueChanged, this, Guarded([this] { FieldsListBoxClick(); }));
    connect(ok, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    fields_->setCurrentRow(0);
    fields_->setFocus();
}

// Button id 1 means tab; any other id, including the -1 that Qt gives when no button is checked,
// means comma.
FixedImportChoice TImportForm::Choice() const {
    FixedImportChoice choice;
    CopyCheckedItems(fields_, choice.Fields);
    choice.Separator = separator_->checkedId() == 1 ? TabSeparator : CommaSeparator;
    choice.LinesToIgnore = linesToIgnore_->value();
    return choice;
}

// The first preview is made here, because FieldsListBoxClick() does nothing while the window is
// hidden.
void TImportForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PreviewOrImport(1);
}

void TImportForm::FieldsListBoxClick() {
    if (isVisible()) PreviewOrImport(1);
}

// Mode 2 imports and returns; any other value draws the preview. A read problem in the preview is
// reported here, while an exception from the import goes up to BitBtn1Click().
void TImportForm::PreviewOrImport(int Mode) {
    const FixedImportChoice choice = Choice();
    if (Mode == 2) {
        RunFixedImport(Race, choice, path_, Race.HeaderPage.RaceDate);
        return;
    }
    const std::vector<int> columns = FixedImportColumns(choice);
    // This removes the captions as well as the cells, so the captions must be set again
    // afterwards. As it comes before the read, a file that cannot be read leaves an empty grid and
    // not the rows of the previous settings.
    preview_->clear();
    // At least one column is kept, even when the choice yields none.
    preview_->setColumnCount(std::max<int>(1, static_cast<int>(columns.size())));
    preview_->setRowCount(PreviewLines);
    QStringList captions;
    for (int field : columns)
        captions << FromCp1252(FixedImportFields[static_cast<std::size_t>(field)]);
    preview_->setHorizontalHeaderLabels(captions);
    std::vector<DelimitedRecord> records;
    std::string problem;
    if (!ReadImportRecords(path_, choice.Separator, choice.LinesToIgnore, FixedImportMaxFields, records, problem)) {
        ShowError(ImportFileError + path_ + "\r\r" + problem);
        return;
    }
    // Both loops stop at the shorter side. With three columns, a record of five fields shows its
    // first three, and a record of two leaves the third cell blank; of ten records, four are
    // shown.
    for (std::size_t r = 0; r < records.size() && r < PreviewLines; ++r)
        for (std::size_t k = 0; k < records[r].Fields.size() && k < columns.size(); ++k)
            SetGridCell(preview_, static_cast<int>(r), static_cast<int>(k), records[r].Fields[k]);
}

// The catch reports a failed import with the file's path, and accept() stands after it, so the
// window closes in either case.
void TImportForm::BitBtn1Click() {
    try {
        PreviewOrImport(2);
    } catch (const std::exception& e) {
        ShowError(ImportFileError + path_ + "\r\r" + e.what());
    }
    accept();
}

// The timing check comes before the file question, so the operator is not asked for a file that
// could not be imported. A cancelled choice and an empty path both end the command. The result of
// exec() is not needed, since the form runs the import itself.
void Importoriginalmethod1Click(QWidget* parent) {
    if (CheckIfTiming()) return;
    FileChoice choice;
    choice.Title = "Import from...";
    choice.Folder = DataPath;
    choice.Filter = ImportFilter;
    std::string path;
    if (!Prompt().OpenFileName(choice, path) || path.empty()) return;
    TImportForm form(parent, path);
    form.exec();
}
