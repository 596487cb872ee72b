/*
 * Exercises CategoryStore, which keeps a two-level category list: majors in Group_Table and minors
 * in Item_Table, each ordered by Seq, with their names also copied into Main_Table entries. Before
 * each test, init builds a fresh TestAppFolder, empties both category tables and seeds three
 * majors (the income major at Seq 7) and four minors. It then opens a CategoryStore on that
 * folder's data module, and cleanup releases the store before the folder. The tests check the
 * refusal text and focus field for rejected names, the Seq given to new rows, and that renames
 * rewrite matching entries or change nothing when they fail. They also cover the guards on deletes
 * and how screen order is saved back into Seq.
 */
#include "masterdata/CategoryStore.h"
#include "store/Database.h"
#include "support/Fixtures.h"
#include "support/TestAppFolder.h"

#include <memory>
#include <QtTest>

namespace {

using Field = Refusal::Field;

// Name of the income major. majors() puts it first whatever its Seq, and it counts as an existing
// name when duplicates are checked.
const QString kIncome = QStringLiteral("수입");
const QString kGroupEmpty = QStringLiteral("대분류명을 입력해 주십시오");
// Add and edit report a duplicate major with different texts: add uses one CRLF and its own second
// sentence, edit uses a blank line. The tests compare the texts exactly, so both must match
// character for character.
const QString kGroupDupAdd =
    QStringLiteral("같은 대분류명이 이미 존재합니다\r\n확인 후 다시 시도해 주십시오");
const QString kGroupDupEdit =
    QStringLiteral("같은 대분류명이 이미 존재합니다\r\n\r\n다른 이름으로 시도해 주십시오");
const QString kItemEmpty = QStringLiteral("소분류명을 입력해 주십시오");
// The add and edit texts for a duplicate minor differ only in the blank line that edit puts
// between the two sentences.
const QString kItemDupAdd =
    QStringLiteral("같은 소분류명이 이미 존재합니다\r\n다른 이름으로 시도해 주십시오");
const QString kItemDupEdit =
    QStringLiteral("같은 소분류명이 이미 존재합니다\r\n\r\n다른 이름으로 시도해 주십시오");

// 20 Hangul syllables: exactly 40 CP949 bytes.
const QString k40 = QStringLiteral("가나다라마바사아자차카타파하가나다라마바");

} // namespace

// init and cleanup run around every test function, so each test gets its own folder and may add
// rows, triggers or delete majors without affecting the others.
class TestCategoryStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void incomeMajorHeadsTheList();
    void minorsComeInOrder();

    void addMajor_data();
    void addMajor();
    void newMajorGoesLast();
    void firstMajorOfEmptyTableGetsSeqZero();

    void renameMajor_data();
    void renameMajor();
    void renameMajorCarriesNameIntoEntries();
    void renameMajorIsAllOrNothing();

    void deleteMajor();

    void addMinor_data();
    void addMinor();
    void minorSeqRule();

    void renameMinor_data();
    void renameMinor();
    void renameMinorCarriesNameIntoEntries();

    void deleteMinor_data();
    void deleteMinor();

    void saveOrder();

private:
    // Inserts one Main_Table entry dated 2024-03-01, Kind 1, 1000 won, with the given Gubun, major
    // and minor text and Tong. The rename tests count these rows afterwards to see which ones were
    // rewritten.
    void addEntry(int gubun, const QString& group, const QString& item, const QString& tong = {});
    QStringList names(const std::vector<CategoryStore::Category>& list);

    std::unique_ptr<TestAppFolder> m_folder;
    std::unique_ptr<CategoryStore> m_store;
    // Ids of seeded rows as returned by the fixture helpers, kept as strings so value() can bind
    // them as :p.
    QString m_income, m_food, m_traffic;
    QString m_salary, m_meal, m_taxi;
};

void TestCategoryStore::init()
{
    m_folder = std::make_unique<TestAppFolder>();
    QVERIFY(m_folder->isValid());
    // Clearing both tables first leaves only the rows seeded below, so the expected lists, ids and
    // Seq numbers depend on nothing else.
    m_folder->exec(QStringLiteral("Delete From Group_Table"));
    m_folder->exec(QStringLiteral("Delete From Item_Table"));
    // Majors get Seq 1, 2 and 7, and their ids are created in the order food, Traffic, income;
    // saveOrder's id-ordered Seq check relies on that order.
    m_food = addGroup(*m_folder, QStringLiteral("식비"), 1);
    m_traffic = addGroup(*m_folder, QStringLiteral("Traffic"), 2);
    m_income = addGroup(*m_folder, kIncome, 7);
    m_salary = addItem(*m_folder, m_income, QStringLiteral("급여"), 1);
    // Under food, the meal minor gets Seq 2 and the staple minor Seq 1. minors(m_food) therefore
    // lists staple first even though it is inserted later.
    m_meal = addItem(*m_folder, m_food, QStringLiteral("외식"), 2);
    addItem(*m_folder, m_food, QStringLiteral("주식"), 1);
    m_taxi = addItem(*m_folder, m_traffic, QStringLiteral("Taxi"), 1);
    // The store is opened only after seeding, on the same data module the fixture wrote through.
    m_store = std::make_unique<CategoryStore>(m_folder->dm());
}

void TestCategoryStore::cleanup()
{
    m_store.reset();
    m_folder.reset();
}

void TestCategoryStore::addEntry(int gubun, const QString& group, const QString& item,
                                 const QString& tong)
{
    Query q(m_folder->dm().cnData);
    q.setSql(QStringLiteral("Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, "
                            "Won, Tong) Values ('2024-03-01', 1, :g, :i, :gubun, 1000, :t)"));
    q.setText(QStringLiteral("g"), group);
    q.setText(QStringLiteral("i"), item);
    q.setInt(QStringLiteral("gubun"), gubun);
    q.setText(QStringLiteral("t"), tong);
    q.exec();
}

QStringList TestCategoryStore::names(const std::vector<CategoryStore::Category>& list)
{
    QStringList out;
    for (const auto& c : list)
        out << c.name;
    return out;
}

// The income major has the highest Seq (7) but still comes first, and majors() reports through
// hasIncome whether it exists. Once it is deleted by name, the rest keep their Seq order and the
// flag turns false.
void TestCategoryStore::incomeMajorHeadsTheList()
{
    bool hasIncome = false;
    const auto list = m_store->majors(&hasIncome);
    QVERIFY(hasIncome);
    QCOMPARE(names(list),
             (QStringList{kIncome, QStringLiteral("식비"), QStringLiteral("Traffic")}));
    QCOMPARE(list.front().id, m_income);

    m_folder->exec(QStringLiteral("Delete From Group_Table Where Group_Name = '수입'"));
    QCOMPARE(names(m_store->majors(&hasIncome)),
             (QStringList{QStringLiteral("식비"), QStringLiteral("Traffic")}));
    QVERIFY(!hasIncome);
}

void TestCategoryStore::minorsComeInOrder()
{
    // Minors come in Seq order, staple (1) before meal (2). An id that matches no major gives an
    // empty list, not an error.
    QCOMPARE(names(m_store->minors(m_food)),
             (QStringList{QStringLiteral("주식"), QStringLiteral("외식")}));
    QVERIFY(m_store->minors(QStringLiteral("999")).empty());
}

// A row with a message must be refused and leave Group_Table's count unchanged; a row without one
// must store exactly the text in stored. For adds the duplicate check is prefix-based and
// case-sensitive: a name that is the start of an existing one is refused, while a longer name or
// one differing in case is accepted. Quotes and percent signs must be stored literally.
void TestCategoryStore::addMajor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");

    QTest::newRow("empty") << QString() << kGroupEmpty << QString();
    QTest::newRow("blanks only") << QStringLiteral("   ") << kGroupEmpty << QString();
    QTest::newRow("same name") << QStringLiteral("식비") << kGroupDupAdd << QString();
    QTest::newRow("beginning of an existing name")
        << QStringLiteral("식") << kGroupDupAdd << QString();
    QTest::newRow("income") << kIncome << kGroupDupAdd << QString();
    QTest::newRow("longer name starting with an existing one")
        << QStringLiteral("식비외") << QString() << QStringLiteral("식비외");
    QTest::newRow("differs in letter case")
        << QStringLiteral("traffic") << QString() << QStringLiteral("traffic");
    QTest::newRow("quotes") << QStringLiteral("아빠's \"용돈\"") << QString()
                            << QStringLiteral("아빠's \"용돈\"");
    QTest::newRow("percent") << QStringLiteral("50% 할인") << QString()
                             << QStringLiteral("50% 할인");
    QTest::newRow("blanks inside")
        << QStringLiteral("경 조 사") << QString() << QStringLiteral("경 조 사");
    QTest::newRow("40 bytes") << k40 << QString() << k40;
    // k40 plus one ASCII letter is 41 bytes, so only the letter is dropped.
    QTest::newRow("41 bytes cut to the limit") << k40 + u'X' << QString() << k40;
    // 'X' plus 20 syllables is 41 bytes, and cutting at 40 would split the last syllable. The
    // whole syllable goes instead, leaving 'X' and 19 syllables, 39 bytes.
    QTest::newRow("41 bytes ending in Hangul")
        << QStringLiteral("X") + k40 << QString() << QStringLiteral("X") + k40.left(19);
}

// A refusal names Field::Name only when the trimmed input is empty, which sends focus to the name
// box; a duplicate returns Field::None. The row count is compared as the text value() returns.
void TestCategoryStore::addMajor()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);

    const QString before =
        value(*m_folder, QStringLiteral("Select count(*) as v From Group_Table"));
    QString id;
    const Refusal r = m_store->addMajor(typed, &id);
    QCOMPARE(r.message, message);
    if (!message.isEmpty()) {
        QCOMPARE(r.field, typed.trimmed().isEmpty() ? Field::Name : Field::None);
        QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Group_Table")), before);
        return;
    }
    // The stored name is read back by the id that addMajor wrote through its out-parameter.
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Group_Name as v From Group_Table Where Id = :p"), id),
             stored);
}

void TestCategoryStore::newMajorGoesLast()
{
    QString id;
    // A Refusal tests false when the add went through.
    QVERIFY(!m_store->addMajor(QStringLiteral("교육"), &id));
    // Highest Seq is the income major's 7, so the new one gets 8 and ends the list.
    QCOMPARE(value(*m_folder, QStringLiteral("Select Seq as v From Group_Table Where Id = :p"), id),
             QStringLiteral("8"));
    QCOMPARE(m_store->majors().back().id, id);
}

// With Group_Table empty there is no highest Seq to build on, so the first major gets 0. Adding
// the income name succeeds because nothing remains for it to duplicate.
void TestCategoryStore::firstMajorOfEmptyTableGetsSeqZero()
{
    m_folder->exec(QStringLiteral("Delete From Group_Table"));
    QString id;
    QVERIFY(!m_store->addMajor(kIncome, &id));
    QCOMPARE(value(*m_folder, QStringLiteral("Select Seq as v From Group_Table Where Id = :p"), id),
             QStringLiteral("0"));
}

// Renaming Traffic: its own name in any letter case, another major's name and the income name are
// all refused with the edit text. Unlike add, a name that only begins another one is accepted.
void TestCategoryStore::renameMajor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QString() << kGroupEmpty;
    QTest::newRow("blanks only") << QStringLiteral(" ") << kGroupEmpty;
    QTest::newRow("own name") << QStringLiteral("Traffic") << kGroupDupEdit;
    QTest::newRow("own name in other case") << QStringLiteral("TRAFFIC") << kGroupDupEdit;
    QTest::newRow("other major's name") << QStringLiteral("식비") << kGroupDupEdit;
    QTest::newRow("income") << kIncome << kGroupDupEdit;
    QTest::newRow("beginning of another name is fine") << QStringLiteral("식") << QString();
    QTest::newRow("quotes and percent") << QStringLiteral("'교통' 100%") << QString();
}

void TestCategoryStore::renameMajor()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);

    const Refusal r = m_store->renameMajor(m_traffic, typed);
    QCOMPARE(r.message, message);
    QCOMPARE(r.field, Field::None); // a rename keeps the focus where it is
    // The stored name changes to the typed text only when no refusal came back; otherwise it still
    // reads Traffic.
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Group_Name as v From Group_Table Where Id = :p"),
                   m_traffic),
             message.isEmpty() ? typed : QStringLiteral("Traffic"));
}

// The rename must reach all three Traffic entries whatever their Gubun (1, 3 and 7), and leave the
// food entry alone. The case-variant major and its entry must keep their lowercase text, and the
// Gubun 4 entry must keep Traffic.
void TestCategoryStore::renameMajorCarriesNameIntoEntries()
{
    addEntry(1, QStringLiteral("Traffic"), QStringLiteral("Taxi"));
    addEntry(3, QStringLiteral("Traffic"), QStringLiteral("Taxi"));
    addEntry(7, QStringLiteral("Traffic"), QStringLiteral("Taxi"));
    addEntry(1, QStringLiteral("식비"), QStringLiteral("외식"));
    // A major whose name differs only in letter case is another major with its own entries.
    const QString lower = addGroup(*m_folder, QStringLiteral("traffic"), 3);
    addEntry(3, QStringLiteral("traffic"), QStringLiteral("taxi"));
    // A fixed label of a type without category must stay, even if a major bears the same text.
    addEntry(4, QStringLiteral("Traffic"), QStringLiteral("국민"), QStringLiteral("국민"));

    QVERIFY(!m_store->renameMajor(m_traffic, QStringLiteral("교통비")));

    // Three entries: the Gubun 1, 3 and 7 rows that named Traffic.
    QCOMPARE(
        value(*m_folder,
              QStringLiteral("Select count(*) as v From Main_Table Where Group_Main = '교통비'")),
        QStringLiteral("3"));
    QCOMPARE(
        value(*m_folder,
              QStringLiteral("Select count(*) as v From Main_Table Where Group_Main = '식비'")),
        QStringLiteral("1"));
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select Group_Main as v From Main_Table Where Gubun = 4")),
        QStringLiteral("Traffic"));
    // Collate Binary makes only the exact lowercase text match, so a count of 1 shows the other
    // major's entry was neither renamed nor merged.
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Main_Table "
                                             "Where Group_Main = 'traffic' Collate Binary")),
             QStringLiteral("1"));
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Group_Name as v From Group_Table Where Id = :p"), lower),
             QStringLiteral("traffic"));
}

// The trigger makes every Group_Table update abort, so renameMajor throws StoreError. The entry
// must still read Traffic, meaning a failed major update leaves no rewritten entries behind. The
// trigger lives only in this test's folder, because init builds a new one for each test.
void TestCategoryStore::renameMajorIsAllOrNothing()
{
    addEntry(1, QStringLiteral("Traffic"), QStringLiteral("Taxi"));
    m_folder->exec(QStringLiteral("Create Trigger failing Before Update On Group_Table "
                                  "Begin Select Raise(Abort, 'disk full'); End"));
    QVERIFY_THROWS_EXCEPTION(StoreError, m_store->renameMajor(m_traffic, QStringLiteral("교통비")));
    QCOMPARE(value(*m_folder, QStringLiteral("Select Group_Main as v From Main_Table")),
             QStringLiteral("Traffic"));
}

// majorDeleteRefusal only checks: Traffic still owns the Taxi minor, so it is refused. A freshly
// added major with no minors gets an empty message, and the separate deleteMajor call then removes
// its row.
void TestCategoryStore::deleteMajor()
{
    QCOMPARE(m_store->majorDeleteRefusal(m_traffic).message,
             QStringLiteral("삭제하려는 대분류에 속한 소분류가 존재합니다\r\n\r\n"
                            "소분류를 먼저 삭제한 후 대분류를 삭제해 주세요"));
    const QString empty = addGroup(*m_folder, QStringLiteral("빈 대분류"), 3);
    QCOMPARE(m_store->majorDeleteRefusal(empty).message, QString());
    m_store->deleteMajor(empty);
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Group_Table Where Id = :p"),
                   empty),
             QStringLiteral("0"));
}

// Minor names are unique across all majors, so a name used under income is refused under food. As
// with majors, a name that is the start of an existing one is refused (Tax against Taxi), while a
// case variant or a longer name is accepted. 41 bytes ending in an ASCII digit lose just the
// digit.
void TestCategoryStore::addMinor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");

    QTest::newRow("empty") << QString() << kItemEmpty << QString();
    QTest::newRow("blanks only") << QStringLiteral(" \t") << kItemEmpty << QString();
    QTest::newRow("same name under this major")
        << QStringLiteral("외식") << kItemDupAdd << QString();
    QTest::newRow("name used under another major")
        << QStringLiteral("급여") << kItemDupAdd << QString();
    QTest::newRow("beginning of a name") << QStringLiteral("Tax") << kItemDupAdd << QString();
    QTest::newRow("differs only in letter case")
        << QStringLiteral("taxi") << QString() << QStringLiteral("taxi");
    QTest::newRow("longer name") << QStringLiteral("외식비") << QString()
                                 << QStringLiteral("외식비");
    QTest::newRow("quotes, percent and blanks") << QStringLiteral("\"간식\" 10% 'off'") << QString()
                                                << QStringLiteral("\"간식\" 10% 'off'");
    QTest::newRow("40 bytes") << k40 << QString() << k40;
    QTest::newRow("41 bytes") << k40 + u'9' << QString() << k40;
}

// Field is checked on every row: Name only for blank input, None for duplicates and for accepted
// names. An accepted minor joins the end of food's list after the two seeded ones; after a refusal
// the list still has two.
void TestCategoryStore::addMinor()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);

    const Refusal r = m_store->addMinor(m_food, typed);
    QCOMPARE(r.message, message);
    QCOMPARE(r.field, typed.trimmed().isEmpty() ? Field::Name : Field::None);
    const QStringList list = names(m_store->minors(m_food));
    if (message.isEmpty())
        QCOMPARE(list, (QStringList{QStringLiteral("주식"), QStringLiteral("외식"), stored}));
    else
        QCOMPARE(list.size(), 2);
}

// A new minor's Seq is one above the highest Seq under the same major, or 0 under a major with
// none. So 첫째 gets 0, 둘째 gets 1, and 간식 under food (highest 2) gets 3. Uniq holds the owning
// major's id.
void TestCategoryStore::minorSeqRule()
{
    const QString empty = addGroup(*m_folder, QStringLiteral("빈 대분류"), 3);
    QVERIFY(!m_store->addMinor(empty, QStringLiteral("첫째")));
    QVERIFY(!m_store->addMinor(empty, QStringLiteral("둘째")));
    QVERIFY(!m_store->addMinor(m_food, QStringLiteral("간식")));
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Seq as v From Item_Table Where Item_Name = '첫째'")),
             QStringLiteral("0"));
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Seq as v From Item_Table Where Item_Name = '둘째'")),
             QStringLiteral("1"));
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Seq as v From Item_Table Where Item_Name = '간식'")),
             QStringLiteral("3"));
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Uniq as v From Item_Table Where Item_Name = '첫째'")),
             empty);
}

// Renaming Taxi: its own name in any letter case and a minor under another major are refused.
// Unlike addMinor, a name that is only the start of another (외) is accepted.
void TestCategoryStore::renameMinor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QString() << kItemEmpty;
    QTest::newRow("blanks only") << QStringLiteral("  ") << kItemEmpty;
    QTest::newRow("own name") << QStringLiteral("Taxi") << kItemDupEdit;
    QTest::newRow("own name in other case") << QStringLiteral("TAXI") << kItemDupEdit;
    QTest::newRow("minor of another major") << QStringLiteral("급여") << kItemDupEdit;
    QTest::newRow("beginning of another name is fine") << QStringLiteral("외") << QString();
    QTest::newRow("new name") << QStringLiteral("택시 (심야)") << QString();
}

void TestCategoryStore::renameMinor()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);

    // Only the message is checked here, not the focus field.
    QCOMPARE(m_store->renameMinor(m_taxi, typed).message, message);
    QCOMPARE(value(*m_folder, QStringLiteral("Select Item_Name as v From Item_Table Where Id = :p"),
                   m_taxi),
             message.isEmpty() ? typed : QStringLiteral("Taxi"));
}

// The two Taxi entries (Gubun 1 and 7) must take the new name, and the food entry must stay. The
// lowercase taxi minor is added through the store so it exists as a separate minor, and its entry
// must keep its text. The Gubun 4 entry must keep Taxi in Item_Main.
void TestCategoryStore::renameMinorCarriesNameIntoEntries()
{
    addEntry(1, QStringLiteral("Traffic"), QStringLiteral("Taxi"));
    addEntry(7, QStringLiteral("Traffic"), QStringLiteral("Taxi"));
    addEntry(1, QStringLiteral("식비"), QStringLiteral("외식"));
    // The minor "taxi" is another minor: its entries keep their name.
    QVERIFY(!m_store->addMinor(m_traffic, QStringLiteral("taxi")));
    addEntry(3, QStringLiteral("Traffic"), QStringLiteral("taxi"));
    // Cash deposits keep the account in Item_Main; an account named like the minor stays.
    addEntry(4, QStringLiteral("현금입금"), QStringLiteral("Taxi"), QStringLiteral("Taxi"));

    QVERIFY(!m_store->renameMinor(m_taxi, QStringLiteral("택시")));

    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select count(*) as v From Main_Table Where Item_Main = '택시'")),
             QStringLiteral("2"));
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select Item_Main as v From Main_Table Where Gubun = 4")),
        QStringLiteral("Taxi"));
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select count(*) as v From Main_Table Where Item_Main = '외식'")),
             QStringLiteral("1"));
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Main_Table "
                                             "Where Item_Main = 'taxi' Collate Binary")),
             QStringLiteral("1"));
}

// A minor counts as used when any entry's Item_Main matches its name ignoring letter case. The
// refusal then names the minor in brackets and the row stays.
void TestCategoryStore::deleteMinor_data()
{
    QTest::addColumn<QString>("usedAs"); // Item_Main of an entry, empty for none
    QTest::addColumn<QString>("message");

    const QString refused =
        QStringLiteral("소분류명 [Taxi]은(는) 이미 사용중이므로 삭제할 수 없습니다");
    QTest::newRow("unused") << QString() << QString();
    QTest::newRow("used") << QStringLiteral("Taxi") << refused;
    QTest::newRow("used in other letter case") << QStringLiteral("TAXI") << refused;
    QTest::newRow("other minor used") << QStringLiteral("외식") << QString();
}

// Unlike majors, deleteMinor checks and deletes in one call and returns the refusal; the row count
// shows whether the delete happened.
void TestCategoryStore::deleteMinor()
{
    QFETCH(QString, usedAs);
    QFETCH(QString, message);

    if (!usedAs.isEmpty())
        addEntry(1, QStringLiteral("Traffic"), usedAs);
    QCOMPARE(m_store->deleteMinor(m_taxi).message, message);
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Item_Table Where Id = :p"),
                   m_taxi),
             message.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
}

void TestCategoryStore::saveOrder()
{
    // The screen shows: income, Traffic, 식비 (Traffic moved up); minors of 식비 swapped.
    const QString staple =
        value(*m_folder, QStringLiteral("Select Id as v From Item_Table Where Item_Name = '주식'"));
    // saveOrder takes the major ids and the shown major's minor ids in screen order and numbers
    // them from 1.
    m_store->saveOrder({m_income, m_traffic, m_food}, {m_meal, staple});

    // In id order the Seq values are food 3, Traffic 2, income 1: the positions in the list passed
    // above.
    QCOMPARE(value(*m_folder, QStringLiteral("Select group_concat(Seq) as v From "
                                             "(Select Seq From Group_Table Order By Id)")),
             QStringLiteral("3,2,1")); // ids were created as 식비, Traffic, 수입
    QCOMPARE(names(m_store->majors()),
             (QStringList{kIncome, QStringLiteral("Traffic"), QStringLiteral("식비")}));
    QCOMPARE(names(m_store->minors(m_food)),
             (QStringList{QStringLiteral("외식"), QStringLiteral("주식")}));

    // saveItemOrder and saveGroupOrder each save one list alone. The first restores staple before
    // meal, and the second gives the income major Seq 1 again.
    m_store->saveItemOrder({staple, m_meal});
    QCOMPARE(names(m_store->minors(m_food)),
             (QStringList{QStringLiteral("주식"), QStringLiteral("외식")}));
    m_store->saveGroupOrder({m_income, m_food, m_traffic});
    QCOMPARE(value(*m_folder, QStringLiteral("Select Seq as v From Group_Table Where Id = :p"),
                   m_income),
             QStringLiteral("1"));
    QCOMPARE(names(m_store->majors()),
             (QStringList{kIncome, QStringLiteral("식비"), QStringLiteral("Traffic")}));
}

QTEST_GUILESS_MAIN(TestCategoryStore)
#include "tst_categorystore.moc"
