/*
 * Keeps one replaceable site address and builds each page address by stripping the address's
 * trailing slashes and appending a fixed path.
 */
#include "app/MakerSite.h"

namespace {

QString& address()
{
    // A function-local static; SetSiteAddress replaces it for every later call in the run.
    static QString site = QStringLiteral("http://www.sodamsoft.co.kr");
    return site;
}

QString withPath(const QString& path)
{
    QString site = address();
    // Stripping every trailing slash keeps the join to a single slash: an address ending in "//"
    // plus "/jangbu/index.htm" yields one slash before "jangbu".
    while (site.endsWith(u'/'))
        site.chop(1);
    return site + path;
}

} // namespace

QString SiteAddress()
{
    return address();
}

void SetSiteAddress(const QString& site)
{
    address() = site;
}

QString HomePageAddress()
{
    return withPath(QStringLiteral("/"));
}

QString HelpPageAddress()
{
    return withPath(QStringLiteral("/jangbu/index.htm"));
}

QString VersionFileAddress()
{
    return withPath(QStringLiteral("/pds/sodam-ledger.ver"));
}
