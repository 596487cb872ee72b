/*
 * Runs checkDataFile over fresh, overwritten, emptied, schema-altered and absent data files in a
 * temporary app folder, and compares its answer with an expected message. Each table row names a
 * file under Data/, the kind it is checked as, an arrangement applied to the file first, and the
 * expected answer. check() performs the arrangement, then records the file's SHA-256 and the
 * folder listing, calls checkDataFile, and requires both to be unchanged afterwards. A check that
 * writes to the file, or leaves a journal beside it, therefore fails the row.
 */
#include "store/DataFileCheck.h"
#include "store/TdmData.h"
#include "support/TestAppFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Returns the SHA-256 of the whole file, or an empty array when the file cannot be opened. A
// missing file therefore digests to empty both before and after the check, and the two digests
// still compare equal.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Truncates the file and then writes the content, so empty content leaves a zero-byte file.
void overwrite(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

} // namespace

// Whether a file may serve as the ledger or the memo file, told without writing to it.
class TestDataFileCheck : public QObject {
    Q_OBJECT

private slots:
    void check_data();
    void check();
};

void TestDataFileCheck::check_data()
{
    QTest::addColumn<QString>("file");    // under Data/
    QTest::addColumn<int>("kind");        // checked as
    QTest::addColumn<QString>("arrange"); // what is done to the fresh file first
    QTest::addColumn<QString>("problem"); // the start of the answer; "" when usable

    const int ledger = int(DataFileKind::Ledger);
    const int memo = int(DataFileKind::Memo);
    QTest::newRow("fresh ledger") << u"Jb-Data.mdb"_s << ledger << QString() << QString();
    QTest::newRow("fresh memo") << u"Mm-Data.mdb"_s << memo << QString() << QString();
    QTest::newRow("garbage ledger")
        << u"Jb-Data.mdb"_s << ledger << u"garbage 4096"_s
        << u"데이타 파일 Jb-Data.mdb이(가) 손상되었거나 데이타베이스 파일이 아닙니다."_s;
    QTest::newRow("short garbage memo")
        << u"Mm-Data.mdb"_s << memo << u"garbage 7"_s
        << u"데이타 파일 Mm-Data.mdb이(가) 손상되었거나 데이타베이스 파일이 아닙니다."_s;
    // A zero-byte file is expected to be reported as having no ledger data, not as damaged.
    QTest::newRow("empty ledger") << u"Jb-Data.mdb"_s << ledger << u"empty"_s
                                  << u"데이타 파일 Jb-Data.mdb에 가계부 자료가 없습니다."_s;
    QTest::newRow("memo file as the ledger")
        << u"Mm-Data.mdb"_s << ledger << QString()
        << u"데이타 파일 Mm-Data.mdb에 가계부 자료가 없습니다."_s;
    QTest::newRow("ledger file as the memo")
        << u"Jb-Data.mdb"_s << memo << QString()
        << u"데이타 파일 Jb-Data.mdb에 메모 자료가 없습니다."_s;
    QTest::newRow("ledger without one table")
        << u"Jb-Data.mdb"_s << ledger << u"drop table Pass_Table"_s
        << u"데이타 파일 Jb-Data.mdb에 필요한 테이블이 없습니다: Pass_Table"_s;
    QTest::newRow("ledger without one column")
        << u"Jb-Data.mdb"_s << ledger << u"alter table Card_Table drop column CardD"_s
        << u"데이타 파일 Jb-Data.mdb에 필요한 테이블이 없습니다: Card_Table.CardD"_s;
    // Nothing in this row creates Gone.mdb, so both digests are empty and the listing has no entry
    // for it.
    QTest::newRow("missing") << u"Gone.mdb"_s << ledger << QString()
                             << u"데이타 파일 Gone.mdb이(가) 없습니다."_s;
}

void TestDataFileCheck::check()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(QString, arrange);
    QFETCH(QString, problem);
    TestAppFolder f(false);
    QVERIFY(f.isValid());
    const QString path = f.file(u"Data/"_s + file);
    // The arrange text picks the action. "garbage N" fills the file with N 'x' bytes, where mid(8)
    // skips the eight-character prefix, so "garbage 7" gives 7 bytes. "empty" truncates the file,
    // and any other non-empty text is run as SQL on it.
    if (arrange.startsWith(u"garbage "))
        overwrite(path, QByteArray(arrange.mid(8).toInt(), 'x'));
    else if (arrange == u"empty")
        overwrite(path, {});
    else if (!arrange.isEmpty()) {
        // The connection exists only inside this block, so it is destroyed before the digest and
        // the listing are taken.
        Connection c(u"arrange"_s);
        c.open(path);
        c.execute(arrange);
    }
    const QByteArray before = digest(path);
    const QStringList filesBefore = QDir(f.file(u"Data"_s)).entryList(QDir::Files);

    const QString answer = checkDataFile(path, static_cast<DataFileKind>(kind));
    // An empty problem means the file must be accepted; QVERIFY2 prints any answer that was not
    // expected.
    if (problem.isEmpty())
        QVERIFY2(answer.isEmpty(), qPrintable(answer));
    else
        QCOMPARE(answer, problem);
    // Nothing written: the same bytes, and no journal or other file beside it.
    QCOMPARE(digest(path), before);
    QCOMPARE(QDir(f.file(u"Data"_s)).entryList(QDir::Files), filesBefore);
}

QTEST_GUILESS_MAIN(TestDataFileCheck)
#include "tst_datafilecheck.moc"
