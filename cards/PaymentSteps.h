#pragma once

#include "cards/CardSettlement.h"
#include "store/UndoStep.h"

#include <memory>

class TdmData;

// Undo steps of the settlement window: a payment recorded and a payment deleted, taken back and
// done again through CardSettlement's balance moves and mark recount.
namespace PaymentSteps {

std::unique_ptr<UndoStep> paid(TdmData& dm, const CardPayment& payment);
std::unique_ptr<UndoStep> deleted(TdmData& dm, const CardPayment& payment);

} // namespace PaymentSteps
