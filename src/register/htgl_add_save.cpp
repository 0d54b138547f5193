// Saving the contract editor: the checks, the duplicate test, the new row appended to
// the register, or the changed row with a new number carried to its follow-up records.
#include "app/amount_box.h"
#include "app/helpers.h"
#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/error.h"
#include "platform/text/entry_text.h"
#include "platform/text/typed_date.h"
#include "platform/ui/button_edit.h"
#include "platform/ui/date_box.h"
#include "platform/ui/message.h"
#include "platform/ui/stored_text.h"
#include "register/htgl_add.h"
#include "register/store/contract_save.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace polan {
namespace {

// Validates and saves the contract editor's entries. BtnSaveClick runs the form-wide text check,
// then checkControls, which stops at the first failing control with a message and focus on that
// box. Inside runSave it either appends a new row (New and Copy modes) or writes changes to the
// current register row (every other mode). Both paths refuse a number that contractNumberTaken
// reports as taken, but a changed contract is tested only when its number differs from the row's.
// contractFields builds the column list both paths hand to the store, and adds the change person
// and date only when modifying.
QString trimmed(const QLineEdit *edit) { return trimmedEntry(edit->text()); }
QString trimmed(const QComboBox *combo) { return trimmedEntry(combo->currentText()); }

// Always returns false, so a check can end with return refuse(...); a null focus leaves the focus
// where it is, and numberIsUsed ignores the result.
bool refuse(const QString &text, QWidget *focus, ui::Icon icon = ui::Icon::Information)
{
    ui::messageBox(text, QStringLiteral("提示"), icon);
    if (focus)
        focus->setFocus();
    return false;
}

} // namespace

bool Tfrmhtgl_add::checkControls()
{
    // The checks run in this order and end at the first failure, so each save attempt shows at
    // most one message.
    if (trimmed(Edthtbh).isEmpty())
        return refuse(QStringLiteral("请填写合同编号！"), Edthtbh);
    // A number holding even one single quote is refused, whatever else it contains.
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
    // Saving by its shortcut does not leave the amount box.
    if (!amountIn(Edthtje))
        return refuse(notAnAmountMessage(Edthtje), Edthtje, ui::Icon::Error);
    // The pairing below reads the boxes, so each must hold a date or nothing first.
    if (!ui::checkDatesIn(this))
        return false;
    // filled() differs only when exactly one of the two dates is set; no box gets focus because
    // either one could be the one to fix.
    if (DTStartDate->filled() != DTEndDate->filled())
        return refuse(QStringLiteral("合同的开始日期和结束日期不能只填其中的一个！"), nullptr);
    // Reached with both dates filled or both empty, and the order test applies only when both are
    // filled; equal dates pass.
    if (DTStartDate->filled() && DTStartDate->date() > DTEndDate->date())
        return refuse(QStringLiteral("结束日期不能小于开始日期！"), DTEndDate);
    return true;
}

bool Tfrmhtgl_add::numberIsUsed(const QString &number)
{
    // Returns true once the user has been told and the number box focused, when the number is
    // already in the register; false means the number is free.
    if (!contractNumberTaken(DM->UniCon1, number))
        return false;
    refuse(QStringLiteral("合同编号重复，请检查！"), Edthtbh, ui::Icon::Error);
    return true;
}

// Reads the amount again instead of relying on checkControls, so a caller that skipped the checks
// gets an Error rather than an unread amount.
ContractFields Tfrmhtgl_add::contractFields(bool modify) const
{
    const std::optional<db::Money> amount = amountIn(Edthtje);
    if (!amount)
        throw Error(notAnAmountMessage(Edthtje));
    ContractFields fields;
    auto set = [&fields](const QString &column, const QVariant &value) { fields.append({column, value}); };
    set(QStringLiteral("htbh"), trimmed(Edthtbh));
    set(QStringLiteral("htmc"), trimmed(Edthtmc));
    set(QStringLiteral("htfl"), trimmed(Edthtfl));
    set(QStringLiteral("ssxm"), trimmed(Edtssxm));
    set(QStringLiteral("htxs"), trimmed(Cmbhtxs));
    set(QStringLiteral("htzxfs"), trimmed(Cmbzxfs));
    set(QStringLiteral("sfklx"), trimmed(Cmbsflx));
    set(QStringLiteral("htje"), QVariant::fromValue(*amount));
    set(QStringLiteral("jsfs"), trimmed(Cmbjsfs));
    set(QStringLiteral("money_type"), trimmed(Cmbmoneytype));
    set(QStringLiteral("zrbm"), trimmed(Cmbzrbm));
    set(QStringLiteral("zrr"), trimmed(Cmbzrr));
    set(QStringLiteral("htbd"), trimmed(Edthtbd));
    set(QStringLiteral("htqdrq"), DTqdrq->storedText());
    set(QStringLiteral("start_date"), DTStartDate->storedText());
    set(QStringLiteral("end_date"), DTEndDate->storedText());
    set(QStringLiteral("htzynr"), trimmedEntry(MeoZynr->toPlainText()));
    set(QStringLiteral("htycqk"), trimmedEntry(MeoYcqk->toPlainText()));
    // Index 0..5 of the custom boxes maps to the columns zdy1..zdy6.
    for (int i = 0; i < 6; ++i)
        set(QStringLiteral("zdy%1").arg(i + 1), trimmed(Edtzdy[i]));
    set(QStringLiteral("htjf"), trimmed(Edthtjf));
    set(QStringLiteral("htjf_fzr"), trimmed(Edthtjffzr));
    set(QStringLiteral("htyf"), trimmed(Edthtyf));
    set(QStringLiteral("htyf_fzr"), trimmed(Edthtyffzr));
    set(QStringLiteral("htzt"), trimmed(Cmbhtzt));
    set(QStringLiteral("dzhtlj"), trimmed(Edtdzht));
    set(QStringLiteral("htsfgd"), Chkhtgd->isChecked() ? 1 : 0);
    set(QStringLiteral("swhtwz"), trimmed(Edtswht));
    set(QStringLiteral("htlrrq"), DTlrrq->storedText());
    set(QStringLiteral("bz"), trimmed(Edtbz));
    set(QStringLiteral("ywy"), trimmed(Cmbywy));
    set(QStringLiteral("lrr"), trimmed(Edtlrr));
    // Only a modification records who changed the contract and when; a new row or a copy carries
    // neither column.
    if (modify) {
        set(QStringLiteral("xgr"), CurrentOperator);
        // A contract changed before keeps the shown change date; a first change is today.
        const QDate changed = DTxgrq->isEnabled() ? DTxgrq->date() : QDate::currentDate();
        set(QStringLiteral("htxgrq"), storedDateText(changed));
    }
    return fields;
}

void Tfrmhtgl_add::BtnSaveClick()
{
    // Either check failing leaves nothing saved and the entries untouched.
    if (!ui::checkTextsIn(this))
        return;
    if (!checkControls())
        return;
    runSave([this] {
        // New and Copy both append; Modify and View both go to saveChanges.
        if (addMode())
            saveNew();
        else
            saveChanges();
    });
}

void Tfrmhtgl_add::saveNew()
{
    // A taken number ends the save before any field is read, leaving the entries in place for
    // correction.
    if (numberIsUsed(trimmed(Edthtbh)))
        return;
    appendContract(DM->UniQry1, contractFields(false));
    ui::messageBox(QStringLiteral("合同〖") + trimmed(Edthtmc) + QStringLiteral("〗信息录入成功！"),
                   QStringLiteral("提示"), ui::Icon::Information);
    // After a successful append the form is emptied for the next entry instead of closing; with
    // automatic numbering the next HT number is filled in and focus skips to the name box.
    clearForNextContract();
    if (Chkautoid->isChecked()) {
        NextRecordNo(QStringLiteral("HT"), QStringLiteral("pactinfo"), QStringLiteral("htbh"), Edthtbh);
        Edthtmc->setFocus();
    } else {
        Edthtbh->setFocus();
    }
    inputSaved();
}

void Tfrmhtgl_add::saveChanges()
{
    db::Query &contracts = DM->UniQry1;
    const QString newNumber = trimmed(Edthtbh);
    // A renumbering counts only when the query has a current row, so with no row (-1) the
    // duplicate test is skipped. Example: a row numbered HT001 and a box holding HT002 tests
    // HT002, while a box holding HT001 tests nothing, so keeping a contract's own number is never
    // a duplicate.
    const bool renumbered = contracts.currentRow() >= 0 && newNumber != contracts.field(QStringLiteral("htbh")).asString();
    if (renumbered && numberIsUsed(newNumber))
        return;
    saveContractChanges(DM->UniCon1, contracts, contractFields(true));
    inputSaved();
    ui::messageBox(QStringLiteral("合同〖") + trimmed(Edthtmc) + QStringLiteral("〗信息修改成功！"),
                   QStringLiteral("提示"), ui::Icon::Information);
}

void Tfrmhtgl_add::clearForNextContract()
{
    // The static casts let the ButtonEdit pointers join one initializer list of QLineEdit
    // pointers. The entry person and entry date are not cleared, so they carry over to the next
    // contract.
    for (QLineEdit *edit : {Edthtbh, Edthtmc, static_cast<QLineEdit *>(Edthtfl), static_cast<QLineEdit *>(Edtssxm),
                            Edthtbd, static_cast<QLineEdit *>(Edthtjf), Edthtjffzr, static_cast<QLineEdit *>(Edthtyf),
                            Edthtyffzr, Edtdzht, Edtswht, Edtbz})
        edit->clear();
    for (QLineEdit *edit : Edtzdy)
        edit->clear();
    for (QComboBox *combo : {Cmbhtxs, Cmbzxfs, Cmbsflx, Cmbjsfs, Cmbmoneytype, Cmbzrbm, Cmbzrr, Cmbhtzt, Cmbywy}) {
        // Index -1 alone can leave typed text in an editable box, so the text is blanked as well.
        combo->setCurrentIndex(-1);
        combo->setCurrentText(QString());
    }
    for (ui::DateBox *date : {DTqdrq, DTStartDate, DTEndDate})
        date->clear();
    MeoZynr->clear();
    MeoYcqk->clear();
    Chkhtgd->setChecked(false);
    // The amount restarts at 0 rather than empty, so the box holds a readable amount.
    Edthtje->setText(QStringLiteral("0"));
}

} // namespace polan
