#pragma once
// What the follow-up record editors and the notice editor share: the contract header,
// the record number with its auto-number switch, the audit block, the remark,
// record navigation, the save outline and closing. Each kind adds its own fields and
// fills in the hooks.
#include "followup/store/follow_up_records.h"
#include "platform/ui/form.h"
#include "platform/ui/form_grid.h"
#include "platform/ui/message.h"

#include <QDate>
#include <QString>
#include <QVector>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace polan {
namespace db {
class DataSet;
}
namespace ui {
class DateBox;
}

// Each kind sets the fields by name; a text left out stays empty.
struct RecordEditorKind
{
    QString objectName;                  // "frmsfkjl_add"
    QString addCaption;                  // "新增收付款记录"
    QString editCaption;                 // "修改收付款记录"
    db::DataSet &(*records)() = nullptr; // the list's data object the editor appends to and edits
    int headerBoxes = 4;                 // 0 (no contract), 4, or 6 (with status and responsible person)
    // The record number; an empty prefix means the kind has none.
    QString prefix;           // "SF"
    QString table;            // "sfkjl"
    QString numberColumn;     // "sfbh"
    QString numberBox;        // "Edtsfbh"
    QString numberLabel;      // "收付编号"
    QString switchColumn;     // "SFKID_Add" in baseset
    QString duplicateMessage; // "收付编号重复，请检查！"
    bool hasRemark = true;
    QString saveButton = QStringLiteral("BtnSave");
    QString saveCaption = QStringLiteral("保存(&S)");
    QString exitButton = QStringLiteral("BtnExit");
    QString exitCaption = QStringLiteral("退出(&X)");
    bool enterFollowsTabOrder = false;        // else each kind chains its fields itself
    QString editDuplicateMessage = QString(); // a changed number already used; empty: as on add
};

class RecordEditor : public ui::Form
{
    Q_OBJECT
public:
    RecordEditor(const RecordEditorKind &kind, bool addMode, QWidget *parent);

    bool addMode() const { return m_addMode; }

    // The opener of an add window fills the header from the register's current row.
    void fillHeader(db::DataSet &contract);

protected:
    // The controls the kinds check, write or chain their own fields to.
    QLineEdit *Edthtbh = nullptr; // the contract header (read-only)
    QLineEdit *Edthtje = nullptr;
    QLineEdit *numberEdit = nullptr; // named after the kind's number box
    QLineEdit *Edtlrr;
    ui::DateBox *DTlrrq;
    QLineEdit *Edtxgr;
    ui::DateBox *DTxgrq;
    QLineEdit *Edtbz = nullptr;
    QPushButton *BtnSave;
    QPushButton *BtnExit;

    // Kinds call these from their constructors to lay out their own fields.
    QLabel *addField(const QString &label, QWidget *field, bool required = false, int span = 1);
    void addFullRow(QWidget *widget);
    // The record's own fields in tab order (audit block and buttons included); the
    // header, the switch and the navigation follow. The first takes the focus on opening
    // unless a drawn number sent it elsewhere.
    void orderTabs(const QVector<QWidget *> &fields);
    // A box that always holds a date; the field name is its label's text.
    static ui::DateBox *datePicker(const char *name, const QString &field);
    // A stored "yyyy-mm-dd" date; today when the text is none.
    static QDate storedDate(const QString &text);
    static QString dateText(const ui::DateBox *picker);

    virtual QWidget *focusAfterNumber() const = 0;
    virtual void fillDropDowns() {}
    virtual void setTodayDates() {}
    virtual void showRecord(db::DataSet &record) = 0;
    // Checks after the number's; a refusal says so, focuses its box and returns false.
    virtual bool checkFields() = 0;
    // The kind's own test before anything is written (inside the guarded block).
    virtual bool kindTest() { return true; }
    virtual void writeFields(RecordValues &values) = 0;
    virtual void clearFields() = 0;
    virtual QString addedMessage(const QString &number) const = 0;
    virtual QString changedMessage(const QString &number) const = 0;
    // Stores the appended or changed record; a kind that writes more overrides it.
    virtual void storeRecord(RecordWrite how, const RecordValues &values);
    // The audit columns of an edit; the notice editor has its own rule.
    virtual void writeEditAudit(RecordValues &values);

    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // A refusal: the message (caption "提示"), the focus into the box at fault.
    static bool refuse(const QString &text, QWidget *focus, ui::Icon icon = ui::Icon::Information);
    static QString trimmedText(const QLineEdit *edit);
    QString number() const;
    const RecordEditorKind &kind() const { return m_kind; }

private:
    void ChkautoidClick();
    void BtnSaveClick();
    void ShowCurrentRecord();
    void buildLayout();
    void addContractHeader(QVBoxLayout *layout);
    void addNumberField();
    QGridLayout *buildAudit();
    QHBoxLayout *buildButtons();
    void drawNumber();
    bool numberUsed() const; // the number typed is some other record's
    void saveNew();
    void saveChange();

    QLineEdit *Edthtmc = nullptr;
    QLineEdit *Edtmoneytype = nullptr;
    QLineEdit *Edthtzt = nullptr;
    QLineEdit *Edtzrr = nullptr;
    QCheckBox *Chkautoid = nullptr;
    QPushButton *Btnfirst;
    QPushButton *Btnpre;
    QPushButton *Btnnext;
    QPushButton *Btnlast;

    const RecordEditorKind &m_kind;
    bool m_addMode;
    bool m_enterInstalled = false;
    QWidget *m_firstField = nullptr;
    ui::FormGrid m_fields{2}; // two label/field pairs a row
};

} // namespace polan
