#pragma once

#include <QByteArray>

// A look at an OLE2 compound file before freexl opens it. freexl 1.0.6 trusts lengths in the
// file's directory (a name length past the 64 bytes an entry holds makes it read far beyond
// its buffer), so a file whose header, sector chains or directory entries do not hold
// together is refused first.
namespace CompoundFileCheck {
bool holdsTogether(const QByteArray& bytes);
} // namespace CompoundFileCheck
