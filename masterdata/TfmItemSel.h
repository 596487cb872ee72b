#pragma once

#include <QWidget>

class TdmData;
class StringGrid;
class QKeyEvent;
class QLabel;
class QPushButton;

// The category picker: majors on the left, the selected major's minors on the right. Every
// click announces the choice; the window that opened the picker fills its own fields.
class TfmItemSel : public QWidget {
    Q_OBJECT
public:
    TfmItemSel(TdmData& dm, QWidget& owner);

signals:
    // A major alone (minor empty) or a minor under its major; kind is "수입" or "지출".
    void picked(const QString& major, const QString& minor, const QString& kind);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StringGrid* AdvStringGrid_G = nullptr;
    StringGrid* AdvStringGrid_I = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void FormShow();
    void AdvStringGrid_GClickCell(int col, int row);
    void AdvStringGrid_IClickCell(int col, int row);
    void AdvStringGrid_IDblClickCell(int col, int row);
    void showMinors(int majorRow);
    QString selectedMajorKind() const;

    TdmData& m_dm;
    QWidget& m_owner;
    bool m_shownOnce = false;
};
