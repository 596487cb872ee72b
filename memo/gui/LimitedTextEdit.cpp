#include "memo/gui/LimitedTextEdit.h"

#include "memo/MemoText.h"

#include <algorithm>
#include <QMimeData>
#include <QTextCursor>

LimitedTextEdit::LimitedTextEdit(int maxBytes, QWidget* parent)
    : QPlainTextEdit(parent), m_maxBytes(maxBytes)
{
    connect(this, &QPlainTextEdit::textChanged, this, &LimitedTextEdit::enforce);
}

void LimitedTextEdit::setContent(const QString& text)
{
    m_enforcing = true;
    setPlainText(text);
    m_enforcing = false;
    m_accepted = toPlainText();
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    // Text from elsewhere may carry Hangul as separate jamo; composed, a cut at the limit
    // falls between syllables, and each syllable counts as the 2 bytes it is.
    if (source && source->hasText()) {
        textCursor().insertText(source->text().normalized(QString::NormalizationForm_C));
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void LimitedTextEdit::enforce()
{
    if (m_enforcing)
        return;
    const QString now = toPlainText();
    if (MemoText::byteCount(now) <= m_maxBytes) {
        m_accepted = now;
        return;
    }
    // What this change inserted: the text between what it shares with the accepted text at
    // the start and at the end.
    const QString& before = m_accepted;
    const qsizetype shortest = std::min(before.size(), now.size());
    qsizetype prefix = 0;
    while (prefix < shortest && before[prefix] == now[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shortest - prefix &&
           before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const qsizetype insertedLength = now.size() - prefix - suffix;
    const QString inserted = now.mid(prefix, insertedLength);
    const int room = m_maxBytes - MemoText::byteCount(now.left(prefix) + now.right(suffix));
    const qsizetype kept = MemoText::cut(inserted, std::max(room, 0)).size();

    m_enforcing = true;
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(prefix + kept));
    cursor.setPosition(static_cast<int>(prefix + insertedLength), QTextCursor::KeepAnchor);
    // One undo step with the insertion it cuts.
    cursor.joinPreviousEditBlock();
    cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
    m_enforcing = false;
    m_accepted = toPlainText();
}
