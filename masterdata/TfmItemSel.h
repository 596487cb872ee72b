#pragma once

#include <QWidget>

class TfmMain;
class StringGrid;
class QKeyEvent;
class QLabel;
class QPushButton;

// The category picker: majors on the left, the selected major's minors on the right. Every
// click writes the choice straight into the main window's ebGroup, ebItem and PickedKind.
class TfmItemSel : public QWidget {
    Q_OBJECT
public:
    explicit TfmItemSel(TfmMain& main);

    StringGrid* AdvStringGrid_G = nullptr;
    StringGrid* AdvStringGrid_I = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void AdvStringGrid_GClickCell(int col, int row);
    void AdvStringGrid_IClickCell(int col, int row);
    void AdvStringGrid_IDblClickCell(int col, int row);
    void showMinors(int majorRow);
    QString selectedMajorKind() const;

    TfmMain& m_main;
    bool m_shownOnce = false;
};
