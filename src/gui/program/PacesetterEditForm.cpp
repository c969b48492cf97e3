/*
 * Lets the user replace or empty one pacesetter line through three exclusive choices: pick from
 * the database, type by hand, or delete. The caller sets PacesetterNum and Line, then calls exec,
 * which resets the dialog before showing it, so one object can be used repeatedly. Typing in the
 * name filter refills the table from the database, and the radio buttons decide which controls are
 * usable. OK passes the choice, the picked row and the typed text to PacesetterEditOK and stores
 * its answer in Line; Cancel leaves Line as it was.
 */
#include "gui/program/PacesetterEditForm.h"

#include "gui/program/ColumnWidths.h"
#include "gui/program/CommandGuard.h"
#include "platform/Cp1252.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TPacesetterEditForm::TPacesetterEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PacesetterEditForm"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);

    databaseRadio_ = new QRadioButton(QStringLiteral("Select from pacesetters in database (preferred method) :"), this);
    databaseRadio_->setObjectName(QStringLiteral("RadioButton1"));
    layout->addWidget(databaseRadio_);
    auto* filter = new QHBoxLayout;
    auto* filterLabel = new QLabel(QStringLiteral("Name or partial name"), this);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("NameEdit"));
    filter->addWidget(filterLabel);
    filter->addWidget(nameEdit_);
    layout->addLayout(filter);
    auto* reduce = new QLabel(QStringLiteral("To reduce the number of selections enter a name or partial name"), this);
    auto* click = new QLabel(QStringLiteral("Click on a line to select and then hit OK"), this);
    layout->addWidget(reduce);
    layout->addWidget(click);
    // The three columns match the order of the cells that FillList writes: ID, name, handicap.
    stringGrid_ = new QTableWidget(1, 3, this);
    stringGrid_->setObjectName(QStringLiteral("StringGrid"));
    stringGrid_->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Handicap")});
    const int widths[] = {50, 175, 60};
    for (int c = 0; c < 3; ++c)
        stringGrid_->setColumnWidth(c, widths[c]);
    stringGrid_->verticalHeader()->hide();
    stringGrid_->verticalHeader()->setDefaultSectionSize(18);
    stringGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    stringGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    stringGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stringGrid_->setMinimumSize(310, 200);
    layout->addWidget(stringGrid_);
    // The table is left out of this list because ChoiceClick hides and shows it instead of
    // disabling it.
    databaseControls_ = {filterLabel, nameEdit_, reduce, click};

    manualRadio_ = new QRadioButton(QStringLiteral("Enter manually"), this);
    manualRadio_->setObjectName(QStringLiteral("RadioButton2"));
    layout->addWidget(manualRadio_);
    auto* manual = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Name"), this);
    manualNameEdit_ = new QLineEdit(this);
    manualNameEdit_->setObjectName(QStringLiteral("ManualNameEdit"));
    auto* form = new QLabel(QStringLiteral("First name, last name and (coat) or (suit), e.g. John Smith (coat)"), this);
    auto* handicapLabel = new QLabel(QStringLiteral("Handicap"), this);
    manualHandicapEdit_ = new QLineEdit(this);
    manualHandicapEdit_->setObjectName(QStringLiteral("ManualHandicapEdit"));
    manual->addWidget(nameLabel, 0, 0);
    manual->addWidget(manualNameEdit_, 0, 1);
    manual->addWidget(form, 1, 1);
    manual->addWidget(handicapLabel, 2, 0);
    manual->addWidget(manualHandicapEdit_, 2, 1);
    layout->addLayout(manual);
    manualControls_ = {nameLabel, manualNameEdit_, form, handicapLabel, manualHandicapEdit_};

    deleteRadio_ = new QRadioButton(QStringLiteral("Delete"), this);
    deleteRadio_->setObjectName(QStringLiteral("RadioButton3"));
    layout->addWidget(deleteRadio_);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, Guarded([this] { OKButtonClick(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Changing the choice toggles two buttons, the one going off and the one coming on. Reacting
    // to the one that comes on runs ChoiceClick once, when the new choice is already checked.
    for (QRadioButton* radio : {databaseRadio_, manualRadio_, deleteRadio_})
        connect(radio, &QRadioButton::toggled, this, Guarded([this](bool on) {
                    if (on) ChoiceClick();
                }));
    connect(nameEdit_, &QLineEdit::textChanged, this, Guarded([this] { FillList(); }));
}

// PacesetterNum must be set before this call, because FormShow builds the window title from it.
int TPacesetterEditForm::exec() {
    FormShow();
    return QDialog::exec();
}

void TPacesetterEditForm::FormShow() {
    setWindowTitle(QStringLiteral("Pacesetter Edit - P") + QString::number(PacesetterNum));
    {
        // Clearing a filled filter would emit textChanged and run FillList, and the direct call
        // below would then query the database a second time. That call is needed because an
        // already empty filter emits nothing.
        QSignalBlocker block(nameEdit_);
        nameEdit_->clear();
    }
    FillList();
    databaseRadio_->setChecked(true);
    // When the database choice was still checked from the last showing, setChecked emits no
    // signal, so the controls are set directly. A repeat on the first showing does no harm, since
    // ChoiceClick sets every state outright.
    ChoiceClick();
}

// Row r of the table shows listed_[r]; OKButtonClick relies on this to turn the selected row back
// into a pacesetter, so the two must be refilled together and the table must not be sorted on its
// own.
void TPacesetterEditForm::FillList() {
    listed_ = PacesetterDatabaseLines(ToCp1252(nameEdit_->text()));
    stringGrid_->clearSelection();
    stringGrid_->setRowCount(static_cast<int>(listed_.size()));
    for (int r = 0; r < static_cast<int>(listed_.size()); ++r) {
        const PacesetterLine& line = listed_[static_cast<std::size_t>(r)];
        const std::string cells[] = {line.ID, line.Name, line.Handicap};
        // The table takes ownership of each new item and deletes the one it replaces, so a refill
        // needs no clean-up here.
        for (int c = 0; c < 3; ++c)
            stringGrid_->setItem(r, c, new QTableWidgetItem(FromCp1252(cells[c])));
    }
    FitColumns(stringGrid_);
    // With no current cell left over from the previous list, OK gets a pacesetter after the user
    // has picked one from this list.
    stringGrid_->setCurrentItem(nullptr);
}

// Everything is switched off first and then the chosen group is switched on. Delete matches
// neither branch, so it leaves the table hidden and both groups disabled.
void TPacesetterEditForm::ChoiceClick() {
    stringGrid_->hide();
    for (QWidget* w : databaseControls_)
        w->setEnabled(false);
    for (QWidget* w : manualControls_)
        w->setEnabled(false);
    if (databaseRadio_->isChecked()) {
        stringGrid_->show();
        for (QWidget* w : databaseControls_)
            w->setEnabled(true);
    } else if (manualRadio_->isChecked()) {
        for (QWidget* w : manualControls_)
            w->setEnabled(true);
    }
}

void TPacesetterEditForm::OKButtonClick() {
    // Delete is what remains when neither of the other two buttons is checked.
    const PacesetterSource source = databaseRadio_->isChecked() ? PacesetterSource::Database
                                    : manualRadio_->isChecked() ? PacesetterSource::Manual
                                                                : PacesetterSource::Delete;
    const QModelIndexList rows = stringGrid_->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    // No selection gives row -1 and thus a null pointer. The pointer leads into listed_, so it
    // holds only until the next FillList replaces that list.
    const PacesetterLine* selected =
        row >= 0 && row < static_cast<int>(listed_.size()) ? &listed_[static_cast<std::size_t>(row)] : nullptr;
    // The old line goes in as the last argument and the result overwrites it before accept, so the
    // caller finds the new content as soon as exec returns.
    Line = PacesetterEditOK(source, selected, ToCp1252(manualNameEdit_->text()), ToCp1252(manualHandicapEdit_->text()),
                            Line);
    accept();
}
