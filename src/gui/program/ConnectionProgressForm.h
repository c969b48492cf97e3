#pragma once
// The progress window of the long data operations (the results-server exchange and the index rebuild that
// follows a database update): a list of progress lines and an OK button that closes it.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TConnectionProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TConnectionProgressForm(QWidget* parent = nullptr);

    void Clear();
    void AddLine(const QString& text);
    // Replaces the last line, or adds one to an empty list.
    void ReplaceLastLine(const QString& text);
    QStringList Lines() const;
    // While working: "Please wait . . ." shows and the OK button is hidden; afterwards the other way round.
    void SetWorking(bool working);

private:
    QListWidget* list_;
    QLabel* wait_;
    QPushButton* okButton_;
};
