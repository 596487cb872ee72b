#pragma once

#include <functional>
#include <memory>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A failing statement or connection. The message carries SQLite's own text.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// One database file (cnData, cnMemo). Opens, closes and reopens; owns the sqlite3 handle.
class Connection {
public:
    // Brings a file written by an earlier build up to date; run by every read-write open.
    using Upgrade = void (*)(Connection&);

    explicit Connection(QString name, Upgrade upgrade = nullptr);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file; a missing file or one that is not a database raises StoreError.
    // After a failed open every use of the connection tries the file again (and raises the
    // same error while it stays unusable); close() ends that.
    // The upgrade given at construction runs right after the file is opened; when it fails the
    // file is left as it was and the open fails with its error.
    void open(const QString& filePath);
    // For looking at a file without changing it (a copy about to replace a data file, say):
    // writes fail, and no upgrade runs.
    void openReadOnly(const QString& filePath);
    void close();
    void reopen();
    bool isOpen() const { return m_db != nullptr; }
    QString name() const { return m_name; }
    QString filePath() const { return m_filePath; }
    sqlite3* handle();

    // Runs a statement without parameters (used for BEGIN/COMMIT/VACUUM and schema work).
    void execute(const QString& sql);

private:
    void openFile(const QString& filePath, bool readOnly);

    QString m_name;
    QString m_filePath;
    Upgrade m_upgrade = nullptr;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    bool m_retryOpen = false;
};

// One user action commits all its statements or none: commit() or roll back on destruction.
// Opened inside another transaction it is a savepoint: its rollback undoes only its own work.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_nested = false;
    bool m_done = false;
};

// A query object (qrMain, qrAcc, ...): SQL built from lines, named parameters, buffered rows.
class Query {
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void close();                      // drops rows and parameters
    void clearSql();                   // empties the SQL lines (also closes)
    void addLine(const QString& line); // lines are joined with "\n"
    void setSql(const QString& sql);   // clearSql + addLine
    QString sql() const;

    // Parameters are written ":name" in the SQL; names match without regard to letter case.
    // Binding a name the SQL does not contain raises StoreError.
    void setText(const QString& name, const QString& value);
    void setInt(const QString& name, qint64 value);
    void setFloat(const QString& name, double value);
    // An amount text as shown in a money field ("12,345.50"): stored as a number.
    // A text that is not an amount raises StoreError.
    void setAmount(const QString& name, const QString& amountText);

    void open(); // runs a Select and buffers every row; raises StoreError on failure

    // The current row of each(), read by column position (as the Select lists them), with the
    // same conversions as the buffered fields.
    class Row {
    public:
        QString text(int column) const;
        qint64 integer(int column) const;
        double number(int column) const;

    private:
        friend class Query;
        explicit Row(sqlite3_stmt* statement) : m_statement(statement) {}
        sqlite3_stmt* m_statement;
    };
    // Runs a Select and hands each row to visit as SQLite reaches it, buffering none: for the
    // long lists, whose rows are copied into their own records anyway. Keeps the parameters;
    // raises StoreError on failure.
    void each(const std::function<void(const Row&)>& visit);
    void exec(); // runs Insert/Update/Delete; raises StoreError on failure

    bool isOpen() const { return m_open; }
    void first();
    void next();
    bool eof() const;
    int recordCount() const;
    int recNo() const; // 1-based; 0 when there are no rows

    // Field of the current row by column name (any letter case). A result with no rows, or
    // a NULL, reads as "" and 0. An unknown column raises StoreError.
    QString text(const QString& column) const;
    qint64 integer(const QString& column) const;
    double number(const QString& column) const;

    qint64 lastInsertId() const;
    int changes() const; // rows changed by the last exec()

private:
    void step(const std::function<void(sqlite3_stmt*)>& prepared,
              const std::function<void(sqlite3_stmt*)>& visit);
    int columnIndex(const QString& column) const;
    const QVariant* field(const QString& column) const;

    Connection& m_connection;
    QStringList m_lines;
    std::vector<std::pair<QString, QVariant>> m_params; // lower-case name -> value
    QStringList m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    int m_row = 0;
    bool m_open = false;
    qint64 m_lastInsertId = 0;
    int m_changes = 0;
};
