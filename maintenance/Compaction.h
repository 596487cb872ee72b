#pragma once

#include <QString>

class TdmData;

// The work file a data file is compacted into: "Jb-Data.mdb" -> "Jb-Data.$$$" beside it.
QString CompactionWorkFile(const QString& dataFile);

// Keeps a copy of both data files (SafetyCopy; without it nothing is done), then compacts the
// ledger, then the memo file, with both connections closed: each into its work
// file (VACUUM INTO; a work file left over from an earlier run is refused, not overwritten),
// checked, then renamed over the data file in one step, so a data file is never missing. Both
// connections are opened again however it ends. A failure raises MaintenanceError with the engine's
// message after the reopening; a file already compacted stays compacted.
void CompactDataFiles(TdmData& dm);
