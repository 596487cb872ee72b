#pragma once

#include "store/Refusal.h"

#include <QString>

// The server as typed into the FTP window's server field: a host name or IP address, which may
// come with "ftp://" before it, a port after it ("host:2121", "[::1]:2121") and slashes at the
// end. Anything else the field cannot mean (another scheme, a user name, a folder) is refused in
// words that say what to type.
struct FtpAddress {
    QString host; // without brackets around an IPv6 address
    int port = 0; // 0: the text names none
    Refusal refusal;
};

FtpAddress ParseFtpAddress(const QString& text);
