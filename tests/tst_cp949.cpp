/*
 * Table-driven tests for Cp949's encode and decode, which report success through a flag, and for
 * byteLength and truncated. A character with no CP949 form becomes one '?' and clears the flag. A
 * bad or cut-off byte sequence decodes to U+FFFD.
 */
#include "store/Cp949.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestCp949 : public QObject {
    Q_OBJECT

private slots:
    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty") << QString() << QByteArray() << true;
        QTest::newRow("ascii") << u"abc 123"_s << QByteArray("abc 123") << true;
        QTest::newRow("hangul") << u"가계부"_s << QByteArray("\xB0\xA1\xB0\xE8\xBA\xCE") << true;
        QTest::newRow("extended hangul") << u"똠"_s << QByteArray("\x8C\x63") << true;
        QTest::newRow("euro sign") << u"€"_s << QByteArray("\xA2\xE6") << true;
        QTest::newRow("emoji") << u"a😀b"_s << QByteArray("a?b") << false;
        // Each unencodable character becomes a single '?', even the emoji stored as a surrogate
        // pair.
        QTest::newRow("two unencodable") << u"ก 😀"_s << QByteArray("? ?") << false;
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?") << false;
    }

    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        // Starting the flag opposite to the expected value proves that encode actually writes it.
        bool converted = !ok;
        QCOMPARE(Cp949::encode(text, &converted), bytes);
        QCOMPARE(converted, ok);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("hangul") << QByteArray("\xB0\xA1z\x8C\x63") << u"가z똠"_s << true;
        QTest::newRow("invalid byte") << QByteArray("a\x80z") << u"a\uFFFDz"_s << false;
        QTest::newRow("lead byte at end") << QByteArray("a\xB0") << u"a\uFFFD"_s << false;
        QTest::newRow("only bad bytes") << QByteArray("\xFF\xFF") << u"\uFFFD\uFFFD"_s << false;
        // An embedded NUL is an ordinary byte and passes through unchanged.
        QTest::newRow("nul kept") << QByteArray("a\0b", 3) << QString(u"a\0b"_s) << true;
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        bool converted = !ok;
        QCOMPARE(Cp949::decode(bytes, &converted), text);
        QCOMPARE(converted, ok);
    }

    // All 11172 precomposed syllables must encode to exactly two bytes each and decode back
    // unchanged.
    void allHangulSyllablesRoundTrip()
    {
        QString all;
        for (char16_t c = 0xAC00; c <= 0xD7A3; ++c)
            all.append(QChar(c));
        bool ok = false;
        const QByteArray bytes = Cp949::encode(all, &ok);
        QVERIFY(ok);
        QCOMPARE(bytes.size(), 2 * 11172);
        QCOMPARE(Cp949::decode(bytes), all);
    }

    // byteLength counts one byte for ASCII and two for a syllable, and truncated never splits a
    // character: 가a나 cut at 4 keeps 가a, 3 bytes. An emoji counts one byte, the size of its '?'
    // replacement.
    void truncated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("length");
        QTest::newRow("fits") << u"가a나"_s << 5 << u"가a나"_s << 5;
        QTest::newRow("never splits a syllable") << u"가a나"_s << 4 << u"가a"_s << 5;
        QTest::newRow("ascii cut") << u"abcdef"_s << 3 << u"abc"_s << 6;
        QTest::newRow("zero") << u"가"_s << 0 << QString() << 2;
        QTest::newRow("emoji counts one") << u"😀a"_s << 1 << u"😀"_s << 2;
    }

    void truncated()
    {
        QFETCH(QString, text);
        QFETCH(int, maxBytes);
        QFETCH(QString, expected);
        QFETCH(int, length);
        QCOMPARE(Cp949::truncated(text, maxBytes), expected);
        QCOMPARE(Cp949::byteLength(text), length);
    }
};

QTEST_GUILESS_MAIN(TestCp949)
#include "tst_cp949.moc"
