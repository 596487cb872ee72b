/*
 * Writes fixture rows straight into the test folder's ledger through bound parameters and reads
 * single values back. addGroup and addItem return the new row's Id as text, so an Id from addGroup
 * can be passed to addItem as its group. addCashAccountsAndCard sets the starting balances that
 * the recount checks assume. value reads one column of one row.
 */
#include "support/Fixtures.h"

#include "store/Database.h"
#include "support/TestAppFolder.h"

QString addGroup(TestAppFolder& app, const QString& name, int seq)
{
    Query q(app.dm().cnData);
    q.setSql(QStringLiteral("Insert Into Group_Table (Group_Name, Seq) Values (:n, :s)"));
    q.setText(QStringLiteral("n"), name);
    q.setInt(QStringLiteral("s"), seq);
    q.exec();
    // lastInsertId is read on the same query right after exec and turned into text, the form the
    // other fixtures take Ids in.
    return QString::number(q.lastInsertId());
}

QString addItem(TestAppFolder& app, const QString& groupId, const QString& name, int seq)
{
    Query q(app.dm().cnData);
    q.setSql(QStringLiteral("Insert Into Item_Table (Uniq, Item_Name, Seq) Values (:u, :n, :s)"));
    q.setText(QStringLiteral("u"), groupId);
    q.setText(QStringLiteral("n"), name);
    q.setInt(QStringLiteral("s"), seq);
    q.exec();
    return QString::number(q.lastInsertId());
}

void addCashAccountsAndCard(TestAppFolder& app, const QString& cardAccount)
{
    // The update has no Where clause, so it sets cash in every row of Hyun_Table.
    app.exec(QStringLiteral("update Hyun_Table set Hyun = 100000"));
    app.exec(QStringLiteral("insert into Tong_Table (Tong, Won) values ('국민 은행', 500000)"));
    app.exec(QStringLiteral("insert into Tong_Table (Tong, Won) values ('신한', 200000)"));
    Query q(app.dm().cnData);
    q.setSql(QStringLiteral(
        "insert into Card_Table (Card, CardT, Won) values ('삼성카드', :t, -10000)"));
    // The card's paying account is bound as a parameter, so a test can pick any account name,
    // including one with a blank inside.
    q.setText(QStringLiteral("t"), cardAccount);
    q.exec();
}

QString value(TestAppFolder& app, const QString& sql, const QString& param)
{
    Query q(app.dm().cnData);
    q.setSql(sql);
    // A null param leaves :p unbound, so SQL without :p works; an empty but non-null string is
    // still bound.
    if (!param.isNull())
        q.setText(QStringLiteral("p"), param);
    q.open();
    // Only the first row is read; the caller's SQL must name its column "v".
    return q.text(QStringLiteral("v"));
}
