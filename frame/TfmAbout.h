#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: program name, version, maker, and a link label to the home page.
class TfmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget& owner);

    void lbURLClick();
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lbURL = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void setLinkHovered(bool hovered);
};
