#pragma once

// The print commands ask CheckPrinter first and print only when PrinterReady() says a default
// printer is known.
void CheckPrinter();
bool PrinterReady();
