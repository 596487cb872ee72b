#pragma once

#include <QString>
#include <QStringList>

// Copies every file and, recursively, every folder of source into target, overwriting files of
// the same name. Each file is replaced atomically: written completely beside its target, flushed
// to disk and renamed over it, so a failure leaves the old file or the new one, never a mix.
// Returns the target paths that could not be written (their old files stay as they were).
QStringList CopyFolderFiles(const QString& source, const QString& target);

// Replaces target by a complete copy of source as above; false when it could not.
bool ReplaceFileAtomically(const QString& source, const QString& target);

// Renames from over to, both in one folder, after flushing from to disk: the file at `to` is
// the old one or the new one at every moment. False when it could not.
bool RenameOver(const QString& from, const QString& to);

// Creates folder with its missing parents. Empty when the folder exists afterwards; otherwise
// why it could not be made, for the user.
QString MakeFolder(const QString& folder);
