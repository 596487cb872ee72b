/*
 * Writes memo rows directly into the memo file through the data module's memo connection and
 * counts them. addHouseholdMemos feeds a fixed list through addMemo in the listed order, and
 * memoCount reads the row count back.
 */
#include "support/MemoFixtures.h"

#include "store/Database.h"
#include "support/TestAppFolder.h"

QString addMemo(TestAppFolder& app, const QString& date, const QString& title,
                const QString& content)
{
    // Memos go through cnMemo, the memo file's connection, not the ledger's.
    Query q(app.dm().cnMemo);
    q.setSql(QStringLiteral("insert into Memo_Table (ilja, title, content) values (:d, :t, :c)"));
    q.setText(QStringLiteral("d"), date);
    q.setText(QStringLiteral("t"), title);
    q.setText(QStringLiteral("c"), content);
    q.exec();
    // The new row's Id is returned as text, taken from the same query right after the insert.
    return QString::number(q.lastInsertId());
}

void addHouseholdMemos(TestAppFolder& app)
{
    // An unnamed struct array; the char16_t literals are turned into QString at each use.
    const struct {
        const char16_t* date;
        const char16_t* title;
        const char16_t* content;
    } memos[] = {
        {u"2006-11-03", u"김장 준비물",
         u"배추 20포기, 무 5개, 고춧가루 3근\n새우젓, 멸치액젓, 갓, 쪽파"},
        {u"2006-12-24", u"크리스마스 선물 예산", u"아이들 선물 각 3만원 이내\n부모님 내복"},
        {u"2006-12-30", u"연말정산 서류",
         u"의료비 영수증, 교육비 납입증명서\n기부금 영수증 챙기기"},
        {u"2007-01-02", u"새해 저축 목표", u"매달 급여의 30% 적금\n비상금 통장 따로 만들기"},
        {u"2007-01-15", u"자동차 보험 갱신", u"만기 1월 28일\n다이렉트 보험 견적 비교해 보기"},
        {u"2007-01-27", u"설 장보기", u"떡국떡, 소고기 양지 600g, 전 부칠 재료\n과일 선물세트 2개"},
        {u"2007-02-03", u"관리비 확인", u"1월분 관리비 18만 7천원\n난방비가 지난달보다 2만원 많음"},
        {u"2007-02-09", u"치과 예약", u"2월 21일 오후 3시 스케일링\n보험 적용 여부 물어보기"},
        {u"2007-02-14", u"카드 결제일 정리",
         u"신한카드 25일, 국민카드 10일\n할부 남은 개월수 확인"},
        {u"2007-02-14", u"발렌타인데이", u"초콜릿 만들기 재료 구입\n저녁은 집에서"},
        {u"2007-02-17", u"아이 학원비", u"피아노 12만원, 영어 18만원\n3월부터 수학 추가 상담"},
        {u"2007-02-19", u"이번 주 장보기 목록",
         u"우유 2팩, 계란 한 판, 두부\n대파, 양파, 감자\n세제 리필"},
    };
    // Memos are inserted in the listed order, which is by date, so their Ids rise with date. The
    // two memos of 2007-02-14 keep the order they are listed in.
    for (const auto& m : memos)
        addMemo(app, QString::fromUtf16(m.date), QString::fromUtf16(m.title),
                QString::fromUtf16(m.content));
}

int memoCount(TestAppFolder& app)
{
    Query q(app.dm().cnMemo);
    q.setSql(QStringLiteral("select count(*) as n from Memo_Table"));
    q.open();
    // The count is narrowed to int.
    return static_cast<int>(q.integer(QStringLiteral("n")));
}
