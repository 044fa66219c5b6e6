#pragma once
// The photo-hosting service's address and account, read from "Service.ini"
// (section "Service"): in the per-user folder when it is there, else beside
// the executable. Nothing here is ever built into the program.
#include <QString>
#include <QUrl>

namespace publish {

struct ServiceSettings {
    QString address;         // base address, https:// (http:// only on this machine); the api paths are appended
    QString key;             // 32 lower-case hexadecimal characters (kept in the secret store, ServiceAccount)
    QString login;           // account name
    QString password;        // 7 decimal digits (kept in the secret store)
    QString site;            // the product's web address, for the EXIF "Software" text
    int timeoutSeconds = 60; // a request with no answer for this long fails
    QString source;          // the file they were read from, named in problem()
    QString notice;          // said once to the user after reading (secrets moved, a file others can read)

    // Empty when usable, else a Russian message saying what is missing or wrong
    // (never quoting the key or the password).
    QString problem() const;
    QString softwareText() const; // "Кадрион - " + site
    QUrl endpoint(const QString &path) const;
};

// The file the settings come from (which may not exist).
QString serviceSettingsPath();
// Reads the settings; a missing file or key leaves the field empty (see problem()).
ServiceSettings loadServiceSettings(const QString &path = serviceSettingsPath());

} // namespace publish
