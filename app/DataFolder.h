#pragma once

#include <QString>

// What start-up does with the data folder (DataDir) before it opens the data files.

// The name of the single-copy guard's lock for a data folder: two copies on one data folder
// refuse each other, copies on different data folders (two users, or a portable folder beside
// an installed program) run side by side.
QString SingleCopyLockName(const QString& dataDir);

// Readies the user's own data folder: creates it when missing, requires it (and its Data/) to be
// writable, and writes fresh data files when Data/ holds neither of them. A portable program
// folder (dataDir == appDir) is used as it is. Returns the message to show before the program
// ends, or empty to go on.
QString PrepareDataFolder(const QString& dataDir, const QString& appDir);

// The message shown when a data file is missing, or empty when both exist.
QString MissingDataFileMessage(const QString& dataDir);
