#pragma once

#include "store/TextTableModel.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

class TdmData;

// The conditions of the search window.
struct SearchConditions {
    enum class Category { All, Income, Expense, Major, Minor }; // "모두" ... "소분류"
    bool usePeriod = true;                                      // "제외" not ticked
    QDate from;
    QDate to;
    Category category = Category::All;
    QString name;     // the major or minor category name for Major / Minor
    int typeItem = 0; // item of the type list: 0 "모두검색", i >= 1 the entry type i - 1
};

// The statement of a search: every value a bound parameter, names matched exactly.
struct SearchStatement {
    QString sql;
    std::vector<std::pair<QString, QVariant>> params;
};

// One entry found, as stored.
struct SearchRow {
    QString date;
    QString group;
    QString item;
    QString content;
    double won = 0;
    qint8 kind = 0;
    qint8 gubun = 0;
};

// The result: the entries by date and the three totals (kind 2 counts in neither).
struct SearchResult {
    std::vector<SearchRow> rows;
    double income = 0;
    double spending = 0;
    double difference() const;
};

class Search {
public:
    explicit Search(TdmData& dm) : m_dm(dm) {}

    static QStringList typeItems();         // "모두검색", "현금수입", ... "현금서비스"
    static QString typeLabel(qint64 gubun); // codes 4 and 5 read "통장입금", "통장인출"
    static SearchStatement statement(const SearchConditions& conditions);

    SearchResult run(const SearchConditions& conditions);
    QStringList majorNames(); // for "대분류", by name
    QStringList minorNames(); // for "소분류", by name

private:
    TdmData& m_dm;
};

// The result list: date, major, minor, type, signed amount, remark. The amount shows "+" for
// income and "-" for every other kind; it sorts by its signed value, the rest as text.
class SearchResultModel : public TextTableModel {
    Q_OBJECT
public:
    enum Column { DateCol, GroupCol, ItemCol, TypeCol, AmountCol, ContentCol, ColumnCount };
    explicit SearchResultModel(QObject* parent = nullptr);
    void setRows(std::vector<SearchRow> rows);

protected:
    int sourceRows() const override { return static_cast<int>(m_rows.size()); }
    QString sourceText(int sourceRow, int col) const override;
    bool sourceLess(int a, int b, int col) const override;

private:
    std::vector<SearchRow> m_rows;
};
