/*
 * Undo steps for a card payment that was recorded or deleted. One class serves both cases: the
 * m_recorded flag decides whether undo takes the payment out and redo puts it back, or the
 * reverse. Each step builds a CardSettlement over the shared TdmData and returns its refusal text,
 * which is empty when the step succeeded.
 */
#include "cards/PaymentSteps.h"

#include "store/TdmData.h"

namespace {

// The payment is in the ledger after the action (recorded) or out of it (deleted).
class PaymentStep final : public UndoStep {
public:
    PaymentStep(TdmData& dm, CardPayment payment, bool recorded)
        : m_dm(dm), m_payment(std::move(payment)), m_recorded(recorded)
    {
    }

    // Undoing a recording takes the payment out; undoing a deletion puts it back.
    Refusal undo() override { return m_recorded ? takeOut() : putBack(); }
    Refusal redo() override { return m_recorded ? putBack() : takeOut(); }
    QString text() const override
    {
        return m_recorded ? QStringLiteral("카드결제") : QStringLiteral("카드결제 삭제");
    }

private:
    Refusal takeOut()
    {
        CardPayment taken;
        const QString refusal = CardSettlement(m_dm).takePaymentOut(m_payment.id, &taken);
        // After a successful take-out the step keeps the row as it was stored, so the next putBack
        // reinserts exactly that Id, date and amount.
        if (refusal.isEmpty())
            m_payment = taken;
        return {refusal};
    }
    Refusal putBack() { return {CardSettlement(m_dm).putPaymentBack(m_payment)}; }

    TdmData& m_dm;
    CardPayment m_payment;
    bool m_recorded;
};

} // namespace

namespace PaymentSteps {

std::unique_ptr<UndoStep> paid(TdmData& dm, const CardPayment& payment)
{
    return std::make_unique<PaymentStep>(dm, payment, true);
}

std::unique_ptr<UndoStep> deleted(TdmData& dm, const CardPayment& payment)
{
    return std::make_unique<PaymentStep>(dm, payment, false);
}

} // namespace PaymentSteps
