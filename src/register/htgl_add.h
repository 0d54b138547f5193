#pragma once
// The contract editor: the one window in which a contract is created, created as a
// copy of another, modified or viewed. It writes through the main contract query,
// so the register shows every save at once.
#include "platform/ui/form.h"
#include "register/store/contract_save.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace polan {
namespace ui {
class ButtonEdit;
class DateBox;
} // namespace ui

enum class ContractEditorMode { New, Copy, Modify, View };

class Tfrmhtgl_add : public ui::Form
{
    Q_OBJECT
public:
    Tfrmhtgl_add(QWidget *parent, ContractEditorMode mode);

    // A copy starts from the register's current contract, without its change person
    // and date; with no contract it starts empty with amount 0.
    void startAsCopyOfCurrent();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool addMode() const { return m_mode == ContractEditorMode::New || m_mode == ContractEditorMode::Copy; }
    // Fills the controls from a contract row; with copy true the change person and
    // date are left out, so the copy is saved as never changed.
    void ShowCurrentRecord(bool copy = false);

    void BtnSaveClick();
    void ChkautoidClick();
    void EdthtjeExit();
    void CmbzrbmExit();
    void CmbzrrExit();
    void CmbywyExit();
    void EdthtjfExit();
    void EdthtyfExit();
    void BtnaddfileClick();
    void BtnviewfileClick();

    void EdthtflButtonClick();
    void EdtssxmButtonClick();
    void EdthtjfButtonClick();
    void EdthtyfButtonClick();
    void Btnhtxs_setClick();
    void Btnzxfs_setClick();
    void Btnjsfs_setClick();
    void Btnmoneytype_setClick();
    void Btnzrbm_setClick();
    void Btnfzr_setClick();
    void Btnywy_setClick();
    void BtnzdyzdsetClick();

    void buildLayout();
    QGroupBox *buildContractGroup();
    QTabWidget *buildTextPages();
    QGroupBox *buildPartiesGroup();
    QHBoxLayout *buildButtons();
    void connectHandlers();
    void buildEnterChain();
    void LoadZdyLabels();
    void fillDropDowns();
    void clearForNextContract();
    bool checkControls();
    bool numberIsUsed(const QString &number);
    // Raises polan::Error for an amount that cannot be read.
    ContractFields contractFields(bool modify) const;
    void saveNew();
    void saveChanges();

    QLineEdit *Edthtbh;
    QCheckBox *Chkautoid;
    QLineEdit *Edthtmc;
    ui::ButtonEdit *Edthtfl;
    ui::ButtonEdit *Edtssxm;
    QComboBox *Cmbhtxs;
    QComboBox *Cmbzxfs;
    QComboBox *Cmbsflx;
    QComboBox *Cmbjsfs;
    QComboBox *Cmbmoneytype;
    QComboBox *Cmbzrbm;
    QComboBox *Cmbzrr;
    QLineEdit *Edthtje;
    QLineEdit *Edthtbd;
    ui::DateBox *DTqdrq;
    ui::DateBox *DTStartDate;
    ui::DateBox *DTEndDate;
    QPushButton *Btnhtxs_set;
    QPushButton *Btnzxfs_set;
    QPushButton *Btnjsfs_set;
    QPushButton *Btnmoneytype_set;
    QPushButton *Btnzrbm_set;
    QPushButton *Btnfzr_set;
    QTabWidget *PageControl2;
    QPlainTextEdit *MeoZynr;
    QPlainTextEdit *MeoYcqk;
    QLabel *lblzdy[6];
    QLineEdit *Edtzdy[6];
    QPushButton *BtnEditzdy;
    ui::ButtonEdit *Edthtjf;
    ui::ButtonEdit *Edthtyf;
    QLineEdit *Edthtjffzr;
    QLineEdit *Edthtyffzr;
    QComboBox *Cmbhtzt;
    QLineEdit *Edtdzht;
    QPushButton *Btnaddfile;
    QPushButton *Btnviewfile;
    QCheckBox *Chkhtgd;
    QLineEdit *Edtswht;
    QComboBox *Cmbywy;
    QPushButton *Btnywy_set;
    QLineEdit *Edtbz;
    QLineEdit *Edtlrr;
    QLineEdit *Edtxgr;
    ui::DateBox *DTlrrq;
    ui::DateBox *DTxgrq;
    QPushButton *BtnSave;
    QPushButton *BtnExit;
    QPushButton *Btnfirst;
    QPushButton *Btnpre;
    QPushButton *Btnnext;
    QPushButton *Btnlast;

    ContractEditorMode m_mode;
};

} // namespace polan
