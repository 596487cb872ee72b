/*
 * Builds the ledger and memo files the benchmarks open, and reads process memory. Folder asks
 * cachedFolder for a cached folder of the wanted size. cachedFolder reuses the folder when its
 * ledger has the current schema version. Otherwise it rebuilds the folder: the program named by
 * SODAM_MAKEDATA writes the data files, fillLedger adds generated entries and balances, and
 * fillMemos adds memos. Folder then copies both files into its own temporary folder, so each
 * fixture starts from unchanged data. runBenchmarks turns a StoreError raised while building
 * fixtures into exit code 1.
 */
#include "support/BenchLedger.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/TdmData.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Last year of every generated ledger: with years = 5 the entries run from 2020-01-01 to the end
// of 2024.
constexpr int LastYear = 2024;

QString cacheRoot()
{
    const QString configured =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("SODAM_BENCH_CACHE"));
    // The environment variable wins over the build-time default, so the cache can be moved without
    // rebuilding.
    return configured.isEmpty() ? QStringLiteral(SODAM_BENCH_CACHE) : configured;
}

// Ten shapes of entry, one of each type, picked by a hash of the entry's number so the file is
// the same on every machine.
void fillLedger(Connection& ledger, int entries, int years)
{
    // Every insert and balance runs in one transaction, committed at the end. The recursive n
    // counts i from 0 to entries - 1 and joins each i to one shape. For example, i = 1 takes shape
    // 2654435761 % 10 = 1 and the amount 100 * (1 + 7919 % 5000) = 292000. Shape 7 rows are card
    // expenses of three months marked X, which is what settleMark gives for no payments.
    Transaction transaction(ledger);
    Query q(ledger);
    q.setSql(QStringLiteral(R"(
with recursive n(i) as (select 0 union all select i + 1 from n where i + 1 < :entries),
shape(s, Gubun, Kind, Group_Main, Item_Main, Tong, Card) as (values
    (0, 0, 0, '수입', '급여', '', ''),
    (1, 1, 1, '식비', '외식', '', ''),
    (2, 1, 1, '교통', '대중교통', '', ''),
    (3, 2, 0, '수입', '이자수입', '급여통장', ''),
    (4, 3, 1, '주거/통신', '관리비', '급여통장', ''),
    (5, 4, 2, '현금입금', '적금통장', '적금통장', ''),
    (6, 5, 2, '현금인출', '급여통장', '급여통장', ''),
    (7, 6, 2, '본인 통장간 이체', '급여통장 > 적금통장', '급여통장>적금통장', ''),
    (8, 7, 1, '식비', '주식', '', '생활카드'),
    (9, 8, 2, '현금서비스', '생활카드', '', '생활카드'))
insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, Tong, Card, Hal, Settle, Won,
                        Content)
select date(:first, '+' || (i * :days / :entries) || ' days'), Kind, Group_Main, Item_Main, Gubun,
       Tong, Card, case when Gubun = 7 then '3' else '' end,
       case when Gubun = 7 then 'X' else '' end, 100 * (1 + (i * 7919) % 5000), '메모 ' || i
from n join shape on s = (i * 2654435761) % 10
)"));
    const QDate first(LastYear - years + 1, 1, 1);
    q.setInt(QStringLiteral("entries"), entries);
    q.setText(QStringLiteral("first"), first.toString(Qt::ISODate));
    // Entry i lands i * days / entries days after first, using integer division. For years = 5
    // this gives days = 1827, so with 1000 entries entry 999 lands 1825 days on, on 2024-12-30.
    q.setInt(QStringLiteral("days"), first.daysTo(QDate(LastYear + 1, 1, 1)));
    q.exec();
    // The card names its paying account in CardT, so the settlement code finds both balance rows.
    ledger.execute(QStringLiteral(
        "insert into Tong_Table (Tong, Tong_Num, Won) values ('급여통장', '100-200', 3000000);"
        "insert into Tong_Table (Tong, Tong_Num, Won) values ('적금통장', '300-400', 9000000);"
        "insert into Card_Table (Card, CardT, Won) values ('생활카드', '급여통장', -450000);"
        "update Hyun_Table set Hyun = 250000"));
    transaction.commit();
}

void fillMemos(Connection& memo)
{
    memo.execute(QStringLiteral(R"(
with recursive n(i) as (select 0 union all select i + 1 from n where i + 1 < 300)
insert into Memo_Table (ilja, title, content)
select date('2015-01-01', '+' || (i * 12) || ' days'), '메모 제목 ' || i, '' from n)"));
}

// The cached folder of this size, written when missing or made by another schema version.
QString cachedFolder(int entries, int years)
{
    const QString folder =
        QDir(cacheRoot()).filePath(QStringLiteral("ledger-%1-over-%2").arg(entries).arg(years));
    const QString ledgerPath = TdmData::ledgerFile(folder);
    // A ledger of another schema version is not reused: the folder is deleted and written again.
    if (QFileInfo::exists(ledgerPath)) {
        Connection check(QStringLiteral("check"));
        check.openReadOnly(ledgerPath);
        if (Schema::version(check) == Schema::LedgerVersion)
            return folder;
    }
    std::fprintf(stderr, "writing a ledger of %d entries over %d years into %s\n", entries, years,
                 qPrintable(folder));
    QDir(folder).removeRecursively();
    // The data program gets the folder as its only argument; a nonzero exit raises StoreError
    // before any filling.
    if (QProcess::execute(QStringLiteral(SODAM_MAKEDATA), {folder}) != 0)
        throw StoreError(QStringLiteral("cannot write the data files into %1").arg(folder));
    Connection ledger(QStringLiteral("fill"));
    ledger.open(ledgerPath);
    fillLedger(ledger, entries, years);
    Connection memo(QStringLiteral("fill"));
    memo.open(TdmData::memoFile(folder));
    fillMemos(memo);
    return folder;
}

double statusMegabytes(const char* field)
{
    // Reads lines such as "VmRSS:   204800 kB". The number is in kB, so that line gives 200.0.
    // Returns 0 when the file cannot be opened or the field is absent.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

namespace BenchLedger {

Folder::Folder(int entries, int years)
{
    const QString source = cachedFolder(entries, years);
    // The cache is made or checked before the temporary folder is used. The relative names from
    // the TdmData helpers, given an empty folder, place both copies under Data, which must exist
    // first for the copy to succeed.
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("Data")))
        throw StoreError(QStringLiteral("cannot make a temporary program folder"));
    for (const QString& file : {TdmData::ledgerFile(QString()), TdmData::memoFile(QString())}) {
        if (!QFile::copy(QDir(source).filePath(file), QDir(m_dir.path()).filePath(file)))
            throw StoreError(QStringLiteral("cannot copy %1").arg(file));
    }
}

double residentMegabytes()
{
    return statusMegabytes("VmRSS");
}

double peakResidentMegabytes()
{
    return statusMegabytes("VmHWM");
}

int runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Arguments left after Initialize has taken its own flags end the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        // Fixture construction can raise StoreError from inside the benchmark run, so it is caught
        // here.
        benchmark::RunSpecifiedBenchmarks();
    } catch (const StoreError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

} // namespace BenchLedger
