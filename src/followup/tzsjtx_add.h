#pragma once
// The notice editor: adds notices to and changes notices of the notice list's query.
// Unlike the contract records, a notice keeps the operator of its first change.
#include "followup/record_editor.h"

class QComboBox;
class QPlainTextEdit;

namespace polan {
namespace ui {
class DateBox;
}

class Tfrmtzsjtx_add : public RecordEditor
{
    Q_OBJECT
public:
    Tfrmtzsjtx_add(bool addMode, QWidget *parent = nullptr);

protected:
    QWidget *focusAfterNumber() const override;
    void setTodayDates() override;
    void showRecord(db::DataSet &record) override;
    bool checkFields() override;
    void writeFields(RecordValues &values) override;
    void clearFields() override;
    QString addedMessage(const QString &number) const override;
    QString changedMessage(const QString &number) const override;
    void writeEditAudit(RecordValues &values) override;

private:
    void chainEnter();

    QLineEdit *Edttzbh;
    QLineEdit *Edttzmc;
    QPlainTextEdit *Edttznr;
    QLineEdit *Edttzry;
    QComboBox *Cmbzycd;
    QComboBox *Cmbtznb;
    ui::DateBox *DTkstx;
    ui::DateBox *DTjstx;
};

} // namespace polan
