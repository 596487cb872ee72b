#pragma once

#include "store/UndoStep.h"

#include <memory>
#include <QObject>

class DataChanges;
class QAction;
class QUndoStack;
class QWidget;

// The program's undo history of ledger actions: the windows that take actions push their steps
// here, the frame's menu items undo and redo them. An undo or redo that its step refuses is told
// through the dialog service and leaves the history where it was; one that is done is announced
// through DataChanges so the windows showing the data refresh themselves. The history is
// forgotten when the data files are replaced.
class UndoHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int Limit = 100;

    UndoHistory(DataChanges& changes, QObject* parent = nullptr);
    ~UndoHistory() override;

    // Records an action already done.
    void push(std::unique_ptr<UndoStep> step);
    void undo(QWidget* parent);
    void redo(QWidget* parent);
    void clear();

    bool canUndo() const;
    bool canRedo() const;
    int count() const;
    int index() const;

    // Menu items whose captions and enabled state follow the history: "되돌리기" and "다시 실행".
    QAction* createUndoAction(QWidget* parent);
    QAction* createRedoAction(QWidget* parent);

private:
    UndoStep* stepAt(int index) const;
    void announce(const UndoStep& step);

    DataChanges& m_changes;
    QUndoStack* m_stack;
};
