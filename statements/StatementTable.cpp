/*
 * Finds the header row of a statement sheet by matching cells against the Headers table by role
 * and rank, then turns the rows below it into StatementLines. recognise() scans the first rows
 * with columnsOf(). lines() decides which rows are lines, skipping blanks, subtotals, repeated
 * headers and notes. lineOf() reads each line's fields and records the first problem it meets, and
 * layoutKey() gives the text under which a mapping is remembered.
 */
#include "statements/StatementTable.h"

#include "statements/StatementValues.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

enum class Role { Date, Content, Amount, Deposit, Instalment, Status };

struct Header {
    QStringView name;
    Role role;
    int rank; // the more specific header of a role ranks higher
};

constexpr std::array Headers{
    Header{u"이용일자", Role::Date, 3},       Header{u"이용일", Role::Date, 3},
    Header{u"거래일자", Role::Date, 3},       Header{u"거래일시", Role::Date, 3},
    Header{u"거래일", Role::Date, 3},         Header{u"승인일자", Role::Date, 2},
    Header{u"가맹점명", Role::Content, 3},    Header{u"이용하신곳", Role::Content, 3},
    Header{u"이용가맹점", Role::Content, 3},  Header{u"기재내용", Role::Content, 3},
    Header{u"거래내용", Role::Content, 3},    Header{u"내용", Role::Content, 3},
    Header{u"적요", Role::Content, 1},        Header{u"이용금액", Role::Amount, 3},
    Header{u"출금액", Role::Amount, 3},       Header{u"찾으신금액", Role::Amount, 3},
    Header{u"승인금액", Role::Amount, 2},     Header{u"금액", Role::Amount, 1},
    Header{u"입금액", Role::Deposit, 3},      Header{u"맡기신금액", Role::Deposit, 3},
    Header{u"할부개월", Role::Instalment, 3}, Header{u"할부", Role::Instalment, 2},
    Header{u"이용구분", Role::Instalment, 1}, Header{u"취소여부", Role::Status, 2},
    Header{u"상태", Role::Status, 1},
};

constexpr std::array<QStringView, 3> CancelWords{u"취소", u"승인취소", u"매출취소"};
constexpr std::array<QStringView, 3> SubtotalWords{u"합계", u"소계", u"총계"};

QString withoutBlanks(const QString& text)
{
    QString plain = text;
    plain.removeIf([](QChar c) { return c.isSpace(); });
    return plain;
}

QString headerName(const QString& cell)
{
    QString name = withoutBlanks(cell);
    if (name.endsWith(u"(원)"))
        name.chop(3);
    return name;
}

QString cellAt(const QStringList& row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column).trimmed() : QString();
}

StatementColumns columnsOf(const QStringList& row, int rowIndex)
{
    StatementColumns columns;
    // The best rank found so far for each Role, indexed by the enum value; 0 means none yet, which
    // is below every rank in Headers.
    std::array<int, 6> bestRank{};
    for (int c = 0; c < row.size(); ++c) {
        const QString name = headerName(row.at(c));
        for (const Header& h : Headers) {
            if (name != h.name)
                continue;
            const auto role = static_cast<size_t>(h.role);
            // Each name appears once in Headers, so the first match decides. A rank not above the
            // role's best keeps the earlier column: with 금액 in column 2 and 이용금액 in column 5,
            // amount ends at 5, and in the reverse order it stays on 이용금액.
            if (h.rank <= bestRank[role])
                break;
            bestRank[role] = h.rank;
            switch (h.role) {
            case Role::Date:
                columns.date = c;
                break;
            case Role::Content:
                columns.content = c;
                break;
            case Role::Amount:
                columns.amount = c;
                break;
            case Role::Deposit:
                columns.deposit = c;
                break;
            case Role::Instalment:
                columns.instalment = c;
                break;
            case Role::Status:
                columns.status = c;
                break;
            }
            break;
        }
    }
    // This is set even when nothing matched, so callers test the role columns, not headerRow, to
    // tell whether the row is a header.
    columns.headerRow = rowIndex;
    return columns;
}

bool isSubtotalRow(const QStringList& row)
{
    return std::any_of(row.begin(), row.end(), [](const QString& c) {
        const QString plain = withoutBlanks(c);
        // startsWith on blank-free text, so "합 계" and "소계(3건)" count as well.
        return std::any_of(SubtotalWords.begin(), SubtotalWords.end(),
                           [&](QStringView w) { return plain.startsWith(w); });
    });
}

bool isCancelled(const QStringList& row, int statusColumn)
{
    const bool marked = std::any_of(row.begin(), row.end(), [](const QString& c) {
        const QString plain = withoutBlanks(c);
        return std::any_of(CancelWords.begin(), CancelWords.end(),
                           [&](QStringView w) { return plain == w; });
    });
    if (marked)
        return true;
    const QString status = withoutBlanks(cellAt(row, statusColumn));
    // The status column may say so more loosely: any text containing 취소, or a Y flag.
    return status.contains(u"취소") || status.compare(u"Y", Qt::CaseInsensitive) == 0;
}

// The amount of one column; an unreadable amount sets the line's problem.
qint64 amountOf(const QStringList& row, int column, StatementLine& line)
{
    qint64 cents = 0;
    const QString text = cellAt(row, column);
    // Only the first problem is kept, and an unreadable amount comes back as 0.
    if (!StatementValues::cents(text, &cents) && line.problem.isEmpty())
        line.problem = u"금액을 읽을 수 없습니다: %1"_s.arg(text);
    return cents;
}

StatementLine lineOf(const QStringList& row, int rowIndex, const StatementColumns& columns)
{
    StatementLine line;
    line.row = rowIndex;
    const QString dateText = cellAt(row, columns.date);
    line.date = StatementValues::date(dateText);
    if (!line.date.isValid())
        line.problem = u"날짜를 읽을 수 없습니다: %1"_s.arg(dateText);
    line.content = cellAt(row, columns.content);

    const qint64 spent = amountOf(row, columns.amount, line);
    const qint64 received = amountOf(row, columns.deposit, line);
    // The deposit is taken only when the spent column reads 0 or is empty; otherwise the spent
    // amount stands.
    if (received != 0 && spent == 0) {
        line.cents = received;
        line.deposit = true;
    } else {
        line.cents = spent;
    }
    // Each of these problems is set only when no earlier one was recorded, so the first cause is
    // the one reported.
    if (line.problem.isEmpty() && spent != 0 && received != 0)
        line.problem = u"출금액과 입금액이 함께 적혀 있습니다."_s;
    if (line.problem.isEmpty() && spent == 0 && received == 0)
        line.problem = u"금액이 없습니다."_s;

    const QString instalmentText = cellAt(row, columns.instalment);
    line.instalmentMonths = StatementValues::instalmentMonths(instalmentText);
    // 0 means the count was unreadable; the line keeps 1 month so that it stays usable, and the
    // problem is noted.
    if (line.instalmentMonths == 0) {
        line.instalmentMonths = 1;
        if (line.problem.isEmpty())
            line.problem = u"할부 개월을 읽을 수 없습니다: %1"_s.arg(instalmentText);
    }
    line.cancelled = isCancelled(row, columns.status);
    return line;
}

} // namespace

namespace StatementTable {

StatementColumns recognise(const StatementSheet& sheet)
{
    const int searched = static_cast<int>(std::min<qsizetype>(sheet.rows.size(), HeaderSearchRows));
    for (int r = 0; r < searched; ++r) {
        const StatementColumns columns = columnsOf(sheet.rows.at(r), r);
        // A content column is not needed to recognise a header; isMapped() asks for one later.
        if (columns.date >= 0 && (columns.amount >= 0 || columns.deposit >= 0))
            return columns;
    }
    return {};
}

QString layoutKey(const StatementSheet& sheet, int headerRow)
{
    if (headerRow < 0 || headerRow >= sheet.rows.size())
        return {};
    QStringList names;
    for (const QString& cell : sheet.rows.at(headerRow))
        names.append(withoutBlanks(cell));
    // Trailing blank cells are dropped, so the same header padded to a different width gives the
    // same key.
    while (!names.isEmpty() && names.constLast().isEmpty())
        names.removeLast();
    return names.join(u'|');
}

QList<StatementLine> lines(const StatementSheet& sheet, const StatementColumns& columns)
{
    QList<StatementLine> found;
    if (columns.headerRow < 0 || columns.headerRow >= sheet.rows.size() || columns.date < 0)
        return found;
    // headerName strips blanks and "(원)" from both sides, so a repeated header row below matches.
    const QString dateHeader = headerName(cellAt(sheet.rows.at(columns.headerRow), columns.date));
    for (int r = columns.headerRow + 1; r < sheet.rows.size(); ++r) {
        const QStringList& row = sheet.rows.at(r);
        const QString dateText = cellAt(row, columns.date);
        // A row whose date cell reads as a date is always a line, even if it also looks like a
        // subtotal.
        if (StatementValues::date(dateText).isValid()) {
            found.append(lineOf(row, r, columns));
            continue;
        }
        const bool noAmount =
            cellAt(row, columns.amount).isEmpty() && cellAt(row, columns.deposit).isEmpty();
        if (noAmount || isSubtotalRow(row) || headerName(dateText) == dateHeader)
            continue;
        // Any other row, such as one with an amount but an unreadable date, becomes a line
        // carrying a date problem.
        found.append(lineOf(row, r, columns));
    }
    return found;
}

QString noHeaderMessage()
{
    return u"거래내역 표의 제목 줄(이용일자, 가맹점명, 이용금액 같은 열 이름)을 찾지 못했습니다. "
           u"카드사나 은행 홈페이지에서 내려받은 파일을 고치지 않고 그대로 선택하세요."_s;
}

} // namespace StatementTable
