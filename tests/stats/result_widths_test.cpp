// Every result window with the longest names and parties, at 1280 x 800: each value is
// shown whole or gives its whole text as the cell's tooltip, and no cut column leaves
// width of the grid unused.
#include "app/vmdata.h"
#include "platform/ui/data_grid.h"
#include "stats/payment_details.h"
#include "stats/payment_summaries.h"
#include "stats/record_queries.h"
#include "stats/result_window_fixture.h"
#include "support/clipped_texts.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::stats;

namespace {

struct MemberCase
{
    const char *name;
    const ResultWindowMember &(*member)();
};

void PrintTo(const MemberCase &c, std::ostream *os) { *os << c.name; }

using test::query;
using test::summary;

const MemberCase Members[] = {
    {"PaymentDetails", &paymentDetailMember},       {"ByContract", &summary<PaymentSummary::ByContract>},
    {"ByParty", &summary<PaymentSummary::ByParty>}, {"BySalesperson", &summary<PaymentSummary::BySalesperson>},
    {"Execution", &query<RecordQuery::Execution>},  {"Change", &query<RecordQuery::Change>},
    {"Breach", &query<RecordQuery::Breach>},        {"Claim", &query<RecordQuery::Claim>},
};

class ResultWidthsTest : public test::ResultWindowFixture, public ::testing::WithParamInterface<MemberCase>
{
protected:
    // The text a hover over the cell shows, or "" when none.
    QString toolTipOf(ui::DataGrid *grid, int row, int section)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, section));
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_P(ResultWidthsTest, LongPartiesAndNamesShowWholeOrAsTooltip)
{
    const QString longest = test::longestName();
    const QString note = QStringLiteral("按期完成第一阶段的施工并通过验收");
    exec(QStringLiteral("insert into pactinfo(htbh, htmc, htfl, htje, sfklx, money_type, htjf, htyf, ywy, htsfgd) "
                        "values ('HT-1', %1, '工程', 999999999.99, '收款', '人民币', %1, %1, %1, 0)")
             .arg(db::quoted(longest)));
    exec(QStringLiteral("insert into sfkjl(htbh, sfbh, sjje, fpje) values ('HT-1', 'SF-1', 300, 500)"));
    exec(QStringLiteral("insert into htzxqk(htbh, zxjd, htzxqksm) values ('HT-1', 'ZX-1', %1)").arg(db::quoted(note)));
    exec(QStringLiteral("insert into htbgqk(htbh, bgbh, bgsm) values ('HT-1', 'BG-1', %1)").arg(db::quoted(note)));
    exec(QStringLiteral("insert into htwyqk(htbh, wybh, dfdsr, wyje) values ('HT-1', 'WY-1', %1, 1)").arg(db::quoted(longest)));
    exec(QStringLiteral("insert into htspqk(htbh, spbh, spje) values ('HT-1', 'SP-1', 1)"));

    ResultWindow &w = openWindow(GetParam().member());
    w.resize(1280, 800);
    QCoreApplication::processEvents();
    auto *grid = test::child<ui::DataGrid>(&w, "DBGridEh1");
    ASSERT_EQ(DM->UniQuery.recordCount(), 1);

    const QFontMetricsF metrics(grid->font());
    QHeaderView *header = grid->horizontalHeader();
    int used = 0;
    QStringList cut;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        used += header->sectionSize(section);
        const QString text = grid->model()->index(0, section).data().toString();
        if (metrics.horizontalAdvance(text) + 4 <= header->sectionSize(section))
            continue;
        cut << text;
        EXPECT_EQ(toolTipOf(grid, 0, section), text) << "column " << section;
    }
    // A value is cut only when the grid has no width left to give it.
    if (!cut.isEmpty()) {
        EXPECT_GE(used, grid->viewport()->width()) << qPrintable(cut.join(QLatin1Char('|')));
    }
    // Every column stays in view where the given widths allow: the amounts are not
    // pushed off the screen by the parties.
    int given = 0;
    for (const ui::GridColumn &column : w.member().columns)
        given += column.visible ? column.width : 0;
    if (given < grid->viewport()->width() / 2) {
        EXPECT_LE(used, grid->viewport()->width());
    }
}

INSTANTIATE_TEST_SUITE_P(Members, ResultWidthsTest, ::testing::ValuesIn(Members),
                         [](const ::testing::TestParamInfo<MemberCase> &member) {
                             return std::string(member.param.name);
                         });

} // namespace
