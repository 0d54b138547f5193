// The title-click sort on its own: the loaded rows in memory, by the kind of the field.
#include "grid_fixture.h"

using namespace polan;

namespace {

// One sort case: name becomes the test's suffix, field the column sorted, markerDown the direction
// flag handed to SortByTitle, and codes the order of the code column afterwards.
struct SortCase
{
    const char *name;
    const char *field;
    // True in the cases named "up", false in those named "down".
    bool markerDown;
    QStringList codes;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const SortCase &c, std::ostream *os) { *os << c.name; }

class SortByTitleTest : public test::GridTest, public ::testing::WithParamInterface<SortCase>
{
};

} // namespace

TEST_P(SortByTitleTest, SortsTheLoadedRowsWithoutAskingTheDatabase)
{
    addRows(sampleRows());
    // A fourth row, C4, between the sample rows, so each order has four codes to check.
    addRows({{QStringLiteral("C4"), QStringLiteral("B"), QStringLiteral("99"), QStringLiteral("2024-02-01"), 0}});
    open();
    // With the table emptied after open(), the expected order can come only from the rows already
    // loaded; anything read from the database again would be empty.
    exec(QStringLiteral("delete from grid_rows")); // only what is loaded counts
    ui::SortByTitle(*query, QLatin1String(GetParam().field), GetParam().markerDown);
    EXPECT_EQ(codes(), GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(Fields, SortByTitleTest,
                         ::testing::Values(SortCase{"text_up", "name", true, {"C3", "C1", "C4", "C2"}},
                                           SortCase{"text_down", "name", false, {"C2", "C4", "C1", "C3"}},
                                           SortCase{"money_up_empty_first", "amount", true, {"C3", "C2", "C4", "C1"}},
                                           SortCase{"money_down", "amount", false, {"C1", "C4", "C2", "C3"}},
                                           SortCase{"date_text_up", "day", true, {"C2", "C1", "C4", "C3"}}),
                         [](const ::testing::TestParamInfo<SortCase> &paramInfo) {
                             // Each name becomes part of a test's name, so names must differ and
                             // use only letters, digits and underscores.
                             return std::string(paramInfo.param.name);
                         });
