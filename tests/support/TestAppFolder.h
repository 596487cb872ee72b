#pragma once

#include "store/TdmData.h"

#include <memory>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder with fresh data files (written by the data-file tool), set as
// AppDir for the test's lifetime, and a data module opened on it.
class TestAppFolder {
public:
    explicit TestAppFolder(bool openData = true);
    ~TestAppFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }
    QString settingsPath() const;
    TdmData& dm() { return *m_dm; }
    bool isValid() const { return m_valid; }

    // Runs one statement on the ledger (or memo) file for arranging fixtures.
    void exec(const QString& sql);
    void execMemo(const QString& sql);
    // Column "v" of the first row of a ledger query ("Select Won as v ..."), "" when none.
    QString scalar(const QString& sql);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TdmData> m_dm;
    bool m_valid = false;
};
