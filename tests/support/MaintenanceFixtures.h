#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TestAppFolder;

// Fixtures of the data-maintenance tests: rows in the data files, files looked at from outside
// the data module, and zip archives read and written by Python's zipfile (an archiver that is
// not ours).

// count entries dated date, remarks "<content> <n>", on the test folder's ledger.
void addEntries(TestAppFolder& app, int count, const QString& content,
                const QString& date = QStringLiteral("2007-02-19"));
void addMemoRow(TestAppFolder& app, const QString& title);

// Rows of a table in a database file, read through a connection of its own; -1 when the file
// cannot be read.
int rowsIn(const QString& databaseFile, const QString& table);

QByteArray fileBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// Runs a Python script with /usr/bin/python3; its standard output, trimmed. *ok tells whether
// it ran and exited with 0.
QString runPython(const QString& script, const QStringList& args, bool* ok);

// Writes a zip archive with Python's zipfile: entries as (name, bytes), deflated. A
// declaredFirstSize of 0 or more replaces the size of the first entry in both its local header
// and the central directory, so that the archive is consistent but lies about that entry.
bool writeZipWithPython(const QString& path, const QList<QPair<QString, QByteArray>>& entries,
                        qint64 declaredFirstSize = -1);

// The bytes of a fresh data file, "ledger" or "memo", made by the data-file tool elsewhere.
QByteArray freshDataFile(const QString& kind);
