/*
 * Puts two tabs of drop-down lists in front of an InputMappingDialog model made from the caller's
 * timing data. BuildTab fills each list from the model's map, and a later change of a list goes
 * back through Choose. OK passes the timing data to the model and then closes; Cancel closes
 * without that call.
 */
#include "gui/timing/InputMappingForm.h"

#include "gui/program/NamedWidgets.h"
#include "platform/Cp1252.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// timing is kept by reference and used again when OK is pressed, so it must outlive the dialog.
// dialog_ has to be ready before the body runs, as the caption and both tabs read it.
TInputMappingForm::TInputMappingForm(TimingDataType& timing, QWidget* parent)
    : QDialog(parent), timing_(timing), dialog_(timing) {
    setObjectName(QStringLiteral("InputMappingForm"));
    setWindowTitle(FromCp1252(dialog_.Caption));
    auto* layout = new QVBoxLayout(this);
    Tabs = Named(new QTabWidget(this), "PageControl1");
    Tabs->addTab(BuildTab(1), QStringLiteral("Single Course"));
    Tabs->addTab(BuildTab(2), QStringLiteral("Dual Course "));
    layout->addWidget(Tabs);
    layout->addWidget(new QLabel(QStringLiteral("Note :"), this));
    layout->addWidget(new QLabel(QStringLiteral("When the timer is changed from the 'Setup and Test' screen the Input "
                                                "Mapping will be set to the defaults for that timer"),
                                 this));
    auto* buttons = new QDialogButtonBox(this);
    Named(buttons->addButton(QDialogButtonBox::Ok), "OKButton");
    Named(buttons->addButton(QDialogButtonBox::Cancel), "CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The model acts before accept, so its work is done by the time exec returns to the
        // caller.
        dialog_.OK(timing_);
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QWidget* TInputMappingForm::BuildTab(int tab) {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    const bool twoColumns = dialog_.SecondHeadings();
    for (int half = 0; half < (twoColumns ? 2 : 1); ++half) {
        grid->addWidget(new QLabel(QStringLiteral("Source"), page), 0, half * 2);
        grid->addWidget(new QLabel(QStringLiteral("Used For:"), page), 0, half * 2 + 1);
    }
    QStringList items;
    for (const std::string& item : InputMappingDialog::Items(tab))
        items << FromCp1252(item);
    // All 16 lists are made even if the timer has fewer inputs, so MapList returns a real widget
    // for each row; the surplus ones are just hidden.
    for (int row = 1; row <= 16; ++row) {
        auto* list = Named(new QComboBox(page), ("MapList" + std::to_string(tab) + "_" + std::to_string(row)).c_str());
        list->addItems(items);
        const int item = dialog_.Map[tab][row];
        // A stored value outside the item list shows as the first item.
        list->setCurrentIndex(item >= 0 && item < items.size() ? item : 0);
        // Connected after the starting index is set, so filling the list does not call Choose and
        // the map stays as loaded until a list changes.
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, tab, row](int index) { dialog_.Choose(tab, row, index); });
        lists_[tab - 1][row - 1] = list;
        const bool shown = row <= dialog_.MaxInputs;
        const int half = twoColumns && row > 8 ? 1 : 0;
        const int at = half ? row - 8 : row;
        // InputNames is read only for rows within MaxInputs, so it need not hold 16 names.
        auto* name =
            new QLabel(shown ? FromCp1252(dialog_.InputNames[static_cast<std::size_t>(row - 1)]) : QString(), page);
        grid->addWidget(name, at, half * 2);
        grid->addWidget(list, at, half * 2 + 1);
        name->setVisible(shown);
        list->setVisible(shown);
    }
    return page;
}
