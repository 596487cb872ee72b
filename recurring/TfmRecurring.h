#pragma once

#include <QDialog>

class RecurringForm;
class StringGrid;
class TdmData;
class QPushButton;

// The household's recurring entries: listed with their schedules; a clicked one fills the form,
// 추가 keeps the form as a new entry, 수정 changes the selected one and 삭제 deletes it.
class TfmRecurring : public QDialog {
    Q_OBJECT
public:
    TfmRecurring(TdmData& dm, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    StringGrid* AdvStringGrid_Recurring = nullptr;
    RecurringForm* m_form = nullptr;
    QPushButton* btAdd = nullptr;
    QPushButton* btEdit = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btClose = nullptr;

    void buildLayout();
    void fillList(qint64 selectId = 0);
    qint64 selectedId() const;
    void rowClicked(int col, int row);
    void openCategoryPicker();
    void btAddClick();
    void btEditClick();
    void btDeleteClick();

    TdmData& m_dm;
    QWidget& m_owner;
    bool m_shownOnce = false;
};
