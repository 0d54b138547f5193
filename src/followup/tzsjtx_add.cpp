/*
 * Fills in the notice editor on top of RecordEditor. The Notices kind gives the data set, table,
 * number column, number box and captions; this class adds the notice's own boxes and its
 * per-notice steps. showRecord loads a stored row into the boxes, and clearFields resets them with
 * fresh reminder dates. checkFields refuses an empty name. writeFields and writeEditAudit append
 * the column values in the order they are written. The records are UniQuery8, the query the notice
 * list window shows.
 */
#include "followup/tzsjtx_add.h"

#include "app/share.h"
#include "app/vmdata.h"
#include "followup/store/notices.h"
#include "platform/db/dataset.h"
#include "platform/text/entry_text.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"
#include "platform/ui/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace polan {
namespace {

using ui::named;

// Built once by an immediately called lambda, so the kind is a complete constant before any editor
// is made; its records accessor looks up DM->UniQuery8 on every call rather than keeping it.
const RecordEditorKind Notices = [] {
    RecordEditorKind k;
    k.objectName = QStringLiteral("frmtzsjtx_add");
    k.addCaption = QStringLiteral("新增通知记录");
    k.editCaption = QStringLiteral("修改通知记录");
    k.records = []() -> db::DataSet & { return DM->UniQuery8; };
    k.headerBoxes = 0;
    k.prefix = QStringLiteral("TZ");
    k.table = QStringLiteral("tongzhi");
    k.numberColumn = QStringLiteral("tzbh");
    k.numberBox = QStringLiteral("Edttzbh");
    k.numberLabel = QStringLiteral("通知编号");
    k.switchColumn = QStringLiteral("TZID_Add");
    k.duplicateMessage = QStringLiteral("通知编号重复，请检查！");
    k.saveButton = QStringLiteral("Btnok");
    k.saveCaption = QStringLiteral("确定(&O)");
    k.exitButton = QStringLiteral("Btnclose");
    k.exitCaption = QStringLiteral("取消(&C)");
    return k;
}();

const int ReminderDays = 7; // a new notice is reminded of for a week

// The box is editable, but NoInsert keeps typed words out of its list; index -1 starts it blank
// rather than on the first word.
QComboBox *dropDown(const char *name, const QStringList &items)
{
    auto *box = named(new QComboBox, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

} // namespace

Tfrmtzsjtx_add::Tfrmtzsjtx_add(bool addMode, QWidget *parent) : RecordEditor(Notices, addMode, parent)
{
    // The number box is made by the base; this name lets the tab order and the Enter chain refer
    // to it.
    Edttzbh = numberEdit;
    Edttzmc = named(new QLineEdit, "Edttzmc");
    Edttznr = named(new QPlainTextEdit, "Edttznr");
    // Tab leaves the memo instead of inserting a tab character, so the tab order set below passes
    // through it.
    Edttznr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Edttznr->setTabChangesFocus(true);
    Edttznr->setFixedHeight(90);
    Edttzry = named(new QLineEdit, "Edttzry");
    Cmbzycd = dropDown("Cmbzycd", noticeImportances());
    Cmbtznb = dropDown("Cmbtznb", noticeKinds());
    DTkstx = datePicker("DTkstx", QStringLiteral("开始提醒"));
    DTjstx = datePicker("DTjstx", QStringLiteral("结束提醒"));
    addField(QStringLiteral("通知名称"), Edttzmc, true);
    addField(QStringLiteral("通知内容"), Edttznr, false, 2);
    addField(QStringLiteral("通知人员"), Edttzry, false, 2);
    addField(QStringLiteral("重要程度"), Cmbzycd);
    addField(QStringLiteral("通知类别"), Cmbtznb);
    addField(QStringLiteral("开始提醒"), DTkstx);
    addField(QStringLiteral("结束提醒"), DTjstx);

    // Edtbz, DTlrrq, Edtlrr, DTxgrq, Edtxgr, BtnSave and BtnExit come from the base; the tab order
    // runs through the whole form from the number box to the exit button.
    orderTabs({Edttzbh, Edttzmc, Edttznr, Edttzry, Cmbzycd, Cmbtznb, DTkstx, DTjstx, Edtbz, DTlrrq, Edtlrr, DTxgrq,
               Edtxgr, BtnSave, BtnExit});
    chainEnter();
    resize(600, 10);
}

void Tfrmtzsjtx_add::chainEnter()
{
    // The text is a memo where Enter starts a new line, so the chain begins again at
    // the persons; the change date takes part only while it can be changed.
    const QPair<QWidget *, QWidget *> steps[] = {
        {Edttzbh, Edttzmc}, {Edttzmc, Edttznr}, {Edttzry, Cmbzycd}, {Cmbzycd, Cmbtznb}, {Cmbtznb, DTkstx},
        {DTkstx, DTjstx},   {DTjstx, Edtbz},    {Edtbz, DTlrrq},    {DTlrrq, Edtlrr},   {DTxgrq, BtnSave},
    };
    // Each pair makes Enter in the first widget move focus to the second. The target is copied
    // into the capture because a structured binding cannot be captured directly before C++20.
    for (const auto &[from, to] : steps)
        ui::enterMovesTo(from, [to = to] { return to; });
    // Edtlrr chooses its target at each Enter: DTxgrq while it is enabled, otherwise BtnSave.
    // Edtxgr has no step into it, so Enter never lands there.
    ui::enterMovesTo(Edtlrr,
                     [this]() -> QWidget * { return DTxgrq->isEnabled() ? static_cast<QWidget *>(DTxgrq) : BtnSave; });
}

QWidget *Tfrmtzsjtx_add::focusAfterNumber() const { return Edttzmc; }

void Tfrmtzsjtx_add::setTodayDates()
{
    const QDate today = QDate::currentDate();
    DTkstx->setDate(today);
    // For example, a notice added on the 1st is reminded of from the 1st to the 8th.
    DTjstx->setDate(today.addDays(ReminderDays));
}

void Tfrmtzsjtx_add::showRecord(db::DataSet &record)
{
    Edttzmc->setText(record.field(QStringLiteral("tzmc")).asString());
    Edttznr->setPlainText(record.field(QStringLiteral("tznr")).asString());
    Edttzry->setText(record.field(QStringLiteral("tzry")).asString());
    // On an editable box, setCurrentText shows the stored word even when it is not among the
    // list's words.
    Cmbzycd->setCurrentText(record.field(QStringLiteral("zycd")).asString());
    Cmbtznb->setCurrentText(record.field(QStringLiteral("tznb")).asString());
    DTkstx->setDate(storedDate(record.field(QStringLiteral("kstx_date")).asString()));
    DTjstx->setDate(storedDate(record.field(QStringLiteral("jstx_date")).asString()));
}

bool Tfrmtzsjtx_add::checkFields()
{
    // Only the name is required; the result is whatever refuse returns, with Edttzmc passed as the
    // box it concerns.
    if (trimmedText(Edttzmc).isEmpty())
        return refuse(QStringLiteral("请填写通知名称！"), Edttzmc);
    return true;
}

void Tfrmtzsjtx_add::writeFields(RecordValues &values)
{
    // The one-line boxes are trimmed through trimmedText; the memo text and the two drop-down
    // words go through trimmedEntry.
    values.append({QStringLiteral("tzmc"), trimmedText(Edttzmc)});
    values.append({QStringLiteral("tznr"), trimmedEntry(Edttznr->toPlainText())});
    values.append({QStringLiteral("tzry"), trimmedText(Edttzry)});
    values.append({QStringLiteral("zycd"), trimmedEntry(Cmbzycd->currentText())});
    values.append({QStringLiteral("tznb"), trimmedEntry(Cmbtznb->currentText())});
    values.append({QStringLiteral("kstx_date"), dateText(DTkstx)});
    values.append({QStringLiteral("jstx_date"), dateText(DTjstx)});
}

void Tfrmtzsjtx_add::writeEditAudit(RecordValues &values)
{
    // The first operator to change a notice stays its changer; the change date is
    // the one shown, today at the first change.
    if (trimmedText(Edtxgr).isEmpty()) {
        Edtxgr->setText(CurrentOperator);
        DTxgrq->setDate(QDate::currentDate());
        DTxgrq->setEnabled(true);
    }
    // lrrq is written back as shown, and the entry operator lrr is not among these values.
    values.append({QStringLiteral("lrrq"), dateText(DTlrrq)});
    values.append({QStringLiteral("xgr"), trimmedText(Edtxgr)});
    values.append({QStringLiteral("xgrq"), dateText(DTxgrq)});
}

void Tfrmtzsjtx_add::clearFields()
{
    Edttzmc->clear();
    Edttznr->clear();
    Edttzry->clear();
    Cmbzycd->setCurrentIndex(-1);
    Cmbtznb->setCurrentIndex(-1);
    // A cleared form gets new reminder dates, from today to ReminderDays later, like a new notice.
    setTodayDates();
}

QString Tfrmtzsjtx_add::addedMessage(const QString &number) const
{
    return QStringLiteral("通知〖") + number + QStringLiteral("〗记录录入成功！");
}

QString Tfrmtzsjtx_add::changedMessage(const QString &number) const
{
    return QStringLiteral("通知〖") + number + QStringLiteral("〗记录修改成功！");
}

} // namespace polan
