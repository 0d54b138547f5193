#pragma once
// The change editor: one agreed change of a contract attribute, with its value before
// and after. Saving the record also writes the after value into the contract, in the
// same transaction, so neither is ever stored without the other.
#include "followup/record_editor.h"
#include "followup/store/change_items.h"

class QComboBox;
class QPlainTextEdit;
class QStackedWidget;

namespace polan {
namespace ui {
class ButtonEdit;
class DateBox;
} // namespace ui

class Tfrmhtbg_add : public RecordEditor
{
    Q_OBJECT
public:
    Tfrmhtbg_add(bool addMode, QWidget *parent = nullptr);

protected:
    QWidget *focusAfterNumber() const override;
    void fillDropDowns() override;
    void setTodayDates() override;
    void showRecord(db::DataSet &record) override;
    bool checkFields() override;
    void writeFields(RecordValues &values) override;
    void clearFields() override;
    QString addedMessage(const QString &number) const override;
    QString changedMessage(const QString &number) const override;
    void storeRecord(RecordWrite how, const RecordValues &values) override;

private:
    // Run by the user's typing or choosing, never by the program's own setting.
    void CmbbgxmChange();
    void CmbpzrChange();
    void Pel_BtnEdit_bgqButtonClick();
    void Pel_BtnEdit_bghButtonClick();

    ChangePanel visiblePanel() const;
    // The visible panel's values as stored: trimmed texts, dates as "yyyy-mm-dd".
    QString beforeValue() const;
    QString afterValue() const;
    void layOutPanels();
    void showPanel(ChangePanel panel);
    // The text panel's boxes take amounts for the contract amount, any text otherwise.
    void takeInputOf(const ChangeItem &item);
    bool amountShown() const; // the text panel shows the contract amount
    // A drop-down item's two lists refilled with its values; the shown texts stay.
    void FillChangeLists(const ChangeItem &item);
    void showContractValue(const ChangeItem &item);
    void setBeforeAfter(const QString &before, const QString &after);
    // The visible panel's two controls.
    QWidget *beforeControl() const;
    QWidget *afterControl() const;
    // The contact person written along with a party (see the source).
    QString partyContact(const ChangeItem &item) const;
    void forgetPickedParty();
    void pickInto(QLineEdit *box);

    QString m_pickedParty; // the name picked into the after box, with Lbljforyf_lxr

    QLineEdit *Edtbgbh;
    QComboBox *Cmbbgxm;
    ui::DateBox *DTbgrq;
    // Four panels in one place; the change item decides which one shows.
    QStackedWidget *Pel_Panels;
    QWidget *Pel_Edit;
    QLineEdit *Pel_Edit_bgq;
    QLineEdit *Pel_Edit_bgh;
    QWidget *Pel_Cmb;
    QComboBox *Pel_Cmb_bgq; // choosing only: typed keys never reach them
    QComboBox *Pel_Cmb_bgh;
    QWidget *Pel_BtnEdit;
    ui::ButtonEdit *Pel_BtnEdit_bgq;
    ui::ButtonEdit *Pel_BtnEdit_bgh;
    QWidget *Pel_Date;
    ui::DateBox *Pel_Date_bgq;
    ui::DateBox *Pel_Date_bgh;
    // Hidden: the contact person of the counterparty picked into the after box for the
    // record at hand; emptied when another record is shown or the next one begun.
    QLabel *Lbljforyf_lxr;
    QPlainTextEdit *Edtbgsm;
    QComboBox *Cmbsqr;
    ui::DateBox *DTsqrq;
    QComboBox *Cmbpzr;
    ui::DateBox *DTpzrq;
};

} // namespace polan
