/*
 * Wraps SQLite for the data files: a Connection opens an existing file, never creating one, and
 * remembers its path so that a failed open is tried again on each later use. A writable open also
 * runs the upgrade callback. A Transaction begins an immediate transaction, or a savepoint when
 * one is already running, and rolls back in its destructor unless it was committed. A Query
 * collects SQL lines and named parameters, which are checked case-insensitively against the SQL's
 * own ":name" tokens. open() buffers every row for a cursor, each() streams rows, and exec()
 * records the changed-row count and the last rowid.
 */
#include "store/Database.h"

#include "store/Presentation.h"

#include <algorithm>
#include <cmath>
#include <QFile>
#include <sqlite3.h>

namespace {

// How long a statement waits for a lock held by another process (a backup tool, say).
constexpr int busyTimeoutMs = 5000;

// Finalizes the prepared statement when it leaves scope, including when a throw unwinds past it.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// sqlite3_open_v2 may hand back a handle even when it fails, and that handle must still be closed;
// this deleter covers both cases.
struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseDeleter>;

// Gives the message of the last failed call on db, so it must be read before another call on the
// same handle replaces it.
QString errorText(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

bool isNameChar(QChar c)
{
    // The characters SQLite's tokenizer accepts in a ":name" parameter.
    const char16_t u = c.unicode();
    // Any UTF-16 unit at or above 0x80 counts as a name character, so a Hangul name such as ":날짜"
    // is read whole.
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_' || u == u'$' || u >= 0x80;
}

// Names of the ":name" parameters of sql, outside quotes and comments, in lower case.
QStringList parameterNames(const QString& sql)
{
    QStringList names;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Skips quoted strings and bracketed identifiers up to their closing mark; an unterminated
        // quote ends the scan. For "Content like '%:x%' and Date_M = :tDate" the result is
        // ["tdate"].
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            i = end < 0 ? n : end + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u':') {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // A lone ':' with no name characters after it is not taken as a parameter.
            if (j > i + 1) {
                const QString name = sql.mid(i + 1, j - i - 1).toLower();
                // A repeated name is kept once, in the order it first appears.
                if (!names.contains(name))
                    names.append(name);
            }
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

// Plain decimal without exponent or separators, to 15 significant digits as a dataset field
// shows a float: 1234567 -> "1234567", 12345.5 -> "12345.5", 0.1 + 0.2 -> "0.3".
QString plainNumber(double value)
{
    // Zero, infinities and NaN return early because log10 has no finite value for them.
    if (value == 0.0 || !std::isfinite(value))
        return value == 0.0 ? QStringLiteral("0") : QString::number(value);
    // 12345.5 has log10 ≈ 4.09, so 5 integer digits and 10 decimals. That prints
    // "12345.5000000000" and trims to "12345.5". 0.30000000000000004 gives 0 integer digits and 15
    // decimals, which trims to "0.3".
    const int integerDigits = int(std::floor(std::log10(std::fabs(value)))) + 1;
    const int decimals = std::max(0, 15 - integerDigits);
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A negative value that rounds away to nothing shows as "0", not "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

} // namespace

// The message is kept as UTF-8 in what().
StoreError::StoreError(const QString& message) : std::runtime_error(message.toStdString()) {}

// ---------------------------------------------------------------------------------------------

Connection::Connection(QString name, Upgrade upgrade) : m_name(std::move(name)), m_upgrade(upgrade)
{
}

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& filePath)
{
    openFile(filePath, false);
}

void Connection::openReadOnly(const QString& filePath)
{
    openFile(filePath, true);
}

void Connection::openFile(const QString& filePath, bool readOnly)
{
    // Releases any earlier handle first. close() also clears m_retryOpen, which is set again just
    // below.
    close();
    // Remembered even when opening fails: every later use tries again and so reports the same
    // error as the start did, instead of a vaguer "not open".
    m_filePath = filePath;
    m_readOnly = readOnly;
    m_retryOpen = true;
    sqlite3* raw = nullptr;
    // No SQLITE_OPEN_CREATE: a missing data file is an error, never a silent new database.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(filePath).constData(), &raw,
                        readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    // The handle owns the connection until release(), so every throw before that point closes it.
    DatabaseHandle db(raw);
    if (rc != SQLITE_OK) {
        const QString message = db ? errorText(db.get()) : QString::fromUtf8(sqlite3_errstr(rc));
        throw StoreError(QStringLiteral("%1: %2").arg(message, filePath));
    }
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    // Errors carry extended codes, such as SQLITE_READONLY_ROLLBACK, not only the primary ones.
    sqlite3_extended_result_codes(db.get(), 1);
    // SQLite reads the file header only on first use; touch it now so a file that is not a
    // database is refused here and not by the first window that reads. Recursive triggers make
    // the rows an "or replace" removes fire their delete triggers too, so kept totals hold.
    char* error = nullptr;
    if (sqlite3_exec(db.get(), "select count(*) from sqlite_master; pragma recursive_triggers = 1",
                     nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : errorText(db.get());
        sqlite3_free(error);
        throw StoreError(QStringLiteral("%1: %2").arg(message, filePath));
    }
    // m_db is set before the upgrade runs, so the upgrade's own execute calls go through handle()
    // without reopening.
    m_db = db.release();
    m_retryOpen = false;
    if (!readOnly && m_upgrade) {
        try {
            m_upgrade(*this);
        } catch (const StoreError& failure) {
            // close() clears m_retryOpen, so it is set again afterwards; the next use then retries
            // both the open and the upgrade.
            close();
            m_retryOpen = true;
            throw StoreError(QStringLiteral("%1: %2").arg(failure.message(), filePath));
        }
    }
}

void Connection::close()
{
    if (m_db) {
        // Queries finalize their statements at once, so nothing keeps the handle busy.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    // Closing on purpose stops the retry, so handle() reports "not open" instead of reopening.
    m_retryOpen = false;
}

void Connection::reopen()
{
    if (m_filePath.isEmpty())
        throw StoreError(QStringLiteral("%1 has never been opened").arg(m_name));
    // A copy, because openFile assigns m_filePath from its argument.
    const QString path = m_filePath;
    openFile(path, m_readOnly);
}

sqlite3* Connection::handle()
{
    // After a failed open, each call tries the open again and so throws the same error it first
    // met.
    if (!m_db && m_retryOpen)
        openFile(QString(m_filePath), m_readOnly);
    if (!m_db)
        throw StoreError(QStringLiteral("%1 is not open").arg(m_name));
    return m_db;
}

void Connection::execute(const QString& sql)
{
    sqlite3* db = handle();
    char* error = nullptr;
    // sqlite3_exec runs every statement in the text, unlike a Query. Its error string is allocated
    // by SQLite and must be freed.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : errorText(db);
        sqlite3_free(error);
        throw StoreError(message);
    }
}

// ---------------------------------------------------------------------------------------------

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    // Inside another transaction (a routine that is itself one step of a larger action) a
    // savepoint lets the inner work roll back alone while the outer one still decides.
    m_nested = sqlite3_get_autocommit(m_connection.handle()) == 0;
    // IMMEDIATE takes the write lock up front, so a busy file fails before the first change.
    m_connection.execute(m_nested ? QStringLiteral("SAVEPOINT nested")
                                  : QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    // Nothing to roll back after a commit, or when the connection was closed (a failed upgrade
    // closes it).
    if (m_done || !m_connection.isOpen())
        return;
    try {
        // ROLLBACK TO leaves the savepoint in place, so RELEASE follows to remove it.
        m_connection.execute(m_nested ? QStringLiteral("ROLLBACK TO nested; RELEASE nested")
                                      : QStringLiteral("ROLLBACK"));
    } catch (const StoreError&) {
        // SQLite may already have rolled back after the error that brought us here.
    }
}

void Transaction::commit()
{
    // When the commit throws, m_done stays false and the destructor rolls back.
    m_connection.execute(m_nested ? QStringLiteral("RELEASE nested") : QStringLiteral("COMMIT"));
    m_done = true;
}

// ---------------------------------------------------------------------------------------------

Query::Query(Connection& connection) : m_connection(connection) {}

Query::~Query() = default;

void Query::close()
{
    // Keeps the SQL lines but drops the parameters and any buffered rows; clearSql() also drops
    // the lines.
    m_params.clear();
    m_columns.clear();
    m_rows.clear();
    m_row = 0;
    m_open = false;
}

void Query::clearSql()
{
    close();
    m_lines.clear();
}

void Query::addLine(const QString& line)
{
    m_lines.append(line);
}

void Query::setSql(const QString& sql)
{
    clearSql();
    addLine(sql);
}

QString Query::sql() const
{
    return m_lines.join(u'\n');
}

namespace {
void setParam(std::vector<std::pair<QString, QVariant>>& params, const QString& sql,
              const QString& name, QVariant value)
{
    // ":tDate", "tdate" and "TDATE" all become the key "tdate". The check runs against the current
    // SQL, so the SQL must be set before its parameters.
    QString key = name.startsWith(u':') ? name.mid(1) : name;
    key = key.toLower();
    if (!parameterNames(sql).contains(key))
        throw StoreError(QStringLiteral("Parameter '%1' not found").arg(name));
    // Setting a name again replaces its value, so each name is stored once.
    for (auto& [existing, stored] : params) {
        if (existing == key) {
            stored = std::move(value);
            return;
        }
    }
    params.emplace_back(std::move(key), std::move(value));
}
} // namespace

void Query::setText(const QString& name, const QString& value)
{
    setParam(m_params, sql(), name, value);
}

void Query::setInt(const QString& name, qint64 value)
{
    // The QVariant's type, LongLong here and Double in setFloat, decides how bindAll binds the
    // value.
    setParam(m_params, sql(), name, value);
}

void Query::setFloat(const QString& name, double value)
{
    setParam(m_params, sql(), name, value);
}

void Query::setAmount(const QString& name, const QString& amountText)
{
    bool ok = false;
    // When the text does not parse as an amount, this throws before anything is bound.
    const double value = ParseAmountOr(amountText, &ok);
    if (!ok)
        throw StoreError(
            QStringLiteral("'%1' is not a valid floating point value").arg(amountText));
    setFloat(name, value);
}

namespace {

Statement prepare(sqlite3* db, const QString& sqlText)
{
    const QByteArray utf8 = sqlText.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // tail points just past the first statement.
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &raw, &tail);
    Statement statement(raw);
    if (rc != SQLITE_OK)
        throw StoreError(errorText(db));
    // SQL that holds only whitespace or comments prepares to a null statement.
    if (!statement)
        throw StoreError(QStringLiteral("The query has no statement"));
    // A query object runs one statement; a second one would be ignored silently otherwise.
    for (; tail && *tail; ++tail) {
        // Only whitespace and semicolons may follow the one statement.
        if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';')
            throw StoreError(QStringLiteral("A query runs one statement only"));
    }
    return statement;
}

void bindAll(sqlite3* db, sqlite3_stmt* statement,
             const std::vector<std::pair<QString, QVariant>>& params)
{
    // Parameters that share a name share one index, so each distinct name is bound once.
    const int count = sqlite3_bind_parameter_count(statement);
    for (int index = 1; index <= count; ++index) {
        const char* rawName = sqlite3_bind_parameter_name(statement, index);
        if (!rawName)
            throw StoreError(QStringLiteral("Unnamed parameters are not supported"));
        // SQLite names keep their prefix (":tDate") and match case-sensitively; ours do not.
        const QString name = QString::fromUtf8(rawName + 1).toLower();
        const auto it = std::find_if(params.begin(), params.end(),
                                     [&](const auto& p) { return p.first == name; });
        if (it == params.end())
            throw StoreError(QStringLiteral("Parameter '%1' has no value").arg(name));
        const QVariant& value = it->second;
        int rc = SQLITE_OK;
        switch (value.typeId()) {
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        // Any other type binds as text. SQLITE_TRANSIENT makes SQLite copy the bytes, since the
        // local array dies at the end of this case.
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(statement, index, text.constData(), quint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw StoreError(errorText(db));
    }
}

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    // Integers come back as qint64, reals as double, NULL as an invalid QVariant and blobs as
    // bytes; anything else is read as UTF-8 text.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(statement, column)));
    }
    default: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QVariant(QString::fromUtf8(data, sqlite3_column_bytes(statement, column)));
    }
    }
}

} // namespace

// Prepares the SQL with its parameters and steps through its rows: prepared is shown the
// statement before the first step, visit each row. The buffered rows are dropped first.
void Query::step(const std::function<void(sqlite3_stmt*)>& prepared,
                 const std::function<void(sqlite3_stmt*)>& visit)
{
    // The old results are dropped before anything can throw, so a failed run leaves the query
    // closed and empty.
    m_columns.clear();
    m_rows.clear();
    m_row = 0;
    m_open = false;

    sqlite3* db = m_connection.handle();
    Statement statement = prepare(db, sql());
    bindAll(db, statement.get(), m_params);
    // The prepared callback sees the statement before the first step; open() reads the column
    // names there.
    if (prepared)
        prepared(statement.get());
    for (;;) {
        const int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw StoreError(errorText(db));
        visit(statement.get());
    }
}

void Query::open()
{
    QStringList names;
    std::vector<std::vector<QVariant>> rows;
    // Rows are gathered into locals and moved in only after every step succeeds, so an error never
    // leaves the buffer half filled.
    step(
        [&](sqlite3_stmt* statement) {
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c)
                names.append(QString::fromUtf8(sqlite3_column_name(statement, c)));
        },
        [&](sqlite3_stmt* statement) {
            std::vector<QVariant> row;
            row.reserve(size_t(names.size()));
            for (int c = 0; c < names.size(); ++c)
                row.push_back(columnValue(statement, c));
            rows.push_back(std::move(row));
        });
    m_columns = std::move(names);
    m_rows = std::move(rows);
    m_open = true;
}

void Query::exec()
{
    m_columns.clear();
    m_rows.clear();
    m_row = 0;
    m_open = false;

    sqlite3* db = m_connection.handle();
    Statement statement = prepare(db, sql());
    bindAll(db, statement.get(), m_params);
    int rc;
    // Any rows the statement returns are read and thrown away.
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw StoreError(errorText(db));
    // Counts the rows changed by this statement only; rows changed by triggers are not included.
    m_changes = sqlite3_changes(db);
    m_lastInsertId = sqlite3_last_insert_rowid(db);
}

void Query::first()
{
    m_row = 0;
}

void Query::next()
{
    // Stops at the row count, so eof() stays true and field() keeps showing the last row.
    if (m_row < int(m_rows.size()))
        ++m_row;
}

bool Query::eof() const
{
    return m_row >= int(m_rows.size());
}

int Query::recordCount() const
{
    return int(m_rows.size());
}

int Query::recNo() const
{
    if (m_rows.empty())
        return 0;
    // One-based and clamped. With 3 rows and the cursor past the end (m_row 3), the result is 3;
    // with no rows it is 0.
    return std::min(m_row, int(m_rows.size()) - 1) + 1;
}

int Query::columnIndex(const QString& column) const
{
    if (!m_open)
        throw StoreError(QStringLiteral("The query is not open"));
    for (int c = 0; c < m_columns.size(); ++c) {
        // Matches column names without regard to case, as SQLite does.
        if (m_columns[c].compare(column, Qt::CaseInsensitive) == 0)
            return c;
    }
    throw StoreError(QStringLiteral("Field '%1' not found").arg(column));
}

const QVariant* Query::field(const QString& column) const
{
    const int c = columnIndex(column);
    // With no rows there is nothing to read, and the readers give "" or 0.
    if (m_rows.empty())
        return nullptr;
    // Past the last row the fields keep showing the last row, as a dataset cursor does.
    const size_t row = size_t(std::min(m_row, int(m_rows.size()) - 1));
    return &m_rows[row][size_t(c)];
}

namespace {

// Field readers shared by the buffered rows and the streamed ones: NULL reads as "" and 0.
QString textOf(const QVariant& value)
{
    if (!value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return plainNumber(value.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

qint64 integerOf(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
        return std::llround(value.toDouble());
    default: {
        // Text is trimmed first. " 12 " reads as 12, "12.6" falls through to the double parse and
        // gives 13, and "abc" throws.
        const QString t = textOf(value).trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const qint64 whole = t.toLongLong(&ok);
        if (ok)
            return whole;
        const double real = t.toDouble(&ok);
        if (ok)
            return std::llround(real);
        throw StoreError(QStringLiteral("'%1' is not a valid integer value").arg(t));
    }
    }
}

double numberOf(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    default: {
        const QString t = textOf(value).trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        // Text that fails to parse throws instead of reading as 0; only empty or NULL reads as 0.
        const double real = t.toDouble(&ok);
        if (ok)
            return real;
        throw StoreError(QStringLiteral("'%1' is not a valid floating point value").arg(t));
    }
    }
}

} // namespace

QString Query::text(const QString& column) const
{
    const QVariant* value = field(column);
    return value ? textOf(*value) : QString();
}

qint64 Query::integer(const QString& column) const
{
    const QVariant* value = field(column);
    return value ? integerOf(*value) : 0;
}

double Query::number(const QString& column) const
{
    const QVariant* value = field(column);
    return value ? numberOf(*value) : 0;
}

// The common column types are read straight from SQLite; the rest through the buffered
// fields' conversions, so both read alike.
QString Query::Row::text(int column) const
{
    // Text columns are read straight from the statement; any other type goes through the same
    // conversion the buffered fields use.
    if (sqlite3_column_type(m_statement, column) == SQLITE_TEXT) {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
    }
    return textOf(columnValue(m_statement, column));
}

qint64 Query::Row::integer(int column) const
{
    if (sqlite3_column_type(m_statement, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_statement, column);
    return integerOf(columnValue(m_statement, column));
}

double Query::Row::number(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return static_cast<double>(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    default:
        return numberOf(columnValue(m_statement, column));
    }
}

void Query::each(const std::function<void(const Row&)>& visit)
{
    // Each Row is built on the live statement, so it is valid only inside the callback. No rows
    // are buffered, so the cursor methods see none.
    step({}, [&](sqlite3_stmt* statement) { visit(Row(statement)); });
}

qint64 Query::lastInsertId() const
{
    // Set only by exec(); open() and each() leave the last value in place.
    return m_lastInsertId;
}

int Query::changes() const
{
    return m_changes;
}
