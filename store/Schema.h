#pragma once

class Connection;

// The tables, columns and indexes of the two data files, and the starter contents of a new
// ledger. Only the data-file tool and tests call these: the program never alters tables.
namespace Schema {
void createLedger(Connection& ledger);  // tables, indexes, "수입" group, starter categories, Hyun row
void createMemo(Connection& memo);
} // namespace Schema
