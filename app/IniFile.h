#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The settings file 설정.ini: classic INI in CP949 bytes, with the semantics of the Windows
// profile-string functions (names match without regard to case, values run to the end of the
// line up to 2047 characters, writing replaces a value in place and creates file, section and
// key as needed). Each instance reads the file at construction; every write saves at once
// through a complete copy beside the file that then replaces it.
class IniFile {
public:
    explicit IniFile(QString path);

    QString readText(const QString& section, const QString& key, const QString& def) const;
    int readInt(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    // A failed write raises std::runtime_error with the reason.
    void writeText(const QString& section, const QString& key, const QString& value);
    void writeInt(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    QString path() const { return m_path; }

private:
    QString m_path;
    QStringList m_lines;     // decoded lines as on disk
    QList<QByteArray> m_raw; // the same lines as bytes, written back unchanged
};
