// The main window's month view and a posting on a ledger of 100,000 entries over ten years.
// Run a Release build: build-rel/bench/bench_ledger (set up with -DSODAM_BENCH=ON).

#include "app/AppPaths.h"
#include "ledger/EntryPosting.h"
#include "ledger/TfmMain.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/MoneyEdit.h"
#include "ui/MonthCombo.h"
#include "ui/StringGrid.h"
#include "ui/YearSpin.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int EntryCount = 100000;
constexpr int FirstYear = 2015;
constexpr int Years = 10;
constexpr int ShownYear = 2020;
constexpr int ShownMonth = 6;

// Answers every box with OK; an error box means the benchmark measured a failure.
class QuietDialogs final : public DialogService {
public:
    Answer message(QWidget*, const QString& title, const QString& text, Icon icon, Buttons) override
    {
        if (icon == Icon::Error && title != QStringLiteral("알림")) {
            std::fprintf(stderr, "error box: %s\n", qPrintable(text));
            ++errors;
        }
        lastText = text;
        return Answer::Ok;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString folder(QWidget*, const QString&, const QString&) override { return {}; }
    QColor color(QWidget*, const QColor&) override { return {}; }

    int errors = 0;
    QString lastText;
};

struct Fixture {
    QTemporaryDir dir;
    TdmData dm;
    std::unique_ptr<TfmMain> main;
    QuietDialogs* dialogs = nullptr;
};

Fixture* g_fixture = nullptr;

void addEntries(TdmData& dm)
{
    struct Shape {
        int type;
        int kind;
        const char16_t* group;
        const char16_t* item;
        const char16_t* tong;
        const char16_t* card;
    };
    static const Shape shapes[] = {
        {0, 0, u"수입", u"급여", u"", u""},
        {1, 1, u"식비", u"외식", u"", u""},
        {1, 1, u"교통", u"대중교통", u"", u""},
        {2, 0, u"수입", u"이자수입", u"급여통장", u""},
        {3, 1, u"주거/통신", u"관리비", u"급여통장", u""},
        {4, 2, u"현금입금", u"적금통장", u"적금통장", u""},
        {5, 2, u"현금인출", u"급여통장", u"급여통장", u""},
        {6, 2, u"본인 통장간 이체", u"급여통장 > 적금통장", u"급여통장>적금통장", u""},
        {7, 1, u"식비", u"주식", u"", u"생활카드"},
        {8, 2, u"현금서비스", u"생활카드", u"", u"생활카드"},
    };
    QRandomGenerator random(20070219);
    const QDate first(FirstYear, 1, 1);
    const int days = int(first.daysTo(QDate(FirstYear + Years, 1, 1)));

    Transaction transaction(dm.cnData);
    Query& q = dm.qrMain;
    q.setSql(QStringLiteral(
        "Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, Tong, Card, "
        "Hal, Settle, Won, Content) Values(:d, :k, :g, :i, :t, :tong, :card, :hal, :settle, "
        ":won, :c)"));
    for (int i = 0; i < EntryCount; ++i) {
        const Shape& s = shapes[random.bounded(int(std::size(shapes)))];
        q.setText(QStringLiteral("d"), DateText(first.addDays(qint64(i) * days / EntryCount)));
        q.setInt(QStringLiteral("k"), s.kind);
        q.setText(QStringLiteral("g"), QString::fromUtf16(s.group));
        q.setText(QStringLiteral("i"), QString::fromUtf16(s.item));
        q.setInt(QStringLiteral("t"), s.type);
        q.setText(QStringLiteral("tong"), QString::fromUtf16(s.tong));
        q.setText(QStringLiteral("card"), QString::fromUtf16(s.card));
        q.setText(QStringLiteral("hal"), s.type == 7 ? QStringLiteral("3") : QString());
        q.setText(QStringLiteral("settle"), s.type == 7 ? QStringLiteral("X") : QString());
        q.setFloat(QStringLiteral("won"), 100.0 * (1 + random.bounded(5000)));
        q.setText(QStringLiteral("c"), QStringLiteral("메모 %1").arg(i));
        q.exec();
    }
    const char16_t* masters[] = {
        u"insert into Tong_Table (Tong, Tong_Num, Won) values ('급여통장', '100-200', 3000000)",
        u"insert into Tong_Table (Tong, Tong_Num, Won) values ('적금통장', '300-400', 9000000)",
        u"insert into Card_Table (Card, CardT, Won) values ('생활카드', '급여통장', -450000)",
        u"update Hyun_Table set Hyun = 250000",
    };
    for (const char16_t* sql : masters)
        dm.cnData.execute(QString::fromUtf16(sql));
    transaction.commit();

    Transaction memos(dm.cnMemo);
    for (int i = 0; i < 300; ++i) {
        dm.qrMemo.setSql(
            QStringLiteral("insert into Memo_Table (ilja, title, content) values (:d, :t, '')"));
        dm.qrMemo.setText(QStringLiteral("d"), DateText(first.addDays(i * 12)));
        dm.qrMemo.setText(QStringLiteral("t"), QStringLiteral("메모 제목 %1").arg(i));
        dm.qrMemo.exec();
    }
    memos.commit();
}

bool setUp(Fixture& f)
{
    if (!f.dir.isValid())
        return false;
    if (QProcess::execute(QStringLiteral(SODAM_MAKEDATA), {f.dir.path()}) != 0)
        return false;
    SetAppDir(f.dir.path());
    f.dm.openAll(f.dir.path());
    addEntries(f.dm);

    auto dialogs = std::make_unique<QuietDialogs>();
    f.dialogs = dialogs.get();
    DialogService::install(std::move(dialogs));

    f.main = std::make_unique<TfmMain>(f.dm);
    f.main->findChild<YearSpin*>(QStringLiteral("ebYear"))->setValue(ShownYear);
    f.main->findChild<MonthCombo*>(QStringLiteral("cbMonth"))->setMonth(ShownMonth);
    f.main->LoadMainView();
    return true;
}

void BM_RefreshLedger(benchmark::State& state)
{
    TfmMain& main = *g_fixture->main;
    for (auto _ : state)
        main.RefreshLedger();
    state.counters["rows"] =
        main.findChild<StringGrid*>(QStringLiteral("AdvStringGrid_Main"))->rowCount();
}

void BM_LoadMainView(benchmark::State& state)
{
    TfmMain& main = *g_fixture->main;
    for (auto _ : state)
        main.LoadMainView();
}

void BM_ShowCashTotal(benchmark::State& state)
{
    TfmMain& main = *g_fixture->main;
    for (auto _ : state)
        main.ShowCashTotal();
}

// The posting rules alone: checks, insert and cash change in one transaction, no reload.
void BM_PostOnly(benchmark::State& state)
{
    EntryPosting posting(g_fixture->dm);
    EntryInput in;
    in.date = DateText(QDate(ShownYear - 1, ShownMonth, 16)); // a month not shown
    in.type = EntryTypes::CashExpense;
    in.group = QStringLiteral("식비");
    in.item = QStringLiteral("외식");
    in.amount = QStringLiteral("5,000");
    in.pickedKind = QStringLiteral("지출");
    for (auto _ : state) {
        if (!posting.post(in).done)
            state.SkipWithError("the posting was refused");
    }
}

// A cash expense typed into the panel and saved: checks, insert, cash change, full reload.
void BM_PostingWithReload(benchmark::State& state)
{
    TfmMain& main = *g_fixture->main;
    const QDate date(ShownYear, ShownMonth, 15);
    auto* datePicker = main.findChild<DatePicker*>(QStringLiteral("DateTimePicker_Main"));
    auto* types = main.findChild<QComboBox*>(QStringLiteral("cbAcc"));
    auto* money = main.findChild<MoneyEdit*>(QStringLiteral("ebMoney"));
    auto* remark = main.findChild<LimitedLineEdit*>(QStringLiteral("ebContent"));
    for (auto _ : state) {
        state.PauseTiming();
        datePicker->setDate(date);
        types->setCurrentIndex(1);
        main.categoryPicked(QStringLiteral("식비"), QStringLiteral("외식"), QStringLiteral("지출"));
        money->setText(QStringLiteral("5,000"));
        remark->setText(QStringLiteral("점심"));
        state.ResumeTiming();
        main.btSaveClick();
    }
    if (g_fixture->dialogs->lastText != QStringLiteral("현금지출 처리했습니다."))
        state.SkipWithError("the posting did not report success");
}

} // namespace

BENCHMARK(BM_RefreshLedger)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_LoadMainView)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ShowCashTotal)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PostOnly)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PostingWithReload)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fixture fixture;
    if (!setUp(fixture)) {
        std::fprintf(stderr, "could not build the benchmark ledger\n");
        return 1;
    }
    g_fixture = &fixture;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int errors = fixture.dialogs->errors;
    fixture.main.reset();
    fixture.dm.closeAll();
    return errors == 0 ? 0 : 1;
}
