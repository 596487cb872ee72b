#include "store/DataFileCheck.h"

#include <memory>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseDeleter>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Each row's first column; raises the database's message through *error.
QStringList firstColumn(sqlite3* db, const char* sql, QString* error)
{
    sqlite3_stmt* raw = nullptr;
    QStringList values;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return values;
    }
    const Statement statement(raw);
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        values.append(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0))));
    if (rc != SQLITE_DONE)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    return values;
}

} // namespace

QStringList DataFileTables(DataFileKind kind)
{
    if (kind == DataFileKind::Memo)
        return {QStringLiteral("Memo_Table")};
    return {QStringLiteral("Main_Table"), QStringLiteral("Group_Table"),
            QStringLiteral("Item_Table"), QStringLiteral("Tong_Table"),
            QStringLiteral("Card_Table"), QStringLiteral("CardK_Table"),
            QStringLiteral("Hyun_Table"), QStringLiteral("Pass_Table")};
}

QString DataFileProblem(const QString& path, DataFileKind kind)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("파일이 없습니다");
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const DatabaseHandle db(raw);
    if (rc != SQLITE_OK)
        return db ? QString::fromUtf8(sqlite3_errmsg(db.get()))
                  : QString::fromUtf8(sqlite3_errstr(rc));

    QString error;
    const QStringList tables =
        firstColumn(db.get(), "select name from sqlite_master where type = 'table'", &error);
    if (!error.isEmpty())
        return error;
    QStringList missing;
    for (const QString& table : DataFileTables(kind)) {
        if (!tables.contains(table, Qt::CaseInsensitive))
            missing.append(table);
    }
    if (!missing.isEmpty())
        return QStringLiteral("필요한 표가 없습니다: %1").arg(missing.join(QStringLiteral(", ")));

    const QStringList integrity = firstColumn(db.get(), "pragma integrity_check", &error);
    if (!error.isEmpty())
        return error;
    if (integrity != QStringList{QStringLiteral("ok")})
        return QStringLiteral("무결성 검사에 실패했습니다: %1").arg(integrity.value(0));
    return {};
}
