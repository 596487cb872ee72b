#pragma once

#include "statements/ImportRows.h"
#include "statements/ImportSession.h"

#include <optional>
#include <QDialog>
#include <QHash>

class TdmData;
class UndoHistory;
class StringGrid;
class QComboBox;
class QLabel;
class QPushButton;

// 명세서 가져오기: a card or bank statement file read into a preview of its lines, each with
// its state and guessed category; the ticked lines are posted as one action the undo history
// takes back whole.
class TfmImport : public QDialog {
    Q_OBJECT
public:
    TfmImport(TdmData& dm, UndoHistory& history, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls, named as the tests know them (objectName is the same).
    QPushButton* btFile = nullptr;
    QLabel* lbFile = nullptr;
    QComboBox* cbTarget = nullptr;
    QComboBox* cbTargetName = nullptr;
    QComboBox* cbColDate = nullptr;
    QComboBox* cbColContent = nullptr;
    QComboBox* cbColAmount = nullptr;
    QComboBox* cbColDeposit = nullptr;
    QComboBox* cbColInstalment = nullptr;
    QComboBox* cbColStatus = nullptr;
    StringGrid* gdPreview = nullptr;
    QLabel* lbCounts = nullptr;
    QPushButton* btCategory = nullptr;
    QPushButton* btImport = nullptr;
    QPushButton* btClose = nullptr;

    void buildLayout();
    QComboBox* columnList(const QString& name);
    void btFileClick();
    void cbTargetChange();
    void columnChange();
    void btCategoryClick();
    void categoryPicked(const QString& major, const QString& minor, const QString& kind);
    void btImportClick();
    void tickChanged(int tableRow, int column);

    ImportTarget target() const;
    void fillColumnLists();
    void checkRows();
    void fillGrid();
    void showRowCategory(int index);
    void showCounts();

    TdmData& m_dm;
    UndoHistory& m_history;
    QWidget& m_owner;
    ImportSession m_session;
    std::optional<CategoryGuess> m_guess; // read once per file, again after a posting
    QList<ImportRow> m_rows;
    QHash<int, CategoryPair> m_picked; // categories the user chose, by line of the file
    bool m_filling = false;
    bool m_shownOnce = false;
};
