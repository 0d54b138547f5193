/*
 * Sets up the claim editor on top of DisputeEditor. The Claims kind gives the base its data set,
 * table htspqk, number prefix SP, number and amount columns and its duplicate-number messages. The
 * constructor adds the date, grounds, manner and reason boxes beside the base's number and amount
 * boxes. The base drives the overrides: showRecord fills the boxes from a record, checkFields vets
 * them before a save, writeFields lists column values and clearFields empties them. The amount
 * itself goes through the base's showAmount, checkAmount, writeAmount and resetAmount.
 */
#include "followup/htsp_add.h"

#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/date_box.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace polan {
namespace {

// Built once by an immediately invoked lambda, before any editor exists; the base takes its table,
// number settings, amount column and both duplicate-number messages from here.
const DisputeKind Claims = [] {
    DisputeKind k;
    k.record.objectName = QStringLiteral("frmhtsp_add");
    k.record.addCaption = QStringLiteral("合同索赔--新增");
    k.record.editCaption = QStringLiteral("合同索赔--修改");
    k.record.records = []() -> db::DataSet & { return DM->Uni_Htsp; };
    k.record.headerBoxes = 6;
    k.record.prefix = QStringLiteral("SP");
    k.record.table = QStringLiteral("htspqk");
    k.record.numberColumn = QStringLiteral("spbh");
    k.record.numberBox = QStringLiteral("Edtspbh");
    k.record.numberLabel = QStringLiteral("索赔编号");
    k.record.switchColumn = QStringLiteral("HtspID_Add");
    k.record.duplicateMessage = QStringLiteral("合同索赔编号重复，请检查！");
    k.record.editDuplicateMessage = QStringLiteral("索赔编号重复，请检查！");
    k.amountBox = QStringLiteral("Edtspje");
    k.amountLabel = QStringLiteral("索赔金额");
    k.amountColumn = QStringLiteral("spje");
    return k;
}();

} // namespace

Tfrmhtsp_add::Tfrmhtsp_add(bool addMode, QWidget *parent) : DisputeEditor(Claims, addMode, parent)
{
    // numberEdit and m_amount are base members; the subclass keeps its own pointers to them under
    // the form's box names.
    Edtspbh = numberEdit;
    DTsprq = datePicker("DTsprq", QStringLiteral("索赔日期"));
    Edtspyj = textBox("Edtspyj");
    Edtspfs = textBox("Edtspfs");
    Edtspje = m_amount;
    Edtspyy = memoBox("Edtspyy");

    addField(QStringLiteral("索赔日期"), DTsprq);
    addField(QStringLiteral("索赔依据"), Edtspyj);
    addField(QStringLiteral("索赔方式"), Edtspfs);
    addField(QStringLiteral("索赔金额"), Edtspje, true);
    addField(QStringLiteral("索赔原因"), Edtspyy, true, 2);

    chainFields({Edtspbh, DTsprq, Edtspyj, Edtspfs, Edtspje, Edtspyy});
    orderFields({Edtspbh, DTsprq, Edtspyj, Edtspfs, Edtspje, Edtspyy});
}

QWidget *Tfrmhtsp_add::focusAfterNumber() const { return DTsprq; }

void Tfrmhtsp_add::setTodayDates() { DTsprq->setDate(QDate::currentDate()); }

void Tfrmhtsp_add::showRecord(db::DataSet &record)
{
    auto text = [&record](const char *column) { return record.field(QLatin1String(column)).asString(); };
    DTsprq->setDate(storedDate(text("sprq")));
    Edtspyj->setText(text("spyj"));
    Edtspfs->setText(text("spfs"));
    showAmount(record);
    Edtspyy->setPlainText(text("spyy"));
}

bool Tfrmhtsp_add::checkFields()
{
    // The amount is checked before the reason, so a bad amount is reported first even when the
    // reason is empty as well.
    if (!checkAmount())
        return false;
    if (trimmedEntry(Edtspyy->toPlainText()).isEmpty())
        return refuse(QStringLiteral("请填写索赔原因！"), Edtspyy);
    return true;
}

void Tfrmhtsp_add::writeFields(RecordValues &values)
{
    // The amount is appended last, by the base's writeAmount.
    values.append({QStringLiteral("sprq"), dateText(DTsprq)});
    values.append({QStringLiteral("spyj"), trimmedText(Edtspyj)});
    values.append({QStringLiteral("spyy"), trimmedEntry(Edtspyy->toPlainText())});
    values.append({QStringLiteral("spfs"), trimmedText(Edtspfs)});
    writeAmount(values);
}

void Tfrmhtsp_add::clearFields()
{
    Edtspyj->clear();
    Edtspfs->clear();
    Edtspyy->clear();
    // The date goes back to today rather than being emptied, the same as setTodayDates.
    DTsprq->setDate(QDate::currentDate());
    resetAmount();
}

QString Tfrmhtsp_add::addedMessage(const QString &) const { return QStringLiteral("该合同索赔信息录入成功！"); }

QString Tfrmhtsp_add::changedMessage(const QString &) const { return QStringLiteral("该合同索赔信息修改成功！"); }

} // namespace polan
