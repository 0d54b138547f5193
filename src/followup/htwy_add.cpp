/*
 * Sets up the breach editor on top of DisputeEditor. The Breaches kind names the data set, table
 * htwyqk, number prefix WY, number column wybh, amount column wyje and the duplicate-number
 * messages. The constructor adds the counterparty, stage, reason, handling, result and period
 * boxes around the base's number and amount boxes. The base calls the overrides to fill the boxes
 * from a record, check them before saving, list their column values and clear them.
 */
#include "followup/htwy_add.h"

#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/date_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace polan {
namespace {

const DisputeKind Breaches = [] {
    DisputeKind k;
    k.record.objectName = QStringLiteral("frmhtwy_add");
    k.record.addCaption = QStringLiteral("合同违约--新增");
    k.record.editCaption = QStringLiteral("合同违约--修改");
    k.record.records = []() -> db::DataSet & { return DM->Uni_Htwy; };
    k.record.headerBoxes = 6;
    k.record.prefix = QStringLiteral("WY");
    k.record.table = QStringLiteral("htwyqk");
    k.record.numberColumn = QStringLiteral("wybh");
    k.record.numberBox = QStringLiteral("Edtwybh");
    k.record.numberLabel = QStringLiteral("违约编号");
    k.record.switchColumn = QStringLiteral("HtwyID_Add");
    k.record.duplicateMessage = QStringLiteral("合同违约编号重复，请检查！");
    k.record.editDuplicateMessage = QStringLiteral("违约编号重复，请检查！");
    k.amountBox = QStringLiteral("Edtwyje");
    k.amountLabel = QStringLiteral("违约金额");
    k.amountColumn = QStringLiteral("wyje");
    return k;
}();

} // namespace

Tfrmhtwy_add::Tfrmhtwy_add(bool addMode, QWidget *parent) : DisputeEditor(Breaches, addMode, parent)
{
    Edtwybh = numberEdit;
    Edtdfdsr = textBox("Edtdfdsr");
    // Editable, so any stage can be typed. NoInsert keeps typed text out of the list, and index -1
    // starts with no stage chosen.
    Cmbhtjd = new QComboBox;
    Cmbhtjd->setObjectName(QStringLiteral("Cmbhtjd"));
    Cmbhtjd->setEditable(true);
    Cmbhtjd->setInsertPolicy(QComboBox::NoInsert);
    Cmbhtjd->addItems({QStringLiteral("初期"), QStringLiteral("中期"), QStringLiteral("后期")});
    Cmbhtjd->setCurrentIndex(-1);
    Edtwyje = m_amount;
    Edtwyyy = textBox("Edtwyyy");
    Edtclcx = textBox("Edtclcx");
    Edtcljg = memoBox("Edtcljg");
    // The period boxes are built here and given field names. Unlike the claim date, they are never
    // set to today: clearFields empties them.
    DTStart = new ui::DateBox;
    DTStart->setObjectName(QStringLiteral("DTStart"));
    DTStart->setFieldName(QStringLiteral("违约开始"));
    DTEnd = new ui::DateBox;
    DTEnd->setObjectName(QStringLiteral("DTEnd"));
    DTEnd->setFieldName(QStringLiteral("违约结束"));

    // One character longer than the other labels, so it goes without the colon.
    addField(QStringLiteral("对方当事人"), Edtdfdsr)->setText(QStringLiteral("对方当事人"));
    addField(QStringLiteral("合同阶段"), Cmbhtjd);
    addField(QStringLiteral("违约金额"), Edtwyje);
    addField(QStringLiteral("违约原因"), Edtwyyy, true);
    addField(QStringLiteral("处理程序"), Edtclcx);
    addField(QStringLiteral("处理结果"), Edtcljg, false, 2);
    addField(QStringLiteral("违约开始"), DTStart);
    addField(QStringLiteral("违约结束"), DTEnd);

    // There are two separate chains. The first runs from the number to the result memo, the second
    // from the period dates to the base's Edtlrr box, which the tab order below leaves out.
    chainFields({Edtwybh, Edtdfdsr, Cmbhtjd, Edtwyje, Edtwyyy, Edtclcx, Edtcljg});
    chainFields({DTStart, DTEnd, Edtlrr});
    orderFields({Edtwybh, Edtdfdsr, Cmbhtjd, Edtwyje, Edtwyyy, Edtclcx, Edtcljg, DTStart, DTEnd});
}

QWidget *Tfrmhtwy_add::focusAfterNumber() const { return Edtdfdsr; }

void Tfrmhtwy_add::showRecord(db::DataSet &record)
{
    auto text = [&record](const char *column) { return record.field(QLatin1String(column)).asString(); };
    Edtdfdsr->setText(text("dfdsr"));
    // Because the combo is editable, setCurrentText shows a stored stage even when it is none of
    // the three items.
    Cmbhtjd->setCurrentText(text("htjd"));
    showAmount(record);
    Edtwyyy->setText(text("wyyy"));
    Edtclcx->setText(text("clcx"));
    Edtcljg->setPlainText(text("cljg"));
    // The period dates are set from the stored text as it stands, the counterpart of storedText
    // when writing.
    DTStart->setText(text("wyksrq"));
    DTEnd->setText(text("wyjsrq"));
}

bool Tfrmhtwy_add::checkFields()
{
    // The reason is checked before the amount, the reverse of the claim editor, so an empty reason
    // is reported first.
    if (trimmedText(Edtwyyy).isEmpty())
        return refuse(QStringLiteral("请填写违约原因！"), Edtwyyy);
    return checkAmount();
}

void Tfrmhtwy_add::writeFields(RecordValues &values)
{
    values.append({QStringLiteral("dfdsr"), trimmedText(Edtdfdsr)});
    // The stage is trimmed the same way whether it was chosen from the list or typed.
    values.append({QStringLiteral("htjd"), trimmedEntry(Cmbhtjd->currentText())});
    writeAmount(values);
    values.append({QStringLiteral("wyyy"), trimmedText(Edtwyyy)});
    values.append({QStringLiteral("clcx"), trimmedText(Edtclcx)});
    values.append({QStringLiteral("cljg"), trimmedEntry(Edtcljg->toPlainText())});
    // An emptied box clears the stored date; the save has checked both boxes.
    values.append({QStringLiteral("wyksrq"), DTStart->storedText()});
    values.append({QStringLiteral("wyjsrq"), DTEnd->storedText()});
}

void Tfrmhtwy_add::clearFields()
{
    for (QLineEdit *box : {Edtdfdsr, Edtwyyy, Edtclcx})
        box->clear();
    Cmbhtjd->setCurrentIndex(-1);
    // Both calls are made so the editable combo ends with no item and no typed text.
    Cmbhtjd->clearEditText();
    Edtcljg->clear();
    DTStart->clear();
    DTEnd->clear();
    resetAmount();
}

QString Tfrmhtwy_add::addedMessage(const QString &) const { return QStringLiteral("该合同违约信息录入成功！"); }

QString Tfrmhtwy_add::changedMessage(const QString &) const { return QStringLiteral("该合同违约信息修改成功！"); }

} // namespace polan
