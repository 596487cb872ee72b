/*
 * Reads and writes memo rows in Memo_Table through the shared qrMemo query and cnMemo connection
 * of TdmData. Each lookup closes qrMemo and sets new SQL and parameters. It then hands off to
 * rows(), which opens the query, copies every record into Memo values and closes it again. Writes
 * run inside a Transaction and commit only after exec. Memos are listed newest date first, with Id
 * breaking ties, and user text is escaped before it goes into a LIKE pattern.
 */
#include "memo/MemoBook.h"

#include "store/Database.h"
#include "store/Presentation.h"
#include "store/TdmData.h"

#include <QRegularExpression>

namespace {

const QString kSelect = QStringLiteral("Select Id, ilja, title, content From Memo_Table ");
const QString kNewestFirst = QStringLiteral("Order By ilja desc, Id desc");

const QString kMissingInput = QStringLiteral("입력하지 않은곳이 있습니다");
const QString kImpossibleDate = QStringLiteral("날짜를 바르게 입력해 주십시오");

// Shared by add and change, so both bind the same three parameters; the date goes in through
// DateText.
void bindInput(Query& q, const MemoInput& input)
{
    q.setText(QStringLiteral("tilja"), DateText(input.date));
    q.setText(QStringLiteral("ttitle"), input.title);
    q.setText(QStringLiteral("tcontent"), input.content);
}

} // namespace

MemoBook::MemoBook(TdmData& dm) : m_dm(dm) {}

std::vector<Memo> MemoBook::rows()
{
    Query& q = m_dm.qrMemo;
    q.open();
    std::vector<Memo> memos;
    // recordCount sizes the vector up front; rows reads whatever SQL the caller set last.
    memos.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next())
        memos.push_back({q.text(QStringLiteral("Id")), q.text(QStringLiteral("ilja")),
                         q.text(QStringLiteral("title")), q.text(QStringLiteral("content"))});
    q.close();
    return memos;
}

std::vector<Memo> MemoBook::ofYear(const QString& yearText)
{
    Query& q = m_dm.qrMemo;
    q.close();
    q.setSql(kSelect);
    q.addLine(QStringLiteral("Where ilja like :tilja escape '\\' ") + kNewestFirst);
    // Matches dates that start with the given year text; its own wildcards are escaped first, so
    // only the trailing % acts as one.
    q.setText(QStringLiteral("tilja"), likeLiteral(yearText) + u'%');
    return rows();
}

std::vector<Memo> MemoBook::search(MemoSearchField field, const QString& text)
{
    Query& q = m_dm.qrMemo;
    q.close();
    q.setSql(kSelect);
    const QString title = QStringLiteral("title like :ttitle escape '\\'");
    const QString content = QStringLiteral("content like :tcontent escape '\\'");
    switch (field) {
    case MemoSearchField::Title:
        q.addLine(QStringLiteral("Where ") + title + u' ' + kNewestFirst);
        break;
    case MemoSearchField::Content:
        q.addLine(QStringLiteral("Where ") + content + u' ' + kNewestFirst);
        break;
    case MemoSearchField::TitleAndContent:
        q.addLine(QStringLiteral("Where ") + title + QStringLiteral(" or ") + content + u' ' +
                  kNewestFirst);
        break;
    }
    const QString pattern = u'%' + likeLiteral(text) + u'%';
    // Only the parameters in the chosen Where clause are bound: Title binds ttitle, Content binds
    // tcontent, and TitleAndContent binds both.
    if (field != MemoSearchField::Content)
        q.setText(QStringLiteral("ttitle"), pattern);
    if (field != MemoSearchField::Title)
        q.setText(QStringLiteral("tcontent"), pattern);
    return rows();
}

QString MemoBook::add(const MemoInput& input)
{
    Transaction transaction(m_dm.cnMemo);
    Query& q = m_dm.qrMemo;
    q.close();
    q.setSql(QStringLiteral("Insert Into Memo_Table (ilja, title, content) "));
    q.addLine(QStringLiteral("Values(:tilja, :ttitle, :tcontent) "));
    bindInput(q, input);
    q.exec();
    // The Id comes from the insert just run on this query and is read before the commit.
    const QString id = QString::number(q.lastInsertId());
    transaction.commit();
    return id;
}

bool MemoBook::change(const QString& id, const MemoInput& input)
{
    Transaction transaction(m_dm.cnMemo);
    Query& q = m_dm.qrMemo;
    q.close();
    q.setSql(
        QStringLiteral("Update Memo_Table Set ilja=:tilja, title=:ttitle, content=:tcontent "));
    q.addLine(QStringLiteral("Where Id=:tId"));
    bindInput(q, input);
    q.setText(QStringLiteral("tId"), id);
    q.exec();
    // An Id that matches nothing changes no rows and gives false; the transaction still commits.
    const bool found = q.changes() > 0;
    transaction.commit();
    return found;
}

bool MemoBook::remove(const QString& id)
{
    Transaction transaction(m_dm.cnMemo);
    Query& q = m_dm.qrMemo;
    q.close();
    q.setSql(QStringLiteral("Delete from Memo_Table Where Id=:tId "));
    q.setText(QStringLiteral("tId"), id);
    q.exec();
    const bool found = q.changes() > 0;
    transaction.commit();
    return found;
}

QString MemoBook::recentContent(int line)
{
    // line counts from the newest memo: 0 is the newest and 1 the one before it. A negative line
    // returns an empty string without a query.
    if (line < 0)
        return {};
    Query& q = m_dm.qrMemo;
    q.close();
    q.setSql(QStringLiteral("Select ilja, content from Memo_Table ") + kNewestFirst);
    q.addLine(QStringLiteral("Limit 1 Offset :tline"));
    q.setInt(QStringLiteral("tline"), line);
    q.open();
    const QString content = q.text(QStringLiteral("content"));
    q.close();
    return content;
}

Refusal MemoBook::inputRefusal(const MemoInput& input)
{
    // A missing title or content is reported before the date is checked.
    if (input.title.isEmpty() || input.content.isEmpty())
        return {kMissingInput};
    if (!input.date.isValid())
        return {kImpossibleDate};
    return {};
}

QString MemoBook::listDate(const QString& storedDate)
{
    const QDate date = readDate(storedDate);
    // The weekday suffix is added only when the text is exactly ten characters in yyyy-MM-dd form;
    // longer stored text is shown unchanged even if it starts with a valid date.
    return date.isValid() && storedDate.size() == 10 ? storedDate + WeekdaySuffix(date)
                                                     : storedDate;
}

QDate MemoBook::readDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})$)"));
    // Only the first ten characters are matched, so text after the date is ignored; digits that
    // fit the pattern but not the calendar, such as month 13, give an invalid QDate.
    const QRegularExpressionMatch m = form.match(text.left(10));
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString MemoBook::likeLiteral(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // Backslash is the escape character named in the SQL; for example, 50%_a becomes 50\%\_a,
        // so % and _ match only themselves.
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}
