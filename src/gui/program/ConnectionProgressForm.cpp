/*
 * Shows a growing list of progress lines that the caller fills, and offers OK once the caller says
 * that work is over. A new dialog starts in the idle state, with the waiting text hidden, so
 * SetWorking(true) has to come before the operation.
 */
#include "gui/program/ConnectionProgressForm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TConnectionProgressForm::TConnectionProgressForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConnectionProgressForm"));
    setWindowTitle(QStringLiteral("Progress..."));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ProgressListBox"));
    layout->addWidget(list_);
    wait_ = new QLabel(QStringLiteral("Please wait . . ."), this);
    wait_->setObjectName(QStringLiteral("PleaseWaitLabel"));
    wait_->hide();
    layout->addWidget(wait_);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    connect(okButton_, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);
    resize(420, 320);
}

void TConnectionProgressForm::Clear() {
    list_->clear();
}

void TConnectionProgressForm::AddLine(const QString& text) {
    list_->addItem(text);
    list_->scrollToBottom();
}

void TConnectionProgressForm::ReplaceLastLine(const QString& text) {
    if (list_->count() == 0) {
        AddLine(text);
        return;
    }
    // The text changes in place, so a running count can use one line: with three lines, the item
    // at index 2 is rewritten and the list stays at three.
    list_->item(list_->count() - 1)->setText(text);
}

QStringList TConnectionProgressForm::Lines() const {
    QStringList lines;
    for (int i = 0; i < list_->count(); ++i)
        lines << list_->item(i)->text();
    return lines;
}

void TConnectionProgressForm::SetWorking(bool working) {
    // Both widgets depend on the one flag, so they are not shown together after this call.
    wait_->setVisible(working);
    okButton_->setVisible(!working);
}
