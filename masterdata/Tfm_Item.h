#pragma once

#include "masterdata/CategoryStore.h"

#include <QDialog>

class TdmData;
class StringGrid;
class LimitedLineEdit;
class QLineEdit;
class QPushButton;

// The category window ("항목관리"): majors on the left, the minors of the selected major on the
// right; add, rename, delete and reorder both. The order on screen is stored when another major
// is chosen (its minors), and for both lists before an add, rename or delete reloads them and
// when the window closes.
class Tfm_Item : public QDialog {
    Q_OBJECT
public:
    Tfm_Item(TdmData& dm, QWidget& owner);
    ~Tfm_Item() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Controls, named as the manual and the tests know them (objectName is the same).
    StringGrid* AdvStringGrid_G = nullptr;
    StringGrid* AdvStringGrid_I = nullptr;
    LimitedLineEdit* ebGroup = nullptr;
    QLineEdit* ebGroup2 = nullptr;
    LimitedLineEdit* ebItem = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btEdit = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btSave2 = nullptr;
    QPushButton* btEdit2 = nullptr;
    QPushButton* btDelete2 = nullptr;
    QPushButton* btUp_G = nullptr;
    QPushButton* btDown_G = nullptr;
    QPushButton* btUp_I = nullptr;
    QPushButton* btDown_I = nullptr;
    QPushButton* btClose = nullptr;

    void buildLayout();
    void FormShow();
    void ShowGroupList();
    void ShowItemList();
    void AdvStringGrid_GClickCell(int col, int row);
    void AdvStringGrid_IClickCell(int col, int row);
    void btSaveClick();
    void btEditClick();
    void btDeleteClick();
    void btSave2Click();
    void btEdit2Click();
    void btDelete2Click();
    void btUp_GClick();
    void btDown_GClick();
    void btUp_IClick();
    void btDown_IClick();
    void SaveItemOrder();
    void saveScreenOrder();

    void fillMinors(const QString& majorId);
    void enableGroupButtons(int row);
    bool isIncomeRow(int row) const;
    int firstMovableGroupRow() const;
    QString selectedGroupId() const;
    QString selectedGroupName() const;
    static QStringList rowIds(const StringGrid& grid);
    static void swapRows(StringGrid& grid, int row, int other);
    static void renumber(StringGrid& grid);

    TdmData& m_dm;
    QWidget& m_owner;
    CategoryStore m_store;
    bool m_hasIncome = false;
    bool m_shownOnce = false;
    bool m_orderSaved = false;
};
