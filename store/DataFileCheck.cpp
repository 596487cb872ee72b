#include "store/DataFileCheck.h"

#include <memory>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>
#include <vector>

namespace {

struct Table {
    const char* name;
    std::vector<const char*> columns;
};

// The tables and columns the program reads and writes; a file may hold more.
const std::vector<Table>& tablesOf(DataFileKind kind)
{
    static const std::vector<Table> ledger = {
        {"Main_Table",
         {"Id", "Date_M", "Kind", "Group_Main", "Item_Main", "Gubun", "Won", "Tong", "Card", "Hal",
          "Settle", "Content"}},
        {"Group_Table", {"Id", "Group_Name", "Seq"}},
        {"Item_Table", {"Id", "Uniq", "Item_Name", "Seq"}},
        {"Tong_Table", {"Id", "Tong", "Tong_Num", "Won", "Bigo"}},
        {"Card_Table", {"Id", "Card", "CardNum", "CardT", "Chung9", "CardD", "Won", "Bigo"}},
        {"CardK_Table", {"Id", "Uniq", "Card", "Date_K", "Won"}},
        {"Hyun_Table", {"Id", "Hyun"}},
        {"Pass_Table", {"Pass"}},
    };
    static const std::vector<Table> memo = {
        {"Memo_Table", {"Id", "ilja", "title", "content"}},
    };
    return kind == DataFileKind::Ledger ? ledger : memo;
}

struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseDeleter>;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Why a file cannot be used, in SQLite's own words; thrown inside this file only.
struct Unusable {
    int code = SQLITE_OK;
};

Statement prepare(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK)
        throw Unusable{sqlite3_extended_errcode(db)};
    return statement;
}

// Steps through every row; the callback sees each.
template <typename F> void eachRow(sqlite3* db, sqlite3_stmt* statement, F&& row)
{
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            throw Unusable{sqlite3_extended_errcode(db)};
        row(statement);
    }
}

QString text(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// Names of the file's tables in lower case; SQLite matches table names without regard to case.
QStringList tableNames(sqlite3* db)
{
    QStringList names;
    Statement q = prepare(db, "select name from sqlite_master where type = 'table'");
    eachRow(db, q.get(), [&](sqlite3_stmt* s) { names << text(s, 0).toLower(); });
    return names;
}

QStringList columnNames(sqlite3* db, const char* table)
{
    QStringList names;
    Statement q = prepare(db, QByteArray("pragma table_info(") + table + ')');
    eachRow(db, q.get(), [&](sqlite3_stmt* s) { names << text(s, 1).toLower(); });
    return names;
}

// A file left by a program that stopped in the middle of a change keeps a journal beside it;
// only a connection that may write can roll that back, so such a file is let through here and
// the ordinary opening repairs it.
bool needsRecovery(int code)
{
    return code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY;
}

} // namespace

QString checkDataFile(const QString& path, DataFileKind kind)
{
    const QString file = QStringLiteral("데이타 파일 ") + QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile())
        return file + QStringLiteral("이(가) 없습니다.");

    sqlite3* raw = nullptr;
    // Read-only and never created: the check writes nothing, not even a journal.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const DatabaseHandle db(raw);
    try {
        if (rc != SQLITE_OK)
            throw Unusable{rc};
        const QStringList tables = tableNames(db.get());
        QStringList missing;
        int present = 0;
        for (const Table& table : tablesOf(kind)) {
            const QString tableName = QString::fromLatin1(table.name);
            if (!tables.contains(tableName.toLower())) {
                missing << tableName;
                continue;
            }
            ++present;
            const QStringList columns = columnNames(db.get(), table.name);
            for (const char* column : table.columns) {
                if (!columns.contains(QString::fromLatin1(column).toLower()))
                    missing << tableName + u'.' + QString::fromLatin1(column);
            }
            // Reading a row proves the table's pages can be read.
            Statement q = prepare(db.get(), QByteArray("select * from ") + table.name + " limit 1");
            eachRow(db.get(), q.get(), [](sqlite3_stmt*) {});
        }
        if (present == 0)
            return file + (kind == DataFileKind::Ledger
                               ? QStringLiteral("에 가계부 자료가 없습니다.")
                               : QStringLiteral("에 메모 자료가 없습니다."));
        if (!missing.isEmpty())
            return file + QStringLiteral("에 필요한 테이블이 없습니다: ") +
                   missing.join(QStringLiteral(", "));
    } catch (const Unusable& unusable) {
        if (needsRecovery(unusable.code))
            return {};
        if ((unusable.code & 0xff) == SQLITE_NOTADB)
            return file + QStringLiteral("이(가) 손상되었거나 데이타베이스 파일이 아닙니다.");
        return file + QStringLiteral("을(를) 읽을 수 없습니다: ") +
               QString::fromUtf8(sqlite3_errstr(unusable.code));
    }
    return {};
}

QString DataFileProblem(const QString& path, DataFileKind kind)
{
    const QString problem = checkDataFile(path, kind);
    if (!problem.isEmpty())
        return problem;
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const DatabaseHandle db(raw);
    if (rc != SQLITE_OK)
        return QString::fromUtf8(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc));
    try {
        QStringList results;
        Statement q = prepare(db.get(), "pragma integrity_check");
        eachRow(db.get(), q.get(), [&](sqlite3_stmt* s) { results << text(s, 0); });
        if (results != QStringList{QStringLiteral("ok")})
            return QStringLiteral("무결성 검사에 실패했습니다: %1").arg(results.value(0));
    } catch (const Unusable& e) {
        return QString::fromUtf8(sqlite3_errstr(e.code));
    }
    return {};
}
