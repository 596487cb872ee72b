/*
 * Tests memo text limits, memo dates and MemoBook's list, search and save operations on a test
 * folder. MemoText counts ASCII characters as one byte and other characters and line breaks as
 * two, and cut trims text to a byte limit without splitting a character, surrogate pair or CR LF.
 * The date checks cover the weekday suffix of list cells and impossible or badly formed dates. The
 * database tests add memos through fixtures, then check ordering, search modes with LIKE
 * metacharacters taken literally, add, change and delete by id, and the recent-memo strip.
 */
#include "ledger/ViewLists.h"
#include "memo/MemoBook.h"
#include "memo/MemoText.h"
#include "store/Database.h"
#include "support/MemoFixtures.h"
#include "support/TestAppFolder.h"

#include <QtTest>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Each syllable counts two bytes, so syllables(30) is 60 bytes, exactly the title limit.
QString syllables(int n)
{
    return QString(n, QChar(u'가'));
}

QStringList titles(const std::vector<Memo>& memos)
{
    QStringList out;
    for (const Memo& m : memos)
        out << m.title;
    return out;
}

} // namespace

class TestMemoBook : public QObject {
    Q_OBJECT

private slots:
    void byteCount_data();
    void byteCount();
    void threeSyllablesReadSixBytes();
    void cutAtLimit_data();
    void cutAtLimit();
    void yearListNewestFirst();
    void listDateAndImpossibleDates_data();
    void listDateAndImpossibleDates();
    void inputRefusal_data();
    void inputRefusal();
    void searchModesAcrossYears_data();
    void searchModesAcrossYears();
    void searchTextIsLiteral_data();
    void searchTextIsLiteral();
    void saveAlwaysAddsChangeAndDeleteById();
    void recentContentFollowsTheStrip();
};

// Worked example for "mixed": the two syllables 우유 are 4 bytes, the space and the digit 1 each, 팩
// 2, the line break 2 and 계란 4, which makes 14. A CR LF pair counts 2 in total, the same as a bare
// LF.
void TestMemoBook::byteCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ascii") << s(u"abc 12") << 6;
    QTest::newRow("hangul") << s(u"메모장") << 6;
    QTest::newRow("line break counts 2") << s(u"가\n나") << 6;
    QTest::newRow("CR LF counts 2") << s(u"가\r\n나") << 6;
    QTest::newRow("two line breaks") << s(u"\n\n") << 4;
    QTest::newRow("line separator") << s(u"a\u2028b") << 4;
    QTest::newRow("mixed") << s(u"우유 2팩\n계란") << 14;
}

void TestMemoBook::byteCount()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QCOMPARE(MemoText::byteCount(text), bytes);
}

void TestMemoBook::threeSyllablesReadSixBytes()
{
    // The counter shows the byte count, not the character count, against the 500-byte content
    // limit: three syllables read 6.
    QCOMPARE(MemoText::counterText(s(u"가나다")), s(u"(6/500)"));
    QCOMPARE(MemoText::counterText(QString()), s(u"(0/500)"));
}

void TestMemoBook::cutAtLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("kept");
    const QString title60 = syllables(30);
    QTest::newRow("title of 60 bytes stays") << title60 << MemoText::TitleLimit << title60;
    // 'a' plus 30 syllables is 61 bytes. Dropping the last syllable whole leaves 59 bytes, because
    // a syllable cannot be split to fill byte 60.
    QTest::newRow("title of 61 bytes: the last syllable goes")
        << (u'a' + title60) << MemoText::TitleLimit << (u'a' + syllables(29));
    QTest::newRow("60 ascii + 1") << QString(61, u'x') << MemoText::TitleLimit << QString(60, u'x');
    // 249 lines of "가" (2 bytes + a 2-byte break) would be 996; 124 lines and "가나": 500.
    QString content500;
    for (int i = 0; i < 124; ++i)
        content500 += s(u"가\n");
    content500 += s(u"가나");
    QTest::newRow("content of 500 bytes with line breaks stays")
        << content500 << MemoText::ContentLimit << content500;
    // At 499 bytes a 2-byte line break would make 501, so it and everything after it go.
    QTest::newRow("a line break that does not fit is left out")
        << (QString(499, u'x') + s(u"\nmore")) << MemoText::ContentLimit << QString(499, u'x');
    QTest::newRow("CR LF kept or left whole")
        << (QString(499, u'x') + s(u"\r\n")) << MemoText::ContentLimit << QString(499, u'x');
    // One ASCII character plus 300 syllables. 1 + 249 × 2 = 499 fits and one more syllable would
    // make 501, so one byte of room stays unused.
    QTest::newRow("paste longer than the limit, odd room")
        << (QString(1, u'x') + syllables(300)) << MemoText::ContentLimit
        << (QString(1, u'x') + syllables(249));
    // With a limit of 2 the emoji's surrogate pair is left out whole rather than cut between its
    // halves.
    QTest::newRow("surrogate pair whole") << s(u"ab\U0001F600") << 2 << s(u"ab");
}

void TestMemoBook::cutAtLimit()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, kept);
    const QString cut = MemoText::cut(text, limit);
    QCOMPARE(cut, kept);
    // Whatever the row expects, a cut result must never exceed its limit.
    QVERIFY(MemoText::byteCount(cut) <= limit);
}

void TestMemoBook::yearListNewestFirst()
{
    TestAppFolder f;
    QVERIFY(f.isValid());
    addHouseholdMemos(f);
    addMemo(f, s(u"2008-01-01"), s(u"다음 해"), s(u"x"));
    MemoBook book(f.dm());
    // Only 2007 dates are listed, newest first, so the 2008 memo is absent and a year with no
    // memos gives an empty list.
    const std::vector<Memo> memos = book.ofYear(s(u"2007"));
    QCOMPARE(titles(memos),
             (QStringList{s(u"이번 주 장보기 목록"), s(u"아이 학원비"), s(u"발렌타인데이"),
                          s(u"카드 결제일 정리"), s(u"치과 예약"), s(u"관리비 확인"),
                          s(u"설 장보기"), s(u"자동차 보험 갱신"), s(u"새해 저축 목표")}));
    QCOMPARE(memos.front().date, s(u"2007-02-19"));
    QCOMPARE(memos.front().content, s(u"우유 2팩, 계란 한 판, 두부\n대파, 양파, 감자\n세제 리필"));
    QVERIFY(book.ofYear(s(u"1999")).empty());
}

void TestMemoBook::listDateAndImpossibleDates_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QDate>("read");
    // Valid dates get a weekday in parentheses. Impossible dates, unpadded forms, text and empty
    // values are listed as stored and read back as an invalid QDate.
    QTest::newRow("monday") << s(u"2007-02-19") << s(u"2007-02-19 (월)") << QDate(2007, 2, 19);
    QTest::newRow("sunday") << s(u"2007-02-18") << s(u"2007-02-18 (일)") << QDate(2007, 2, 18);
    QTest::newRow("leap day") << s(u"2008-02-29") << s(u"2008-02-29 (금)") << QDate(2008, 2, 29);
    QTest::newRow("29 February of a common year")
        << s(u"2007-02-29") << s(u"2007-02-29") << QDate();
    QTest::newRow("31 April") << s(u"2007-04-31") << s(u"2007-04-31") << QDate();
    QTest::newRow("month 13") << s(u"2007-13-01") << s(u"2007-13-01") << QDate();
    QTest::newRow("month 0") << s(u"2007-00-10") << s(u"2007-00-10") << QDate();
    QTest::newRow("short form") << s(u"2007-2-1") << s(u"2007-2-1") << QDate();
    QTest::newRow("text") << s(u"어제") << s(u"어제") << QDate();
    QTest::newRow("empty") << QString() << QString() << QDate();
}

void TestMemoBook::listDateAndImpossibleDates()
{
    QFETCH(QString, stored);
    QFETCH(QString, listed);
    QFETCH(QDate, read);
    QCOMPARE(MemoBook::listDate(stored), listed);
    QCOMPARE(MemoBook::readDate(stored), read);
    // A list cell is read back by its first ten characters.
    QCOMPARE(MemoBook::readDate(listed), read);
}

void TestMemoBook::inputRefusal_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("refusal");
    const QDate day(2007, 2, 19);
    const QString missing = s(u"입력하지 않은곳이 있습니다");
    QTest::newRow("complete") << day << s(u"제목") << s(u"내용") << QString();
    QTest::newRow("no title") << day << QString() << s(u"내용") << missing;
    QTest::newRow("no content") << day << s(u"제목") << QString() << missing;
    QTest::newRow("no date") << QDate() << s(u"제목") << s(u"내용")
                             << s(u"날짜를 바르게 입력해 주십시오");
    // With everything missing, the missing-field message wins over the date message.
    QTest::newRow("nothing: the missing text first")
        << QDate() << QString() << QString() << missing;
}

void TestMemoBook::inputRefusal()
{
    QFETCH(QDate, date);
    QFETCH(QString, title);
    QFETCH(QString, content);
    QFETCH(QString, refusal);
    QCOMPARE(MemoBook::inputRefusal({date, title, content}).message, refusal);
}

void TestMemoBook::searchModesAcrossYears_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // The search field goes through an int column and is cast back in the test function.
    const auto title = static_cast<int>(MemoSearchField::Title);
    const auto content = static_cast<int>(MemoSearchField::Content);
    const auto both = static_cast<int>(MemoSearchField::TitleAndContent);
    QTest::newRow("title") << title << s(u"장보기")
                           << QStringList{s(u"이번 주 장보기 목록"), s(u"설 장보기")};
    QTest::newRow("content, two years")
        << content << s(u"영수증") << QStringList{s(u"연말정산 서류")};
    QTest::newRow("content does not look at titles") << content << s(u"장보기") << QStringList{};
    QTest::newRow("title or content")
        << both << s(u"보험") << QStringList{s(u"치과 예약"), s(u"자동차 보험 갱신")};
    QTest::newRow("across years") << both << s(u"선물")
                                  << QStringList{s(u"설 장보기"), s(u"크리스마스 선물 예산")};
    QTest::newRow("latin letters ignore case") << both << s(u"ABC") << QStringList{s(u"abc 메모")};
}

void TestMemoBook::searchModesAcrossYears()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    TestAppFolder f;
    QVERIFY(f.isValid());
    addHouseholdMemos(f);
    addMemo(f, s(u"2005-05-05"), s(u"abc 메모"), s(u"..."));
    MemoBook book(f.dm());
    QCOMPARE(titles(book.search(static_cast<MemoSearchField>(field), text)), found);
    // Empty search text matches every memo in every year: 13 here, including the extra 2005 memo.
    QCOMPARE(book.search(static_cast<MemoSearchField>(field), QString()).size(), size_t(13));
}

void TestMemoBook::searchTextIsLiteral_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("percent") << s(u"%") << QStringList{s(u"저축 30% 달성")};
    QTest::newRow("percent after digits") << s(u"30%") << QStringList{s(u"저축 30% 달성")};
    QTest::newRow("underscore") << s(u"_") << QStringList{s(u"file_1")};
    QTest::newRow("underscore between") << s(u"e_1") << QStringList{s(u"file_1")};
    QTest::newRow("backslash") << s(u"\\") << QStringList{s(u"C:\\가계부")};
    QTest::newRow("plain digits still match")
        << s(u"30") << QStringList{s(u"저축 30% 달성"), s(u"저축 300 달성")};
}

void TestMemoBook::searchTextIsLiteral()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    TestAppFolder f;
    QVERIFY(f.isValid());
    addMemo(f, s(u"2007-01-01"), s(u"저축 300 달성"), s(u"x"));
    addMemo(f, s(u"2007-01-02"), s(u"저축 30% 달성"), s(u"x"));
    addMemo(f, s(u"2007-01-03"), s(u"fileX1"), s(u"x"));
    addMemo(f, s(u"2007-01-04"), s(u"file_1"), s(u"x"));
    addMemo(f, s(u"2007-01-05"), s(u"C:\\가계부"), s(u"x"));
    MemoBook book(f.dm());
    // Both lists are sorted because these rows check which memos match, not their order.
    QStringList got = titles(book.search(MemoSearchField::Title, text));
    got.sort();
    found.sort();
    QCOMPARE(got, found);
    // The year list matches its year literally too.
    QCOMPARE(book.ofYear(s(u"20_7")).size(), size_t(0));
}

void TestMemoBook::saveAlwaysAddsChangeAndDeleteById()
{
    TestAppFolder f;
    QVERIFY(f.isValid());
    MemoBook book(f.dm());
    const MemoInput first{QDate(2007, 2, 19), s(u"장보기"), s(u"우유\n계란")};
    const QString a = book.add(first);
    const QString b = book.add(first); // the same input again: a second memo
    QVERIFY(a != b);
    QCOMPARE(memoCount(f), 2);

    // The change moves b to a later date, so b comes first in the year list even though a was
    // added first.
    QVERIFY(book.change(b, {QDate(2007, 2, 20), s(u"장보기 (고침)"), s(u"두부")}));
    const std::vector<Memo> memos = book.ofYear(s(u"2007"));
    QCOMPARE(memos.size(), size_t(2));
    QCOMPARE(memos[0].id, b);
    QCOMPARE(memos[0].date, s(u"2007-02-20"));
    QCOMPARE(memos[0].title, s(u"장보기 (고침)"));
    QCOMPARE(memos[0].content, s(u"두부"));
    QCOMPARE(memos[1].id, a);
    QCOMPARE(memos[1].title, s(u"장보기"));
    QCOMPARE(memos[1].content, s(u"우유\n계란"));

    QVERIFY(book.remove(a));
    QCOMPARE(memoCount(f), 1);
    QCOMPARE(book.ofYear(s(u"2007")).front().id, b);
    // A second remove and a change of the removed id both report false and leave the count at one.
    QVERIFY(!book.remove(a));
    QVERIFY(!book.change(a, first));
    QCOMPARE(memoCount(f), 1);
}

// Line k of the main window's strip and the viewer opened from it show the same memo, also
// when several memos share the newest date.
void TestMemoBook::recentContentFollowsTheStrip()
{
    TestAppFolder f;
    QVERIFY(f.isValid());
    addMemo(f, s(u"2007-02-14"), s(u"첫째"), s(u"첫째 내용"));
    addMemo(f, s(u"2007-02-19"), s(u"둘째"), s(u"둘째 내용"));
    addMemo(f, s(u"2007-02-19"), s(u"셋째"), s(u"셋째 내용"));
    addMemo(f, s(u"2007-02-19"), s(u"넷째"), s(u"넷째 내용"));
    const QStringList lines = ViewLists(f.dm()).recentMemos();
    QCOMPARE(lines.size(), 3);
    MemoBook book(f.dm());
    for (int k = 0; k < 3; ++k) {
        // Each strip line is the date, " - ", then the title. The title is taken from after that
        // separator, and each viewed content is its title plus " 내용".
        const QString title = lines[k].mid(lines[k].indexOf(s(u" - ")) + 3);
        QCOMPARE(book.recentContent(k), title + s(u" 내용"));
    }
    // Of the three memos sharing the newest date, the one added last is listed first.
    // recentContent(3) reaches the older memo the strip does not show, and index 4 is past every
    // memo, so it gives an empty string.
    QCOMPARE(lines[0], s(u"2007-02-19 - 넷째"));
    QCOMPARE(book.recentContent(3), s(u"첫째 내용"));
    QCOMPARE(book.recentContent(4), QString());
}

QTEST_GUILESS_MAIN(TestMemoBook)
#include "tst_memobook.moc"
