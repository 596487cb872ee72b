#pragma once

#include "memo/MemoBook.h"

#include <optional>
#include <QDialog>

class TdmData;
class StringGrid;
class DatePicker;
class LimitedLineEdit;
class LimitedTextEdit;
class YearSpin;
class QComboBox;
class QLabel;
class QPushButton;

// The memo book: one year's memos newest first, a search over all memos, and the edit area
// from which memos are written, changed and deleted.
class TfmMemo : public QDialog {
    Q_OBJECT
public:
    TfmMemo(TdmData& dm, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The memo a row click put into the edit area: what 수 정 and 삭 제 act on.
    struct ShownMemo {
        QString id;
        QString listedDate;
        QString title;
    };

    void buildLayout();
    void FormShow();
    void ShowMemoList();
    void fillList(const std::vector<Memo>& memos);
    void setHeaders();
    void btSearchClick();
    void AdvStringGrid_CClickCell(int col, int row);
    void btSaveClick();
    void btUpdateClick();
    void btDelClick();
    void showCounter();
    void setShown(std::optional<ShownMemo> memo);
    MemoInput editInput() const;
    QString namedQuestion(const QString& question) const;
    void announce();

    TdmData& m_dm;
    QWidget& m_owner;
    MemoBook m_book;
    std::optional<ShownMemo> m_shown;
    bool m_shownOnce = false;

    YearSpin* ebYear = nullptr;
    QComboBox* cbCond = nullptr;
    LimitedLineEdit* ebSearch = nullptr;
    QPushButton* btSearch = nullptr;
    StringGrid* AdvStringGrid_C = nullptr;
    DatePicker* Picker_D = nullptr;
    LimitedLineEdit* eb_Title = nullptr;
    LimitedTextEdit* Mm_Cont = nullptr;
    QLabel* lbLimit = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btUpdate = nullptr;
    QPushButton* btDel = nullptr;
    QPushButton* btClose = nullptr;
};
