// The follow-up stores on their own, without any window: the payments' total rule,
// a record written all or nothing, a change record stored with its effect on the
// contract in one transaction, and the notice search.
#include "app/vmdata.h"
#include "followup/store/change_record.h"
#include "followup/store/follow_up_records.h"
#include "followup/store/notices.h"
#include "followup/store/payment_rule.h"
#include "platform/db/dataset.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace polan;

namespace {

// Parses a decimal string into db::Money, so the case tables below can hold amounts as plain text.
db::Money money(const char *text) { return db::Money::fromText(QString::fromLatin1(text)); }

// Every test starts with two contracts. A has amount 10000 and a manager. In B's the doubled quote
// in the SQL literal stores the number B's, and its amount is NULL with an empty currency and
// manager.
class FollowUpStoreTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec(QStringLiteral("insert into pactinfo(htbh, htmc, htje, money_type, zrr) values "
                            "('A', '甲合同', 10000, '人民币', '张三'), ('B''s', '乙合同', NULL, '', '')"));
    }
    void addPayment(const QString &contract, const QString &number, const char *amount)
    {
        // The same amount goes into both fpje and sjje. Contract and number pass through
        // db::quoted, but the amount is spliced in raw, so it must be a valid SQL numeric literal
        // such as "3000.5".
        exec(QStringLiteral("insert into sfkjl(htbh, sfbh, fpje, sjje) values (%1, %2, %3, %3)")
                 .arg(db::quoted(contract), db::quoted(number), QString::fromLatin1(amount)));
    }
    // A table's rows opened the way a detail tab opens them.
    static void openRows(db::Query &rows, const QString &sql)
    {
        rows.setSql(sql);
        rows.open();
    }
};

// One row of the payment rule's table; remaining is the expected plainText of the room that
// paymentRoom reports.
struct PaymentCase
{
    const char *name;
    QVector<const char *> earlier; // payments of contract A already stored
    const char *amount;
    const char *replaced; // the stored amount of an edited payment; "0" for a new one
    bool fits;
    const char *remaining;
};

// Makes gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const PaymentCase &c, std::ostream *os) { *os << c.name; }

class PaymentRuleTest : public FollowUpStoreTest, public ::testing::WithParamInterface<PaymentCase>
{
};

TEST_P(PaymentRuleTest, PaymentsStayWithinTheContractAmount)
{
    const PaymentCase &c = GetParam();
    // Earlier payments get the numbers P1, P2, … in order, all on contract A.
    int n = 0;
    for (const char *amount : c.earlier)
        addPayment(QStringLiteral("A"), QStringLiteral("P%1").arg(++n), amount);
    addPayment(QStringLiteral("other"), QStringLiteral("X"), "99999"); // another contract's payment never counts
    // The contract amount 10000 is passed in directly rather than read from pactinfo; the edited
    // payment's old amount is the last argument.
    const PaymentRoom room = paymentRoom(DM->UniCon1, QStringLiteral("A"), money("10000"), money(c.amount),
                                         money(c.replaced));
    EXPECT_EQ(room.fits, c.fits);
    EXPECT_EQ(room.remaining.plainText(), QString::fromLatin1(c.remaining));
}

// Remaining is the room before the new amount: 10000 − 6000 − 3000.5 = 999.5, so paying 999.5 fits
// and 999.5001 does not. For an edit the replaced 6000 is taken out first: 9000 − 6000 = 3000
// counted, leaving 7000. With 12000 stored, the room is −2000 and even 0 fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentRuleTest,
    ::testing::Values(PaymentCase{"FirstPaymentAllOfIt", {}, "10000", "0", true, "10000"},
                      PaymentCase{"FirstPaymentACentMore", {}, "10000.01", "0", false, "10000"},
                      PaymentCase{"TheRestAfterTwo", {"6000", "3000.5"}, "999.5", "0", true, "999.5"},
                      PaymentCase{"MoreThanTheRest", {"6000", "3000.5"}, "999.5001", "0", false, "999.5"},
                      PaymentCase{"EditedPaymentCountsOnlyTheOthers", {"6000", "3000"}, "7000", "6000", true, "7000"},
                      PaymentCase{"EditedPaymentRaisedTooFar", {"6000", "3000"}, "7000.01", "6000", false, "7000"},
                      PaymentCase{"AmountLoweredBelowThePayments", {"12000"}, "0", "0", false, "-2000"}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(FollowUpStoreTest, NumbersAndContractsAreFoundAsTyped)
{
    addPayment(QStringLiteral("A"), QStringLiteral("SF'1"), "1");
    // The quote inside SF'1 must not break the lookup, and the bare prefix SF must not match it,
    // so numbers are compared whole.
    EXPECT_TRUE(recordNumberUsed(DM->UniCon1, QStringLiteral("sfkjl"), QStringLiteral("sfbh"), QStringLiteral("SF'1")));
    EXPECT_FALSE(recordNumberUsed(DM->UniCon1, QStringLiteral("sfkjl"), QStringLiteral("sfbh"), QStringLiteral("SF")));
    // A value shaped like an SQL condition matches nothing, showing the number is compared as
    // text, not spliced into the statement.
    EXPECT_FALSE(recordNumberUsed(DM->UniCon1, QStringLiteral("sfkjl"), QStringLiteral("sfbh"), QStringLiteral("' or ''='")));

    const std::optional<ContractHeader> a = contractHeader(DM->UniCon1, QStringLiteral("A"));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->name, QStringLiteral("甲合同"));
    // toText always shows four decimal places, so 10000 reads back as 10000.0000.
    EXPECT_EQ(a->amount.toText(), QStringLiteral("10000.0000"));
    EXPECT_EQ(a->manager, QStringLiteral("张三"));
    const std::optional<ContractHeader> b = contractHeader(DM->UniCon1, QStringLiteral("B's"));
    ASSERT_TRUE(b.has_value());
    // A NULL amount comes back as a default-constructed Money, not as a missing header.
    EXPECT_EQ(b->amount, db::Money()); // no amount stored
    // An unknown contract number yields an empty optional rather than a header with blank fields.
    EXPECT_FALSE(contractHeader(DM->UniCon1, QStringLiteral("C")).has_value());

    // Clearing zrrset first makes the list hold exactly these two values. The expected order is
    // insertion order, not code-point order.
    exec(QStringLiteral("delete from zrrset"));
    exec(QStringLiteral("insert into zrrset(zrr) values ('李四'), ('张三')"));
    EXPECT_EQ(referenceListValues(DM->UniCon1, QStringLiteral("zrrset"), QStringLiteral("zrr")),
              (QStringList{QStringLiteral("李四"), QStringLiteral("张三")}));
}

TEST_F(FollowUpStoreTest, AFailedWriteLeavesNoRowPending)
{
    addPayment(QStringLiteral("A"), QStringLiteral("P1"), "1");
    db::Query rows(DM->UniCon1);
    openRows(rows, QStringLiteral("select * from sfkjl order by id"));
    // From here on every insert into sfkjl aborts, so the append below must fail inside the
    // database.
    exec(QStringLiteral("create trigger no_payments before insert on sfkjl begin select raise(abort, '不收款'); end"));
    const RecordValues values{{QStringLiteral("htbh"), QStringLiteral("A")}, {QStringLiteral("sfbh"), QStringLiteral("P2")}};
    EXPECT_ANY_THROW(db::writeRow(rows, RecordWrite::Append, values));
    // After the failure the dataset is back in Browse with only the one stored row, not stuck in
    // insert mode with a pending P2.
    EXPECT_EQ(rows.state(), db::DataSetState::Browse);
    EXPECT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(selectColumn(QStringLiteral("select sfbh from sfkjl")), QStringList{QStringLiteral("P1")});

    // The dataset stays usable after the failed append: a change on its current row, still P1, is
    // written normally.
    db::writeRow(rows, RecordWrite::Change, {{QStringLiteral("sfbh"), QStringLiteral("P1b")}});
    EXPECT_EQ(selectColumn(QStringLiteral("select sfbh from sfkjl")), QStringList{QStringLiteral("P1b")});
}

// Adds an existing change record BG-1 for contract A and opens the contract and change-record rows
// on the same connection, the way the follow-up window would.
class ChangeRecordStoreTest : public FollowUpStoreTest
{
protected:
    void SetUp() override
    {
        FollowUpStoreTest::SetUp();
        exec(QStringLiteral(
            "insert into htbgqk(htbh, bgbh, bgxm, bgq, bgh) values ('A', 'BG-1', '合同名称', '原名', '甲合同')"));
        contractRows = std::make_unique<db::Query>(DM->UniCon1);
        recordRows = std::make_unique<db::Query>(DM->UniCon1);
        openRows(contract(), QStringLiteral("select * from pactinfo order by id"));
        openRows(records(), QStringLiteral("select * from htbgqk order by id"));
    }
    bool save(RecordWrite how, const char *item, const QString &after)
    {
        // The caption must name an item findChangeItem knows, since the result is dereferenced
        // without a check.
        const ChangeItem *changed = findChangeItem(QString::fromUtf8(item));
        const RecordValues values{{QStringLiteral("htbh"), QStringLiteral("A")},
                                  {QStringLiteral("bgbh"), QStringLiteral("BG-2")},
                                  {QStringLiteral("bgxm"), changed->name},
                                  {QStringLiteral("bgh"), after}};
        // Every save writes record BG-2 on contract A. The ContractChange carries the contract
        // rows, the item and the new value, so saveChangeRecord can update the contract in the
        // same transaction.
        return saveChangeRecord(DM->UniCon1, records(), how, values, ContractChange{contract(), *changed, after, QString()});
    }
    QStringList stored() const
    {
        // Each stored record comes back as "number|new value", in id order.
        return selectColumn(QStringLiteral("select bgbh || '|' || bgh from htbgqk order by id"));
    }
    QString contractColumn(const char *column) const
    {
        // value(0) gives an empty string when contract A has no row.
        return selectColumn(QStringLiteral("select %1 from pactinfo where htbh='A'").arg(QLatin1String(column))).value(0);
    }

    // The data module opens in SetUp, so do these.
    db::Query &contract() { return *contractRows; }
    db::Query &records() { return *recordRows; }
    std::unique_ptr<db::Query> contractRows;
    std::unique_ptr<db::Query> recordRows;
};

TEST_F(ChangeRecordStoreTest, TheRecordAndTheContractAreStoredTogether)
{
    ASSERT_TRUE(save(RecordWrite::Append, "合同名称", QStringLiteral("新名")));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("BG-1|甲合同"), QStringLiteral("BG-2|新名")}));
    EXPECT_EQ(contractColumn("htmc"), QStringLiteral("新名"));
    // After the save the change-record rows stand on the new record, not on BG-1.
    EXPECT_EQ(records().field(QStringLiteral("bgbh")).asString(), QStringLiteral("BG-2")); // stands on the saved record
}

TEST_F(ChangeRecordStoreTest, AFailingContractUpdateStoresNeither)
{
    // The trigger makes any contract update abort, so the change record written first must be
    // rolled back with it.
    exec(QStringLiteral("create trigger contract_locked before update on pactinfo "
                        "begin select raise(abort, '合同已被锁定'); end"));
    EXPECT_ANY_THROW(save(RecordWrite::Append, "合同名称", QStringLiteral("新名")));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("BG-1|甲合同")});
    EXPECT_EQ(contractColumn("htmc"), QStringLiteral("甲合同"));
    // The rows in memory show what the database holds, on the contract they stood on.
    EXPECT_EQ(records().recordCount(), 1);
    EXPECT_EQ(contract().field(QStringLiteral("htbh")).asString(), QStringLiteral("A"));
    EXPECT_EQ(contract().field(QStringLiteral("htmc")).asString(), QStringLiteral("甲合同"));

    // A change to the current record, BG-1, fails the same way and leaves its stored and in-memory
    // new value untouched.
    EXPECT_ANY_THROW(save(RecordWrite::Change, "合同名称", QStringLiteral("新名")));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("BG-1|甲合同")});
    EXPECT_EQ(records().field(QStringLiteral("bgh")).asString(), QStringLiteral("甲合同"));
}

TEST_F(ChangeRecordStoreTest, AnAmountThatIsNoMoneyStoresNothing)
{
    // "1,000" is not accepted as money. The save returns false instead of throwing, and writes
    // neither the record nor the contract amount.
    EXPECT_FALSE(save(RecordWrite::Append, "合同金额", QStringLiteral("1,000")));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("BG-1|甲合同")});
    EXPECT_EQ(contractColumn("htje"), QStringLiteral("10000"));
    EXPECT_EQ(contract().state(), db::DataSetState::Browse);
    EXPECT_EQ(records().state(), db::DataSetState::Browse);

    // A valid amount with four decimals is stored with all four kept.
    ASSERT_TRUE(save(RecordWrite::Append, "合同金额", QStringLiteral("12345.6789")));
    EXPECT_EQ(contractColumn("htje"), QStringLiteral("12345.6789"));
}

} // namespace

namespace {

// One row of the notice search table. Empty from and to strings put no date bound on the search,
// as the cases without dates show.
struct NoticeSearchCase
{
    const char *name;
    const char *basis;
    bool fuzzy;
    const char *value;
    const char *from, *to;
    QStringList found; // newest first
};

void PrintTo(const NoticeSearchCase &c, std::ostream *os) { *os << c.name; }

class NoticeSearchStoreTest : public test::DatabaseTest, public ::testing::WithParamInterface<NoticeSearchCase>
{
};

// Turns a search caption into its index in noticeSearchBases. An unknown caption records a test
// failure and falls back to index 0, so the test still runs to its end.
int basisOf(const char *caption)
{
    const QVector<NoticeSearchBasis> &bases = noticeSearchBases();
    for (int i = 0; i < bases.size(); ++i) {
        if (bases[i].caption == QString::fromUtf8(caption))
            return i;
    }
    ADD_FAILURE() << "no search basis " << caption;
    return 0;
}

TEST_P(NoticeSearchStoreTest, TheStatementFindsTheMatchingNoticesNewestFirst)
{
    const NoticeSearchCase &c = GetParam();
    // TZ-2's name holds a quote and TZ-3's a percent sign. All three importance values contain 重要,
    // and the dates run January, February, March.
    exec(QStringLiteral("insert into tongzhi(tzbh, tzmc, zycd, kstx_date) values "
                        "('TZ-1', '年度会议', '最重要', '2026-01-05'), ('TZ-2', '会议''纪要', '重要', '2026-02-01'), "
                        "('TZ-3', '100%完成', '不重要', '2026-03-01')"));
    NoticeSearch search;
    search.basis = basisOf(c.basis);
    search.fuzzy = c.fuzzy;
    search.value = QString::fromUtf8(c.value);
    search.from = QString::fromLatin1(c.from);
    search.to = QString::fromLatin1(c.to);
    db::Query found(DM->UniCon1);
    // Only the generated statement is tested here; it is run as a plain query on the shared
    // connection.
    found.setSql(noticeSearchSql(search));
    found.open();
    QStringList numbers;
    // The numbers are collected in the statement's own order, which the cases expect to be newest
    // first.
    for (found.first(); !found.eof(); found.next())
        numbers.append(found.field(QStringLiteral("tzbh")).asString());
    EXPECT_EQ(numbers, c.found);
}

// Short names for the three notice numbers used in the case table.
const QString N1 = QStringLiteral("TZ-1"), N2 = QStringLiteral("TZ-2"), N3 = QStringLiteral("TZ-3");

INSTANTIATE_TEST_SUITE_P(
    Cases, NoticeSearchStoreTest,
    ::testing::Values(NoticeSearchCase{"FuzzyFindsAPart", "通知名称", true, "会议", "", "", {N2, N1}},
                      NoticeSearchCase{"ExactWantsTheWhole", "通知名称", false, "会议", "", "", {}},
                      NoticeSearchCase{"AQuoteIsACharacter", "通知名称", true, "会议'纪", "", "", {N2}},
                      NoticeSearchCase{"APercentIsACharacter", "通知名称", true, "0%完", "", "", {N3}},
                      NoticeSearchCase{"ImportanceIsAlwaysExact", "重要程度", true, "重要", "", "", {N2}},
                      NoticeSearchCase{"DatesBothIncluded", "开始提醒时间", true, "", "2026-01-05", "2026-02-01", {N2, N1}}),
    [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

} // namespace
