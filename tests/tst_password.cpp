/*
 * Checks PasswordCodec, which turns a password into base64 text and back using CAST-128 for login
 * passwords and AES-128 for FTP passwords, against fixed vectors, and checks the app wrappers
 * EncryptLoginPassword, EncryptFtpPassword and their Decrypt pairs. Vectors use the phrases
 * written here; the wrappers use AppSecrets' phrases, so their exact outputs are compared only
 * when those phrases match. Further tests cover round trips, output length, lenient decoding of
 * trailing or invalid characters, and characters CP949 cannot encode.
 */
#include "app/AppSecrets.h"
#include "app/PasswordCodec.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using PasswordCodec::Cipher;

namespace {
// The default pass phrases of the build; the vectors below belong to them.
const QByteArray loginPhrase = QByteArrayLiteral("Tz7#pLq!2wXc$9Vb^kR4m&Nd6*Hs");
const QByteArray ftpPhrase = QByteArrayLiteral("Wm3@Kd8%Qa1!Zr6^Ly2*Fe9~Pu4+");
} // namespace

class TestPassword : public QObject {
    Q_OBJECT

private slots:
    // Vectors from a second, independent implementation: tests/data/password_vectors.py
    // (RIPEMD-128 written out in Python and checked against its published test vectors,
    // CAST-128, AES-128 and CFB-8 from pycryptodome, CP949 from Python's codec).
    void vectors_data()
    {
        QTest::addColumn<Cipher>("cipher");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");

        // Each stored value is the base64 of as many bytes as the CP949 plain text has: "1234" is
        // 4 bytes and gives 8 characters, the Hangul row is 6 + 4 = 10 bytes and gives 16, and
        // empty text stays empty.
        const struct {
            const char* name;
            Cipher cipher;
            QString plain;
            QString stored;
        } rows[] = {
            {"login 1234", Cipher::Cast128, u"1234"_s, u"Az/UAw=="_s},
            {"login hangul", Cipher::Cast128, u"가계부2007"_s, u"gg3/ceoyeuejWw=="_s},
            {"login empty", Cipher::Cast128, u""_s, u""_s},
            {"login 5 bytes", Cipher::Cast128, u"abcde"_s, u"U9IcpYY="_s},
            {"login 5 bytes hangul", Cipher::Cast128, u"한글a"_s, u"9YB2TRM="_s},
            {"login 18 bytes", Cipher::Cast128, u"Secret-Pass_18byte"_s,
             u"YWO7WJgH93fqtOcT8SuZKoDd"_s},
            {"ftp 1234", Cipher::Aes128, u"1234"_s, u"Aihn/A=="_s},
            {"ftp hangul", Cipher::Aes128, u"가계부2007"_s, u"gzH5w0krOpS0Gw=="_s},
            {"ftp empty", Cipher::Aes128, u""_s, u""_s},
            {"ftp 5 bytes", Cipher::Aes128, u"abcde"_s, u"UnW09qU="_s},
            {"ftp 5 bytes hangul", Cipher::Aes128, u"한글a"_s, u"9JWEns8="_s},
            {"ftp 18 bytes", Cipher::Aes128, u"Secret-Pass_18byte"_s,
             u"YMKhwih0YB9sp4MZQdjn9wG4"_s},
        };
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.cipher << row.plain << row.stored;
    }

    void vectors()
    {
        QFETCH(Cipher, cipher);
        QFETCH(QString, plain);
        QFETCH(QString, stored);
        // Each cipher is paired with its own phrase, as the app pairs them.
        const QByteArray phrase = cipher == Cipher::Cast128 ? loginPhrase : ftpPhrase;
        QCOMPARE(PasswordCodec::encrypt(cipher, phrase, plain), stored);
        // Decrypting the vector must give the plain text back, so both directions are pinned by
        // the same row.
        QCOMPARE(PasswordCodec::decrypt(cipher, phrase, stored), plain);
    }

    void appFunctionsUseTheBuildPhrases()
    {
        const QString login = EncryptLoginPassword(u"가계부2007"_s);
        const QString ftp = EncryptFtpPassword(u"가계부2007"_s);
        QCOMPARE(login, PasswordCodec::encrypt(Cipher::Cast128, AppSecrets::LoginPassPhrase,
                                               u"가계부2007"_s));
        QCOMPARE(ftp, PasswordCodec::encrypt(Cipher::Aes128, AppSecrets::FtpPassPhrase,
                                             u"가계부2007"_s));
        QCOMPARE(DecryptLoginPassword(login), u"가계부2007"_s);
        QCOMPARE(DecryptFtpPassword(ftp), u"가계부2007"_s);
        // Empty input gives empty output both ways, with no padding.
        QCOMPARE(EncryptLoginPassword(QString()), QString());
        QCOMPARE(DecryptFtpPassword(QString()), QString());
        // The fixed outputs hold only for the phrases above; when the build carries other phrases,
        // the exact comparison is skipped and only the round trip is checked.
        if (QByteArray(AppSecrets::LoginPassPhrase) == loginPhrase)
            QCOMPARE(login, u"gg3/ceoyeuejWw=="_s);
        if (QByteArray(AppSecrets::FtpPassPhrase) == ftpPhrase)
            QCOMPARE(ftp, u"gzH5w0krOpS0Gw=="_s);
    }

    void fiveBytesGiveEightCharacters()
    {
        // Two Hangul syllables and one letter are 2 + 2 + 1 = 5 CP949 bytes; base64 writes 5 bytes
        // as one full group of 3 plus 2 bytes padded with one '=', 8 characters in all.
        const QString stored = EncryptLoginPassword(u"가나a"_s);
        QCOMPARE(stored.size(), 8);
        QVERIFY(stored.endsWith(u'=') && !stored.endsWith(u"=="_s));
        QCOMPARE(DecryptLoginPassword(stored), u"가나a"_s);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("ascii") << u"Pass word!"_s;
        QTest::newRow("hangul") << u"똠방각하"_s;
        QTest::newRow("one byte") << u"x"_s;
        // 300 syllables are 600 bytes, far past the 18-byte login limit, and still round trip
        // through both ciphers.
        QTest::newRow("long") << QString(300, u'암');
    }

    void roundTrip()
    {
        QFETCH(QString, plain);
        QCOMPARE(DecryptLoginPassword(EncryptLoginPassword(plain)), plain);
        QCOMPARE(DecryptFtpPassword(EncryptFtpPassword(plain)), plain);
    }

    void decodeIgnoresCharactersAfterLastGroup_data()
    {
        QTest::addColumn<Cipher>("cipher");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plain");
        // Only whole four-character groups are decoded; characters after the last one are dropped.
        QTest::newRow("login, one extra") << Cipher::Cast128 << u"Az/UAw==A"_s << u"1234"_s;
        QTest::newRow("login, three extra") << Cipher::Cast128 << u"U9IcpYY=xyz"_s << u"abcde"_s;
        QTest::newRow("ftp, three extra")
            << Cipher::Aes128 << u"gzH5w0krOpS0Gw==!!!"_s << u"가계부2007"_s;
        // Three characters make no full group, so the result is empty.
        QTest::newRow("shorter than a group") << Cipher::Aes128 << u"Aih"_s << QString();
    }

    void decodeIgnoresCharactersAfterLastGroup()
    {
        QFETCH(Cipher, cipher);
        QFETCH(QString, stored);
        QFETCH(QString, plain);
        const QByteArray phrase = cipher == Cipher::Cast128 ? loginPhrase : ftpPhrase;
        QCOMPARE(PasswordCodec::decrypt(cipher, phrase, stored), plain);
    }

    void invalidBase64DecodesToSomething_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("outside alphabet") << u"!!!!@@@@"_s;
        QTest::newRow("hangul") << u"가나다라"_s;
        QTest::newRow("padding first") << u"====AAAA"_s;
        QTest::newRow("padding in the middle") << u"Az==UAw="_s;
        QTest::newRow("nul and controls") << QString(u"\0\1\2\3"_s);
    }

    void invalidBase64DecodesToSomething()
    {
        QFETCH(QString, stored);
        // Meaningless bytes are fine; what matters is that nothing breaks.
        const QString login = DecryptLoginPassword(stored);
        const QString ftp = DecryptFtpPassword(stored);
        // The result may be any text, but it is never longer than the stored input.
        QVERIFY(login.size() <= stored.size());
        QVERIFY(ftp.size() <= stored.size());
    }

    void unencodableCharacterBecomesQuestionMark()
    {
        // CP949 has no code for the emoji; the file can only hold it as '?'.
        const QString stored = EncryptLoginPassword(u"a😀b"_s);
        // The emoji becomes '?' before encryption, so the round trip returns '?' in its place; the
        // FTP wrapper does the same for an emoji alone.
        QCOMPARE(DecryptLoginPassword(stored), u"a?b"_s);
        QCOMPARE(DecryptFtpPassword(EncryptFtpPassword(u"😀"_s)), u"?"_s);
    }
};

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
