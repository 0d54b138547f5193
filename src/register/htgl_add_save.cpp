// Saving the contract editor: the checks, the duplicate test, the new row appended to
// the register, or the changed row with a new number carried to its follow-up records.
#include "app/helpers.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/money.h"
#include "platform/error.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/date_box.h"
#include "platform/ui/message.h"
#include "register/htgl_add.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace polan {
namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

QString trimmed(const QLineEdit *edit) { return edit->text().trimmed(); }
QString trimmed(const QComboBox *combo) { return combo->currentText().trimmed(); }

bool refuse(const QString &text, QWidget *focus, ui::Icon icon = ui::Icon::Information)
{
    ui::messageBox(text, QStringLiteral("提示"), icon);
    if (focus)
        focus->setFocus();
    return false;
}

// The follow-up tables that carry a contract's number.
const char *const FollowUpTables[] = {"htbgqk", "htspqk", "htwyqk", "htzxqk", "sfkjl"};

// Reopens the register after a failed change so it shows what the database holds,
// keeping the same contract current.
void reloadRegister(qint64 currentId)
{
    db::Query &c = DM->UniQry1;
    c.close();
    c.open();
    c.locate(QStringLiteral("id"), currentId);
}

} // namespace

bool Tfrmhtgl_add::checkControls()
{
    if (trimmed(Edthtbh).isEmpty())
        return refuse(QStringLiteral("请填写合同编号！"), Edthtbh);
    if (CountOccurrences(trimmed(Edthtbh), QStringLiteral("'")) > 0)
        return refuse(QStringLiteral("合同编号中不能出现引号！"), Edthtbh);
    if (trimmed(Edthtmc).isEmpty())
        return refuse(QStringLiteral("请填写合同名称！"), Edthtmc);
    if (trimmed(Cmbsflx).isEmpty())
        return refuse(QStringLiteral("请填写收付类型！"), Cmbsflx);
    if (trimmed(Edthtjf).isEmpty())
        return refuse(QStringLiteral("请填写合同甲方！"), Edthtjf);
    if (trimmed(Edthtyf).isEmpty())
        return refuse(QStringLiteral("请填写合同乙方！"), Edthtyf);
    if (trimmed(Cmbhtzt).isEmpty())
        return refuse(QStringLiteral("请填写合同状态！"), Cmbhtzt);
    // The pairing below reads the boxes, so each must hold a date or nothing first.
    if (!ui::checkDatesIn(this))
        return false;
    if (DTStartDate->filled() != DTEndDate->filled())
        return refuse(QStringLiteral("合同的开始日期和结束日期不能只填其中的一个！"), nullptr);
    if (DTStartDate->filled() && DTStartDate->date() > DTEndDate->date())
        return refuse(QStringLiteral("结束日期不能小于开始日期！"), DTEndDate);
    return true;
}

bool Tfrmhtgl_add::numberIsUsed(const QString &number)
{
    db::Query &q = DM->UniQuery9;
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("select count(*) as HTCount from pactinfo where "));
    q.addSql(QStringLiteral("htbh=") + db::quoted(number));
    q.open();
    if (q.field(QStringLiteral("HTCount")).asInteger() == 0)
        return false;
    refuse(QStringLiteral("合同编号重复，请检查！"), Edthtbh, ui::Icon::Error);
    return true;
}

void Tfrmhtgl_add::setContractFields(db::DataSet &contracts, bool modify)
{
    bool amountOk = false;
    const db::Money amount = db::Money::fromText(trimmed(Edthtje), &amountOk);
    if (!amountOk)
        throw Error(QStringLiteral("“%1”不是有效的金额。").arg(trimmed(Edthtje)));
    auto set = [&contracts](const char *column, const QVariant &value) {
        contracts.field(QLatin1String(column)).setValue(value);
    };
    set("htbh", trimmed(Edthtbh));
    set("htmc", trimmed(Edthtmc));
    set("htfl", trimmed(Edthtfl));
    set("ssxm", trimmed(Edtssxm));
    set("htxs", trimmed(Cmbhtxs));
    set("htzxfs", trimmed(Cmbzxfs));
    set("sfklx", trimmed(Cmbsflx));
    set("htje", QVariant::fromValue(amount));
    set("jsfs", trimmed(Cmbjsfs));
    set("money_type", trimmed(Cmbmoneytype));
    set("zrbm", trimmed(Cmbzrbm));
    set("zrr", trimmed(Cmbzrr));
    set("htbd", trimmed(Edthtbd));
    set("htqdrq", DTqdrq->storedText());
    set("start_date", DTStartDate->storedText());
    set("end_date", DTEndDate->storedText());
    set("htzynr", MeoZynr->toPlainText().trimmed());
    set("htycqk", MeoYcqk->toPlainText().trimmed());
    for (int i = 0; i < 6; ++i)
        contracts.field(QStringLiteral("zdy%1").arg(i + 1)).setValue(trimmed(Edtzdy[i]));
    set("htjf", trimmed(Edthtjf));
    set("htjf_fzr", trimmed(Edthtjffzr));
    set("htyf", trimmed(Edthtyf));
    set("htyf_fzr", trimmed(Edthtyffzr));
    set("htzt", trimmed(Cmbhtzt));
    set("dzhtlj", trimmed(Edtdzht));
    set("htsfgd", Chkhtgd->isChecked() ? 1 : 0);
    set("swhtwz", trimmed(Edtswht));
    set("htlrrq", DTlrrq->storedText());
    set("bz", trimmed(Edtbz));
    set("ywy", trimmed(Cmbywy));
    set("lrr", trimmed(Edtlrr));
    if (modify) {
        set("xgr", CurrentOperator);
        // A contract changed before keeps the shown change date; a first change is today.
        const QDate changed = DTxgrq->isEnabled() ? DTxgrq->date() : QDate::currentDate();
        set("htxgrq", changed.toString(DateFormat));
    }
}

void Tfrmhtgl_add::BtnSaveClick()
{
    if (!checkControls())
        return;
    ui::guarded([this] {
        if (addMode())
            saveNew();
        else
            saveChanges();
    });
}

void Tfrmhtgl_add::saveNew()
{
    if (numberIsUsed(trimmed(Edthtbh)))
        return;
    db::Query &contracts = DM->UniQry1;
    contracts.append();
    try {
        setContractFields(contracts, false);
        contracts.post();
    } catch (...) {
        contracts.cancel(); // never leave a half-filled row pending
        throw;
    }
    ui::messageBox(QStringLiteral("合同〖") + trimmed(Edthtmc) + QStringLiteral("〗信息录入成功！"), QStringLiteral("提示"),
                   ui::Icon::Information);
    clearForNextContract();
    if (Chkautoid->isChecked()) {
        NextRecordNo(QStringLiteral("HT"), QStringLiteral("pactinfo"), QStringLiteral("htbh"), Edthtbh);
        Edthtmc->setFocus();
    } else {
        Edthtbh->setFocus();
    }
}

void Tfrmhtgl_add::saveChanges()
{
    db::Query &contracts = DM->UniQry1;
    if (contracts.currentRow() < 0)
        throw Error(QStringLiteral("没有要修改的合同数据！"));
    const QString newNumber = trimmed(Edthtbh);
    const QString oldNumber = contracts.field(QStringLiteral("htbh")).asString();
    const qint64 id = contracts.field(QStringLiteral("id")).asInteger();
    if (newNumber != oldNumber && numberIsUsed(newNumber))
        return;
    try {
        db::TransactionGuard transaction(DM->UniCon1);
        if (newNumber != oldNumber) {
            for (const char *table : FollowUpTables) {
                DM->UniCon1.execute(QStringLiteral("update %1 set htbh=%2 where \nhtbh=%3")
                                        .arg(QLatin1String(table), db::quoted(newNumber), db::quoted(oldNumber)));
            }
        }
        contracts.edit();
        try {
            setContractFields(contracts, true);
            contracts.post();
        } catch (...) {
            contracts.cancel();
            throw;
        }
        transaction.commit();
    } catch (...) {
        // The row may already show what the database rolled back.
        reloadRegister(id);
        throw;
    }
    ui::messageBox(QStringLiteral("合同〖") + trimmed(Edthtmc) + QStringLiteral("〗信息修改成功！"), QStringLiteral("提示"),
                   ui::Icon::Information);
}

void Tfrmhtgl_add::clearForNextContract()
{
    for (QLineEdit *edit : {Edthtbh, Edthtmc, static_cast<QLineEdit *>(Edthtfl), static_cast<QLineEdit *>(Edtssxm),
                            Edthtbd, static_cast<QLineEdit *>(Edthtjf), Edthtjffzr, static_cast<QLineEdit *>(Edthtyf),
                            Edthtyffzr, Edtdzht, Edtswht, Edtbz})
        edit->clear();
    for (QLineEdit *edit : Edtzdy)
        edit->clear();
    for (QComboBox *combo : {Cmbhtxs, Cmbzxfs, Cmbsflx, Cmbjsfs, Cmbmoneytype, Cmbzrbm, Cmbzrr, Cmbhtzt, Cmbywy}) {
        combo->setCurrentIndex(-1);
        combo->setCurrentText(QString());
    }
    for (ui::DateBox *date : {DTqdrq, DTStartDate, DTEndDate})
        date->clear();
    MeoZynr->clear();
    MeoYcqk->clear();
    Chkhtgd->setChecked(false);
    Edthtje->setText(QStringLiteral("0"));
}

} // namespace polan
