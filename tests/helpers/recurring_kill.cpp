// Enters the due recurring entries of the program folder given and is killed on the way, for
// tst_recurringcrash. "commit": kills itself the moment SQLite is asked to commit the batch.
// "loop": says "ready", then enters each next day's occurrences for ever, to be killed by the
// test at a random moment.
#include "recurring/RecurringDue.h"
#include "store/TdmData.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <QDate>
#include <QString>
#include <sqlite3.h>

namespace {

int killAtCommit(void*)
{
    std::raise(SIGKILL);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    TdmData dm;
    dm.openAll(QString::fromLocal8Bit(argv[1]));
    if (std::strcmp(argv[2], "commit") == 0) {
        sqlite3_commit_hook(dm.cnData.handle(), killAtCommit, nullptr);
        RecurringDue(dm).enterAutomatic(QDate(2007, 3, 31));
        return 3; // the batch committed without reaching the hook
    }
    std::puts("ready");
    std::fflush(stdout);
    for (QDate day(2007, 1, 1);; day = day.addDays(1))
        if (!RecurringDue(dm).enterAutomatic(day).notEntered.isEmpty())
            return 4;
}
