#pragma once

#include "store/AppTitle.h"

#include <QString>

// AppDir: the folder of the running program. Tests point it at a temporary program folder.
QString AppDir();
void SetAppDir(const QString& dir);

// The folder that holds Data/, 설정.ini, Backup/ and Temp/. Every path of the user's files is
// built from it: DataDirFor(AppDir(), $XDG_DATA_HOME, home folder).
QString DataDir();

// The rule behind DataDir. The program folder when it is writable and holds Data/ (portable
// use, program and data side by side); otherwise the user's own folder "sodam-ledger" under
// xdgDataHome, or under home/.local/share when xdgDataHome is empty or relative (the XDG base
// directory rules ignore a relative value).
QString DataDirFor(const QString& appDir, const QString& xdgDataHome, const QString& home);

// Whether this process may create files in dir, as the kernel decides for its effective user:
// mode bits, access lists and read-only mounts all count.
bool IsWritableFolder(const QString& dir);
