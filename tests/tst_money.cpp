/*
 * Data-driven Qt tests pin down three money helpers: RoundToCent snaps a double to two decimals,
 * MovedBalance adds a delta to a balance so the sum compares exactly equal to the decimal result,
 * and IsNoAmountText tells whether typed text holds no amount at all. Each _data slot builds a
 * table, and its paired slot fetches one row per run.
 */
#include "store/Money.h"

#include <cmath>
#include <QtTest>

class TestMoney : public QObject {
    Q_OBJECT

private slots:
    void roundToCent_data();
    void roundToCent();
    void movedBalance_data();
    void movedBalance();
    void noAmountText_data();
    void noAmountText();
};

void TestMoney::roundToCent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("binary noise below") << 0.6999999999388819 << 0.7;
    QTest::newRow("binary noise around zero") << -1.4551915228366852e-11 << 0.0;
    QTest::newRow("cents kept") << 1234.56 << 1234.56;
    QTest::newRow("negative cents kept") << -1234.56 << -1234.56;
    // 1.005 is held as a double slightly below 1.005, so a plain multiply-and-round would give
    // 1.00; this row requires the decimal reading, 1.01, and -2.675 likewise must give -2.68.
    QTest::newRow("half a cent, decimal form") << 1.005 << 1.01;
    QTest::newRow("negative half a cent") << -2.675 << -2.68;
    QTest::newRow("below half a cent") << 10.004 << 10.0;
    QTest::newRow("large balance") << 99999999999.99 << 99999999999.99;
}

void TestMoney::roundToCent()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    const double result = RoundToCent(value);
    QCOMPARE(result, rounded);
    // QCOMPARE alone would accept -0.0 as equal to 0.0, so the sign bit is checked separately to
    // reject a negative zero from the row near zero.
    QVERIFY(!std::signbit(result) || result < 0); // never -0
}

void TestMoney::movedBalance_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("moved");
    QTest::newRow("tenths") << 0.1 << 0.2 << 0.3;
    // The four credits leave -78694.91 only up to binary noise; adding 78694.91 must land on
    // exactly 0.0.
    QTest::newRow("back to zero") << -300000.0 + 60758.05 + 76490.86 + 55418.94 + 28637.24
                                  << 78694.91 << 0.0;
    QTest::newRow("out and back") << 0.7 - 300000.0 << 300000.0 << 0.7;
}

void TestMoney::movedBalance()
{
    QFETCH(double, balance);
    QFETCH(double, delta);
    QFETCH(double, moved);
    QCOMPARE(MovedBalance(balance, delta), moved);
}

void TestMoney::noAmountText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("none");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blanks") << QStringLiteral("  ") << true;
    // A sign with no digits counts as no amount, while "0" is an amount, so zero text is told
    // apart from missing text.
    QTest::newRow("lone minus") << QStringLiteral("-") << true;
    QTest::newRow("lone plus") << QStringLiteral("+") << true;
    QTest::newRow("zero") << QStringLiteral("0") << false;
    QTest::newRow("negative amount") << QStringLiteral("-1,000") << false;
}

void TestMoney::noAmountText()
{
    QFETCH(QString, text);
    QFETCH(bool, none);
    QCOMPARE(IsNoAmountText(text), none);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
