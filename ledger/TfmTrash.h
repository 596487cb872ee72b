#pragma once

#include <QDialog>

class TdmData;
class UndoHistory;
class StringGrid;
class QPushButton;

// The trash: deleted entries, newest first. 복원 posts the selected one again (an action the
// undo history can take back), 비우기 removes them all for good after asking.
class TfmTrash : public QDialog {
    Q_OBJECT
public:
    TfmTrash(TdmData& dm, UndoHistory& history, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls, named as the tests know them (objectName is the same).
    StringGrid* AdvStringGrid_Trash = nullptr;
    QPushButton* btRestore = nullptr;
    QPushButton* btEmpty = nullptr;
    QPushButton* btClose = nullptr;

    void buildLayout();
    void fillList();
    void btRestoreClick();
    void btEmptyClick();

    TdmData& m_dm;
    UndoHistory& m_history;
    QWidget& m_owner;
    bool m_shownOnce = false;
};
