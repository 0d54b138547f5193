// Bulk work on the register holds the row signals back: after an import, a deletion
// of several contracts or a batch change the grid, its footer and the detail tab must
// still show what the data set holds.
#include "app/vmdata.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/data_grid.h"
#include "register/batch_edit.h"
#include "register/detail_tabs.h"
#include "register/ht_in_excel.h"
#include "support/import_workbooks.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace polan;
using namespace polan::test;

namespace {

// The register data set DM->UniQry1 sits behind contractGrid, and the payments tab reads
// DM->Uni_Sfkjl.
class BulkWorkTest : public MainWindowTest
{
protected:
    // Contracts HT-1 to HT-6 get amounts 1 to 6, so all six together sum to 21 in the footer.
    void seed() override
    {
        for (int i = 1; i <= 6; ++i)
            exec(QStringLiteral("insert into pactinfo (htbh, htmc, htje) values ('HT-%1', '合同%1', %1)").arg(i));
        // Payments of every contract, and of the one the import will add last.
        for (const char *number : {"HT-1", "HT-2", "HT-3", "HT-4", "HT-5", "HT-6", "IM-3", "IM-3"})
            exec(QStringLiteral("insert into sfkjl (htbh, sfbh, sjje) values ('%1', 'P-%1', 1)").arg(QLatin1String(number)));
    }

    // The grid's current row, compared against the data set's current row.
    int gridRow() const { return contractGrid()->currentIndex().row(); }
    // A field of the register's current record, as a string.
    QString current(const char *field) const { return DM->UniQry1.field(QLatin1String(field)).asString(); }
    // The contract numbers of the payments the tab lists.
    QStringList paymentsShown() const
    {
        QStringList numbers;
        db::Query &payments = DM->Uni_Sfkjl;
        // A closed payments set yields an empty list, not a read from a closed query.
        for (int row = 0; payments.isOpen() && row < payments.recordCount(); ++row)
            numbers.append(payments.value(row, payments.fieldIndex(QStringLiteral("htbh"))).toString());
        return numbers;
    }
    // Replaces any earlier selection with the given rows, each selected whole through its column 0
    // index.
    void selectRows(const QList<int> &rows)
    {
        QItemSelection chosen;
        for (int row : rows)
            chosen.select(contractGrid()->model()->index(row, 0), contractGrid()->model()->index(row, 0));
        contractGrid()->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Runs a main-window command by its action's object name.
    void trigger(const char *component) { main->findChild<QAction *>(QLatin1String(component))->trigger(); }

    // Holds the workbook the import test writes, and is removed with the fixture.
    QTemporaryDir dir;
};

// The imported last row must be both the current record and the grid's row 8, which is the ninth
// of nine. The footer counts nine names and sums 21 + 100 + 200 + 300 = 621.00. The payments tab
// must show IM-3's two payments.
TEST_F(BulkWorkTest, AfterAnImportTheGridAndThePaymentsTabShowTheLastImportedContract)
{
    detailTabs()->setCurrentIndex(0);
    const QString path = dir.filePath(QStringLiteral("three.xlsx"));
    {
        sheet::XlsxWriter writer(path);
        // Row 0 holds the headers in ContractImportHeaders order, and each data cell is looked up
        // by its header. A header without a value gets an empty cell.
        for (int column = 0; column < ContractImportHeaders.size(); ++column)
            writer.writeText(0, column, ContractImportHeaders[column]);
        for (int row = 1; row <= 3; ++row) {
            const QMap<QString, QString> cells{{"合同编号", QStringLiteral("IM-%1").arg(row)},
                                               {"合同名称", QStringLiteral("导入%1").arg(row)},
                                               {"收付类型", "付款"},
                                               {"合同金额", QString::number(row * 100)},
                                               {"合同甲方", "甲"},
                                               {"合同乙方", "乙"},
                                               {"合同状态", "执行中"},
                                               {"合同归档", "否"},
                                               {"录入日期", "2024-03-01"},
                                               {"录入人", "张三"}};
            for (int column = 0; column < ContractImportHeaders.size(); ++column)
                writer.writeText(row, column, cells.value(ContractImportHeaders[column]));
        }
        // Closed inside its own scope, so the file is complete before the import window reads it.
        writer.close();
    }
    // The window is not run modally; clicking Btnok runs the import at once.
    Tfrmht_in_excel window(main.get());
    test::child<QLineEdit>(&window, "Edtexcelpath")->setText(path);
    test::child<QPushButton>(&window, "Btnok")->click();

    EXPECT_EQ(script.lastText(), QStringLiteral("数据导入成功！本次共导入数据3条。"));
    ASSERT_EQ(DM->UniQry1.recordCount(), 9);
    EXPECT_EQ(current("htbh"), QStringLiteral("IM-3"));
    EXPECT_EQ(gridRow(), 8);
    EXPECT_EQ(contractGrid()->model()->rowCount(), 9);
    EXPECT_EQ(contractGrid()->footerText(QStringLiteral("htmc")), QStringLiteral("9"));
    EXPECT_EQ(contractGrid()->footerText(QStringLiteral("htje")), QStringLiteral("621.00"));
    EXPECT_EQ(paymentsShown(), (QStringList{"IM-3", "IM-3"}));
}

TEST_F(BulkWorkTest, DeletingSeveralContractsLeavesGridFooterAndTabOnTheRemainingRows)
{
    detailTabs()->setCurrentIndex(0);
    // In id order, rows 1, 3 and 4 are HT-2, HT-4 and HT-5. That leaves HT-1, HT-3 and HT-6, whose
    // amounts sum to 1 + 3 + 6 = 10.00.
    selectRows({1, 3, 4});
    trigger("Menu_htgl_delete");

    EXPECT_EQ(script.lastText(), QStringLiteral("合同数据批量删除成功！"));
    EXPECT_EQ(selectColumn(QStringLiteral("select htbh from pactinfo order by id")), (QStringList{"HT-1", "HT-3", "HT-6"}));
    // The like filter keeps out the IM-3 payments from the seed, which no HT contract owns.
    EXPECT_EQ(selectColumn(QStringLiteral("select distinct htbh from sfkjl where htbh like 'HT-%' order by id")),
              (QStringList{"HT-1", "HT-3", "HT-6"}));
    ASSERT_EQ(contractGrid()->model()->rowCount(), 3);
    EXPECT_EQ(contractGrid()->footerText(QStringLiteral("htmc")), QStringLiteral("3"));
    EXPECT_EQ(contractGrid()->footerText(QStringLiteral("htje")), QStringLiteral("10.00"));
    // The grid, the data set and the payments tab must all agree on one current contract after the
    // deletion.
    EXPECT_EQ(gridRow(), DM->UniQry1.currentRow());
    EXPECT_EQ(contractGrid()->model()->index(gridRow(), DM->UniQry1.fieldIndex(QStringLiteral("htbh"))).data().toString(),
              current("htbh"));
    EXPECT_EQ(paymentsShown(), QStringList{current("htbh")});
}

TEST_F(BulkWorkTest, ASortedRegisterKeepsItsMarkerAndOrderThroughADeletion)
{
    // Two title clicks give a descending sort on the amount, so rows 0 and 1 are HT-6 and HT-5.
    contractGrid()->clickTitle(QStringLiteral("htje"));
    contractGrid()->clickTitle(QStringLiteral("htje")); // descending: HT-6 first
    ASSERT_EQ(DM->UniQry1.value(0, DM->UniQry1.fieldIndex(QStringLiteral("htbh"))).toString(), QStringLiteral("HT-6"));
    selectRows({0, 1});
    trigger("Menu_htgl_delete");

    QStringList listed;
    for (int row = 0; row < DM->UniQry1.recordCount(); ++row)
        listed.append(DM->UniQry1.value(row, DM->UniQry1.fieldIndex(QStringLiteral("htbh"))).toString());
    // The four remaining rows must keep the descending order, and the header must keep its sort
    // marker on htje.
    EXPECT_EQ(listed, (QStringList{"HT-4", "HT-3", "HT-2", "HT-1"}));
    EXPECT_EQ(contractGrid()->horizontalHeader()->sortIndicatorSection(),
              DM->UniQry1.fieldIndex(QStringLiteral("htje")));
    EXPECT_EQ(paymentsShown(), QStringList{current("htbh")});
}

// The cases run in order on one window. Each must reset the register at least once, every reset
// must happen while the busy cursor is active, and the cursor must be gone afterwards.
TEST_F(BulkWorkTest, WorkOnManyContractsRunsUnderTheBusyCursor)
{
    struct Case
    {
        const char *what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"batch change",
         [this] {
             selectRows({0, 1, 2});
             script.onModal([](QDialog *d) {
                 test::child<ui::ButtonEdit>(d, "Edthtfl")->setText(QStringLiteral("销售"));
                 test::child<QPushButton>(d, "BtnSave")->click();
             });
             trigger("Menu_htgl_edithtfl");
         }},
        {"deletion",
         [this] {
             selectRows({0, 1});
             trigger("Menu_htgl_delete");
         }},
        {"显示全部", [this] { test::child<QPushButton>(main.get(), "BtnAll")->click(); }},
    };
    for (const Case &c : cases) {
        int resets = 0;
        int busyResets = 0;
        // A fresh connection per case, removed after it, so the counts cover only that case.
        const QMetaObject::Connection watch = QObject::connect(&DM->UniQry1, &db::DataSet::aboutToReset, [&] {
            ++resets;
            busyResets += ui::BusyCursor::active() ? 1 : 0;
        });
        c.act();
        QObject::disconnect(watch);
        EXPECT_GT(resets, 0) << c.what;
        EXPECT_EQ(busyResets, resets) << c.what;
        EXPECT_FALSE(ui::BusyCursor::active()) << c.what;
    }
    // Every dialog the cases opened must have been handled by a registered driver.
    EXPECT_EQ(script.unhandledModals, 0);
}

} // namespace
