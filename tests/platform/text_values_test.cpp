// Any character a user can type survives statements: quoted literals, bound values
// and contains-conditions with NUL, quotes and the pattern characters of like.
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/error.h"
#include "support/program_folder_fixture.h"

#include <gtest/gtest.h>

using namespace polan;

namespace {

// A NUL character, joined into texts to show nothing is cut at it.
const QChar Nul(0);

// Joins before, a NUL and after; withNul("", "尾") gives a two-character text starting with the
// NUL.
QString withNul(const char *before, const char *after)
{
    return QString::fromUtf8(before) + Nul + QString::fromUtf8(after);
}

// Each test starts from an empty pactinfo table in the database DatabaseTest provides.
class TextValuesTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        test::DatabaseTest::SetUp();
        exec(QStringLiteral("delete from pactinfo"));
    }
    // Both values are written into the statement text through db::quoted, not bound, so these rows
    // test quoting.
    void store(const QString &number, const QString &name) const
    {
        exec(QStringLiteral("insert into pactinfo(htbh, htmc) values (") + db::quoted(number) + QLatin1Char(',')
             + db::quoted(name) + QLatin1Char(')'));
    }
    // Ordering by htbh lets the result be compared with a fixed list.
    static QStringList numbersWhere(const QString &condition)
    {
        return selectColumn(QStringLiteral("select htbh from pactinfo where ") + condition + QStringLiteral(" order by htbh"));
    }
};

} // namespace

TEST_F(TextValuesTest, AQuotedNulIsStoredAndFoundWhole)
{
    // 甲'乙, a NUL and 丙 make five characters; the single quote also has to survive quoting.
    const QString name = withNul("甲'乙", "丙");
    store(QStringLiteral("N-1"), name);
    // This row equals the text before the NUL, so a comparison cut at the NUL would find two rows
    // instead of one.
    store(QStringLiteral("N-2"), QStringLiteral("甲'乙"));
    auto rows = select(QStringLiteral("select htmc from pactinfo where htmc=") + db::quoted(name));
    ASSERT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->field(QStringLiteral("htmc")).asString(), name);
    // The length of 5 shows the NUL and the character after it both came back.
    EXPECT_EQ(rows->field(QStringLiteral("htmc")).asString().size(), 5);
}

TEST_F(TextValuesTest, ABoundNulIsStoredAndFoundWhole)
{
    // The NUL leads the text, so a cut at it would leave nothing at all.
    const QString name = withNul("", "尾");
    auto rows = select(QStringLiteral("select * from pactinfo"));
    // The row goes in through the dataset's append and post, so the value is bound rather than
    // quoted.
    rows->append();
    rows->field(QStringLiteral("htbh")).setValue(QStringLiteral("B-1"));
    rows->field(QStringLiteral("htmc")).setValue(name);
    rows->post();
    // Finding the bound value with a quoted literal shows both forms store the same text.
    EXPECT_EQ(numbersWhere(QStringLiteral("htmc=") + db::quoted(name)), QStringList{QStringLiteral("B-1")});
    EXPECT_EQ(selectColumn(QStringLiteral("select htmc from pactinfo")), QStringList{name});
}

TEST_F(TextValuesTest, StatementTextWithARawNulIsRefusedNotCutShort)
{
    store(QStringLiteral("R-1"), QStringLiteral("名"));
    // Cut at the NUL, this would delete every row.
    const QString sql = QStringLiteral("delete from pactinfo") + Nul + QStringLiteral(" where htbh='none'");
    // Both exec and select must throw Error instead of running the text up to the NUL; the row
    // still present below shows nothing ran.
    EXPECT_THROW(exec(sql), Error);
    EXPECT_THROW(select(sql), Error);
    EXPECT_EQ(numbersWhere(QStringLiteral("1=1")), QStringList{QStringLiteral("R-1")});
}

TEST_F(TextValuesTest, SeveralStatementsInOneTextAllRun)
{
    // Two inserts and a trailing line break in one text; both inserts must run.
    exec(QStringLiteral("insert into pactinfo(htbh) values ('S-1'); insert into pactinfo(htbh) values ('S-2');\n"));
    EXPECT_EQ(numbersWhere(QStringLiteral("1=1")), (QStringList{QStringLiteral("S-1"), QStringLiteral("S-2")}));
}

namespace {

// A named keyword and the htbh values it must find, in htbh order.
struct ContainsCase
{
    const char *name;
    QString keyword;
    QStringList found;
};

// gtest prints a failing case by its name only, not by its keyword.
void PrintTo(const ContainsCase &c, std::ostream *os) { *os << c.name; }

class ContainsConditionTest : public TextValuesTest, public ::testing::WithParamInterface<ContainsCase>
{
};

} // namespace

// The rows are built as traps: C-2 and C-4 would match if % or _ acted as wildcards, C-5 holds a
// backslash, C-6 a NUL between mixed-case letters, C-7 the same letters without the NUL, and C-8 a
// quote.
TEST_P(ContainsConditionTest, FindsExactlyTheRowsHoldingTheTypedText)
{
    store(QStringLiteral("C-1"), QStringLiteral("100%合格"));
    store(QStringLiteral("C-2"), QStringLiteral("100元"));
    store(QStringLiteral("C-3"), QStringLiteral("A_B 工程"));
    store(QStringLiteral("C-4"), QStringLiteral("AxB 工程"));
    store(QStringLiteral("C-5"), QStringLiteral("路径 C:\\合同"));
    store(QStringLiteral("C-6"), withNul("xAb", "Cdy"));
    store(QStringLiteral("C-7"), QStringLiteral("zzab"));
    store(QStringLiteral("C-8"), QStringLiteral("it's"));
    EXPECT_EQ(numbersWhere(db::containsCondition(QStringLiteral("htmc"), GetParam().keyword)), GetParam().found);
}

// The last argument names each instance after its case, so the test names read as percent,
// underscore and so on.
INSTANTIATE_TEST_SUITE_P(
    Keywords, ContainsConditionTest,
    ::testing::Values(ContainsCase{"percent", QStringLiteral("%"), {QStringLiteral("C-1")}},
                      ContainsCase{"percent_inside", QStringLiteral("0%合"), {QStringLiteral("C-1")}},
                      ContainsCase{"underscore", QStringLiteral("A_B"), {QStringLiteral("C-3")}},
                      ContainsCase{"backslash", QStringLiteral("C:\\"), {QStringLiteral("C-5")}},
                      ContainsCase{"quote", QStringLiteral("t's"), {QStringLiteral("C-8")}},
                      ContainsCase{"ascii_case_folded", QStringLiteral("axb"), {QStringLiteral("C-4")}},
                      ContainsCase{"plain", QStringLiteral("工程"), {QStringLiteral("C-3"), QStringLiteral("C-4")}},
                      ContainsCase{"nul", withNul("ab", "cd"), {QStringLiteral("C-6")}},
                      ContainsCase{"nul_alone", QString(Nul), {QStringLiteral("C-6")}}),
    [](const ::testing::TestParamInfo<ContainsCase> &paramInfo) { return std::string(paramInfo.param.name); });

// Past the engine's limit for a like pattern (50,000 bytes, some 16,700 Chinese
// characters) a keyword is still found, with its pattern characters and ASCII case
// taken as a short one's are.
TEST_F(TextValuesTest, AKeywordOfFortyThousandCharactersIsFound)
{
    // 39991 copies of 合 plus the nine characters 100%_aB\同 make 40000; the tail holds a %, an _,
    // mixed case and a backslash.
    const QString keyword = QString(39991, QChar(u'合')) + QStringLiteral("100%_aB\\同");
    ASSERT_EQ(keyword.size(), 40000);
    store(QStringLiteral("K-1"), QStringLiteral("前") + keyword + QStringLiteral("后"));
    // K-2 has x where the keyword has %, so it must not be found: the % counts only as itself.
    store(QStringLiteral("K-2"), QString(39991, QChar(u'合')) + QStringLiteral("100x_aB\\同"));
    // K-3 differs only in the ASCII case of B, which is folded, so it must be found.
    store(QStringLiteral("K-3"), QStringLiteral("前") + QString(39991, QChar(u'合')) + QStringLiteral("100%_AB\\同"));
    EXPECT_EQ(numbersWhere(db::containsCondition(QStringLiteral("htmc"), keyword)),
              (QStringList{QStringLiteral("K-1"), QStringLiteral("K-3")}));
    // A run of 20000 合 lies inside each row's run of 39991, so all three are found.
    EXPECT_EQ(numbersWhere(db::containsCondition(QStringLiteral("htmc"), QString(20000, QChar(u'合')))),
              (QStringList{QStringLiteral("K-1"), QStringLiteral("K-2"), QStringLiteral("K-3")}));
    // 40000 合 is longer than any row's run, so finding nothing shows the long keyword is matched
    // whole and not cut short.
    EXPECT_EQ(numbersWhere(db::containsCondition(QStringLiteral("htmc"), QString(40000, QChar(u'合')))), QStringList());
}
