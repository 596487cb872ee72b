#pragma once

#include <QString>

// The maker's web site: the version file, the help page and the home page hang off one address.
QString SiteAddress(); // "http://www.sodamsoft.co.kr" unless replaced
// Replaces the address for the rest of the run (tests point it at a server on 127.0.0.1).
void SetSiteAddress(const QString& address);

QString HomePageAddress();    // the site's root
QString HelpPageAddress();    // "/jangbu/index.htm" of the site
QString VersionFileAddress(); // "/pds/sodam-ledger.ver" of the site
