// The property panel's band part: keep-with-next and the key relation binding a detail
// band to its master, set by the user, undone as one step, kept in the file and
// printed as set.
#include "platform/report/design_document.h"
#include "platform/report/design_properties.h"
#include "platform/report/report_file.h"
#include "report_fixture.h"
#include "support/ui_script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace polan;
using namespace polan::report;

namespace {

// Contracts (master) and payments (detail, bound to nothing yet).
Report contractsWithPayments()
{
    ReportTemplate t;
    t.bands.append(Band{"", BandKind::MasterData, 8, "RMDBDataSet1", {text("[RMDBDataSet1.\"htbh\"]", QRectF(0, 0, 40, 8))}});
    t.bands.append(Band{"", BandKind::DetailHeader, 8, {}, {text("收付编号", QRectF(0, 0, 40, 8))}});
    t.bands.append(Band{"", BandKind::DetailData, 8, "RMDBDataSet2", {text("[RMDBDataSet2.\"sfbh\"]", QRectF(0, 0, 40, 8))}});
    Report r;
    r.setLayout(t);
    r.bind("RMDBDataSet1",
           std::make_shared<TableLink>(QStringList{"id", "htbh"}, QVector<QVector<QVariant>>{{1, "HT-1"}, {2, "HT-2"}}));
    r.bind("RMDBDataSet2", std::make_shared<TableLink>(QStringList{"ht_bh", "sfbh"},
                                                       QVector<QVector<QVariant>>{{"HT-2", "SF-B"}, {"HT-1", "SF-A"}}));
    return r;
}

void choose(QComboBox *box, const QString &text)
{
    box->setCurrentText(text);
    emit box->activated(box->currentIndex());
}

} // namespace

TEST(ReportProperties, ADetailBandIsBoundToItsMasterFromThePanelAndPrintsSo)
{
    Report report = contractsWithPayments();
    DesignDocument document(report);
    DesignProperties panel(&document);
    auto *masterKey = test::child<QComboBox>(&panel, "CmbMasterKey");
    auto *detailKey = test::child<QComboBox>(&panel, "CmbDetailKey");

    document.setCurrentBand(1); // a header has no relation
    EXPECT_FALSE(masterKey->isEnabled());
    document.setCurrentBand(2);
    ASSERT_TRUE(masterKey->isEnabled());
    // The master's columns on one side, the detail's own on the other.
    EXPECT_EQ(masterKey->findText("htbh"), 2);
    EXPECT_EQ(detailKey->findText("ht_bh"), 1);
    EXPECT_EQ(detailKey->findText("htbh"), -1);
    EXPECT_EQ(report.prepare().pageText(0), "HT-1\n收付编号\nSF-B\nSF-A\nHT-2\n收付编号\nSF-B\nSF-A");

    choose(masterKey, "htbh");
    choose(detailKey, "ht_bh");
    EXPECT_EQ(report.layout().bands.at(2).masterKey, "htbh");
    EXPECT_EQ(report.layout().bands.at(2).detailKey, "ht_bh");
    EXPECT_EQ(report.prepare().pageText(0), "HT-1\n收付编号\nSF-A\nHT-2\n收付编号\nSF-B");

    // Kept in the file.
    QTemporaryDir dir;
    ASSERT_TRUE(saveTemplate(report.layout(), dir.filePath("bound.rmf")));
    Report read;
    ASSERT_TRUE(read.loadFromFile(dir.filePath("bound.rmf")));
    EXPECT_EQ(read.layout().bands.at(2).masterKey, "htbh");
    EXPECT_EQ(read.layout().bands.at(2).detailKey, "ht_bh");

    // Each choice is one undo step.
    document.undoStack()->undo();
    EXPECT_TRUE(report.layout().bands.at(2).detailKey.isEmpty());
    EXPECT_EQ(detailKey->currentText(), QString());
}

TEST(ReportProperties, KeepWithNextIsSetPerBand)
{
    Report report = contractsWithPayments();
    DesignDocument document(report);
    DesignProperties panel(&document);
    auto *keep = test::child<QCheckBox>(&panel, "ChkKeepWithNext");
    document.setCurrentBand(1);
    EXPECT_FALSE(keep->isChecked());
    keep->setChecked(true);
    EXPECT_TRUE(report.layout().bands.at(1).keepWithNext);
    document.setCurrentBand(0);
    EXPECT_FALSE(keep->isChecked());
    document.setCurrentBand(1);
    EXPECT_TRUE(keep->isChecked());
    EXPECT_TRUE(templateToJson(report.layout()).contains("\"keepWithNext\": true"));
}
