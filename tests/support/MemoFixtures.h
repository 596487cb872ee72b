#pragma once

#include <QString>

class TestAppFolder;

// Writes one memo straight into the memo file; returns its Id.
QString addMemo(TestAppFolder& app, const QString& date, const QString& title,
                const QString& content);

// The memo book of a household over two years: twelve memos, nine of them in 2007 (two on
// 2007-02-14), three in 2006.
void addHouseholdMemos(TestAppFolder& app);

// Number of rows of Memo_Table.
int memoCount(TestAppFolder& app);
