#pragma once

class Connection;

// The table of recurring entries (recurring/RecurringStore): what each one posts, its schedule
// and the latest occurrence entered or skipped, kept beside the ledger so that a posting and its
// mark commit together.
namespace RecurringTables {

// Creates the table where it is missing: a step of the schema upgrade and of a new ledger.
void install(Connection& ledger);

} // namespace RecurringTables
