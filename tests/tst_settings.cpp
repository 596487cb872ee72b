/*
 * Checks `IniFile` and `AppSettings` against real files in a temporary folder. Every case uses the
 * same file name, and `init` deletes that file first, so each case starts with no file. Read cases
 * write raw bytes and then read them through a fresh `IniFile`. Write cases compare the exact
 * bytes on disk: CP949 text, CRLF line ends, and every unrelated line kept as it was. Defaults
 * come back for a missing file, section or key, and for any value that does not parse.
 */
#include "app/AppPaths.h"
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "store/Cp949.h"

#include <climits>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

class TestSettings : public QObject {
    Q_OBJECT

private:
    // Writes the fixture byte for byte, with no encoding step, so tests can supply invalid CP949
    // and mixed line ends. A short write aborts the run instead of leaving a half-written fixture.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(u"설정.ini"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture file");
        return path;
    }

    // Returns an empty array when the file does not exist, so a comparison still fails cleanly
    // instead of throwing.
    QByteArray fileBytes() const
    {
        QFile file(m_dir.filePath(u"설정.ini"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray cp949(const QString& text) { return Cp949::encode(text); }

    QTemporaryDir m_dir;

private slots:
    // Runs before every test function, and the fixed name means earlier cases never leak into
    // later ones.
    void init() { QFile::remove(m_dir.filePath(u"설정.ini"_s)); }

    void missingFileGivesDefaults()
    {
        const IniFile ini(m_dir.filePath(u"설정.ini"_s));
        QCOMPARE(ini.readInt(AppSettings::secPosition, AppSettings::keyLeft, 20), 20);
        QCOMPARE(ini.readInt(AppSettings::secPosition, AppSettings::keyWidth, 960), 960);
        QCOMPARE(ini.readBool(AppSettings::secOptions, AppSettings::keySort, true), true);
        QCOMPARE(ini.readBool(AppSettings::secOptions, AppSettings::keyWeek, false), false);
        QCOMPARE(ini.readText(AppSettings::secFtp, AppSettings::keyPort, u"21"_s), u"21"_s);
        QCOMPARE(ini.readText(AppSettings::secLogin, AppSettings::keyPassword, QString()),
                 QString());
    }

    // Resetting the app folder to an empty string afterwards keeps later cases from seeing this
    // temporary folder.
    void filePathIsInAppDir()
    {
        // A portable program folder: writable and holding Data/.
        QVERIFY(QDir(m_dir.path()).mkpath(u"Data"_s));
        SetAppDir(m_dir.path());
        QCOMPARE(AppSettings::filePath(), m_dir.path() + u"/설정.ini"_s);
        SetAppDir(QString());
    }

    void readText_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QString def = u"DEF"_s;
        QTest::newRow("plain") << QByteArray("[A]\r\nk=v\r\n") << u"A"_s << u"k"_s << u"v"_s;
        // Both section and key names are matched without regard to letter case.
        QTest::newRow("section case")
            << QByteArray("[Ftp]\r\nSERVER=x\r\n") << u"FTP"_s << u"server"_s << u"x"_s;
        QTest::newRow("hangul names")
            << cp949(u"[위치]\r\n좌=5\r\n"_s) << u"위치"_s << u"좌"_s << u"5"_s;
        QTest::newRow("hangul value")
            << cp949(u"[A]\r\nk=가계부 똠\r\n"_s) << u"A"_s << u"k"_s << u"가계부 똠"_s;
        // Blanks and tabs around the brackets, the key and the value are trimmed, but the blank
        // inside "v w" stays.
        QTest::newRow("blanks around key and value")
            << QByteArray("  [ A ]  \r\n\t k \t=  v w \t\r\n") << u"A"_s << u"k"_s << u"v w"_s;
        // Only the first '=' splits the line. Later '=', ';' and brackets belong to the value.
        QTest::newRow("value runs to end of line")
            << QByteArray("[A]\r\nk=a=b;c [d]\r\n") << u"A"_s << u"k"_s << u"a=b;c [d]"_s;
        // A key that is present with an empty value returns an empty string, not "DEF".
        QTest::newRow("empty value is not the default")
            << QByteArray("[A]\r\nk=\r\n") << u"A"_s << u"k"_s << QString();
        QTest::newRow("missing key") << QByteArray("[A]\r\nj=1\r\n") << u"A"_s << u"k"_s << def;
        QTest::newRow("missing section") << QByteArray("[B]\r\nk=1\r\n") << u"A"_s << u"k"_s << def;
        QTest::newRow("key of another section")
            << QByteArray("[A]\r\nk=1\r\n[B]\r\nj=2\r\n") << u"B"_s << u"k"_s << def;
        // A key above the first section header belongs to no section, so looking it up under [A]
        // fails.
        QTest::newRow("key before any section")
            << QByteArray("k=1\r\n[A]\r\nj=2\r\n") << u"A"_s << u"k"_s << def;
        QTest::newRow("duplicate key: first wins")
            << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << u"A"_s << u"k"_s << u"1"_s;
        // "[a]" counts as the same section as "[A]", and the lookup stops at the first match. So k
        // reads 1, even though the later block is the one that also holds j.
        QTest::newRow("duplicate section: first wins")
            << QByteArray("[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n") << u"A"_s << u"k"_s << u"1"_s;
        // Lines that are neither a complete header nor a key with '=' are ignored. "=x" has no
        // key, and "[A" has no closing bracket.
        QTest::newRow("garbage lines skipped")
            << QByteArray("garbage\r\n[A\r\n=x\r\n[A]\r\nno equals\r\n]]\r\nk=v\r\n") << u"A"_s
            << u"k"_s << u"v"_s;
        // Bare LF line ends and a last line with no line break are both accepted.
        QTest::newRow("LF line ends") << QByteArray("[A]\nk=v\nj=w") << u"A"_s << u"j"_s << u"w"_s;
        QTest::newRow("invalid CP949 elsewhere")
            << QByteArray("[A]\r\nk=\x80\xff\xc8\r\nj=ok\r\n\xb0") << u"A"_s << u"j"_s << u"ok"_s;
        // Bytes that do not decode come back as U+FFFD in their place, and the valid characters
        // around them are kept.
        QTest::newRow("invalid CP949 in the value")
            << QByteArray("[A]\r\nk=a\x80z\xb0\r\n") << u"A"_s << u"k"_s << u"a\uFFFDz\uFFFD"_s;
    }

    void readText()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const IniFile ini(writeFile(content));
        QCOMPARE(ini.readText(section, key, u"DEF"_s), expected);
    }

    void readInt_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("expected");
        QTest::newRow("positive") << QByteArray("k=960") << 960;
        QTest::newRow("negative") << QByteArray("k=-20") << -20;
        QTest::newRow("plus sign") << QByteArray("k=+4") << 4;
        QTest::newRow("zero") << QByteArray("k=0") << 0;
        QTest::newRow("blanks") << QByteArray("k=  12  ") << 12;
        // Only an optional sign and decimal digits, with blanks around them, are accepted.
        // Trailing text, a hex prefix, a decimal point, a blank between digits and non-ASCII
        // digits all give the default 7.
        QTest::newRow("trailing text") << QByteArray("k=12abc") << 7;
        QTest::newRow("hexadecimal") << QByteArray("k=0x10") << 7;
        QTest::newRow("decimal point") << QByteArray("k=960.5") << 7;
        QTest::newRow("blank inside") << QByteArray("k=9 60") << 7;
        QTest::newRow("fullwidth digits") << QByteArray("k=\xA3\xB1") << 7;
        QTest::newRow("not a number") << QByteArray("k=abc") << 7;
        QTest::newRow("sign only") << QByteArray("k=-") << 7;
        QTest::newRow("empty") << QByteArray("k=") << 7;
        QTest::newRow("missing") << QByteArray("j=1") << 7;
        // The full int range is accepted. One past either end gives the default rather than a
        // wrapped value.
        QTest::newRow("int max") << QByteArray("k=2147483647") << INT_MAX;
        QTest::newRow("int min") << QByteArray("k=-2147483648") << INT_MIN;
        QTest::newRow("too large") << QByteArray("k=2147483648") << 7;
        QTest::newRow("too small") << QByteArray("k=-99999999999") << 7;
    }

    void readInt()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, expected);
        // Each row is one line under a [S] header, read back as key "k" with default 7.
        const IniFile ini(writeFile("[S]\r\n" + line + "\r\n"));
        QCOMPARE(ini.readInt(u"S"_s, u"k"_s, 7), expected);
    }

    void readBool_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << QByteArray("k=1") << false << true;
        QTest::newRow("0") << QByteArray("k=0") << true << false;
        // Any integer other than 0, negative ones included, counts as true.
        QTest::newRow("any non-zero") << QByteArray("k=2") << false << true;
        QTest::newRow("negative") << QByteArray("k=-1") << false << true;
        QTest::newRow("non-numeric, default true") << QByteArray("k=yes") << true << true;
        QTest::newRow("non-numeric, default false") << QByteArray("k=yes") << false << false;
        // "0 off" is not a valid integer, so the default is returned rather than false.
        QTest::newRow("trailing text, default true") << QByteArray("k=0 off") << true << true;
        QTest::newRow("missing, default true") << QByteArray("j=0") << true << true;
        QTest::newRow("empty, default false") << QByteArray("k=") << false << false;
    }

    void readBool()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, def);
        QFETCH(bool, expected);
        const IniFile ini(writeFile("[S]\r\n" + line + "\r\n"));
        QCOMPARE(ini.readBool(u"S"_s, u"k"_s, def), expected);
    }

    void valueCutAt2047Characters_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("expected");
        // A value written and read back returns at most its first 2047 characters. Counts are in
        // characters (here Hangul syllables), not bytes.
        QTest::newRow("2046") << 2046 << 2046;
        QTest::newRow("2047") << 2047 << 2047;
        QTest::newRow("2048") << 2048 << 2047;
        QTest::newRow("5000") << 5000 << 2047;
    }

    void valueCutAt2047Characters()
    {
        QFETCH(int, length);
        QFETCH(int, expected);
        const QString value = QString(length, u'가');
        // A temporary `IniFile` does the write, and a separate instance reads the file back, so
        // the cut is seen in the file and not just in memory.
        IniFile(m_dir.filePath(u"설정.ini"_s)).writeText(u"A"_s, u"k"_s, value);
        const IniFile ini(m_dir.filePath(u"설정.ini"_s));
        QCOMPARE(ini.readText(u"A"_s, u"k"_s, QString()), value.left(expected));
    }

    void writeCreatesFileAsCp949()
    {
        IniFile ini(m_dir.filePath(u"설정.ini"_s));
        ini.writeInt(AppSettings::secPosition, AppSettings::keyLeft, 20);
        ini.writeBool(AppSettings::secOptions, AppSettings::keySort, true);
        ini.writeText(AppSettings::secLogin, AppSettings::keyPassword, QString());
        // "[위치]" as CP949: 위 = C0 A7, 치 = C4 A1.
        QCOMPARE(fileBytes().left(6), QByteArray("[\xC0\xA7\xC4\xA1]"));
        // With no file yet, sections are created in the order of the calls, each holding one key.
        // `true` is stored as 1, and an empty text is written as "암호=" rather than being skipped.
        QCOMPARE(fileBytes(),
                 cp949(u"[위치]\r\n좌=20\r\n[설정]\r\n정렬=1\r\n[로그인]\r\n암호=\r\n"_s));
        // The writing instance and a fresh reader both see the values.
        QCOMPARE(ini.readInt(AppSettings::secPosition, AppSettings::keyLeft, 0), 20);
        const IniFile again(m_dir.filePath(u"설정.ini"_s));
        QCOMPARE(again.readBool(AppSettings::secOptions, AppSettings::keySort, false), true);
        QCOMPARE(again.readText(AppSettings::secLogin, AppSettings::keyPassword, u"x"_s),
                 QString());
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");

        // LF endings in, CRLF out: the whole file is written the way Windows writes it.
        const QByteArray file("; note\n[A]\nx=1\r\nK=old\ny=2\n\n[B]\nz=3\n");
        // The key is found case-blind, but the line keeps the file's spelling "K". Only the value
        // part is replaced.
        QTest::newRow("replace in place, name kept as in file")
            << file << u"a"_s << u"k"_s << u"new"_s
            << QByteArray("; note\r\n[A]\r\nx=1\r\nK=new\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
        QTest::newRow("replace with empty value")
            << file << u"A"_s << u"K"_s << QString()
            << QByteArray("; note\r\n[A]\r\nx=1\r\nK=\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
        // A new key goes after the last key of its section, before the blank line that separates
        // it from [B].
        QTest::newRow("new key at end of its section")
            << file << u"A"_s << u"w"_s << u"9"_s
            << QByteArray("; note\r\n[A]\r\nx=1\r\nK=old\r\ny=2\r\nw=9\r\n\r\n[B]\r\nz=3\r\n");
        QTest::newRow("new key in last section")
            << file << u"B"_s << u"w"_s << u"9"_s
            << QByteArray("; note\r\n[A]\r\nx=1\r\nK=old\r\ny=2\r\n\r\n[B]\r\nz=3\r\nw=9\r\n");
        // An unknown section is appended at the end of the file, followed by its key.
        QTest::newRow("new section at end")
            << file << u"C"_s << u"k"_s << u"v v"_s
            << QByteArray(
                   "; note\r\n[A]\r\nx=1\r\nK=old\r\ny=2\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v v\r\n");
        // Only the first of two duplicate keys is replaced, and the second line stays untouched.
        QTest::newRow("duplicate key: the first is replaced")
            << QByteArray("[A]\nk=1\nk=2\n") << u"A"_s << u"K"_s << u"3"_s
            << QByteArray("[A]\r\nk=3\r\nk=2\r\n");
        QTest::newRow("garbage lines kept")
            << QByteArray("junk\n[A\n[A]\nno equals\n") << u"A"_s << u"k"_s << u"1"_s
            << QByteArray("junk\r\n[A\r\n[A]\r\nno equals\r\nk=1\r\n");
        // Lines that are not valid CP949 are copied back byte for byte rather than decoded and
        // encoded again.
        QTest::newRow("invalid CP949 kept byte for byte")
            << QByteArray("[A]\nm=\x80\xff\xc8\n; \xb0\n[B]\nk=0\n") << u"B"_s << u"k"_s << u"1"_s
            << QByteArray("[A]\r\nm=\x80\xff\xc8\r\n; \xb0\r\n[B]\r\nk=1\r\n");
        // When the last line has no line break, one is added before the new section is appended.
        QTest::newRow("missing section, no final line break")
            << QByteArray("[A]\nk=0") << AppSettings::secLogin << AppSettings::keySave << u"1"_s
            << QByteArray("[A]\r\nk=0\r\n") + cp949(u"[로그인]\r\n저장=1\r\n"_s);
    }

    void write()
    {
        QFETCH(QByteArray, fixture);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        IniFile ini(writeFile(fixture));
        ini.writeText(section, key, value);
        QCOMPARE(fileBytes(), expected);
    }

    // The second write of the user name replaces the first in place, so the user line stays ahead
    // of the server line. The read asks for "ftp" in lowercase, so the section lookup is
    // case-blind here too.
    void writeHangulRoundTrip()
    {
        IniFile ini(m_dir.filePath(u"설정.ini"_s));
        ini.writeText(AppSettings::secFtp, AppSettings::keyUser, u"홍길동"_s);
        ini.writeText(AppSettings::secFtp, AppSettings::keyServer, u"ftp.example.kr"_s);
        ini.writeText(AppSettings::secFtp, AppSettings::keyUser, u"김철수"_s);
        QCOMPARE(fileBytes(), cp949(u"[FTP]\r\n아이디=김철수\r\n서버=ftp.example.kr\r\n"_s));
        const IniFile again(m_dir.filePath(u"설정.ini"_s));
        QCOMPARE(again.readText(u"ftp"_s, AppSettings::keyUser, QString()), u"김철수"_s);
    }

    // Writing into a folder that does not exist throws `std::runtime_error` and creates no file.
    void failedWriteRaises()
    {
        IniFile ini(m_dir.filePath(u"없는 폴더/설정.ini"_s));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ini.writeInt(u"A"_s, u"k"_s, 1));
        QVERIFY(!QFile::exists(m_dir.filePath(u"없는 폴더/설정.ini"_s)));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
