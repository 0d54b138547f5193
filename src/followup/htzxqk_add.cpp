/*
 * Sets up the execution editor on the plain RecordEditor, with no number, no remark and no amount.
 * The Execution kind names the data set and the table htzxqk. The constructor adds the date,
 * responsible-person, note and progress boxes and wires Enter and Tab by hand. The base calls
 * fillDropDowns to load the person list, showRecord to fill the boxes, writeFields to list column
 * values and clearFields to empty them.
 */
#include "followup/htzxqk_add.h"

#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace polan {
namespace {

// Only the record settings are filled, unlike the dispute kinds; headerBoxes is 4 here against 6
// there.
const RecordEditorKind Execution = [] {
    RecordEditorKind k;
    k.objectName = QStringLiteral("frmhtzxqk_add");
    k.addCaption = QStringLiteral("新增合同执行情况");
    k.editCaption = QStringLiteral("修改合同执行情况");
    k.records = []() -> db::DataSet & { return DM->Uni_Zxqk; };
    k.headerBoxes = 4;
    // No record number: prefix, number column and box stay empty.
    k.table = QStringLiteral("htzxqk");
    k.hasRemark = false; // no remark
    return k;
}();

} // namespace

Tfrmhtzxqk_add::Tfrmhtzxqk_add(bool addMode, QWidget *parent) : RecordEditor(Execution, addMode, parent)
{
    DTrq = datePicker("DTrq", QStringLiteral("执行日期"));
    Cmbzrr = new QComboBox;
    Cmbzrr->setObjectName(QStringLiteral("Cmbzrr"));
    Cmbzrr->setEditable(true);
    Cmbzrr->setInsertPolicy(QComboBox::NoInsert);
    Meohtzxqksm = new QPlainTextEdit;
    Meohtzxqksm->setObjectName(QStringLiteral("Meohtzxqksm"));
    // Tab leaves the memo instead of inserting a tab character, and the scroll bar stays visible
    // at the fixed 90-pixel height.
    Meohtzxqksm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Meohtzxqksm->setTabChangesFocus(true);
    Meohtzxqksm->setFixedHeight(90);
    Edtzxjd = new QLineEdit;
    Edtzxjd->setObjectName(QStringLiteral("Edtzxjd"));
    addField(QStringLiteral("执行日期"), DTrq);
    addField(QStringLiteral("执行责任人"), Cmbzrr);
    addField(QStringLiteral("合同执行\n情况说明"), Meohtzxqksm, false, 2);
    addField(QStringLiteral("执行进度"), Edtzxjd, false, 2);
    // Enter reaches the memo, which keeps it for its line breaks; the rest is Tab's.
    ui::enterMovesTo(DTrq, [this] { return Cmbzrr; });
    ui::enterMovesTo(Cmbzrr, [this] { return Meohtzxqksm; });
    // The tab order runs through this editor's boxes, then the base's Edtlrr, DTlrrq, Edtxgr and
    // DTxgrq, and finally BtnSave and BtnExit.
    orderTabs({DTrq, Cmbzrr, Meohtzxqksm, Edtzxjd, Edtlrr, DTlrrq, Edtxgr, DTxgrq, BtnSave, BtnExit});
}

void Tfrmhtzxqk_add::fillDropDowns()
{
    // Cleared first, so each call replaces the list instead of adding to it; index -1 then leaves
    // no person chosen.
    Cmbzrr->clear();
    Cmbzrr->addItems(referenceListValues(DM->UniCon1, QStringLiteral("zrrset"), QStringLiteral("zrr")));
    Cmbzrr->setCurrentIndex(-1);
}

void Tfrmhtzxqk_add::setTodayDates() { DTrq->setDate(QDate::currentDate()); }

void Tfrmhtzxqk_add::showRecord(db::DataSet &record)
{
    DTrq->setDate(storedDate(record.field(QStringLiteral("rq")).asString()));
    // The combo is editable, so a stored person still shows when the list no longer holds that
    // name.
    Cmbzrr->setCurrentText(record.field(QStringLiteral("zrr")).asString());
    Meohtzxqksm->setPlainText(record.field(QStringLiteral("htzxqksm")).asString());
    Edtzxjd->setText(record.field(QStringLiteral("zxjd")).asString());
}

void Tfrmhtzxqk_add::writeFields(RecordValues &values)
{
    values.append({QStringLiteral("rq"), dateText(DTrq)});
    values.append({QStringLiteral("zxjd"), trimmedText(Edtzxjd)});
    values.append({QStringLiteral("zrr"), trimmedEntry(Cmbzrr->currentText())});
    // Only the ends are trimmed: the note's own line breaks stay.
    values.append({QStringLiteral("htzxqksm"), trimmedEntry(Meohtzxqksm->toPlainText())});
}

void Tfrmhtzxqk_add::clearFields()
{
    // The date goes back to today, the same as setTodayDates. Both combo calls are needed so that
    // no person and no typed text remain.
    DTrq->setDate(QDate::currentDate());
    Cmbzrr->setCurrentIndex(-1);
    Cmbzrr->clearEditText();
    Edtzxjd->clear();
    Meohtzxqksm->clear();
}

QString Tfrmhtzxqk_add::addedMessage(const QString &) const { return QStringLiteral("该合同执行情况信息录入成功！"); }

QString Tfrmhtzxqk_add::changedMessage(const QString &) const { return QStringLiteral("该合同执行情况信息修改成功！"); }

} // namespace polan
