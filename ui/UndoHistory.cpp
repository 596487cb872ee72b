/*
 * Each UndoStep is wrapped in a command whose undo and redo do nothing, so the QUndoStack only
 * keeps the position, the captions and the limit. undo and redo take the step beside the stack's
 * index and run it inside guarded with a failure caption. The stack moves only when the step
 * returns no refusal, and the change is then announced through DataChanges. The menu actions
 * follow the stack's own signals, and the stack is cleared on filesReopened.
 */
#include "ui/UndoHistory.h"

#include "store/DataChanges.h"
#include "ui/DialogService.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

// The stack keeps the order and the captions; the steps do the work before the stack moves,
// so a refused step never moves it.
class StepCommand final : public QUndoCommand {
public:
    // The caption is read from step in the base initializer, before m_step takes ownership by the
    // move.
    explicit StepCommand(std::unique_ptr<UndoStep> step)
        : QUndoCommand(step->text()), m_step(std::move(step))
    {
    }
    UndoStep& step() const { return *m_step; }
    // Both stay empty because QUndoStack::push calls redo at once, and the pushed action is
    // already done; the real work runs in UndoHistory::undo and redo.
    void undo() override {}
    void redo() override {}

private:
    std::unique_ptr<UndoStep> m_step;
};

QAction* followingAction(QWidget* parent, const QString& caption, bool enabled)
{
    auto* action = new QAction(caption, parent);
    action->setEnabled(enabled);
    return action;
}

} // namespace

UndoHistory::UndoHistory(DataChanges& changes, QObject* parent)
    : QObject(parent), m_changes(changes), m_stack(new QUndoStack(this))
{
    // Beyond this count the oldest commands are dropped; the limit is set here, while the stack is
    // still empty.
    m_stack->setUndoLimit(Limit);
    connect(&m_changes, &DataChanges::filesReopened, this, &UndoHistory::clear);
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::push(std::unique_ptr<UndoStep> step)
{
    m_stack->push(new StepCommand(std::move(step)));
}

UndoStep* UndoHistory::stepAt(int index) const
{
    // The cast holds because push only ever adds StepCommand; an index out of range gives a null
    // command.
    const auto* command = static_cast<const StepCommand*>(m_stack->command(index));
    return command ? &command->step() : nullptr;
}

void UndoHistory::undo(QWidget* parent)
{
    // The step to undo sits just below the index: with index 3, undo takes command 2 and redo
    // takes command 3.
    UndoStep* step = canUndo() ? stepAt(m_stack->index() - 1) : nullptr;
    if (!step)
        return;
    guarded(parent, QStringLiteral("되돌리지 못했습니다."), [&] {
        if (const Refusal refusal = step->undo()) {
            Dialogs::noticeError(parent, refusal.message);
            return;
        }
        // Only moves the index and the captions, since the command's own undo is empty.
        m_stack->undo();
        announce(*step);
    });
}

void UndoHistory::redo(QWidget* parent)
{
    UndoStep* step = canRedo() ? stepAt(m_stack->index()) : nullptr;
    if (!step)
        return;
    guarded(parent, QStringLiteral("다시 실행하지 못했습니다."), [&] {
        if (const Refusal refusal = step->redo()) {
            Dialogs::noticeError(parent, refusal.message);
            return;
        }
        m_stack->redo();
        announce(*step);
    });
}

void UndoHistory::clear()
{
    m_stack->clear();
}

bool UndoHistory::canUndo() const
{
    return m_stack->canUndo();
}

bool UndoHistory::canRedo() const
{
    return m_stack->canRedo();
}

int UndoHistory::count() const
{
    return m_stack->count();
}

int UndoHistory::index() const
{
    return m_stack->index();
}

void UndoHistory::announce(const UndoStep& step)
{
    // A step may carry both flags and then emits both signals, each once.
    if (step.changes() & UndoStep::Entries)
        emit m_changes.entriesChanged();
    if (step.changes() & UndoStep::Balances)
        emit m_changes.accountsChanged();
}

QAction* UndoHistory::createUndoAction(QWidget* parent)
{
    const QString caption = QStringLiteral("되돌리기");
    QAction* action = followingAction(parent, caption, canUndo());
    connect(m_stack, &QUndoStack::canUndoChanged, action, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::undoTextChanged, action, [action, caption](const QString& text) {
        // An undo text of "입력" gives "되돌리기: 입력"; an empty one leaves the bare caption.
        action->setText(text.isEmpty() ? caption : caption + QStringLiteral(": ") + text);
    });
    // parent is kept so that refusal dialogs open over the window that owns the menu.
    connect(action, &QAction::triggered, this, [this, parent] { undo(parent); });
    return action;
}

QAction* UndoHistory::createRedoAction(QWidget* parent)
{
    const QString caption = QStringLiteral("다시 실행");
    QAction* action = followingAction(parent, caption, canRedo());
    connect(m_stack, &QUndoStack::canRedoChanged, action, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::redoTextChanged, action, [action, caption](const QString& text) {
        action->setText(text.isEmpty() ? caption : caption + QStringLiteral(": ") + text);
    });
    connect(action, &QAction::triggered, this, [this, parent] { redo(parent); });
    return action;
}
