#pragma once
// The about box: the program's name, season, version and maker, with links to the maker's sites. At
// start-up it doubles as the splash window, without its OK button, showing what is being loaded.

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Shows the box without its OK button and with Text in the comments line, and paints it at once.
    void ShowAsSplash(const QString& text);
    // The comments line of the splash; repainted at once.
    void SetComments(const QString& text);
    // Closes the splash and gives the box its OK button back.
    void CloseSplash();
    bool IsSplash() const { return splash_; }

private:
    QLabel* comments_;
    QPushButton* okButton_;
    bool splash_ = false;
};
