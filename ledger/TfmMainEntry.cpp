#include "ledger/TfmMain.h"

void TfmMain::btSaveClick() {}
void TfmMain::btEditClick() {}
void TfmMain::btDeleteClick() {}
