#pragma once

class TdmData;

// Keeps a copy of both data files (SafetyCopy; without it nothing is emptied and
// MaintenanceError is raised), then empties the ledger's entries, bank accounts, cards and card
// payments in one transaction and the memos in another (categories, cash balance and password
// stay), then closes and reopens both connections. Raises StoreError; a failing database keeps all
// its rows.
void ResetData(TdmData& dm);
