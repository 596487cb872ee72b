#include "maintenance/FtpAddress.h"

namespace {

const QString example = QStringLiteral("ftp.example.com 또는 ftp.example.com:2121");

// Only the message is set, so a refused address keeps an empty host and port 0.
FtpAddress refused(const QString& message)
{
    FtpAddress address;
    address.refusal.message = message;
    return address;
}

FtpAddress badHost(const QString& host)
{
    return refused(QStringLiteral("FTP서버 '%1'은(는) 서버 이름이나 IP 주소가 아닙니다.\r\n"
                                  "서버 이름이나 IP 주소를 입력해 주십시오 (예: %2).")
                       .arg(host, example));
}

bool isHostName(const QString& host)
{
    // A leading dot or hyphen is refused, and so is ".." (an empty label, as in "a..b").
    if (host.isEmpty() || host.startsWith(u'.') || host.startsWith(u'-') || host.contains(u".."))
        return false;
    for (const QChar c : host) {
        // Letters beyond ASCII: internationalised names, which the client converts.
        if (!c.isLetterOrNumber() && c != u'-' && c != u'.' && c != u'_')
            return false;
    }
    return true;
}

bool isIpv6(const QString& host)
{
    // With fewer than two colons, as in "host:21", the text is never taken for IPv6.
    if (host.count(u':') < 2)
        return false;
    for (const QChar c : host) {
        const bool hex =
            (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex && c != u':' && c != u'.')
            return false;
    }
    return true;
}

} // namespace

FtpAddress ParseFtpAddress(const QString& typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return refused(QStringLiteral("FTP서버를 입력해 주십시오 (예: %1).").arg(example));

    const qsizetype schemeEnd = text.indexOf(QStringLiteral("://"));
    if (schemeEnd >= 0) {
        const QString scheme = text.left(schemeEnd);
        if (scheme.compare(QStringLiteral("ftp"), Qt::CaseInsensitive) != 0)
            return refused(QStringLiteral("%1:// 주소로는 주고받을 수 없습니다.\r\n"
                                          "FTP서버에는 서버 이름만 입력해 주십시오 (예: %2).")
                               .arg(scheme, example));
        // The 3 skips "://".
        text = text.mid(schemeEnd + 3);
    }

    const qsizetype slash = text.indexOf(u'/');
    if (slash >= 0) {
        // Only slashes may follow the first one: "host/" and "host//" pass, while "host/dir" is
        // refused.
        for (const QChar c : QStringView(text).mid(slash)) {
            if (c != u'/')
                return refused(QStringLiteral("FTP서버에는 폴더를 붙이지 마십시오. 자료는 늘 "
                                              "서버의 Sodam-Ledger 폴더에 둡니다.\r\n"
                                              "서버 이름만 입력해 주십시오 (예: %1).")
                                   .arg(example));
        }
        text.truncate(slash);
    }

    // A user name here would compete with the 아이디 field, and a password after it would be
    // kept unencoded in the settings file.
    if (text.contains(u'@'))
        return refused(QStringLiteral("아이디와 암호는 FTP서버가 아니라 아이디, 암호 칸에 "
                                      "입력해 주십시오.\r\nFTP서버에는 서버 이름만 입력해 "
                                      "주십시오 (예: %1).")
                           .arg(example));
    if (text.isEmpty())
        return refused(QStringLiteral("FTP서버를 입력해 주십시오 (예: %1).").arg(example));

    FtpAddress address;
    QString portText;
    if (text.startsWith(u'[')) {
        // For "[::1]:2121", close is 4, the host is "::1", after is ":2121" and portText is
        // "2121".
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return badHost(text);
        address.host = text.mid(1, close - 1);
        const QString after = text.mid(close + 1);
        // Text after the bracket must begin with a colon, so "[::1]x" is refused.
        if (!after.isEmpty() && !after.startsWith(u':'))
            return badHost(text);
        portText = after.mid(1);
        if (!isIpv6(address.host))
            return badHost(text);
    } else if (text.count(u':') > 1) {
        // An IPv6 address without brackets has no room for a port.
        if (!isIpv6(text))
            return badHost(text);
        address.host = text;
    } else {
        // "host:2121" splits into "host" and "2121"; "host:" leaves portText empty, so no port is
        // set.
        const qsizetype colon = text.indexOf(u':');
        address.host = colon < 0 ? text : text.left(colon);
        portText = colon < 0 ? QString() : text.mid(colon + 1);
        if (!isHostName(address.host))
            return badHost(text);
    }

    if (!portText.isEmpty()) {
        bool digits = true;
        for (const QChar c : portText)
            digits = digits && c >= u'0' && c <= u'9';
        // At most five digits keeps toInt in range; "99999" then fails the range check, and "+21"
        // or "0" become 0 and are refused.
        const int port = digits && portText.size() <= 5 ? portText.toInt() : 0;
        if (port < 1 || port > 65535)
            return refused(QStringLiteral("FTP서버 뒤의 포트 '%1'이(가) 올바르지 않습니다.\r\n"
                                          "포트는 1에서 65535 사이의 숫자입니다 (예: %2).")
                               .arg(portText, example));
        address.port = port;
    }
    return address;
}
