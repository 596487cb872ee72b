// Takes actions on the ledger of the program folder given, says "ready", then undoes and redoes
// them for ever: the crash test kills it at a random moment and checks the ledger.
#include "cards/CardSettlement.h"
#include "cards/PaymentSteps.h"
#include "ledger/EntryPosting.h"
#include "ledger/EntrySteps.h"
#include "store/TdmData.h"

#include <cstdio>
#include <memory>
#include <QDate>
#include <QString>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    TdmData dm;
    dm.openAll(QString::fromLocal8Bit(argv[1]));
    EntryPosting posting(dm);
    CardSettlement settlement(dm);
    std::vector<std::unique_ptr<UndoStep>> steps;
    for (int i = 0; i < 18; ++i) {
        EntryInput in;
        in.date = QStringLiteral("2007-02-%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        in.type = i % 9;
        in.amount = QString::number(1000 + i * 111.11, 'f', 2);
        in.group = in.type == 0 || in.type == 2 ? QStringLiteral("수입") : QStringLiteral("식비");
        in.item = in.type == 0 || in.type == 2 ? QStringLiteral("급여") : QStringLiteral("외식");
        in.account = QStringLiteral("국민 은행");
        in.fromAccount = QStringLiteral("국민 은행");
        in.toAccount = QStringLiteral("신한");
        in.card = QStringLiteral("삼성카드");
        in.instalmentMonths = 3;
        const EntryOutcome outcome = posting.post(in);
        if (!outcome.done)
            return 3;
        steps.push_back(EntrySteps::posted(dm, *posting.storedRow(outcome.newId)));
        if (in.type == 7) {
            const SettlementOutcome paid = settlement.pay(QString::number(outcome.newId),
                                                          QDate(2007, 3, 1), QStringLiteral("500"));
            steps.push_back(PaymentSteps::paid(dm, paid.payment));
        } else if (i % 4 == 1) {
            const EntryOutcome removed = posting.remove(QString::number(outcome.newId));
            steps.push_back(EntrySteps::deleted(dm, removed.removed));
        }
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if ((*it)->undo())
                return 4;
        for (auto& step : steps)
            if (step->redo())
                return 5;
    }
}
