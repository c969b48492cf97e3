/*
 * Collects the export options in one window and shows a live sample of the file they would give.
 * Options() reads the controls afresh each time, and both the preview and the saving use it, so
 * the sample and the file follow the same choices. Changing an option leads to
 * RefreshExportPreview, while OK writes the competitors from Start to Fini and closes the window
 * unless that failed. The competitors come from the shared Race and the course names from
 * Defaults.
 */
#include "gui/exchange/ExportForm.h"

#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/race/TextAndTime.h"
#include "core/seams/Prompter.h"
#include "gui/exchange/ExchangeControls.h"
#include "gui/program/CommandGuard.h"
#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Keeps the order of the table, so that list row i is field i when Options() copies the ticks back
// by index.
template <std::size_t N> std::vector<const char*> Items(const std::array<ExportFieldName, N>& names) {
    std::vector<const char*> items;
    for (const ExportFieldName& name : names)
        items.push_back(name.Item);
    return items;
}

QStringList Captions(std::initializer_list<const char*> texts) {
    QStringList captions;
    for (const char* text : texts)
        captions << FromCp1252(text);
    return captions;
}

} // namespace

// Builds the controls with their default choices and connects them last, so that setting the
// defaults does not run the preview. The number label and the final title depend on the range and
// are filled in by FormShow.
TExportForm::TExportForm(QWidget* parent, int start, int fini) : QDialog(parent), Start(start), Fini(fini) {
    setObjectName(QStringLiteral("ExportForm"));
    setWindowTitle(QStringLiteral("Export Competitors"));
    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(QStringLiteral("This Export will  write the competitors to a text file, 1 line per person"), this);
    intro->setTextFormat(Qt::PlainText);
    layout->addWidget(intro);

    auto* columns = new QHBoxLayout;
    auto* fieldsBox = new QGroupBox(QStringLiteral("Fields to Export"), this);
    auto* fieldsLayout = new QVBoxLayout(fieldsBox);
    fields_ = CheckListBox(fieldsBox, "FieldsListBox", Items(ExportFields));
    fields_->setMinimumWidth(180);
    fieldsLayout->addWidget(fields_);
    columns->addWidget(fieldsBox, 3);

    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("Fields for each Result Exported"), this));
    results_ = CheckListBox(this, "ResultsListBox", Items(ExportResultItems));
    results_->setMaximumHeight(90);
    middle->addWidget(results_);
    auto* resultsBox = new QGroupBox(QStringLiteral("Results"), this);
    // The id of the checked button becomes options.Results unchanged, so the captions must stay in
    // the order of the mode numbers. Five modes in two columns take three rows, the last holding
    // one button.
    resultsMode_ = RadioGroup(resultsBox, "ResultsRadioGroup",
                              Captions({ExportResultsModes[0], ExportResultsModes[1], ExportResultsModes[2],
                                        ExportResultsModes[3], ExportResultsModes[4]}),
                              2);
    // Replaces the first button, which RadioGroup has checked, as the default.
    resultsMode_->button(ResultsBestEachCourse)->setChecked(true);
    middle->addWidget(resultsBox);
    auto* combinedBox = new QGroupBox(QStringLiteral("Include Combined Time"), this);
    auto* combinedLayout = new QVBoxLayout(combinedBox);
    combinedDual_ =
        Named(new QCheckBox(QStringLiteral("Best Result from Each Course"), combinedBox), "CombinedDualCrsCheckBox");
    combinedSingle_ =
        Named(new QCheckBox(QStringLiteral("First 2 from Single Course"), combinedBox), "CombinedSingleCrsCheckBox");
    combinedLayout->addWidget(combinedDual_);
    combinedLayout->addWidget(combinedSingle_);
    auto* timesBox = new QGroupBox(QStringLiteral("Times"), this);
    // Id 0 writes minutes and id 1 seconds only: 1:23.45 is 60 + 23.45 = 83.45 seconds. Options()
    // tests for id 1, so swapping the captions would swap the formats.
    times_ = RadioGroup(timesBox, "TimesRadioGroup",
                        Captions({"with Minutes (example  1:23.45)", "Seconds only (example  83.45)  "}), 2);
    middle->addWidget(timesBox);
    middle->addStretch();
    columns->addLayout(middle, 3);

    auto* right = new QVBoxLayout;
    auto* separatorBox = new QGroupBox(this);
    // Id 1 is the tab; both Options() and the preview's caption test for it.
    separator_ = RadioGroup(separatorBox, "SeparatorRadioGroup", Captions({"Comma Separated", "Tab Separated"}), 2);
    right->addWidget(separatorBox);
    headerLine_ = Named(new QCheckBox(QStringLiteral("Header Line"), this), "HeaderLine");
    headerLine_->setChecked(true);
    textQuoted_ = Named(new QCheckBox(QStringLiteral("Text Fields Quoted"), this), "TextQuoted");
    textQuoted_->setChecked(true);
    right->addWidget(headerLine_);
    right->addWidget(textQuoted_);
    right->addWidget(combinedBox);
    number_ = Named(new QLabel(this), "NumberLabel");
    right->addWidget(number_);
    right->addStretch();
    auto* ok = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    ok->setDefault(true);
    right->addWidget(ok);
    right->addWidget(cancel);
    columns->addLayout(right, 2);
    layout->addLayout(columns, 1);

    auto* previewBox = new QGroupBox(QStringLiteral("Preview"), this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    wantPreview_ = Named(new QCheckBox(QStringLiteral("Preview"), previewBox), "WantPreview");
    wantPreview_->setChecked(true);
    preview_ = Named(new QPlainTextEdit(previewBox), "PreviewMemo");
    preview_->setReadOnly(true);
    // Without wrapping, each exported line stays one line in the preview, and the fixed-width font
    // below keeps characters in step. The scroll bar is always on, so the room for text in the
    // fixed height doesn't change with the line length.
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview_->setFixedHeight(96);
    previewLayout->addWidget(wantPreview_);
    previewLayout->addWidget(preview_);
    layout->addWidget(previewBox);

    // Every option refreshes the preview.
    for (QListWidget* list : {fields_, results_})
        connect(list, &QListWidget::itemChanged, this, Guarded([this] { FieldsListBoxClick(); }));
    // idClicked comes from the operator's clicks only, so a button checked by code would not
    // refresh the preview; the check boxes use toggled, which reports both.
    for (QButtonGroup* group : {separator_, resultsMode_, times_})
        connect(group, &QButtonGroup::idClicked, this, Guarded([this] { FieldsListBoxClick(); }));
    for (QCheckBox* box : {headerLine_, textQuoted_, combinedDual_, combinedSingle_, wantPreview_})
        connect(box, &QCheckBox::toggled, this, Guarded([this] { FieldsListBoxClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
    fields_->setCurrentRow(0);
    fields_->setFocus();
}

// Takes a snapshot of the controls. Later clicks do not alter options already returned, so each
// preview or save calls this again.
ExportOptions TExportForm::Options() const {
    ExportOptions options;
    CopyCheckedItems(fields_, options.Fields);
    CopyCheckedItems(results_, options.ResultItems);
    options.Tab = separator_->checkedId() == 1;
    options.HeaderLine = headerLine_->isChecked();
    options.TextQuoted = textQuoted_->isChecked();
    options.Results = resultsMode_->checkedId();
    options.CombinedDualCrs = combinedDual_->isChecked();
    options.CombinedSingleCrs = combinedSingle_->isChecked();
    options.SecondsOnly = times_->checkedId() == 1;
    // Course names are not chosen in this window; they are taken from the current defaults at each
    // call.
    options.Course1Name = Defaults.Course1Name;
    options.Course2Name = Defaults.Course2Name;
    return options;
}

void TExportForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TExportForm::FormShow() {
    // Both ends of the range count: Start 5 and Fini 12 give 8 competitors.
    const int n = Fini - Start + 1;
    number_->setText(FromCp1252(ExportNumberText(n)));
    setWindowTitle(FromCp1252(ExportCaption(n)));
    RefreshExportPreview();
}

void TExportForm::FieldsListBoxClick() {
    RefreshExportPreview();
}

// Clears the old sample first, so that nothing outdated remains when the preview is switched off
// or the text cannot be made.
void TExportForm::RefreshExportPreview() {
    preview_->clear();
    preview_->setVisible(wantPreview_->isChecked());
    // The warning about columns shows only while the preview is on and tabs are chosen; any other
    // combination puts the short caption back.
    wantPreview_->setText(wantPreview_->isChecked() && separator_->checkedId() == 1
                              ? QStringLiteral("Preview (columns with tabs may not line up in preview)")
                              : QStringLiteral("Preview"));
    // No text is made for a hidden window. The first sample comes through showEvent, when Qt
    // already counts the window as visible.
    if (!wantPreview_->isChecked() || !isVisible()) return;
    const ExportOptions options = Options();
    try {
        // Four lines: the header line and three competitors, or four competitors.
        QString text = FromCp1252(ExportPreviewText(Race, options, Start, Fini, 4));
        // Each CR LF becomes one character first, so that chopping a single character takes off a
        // whole final line break and the preview gets no blank last line. On an empty text chop
        // does nothing.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.chop(1);
        preview_->setPlainText(text);
    } catch (const std::exception& e) {
        // The error goes into the preview itself; a message box here could come up at every option
        // clicked.
        preview_->setPlainText(FromCp1252(e.what()));
    }
}

// Saves with the options as they stand now, even when the preview is off. After a failure the
// window stays open with its choices kept, so the operator can change something and try again.
void TExportForm::BitBtn1Click() {
    try {
        // Only Failed keeps the window open; every other outcome goes on to accept. No message is
        // given here for Failed, whereas an exception is shown with its reason.
        if (SaveExportFile(Race, Options(), Start, Fini, DataPath) == ExportOutcome::Failed) return;
    } catch (const std::exception& e) {
        ShowError(ExportFileError + std::string(e.what()));
        return;
    }
    accept();
}

// With no competitors the window is never opened, only the warning shown. Otherwise the caller's
// range is passed on as it is, both ends included.
void Export1Click(QWidget* parent, int start, int fini) {
    if (Race.NumComps == 0) {
        ShowWarning(NoCompetitorsToExport);
        return;
    }
    // The form lives on the stack: exec returns only once it is closed, so each export starts
    // again from the default choices.
    TExportForm form(parent, start, fini);
    form.exec();
}
