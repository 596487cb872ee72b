#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The nine entry types (Main_Table.Gubun) with the labels the ledger list shows. The code is
// also the position of the type in the entry-type list when all nine are offered.
namespace EntryTypes {

enum Code {
    CashIncome = 0,
    CashExpense = 1,
    BankIncome = 2,
    BankExpense = 3,
    CashDeposit = 4,
    CashWithdrawal = 5,
    Transfer = 6,
    CardExpense = 7,
    CashAdvance = 8,
};

inline constexpr int Count = 9;

inline QStringList labels()
{
    return {QStringLiteral("현금수입"),         QStringLiteral("현금지출"),
            QStringLiteral("통장수입"),         QStringLiteral("통장지출"),
            QStringLiteral("현금입금"),         QStringLiteral("현금인출"),
            QStringLiteral("본인 통장간 이체"), QStringLiteral("카드지출"),
            QStringLiteral("현금서비스")};
}

// Empty for a code outside 0-8.
inline QString label(qint64 code)
{
    return code >= 0 && code < Count ? labels().at(static_cast<int>(code)) : QString();
}

// Position of a label in the full list, -1 when it is none of the nine.
inline int codeOf(const QString& label)
{
    return static_cast<int>(labels().indexOf(label));
}

// One item of the entry-type list: its label and the type it posts.
struct Choice {
    QString label;
    Code code;
};

// The items of the entry-type list by what exists: the cash types only; the cash and bank
// types; "현금" and "카드" (cards without accounts); all nine. The short pair names cash income
// and card expense: the list's position is not the type once it offers a subset.
inline std::vector<Choice> offered(bool hasAccounts, bool hasCards)
{
    if (hasCards && !hasAccounts)
        return {{QStringLiteral("현금"), CashIncome}, {QStringLiteral("카드"), CardExpense}};
    const QStringList all = labels();
    const int shown = hasAccounts ? (hasCards ? Count : 7) : 2;
    std::vector<Choice> choices;
    for (int code = 0; code < shown; ++code)
        choices.push_back({all.at(code), static_cast<Code>(code)});
    return choices;
}

// The kind a chosen type stands for: "수입", "지출" or "제외" (empty outside 0-8).
inline QString kindOfChoice(int code)
{
    if (code == CashIncome || code == BankIncome)
        return QStringLiteral("수입");
    if (code == CashExpense || code == BankExpense)
        return QStringLiteral("지출");
    if (code >= CashDeposit && code < Count)
        return QStringLiteral("제외");
    return {};
}

// The kind text of a stored kind code: "0" income, "1" expense, anything else excluded.
inline QString kindOfCode(const QString& code)
{
    if (code == u"0")
        return QStringLiteral("수입");
    if (code == u"1")
        return QStringLiteral("지출");
    return QStringLiteral("제외");
}

// The instalment list: " 1개월" ... " 9개월", "10개월" ... "36개월"; item k is k+1 months.
inline QStringList instalmentItems()
{
    QStringList items;
    for (int months = 1; months <= 36; ++months)
        items.append(QStringLiteral("%1개월").arg(months, 2));
    return items;
}

} // namespace EntryTypes
