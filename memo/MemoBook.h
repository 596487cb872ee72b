#pragma once

#include "store/Refusal.h"

#include <QDate>
#include <QString>
#include <vector>

class TdmData;

// One row of Memo_Table.
struct Memo {
    QString id;
    QString date; // ilja as stored, YYYY-MM-DD
    QString title;
    QString content;
};

// What the edit area holds when a memo is saved or changed.
struct MemoInput {
    QDate date;
    QString title;
    QString content;
};

enum class MemoSearchField { Title, Content, TitleAndContent };

// The memo book's statements on the memo file (qrMemo). Lists come newest first; memos of one
// date newest written first, the order the main window's recent-memo strip shows them in.
class MemoBook {
public:
    explicit MemoBook(TdmData& dm);

    std::vector<Memo> ofYear(const QString& yearText);
    // Every year; the text is matched literally anywhere in the field(s), letter case of Latin
    // letters ignored. An empty text matches every memo.
    std::vector<Memo> search(MemoSearchField field, const QString& text);

    // Each is one transaction. add returns the new memo's Id; change and remove tell whether
    // the memo was still there.
    QString add(const MemoInput& input);
    bool change(const QString& id, const MemoInput& input);
    bool remove(const QString& id);

    // Content of the line-th (0-based) newest memo, as the strip lists them; empty when fewer.
    QString recentContent(int line);

    // Refusal text for input that cannot be stored; empty when it can.
    static Refusal inputRefusal(const MemoInput& input);
    // The list's date cell: the stored date with its weekday suffix when it is a real date.
    static QString listDate(const QString& storedDate);
    // The date at the start of a list cell or stored value; invalid when it is no real date.
    static QDate readDate(const QString& text);
    // text with "\", "%" and "_" escaped for `like ... escape '\'`.
    static QString likeLiteral(const QString& text);

private:
    std::vector<Memo> rows();
    TdmData& m_dm;
};
