#pragma once

class Connection;

// The tables, columns and indexes of the two data files, and the starter contents of a new
// ledger. Only fresh data files are made with these (store/FreshDataFiles.h), by the data-file
// tool and by start-up in a new user data folder.
namespace Schema {
void createLedger(Connection& ledger);  // tables, indexes, "수입" group, starter categories, Hyun row
void createMemo(Connection& memo);
} // namespace Schema
