#pragma once
// The execution editor: how a contract is being carried out on a day. No number, no
// remark, nothing is required.
#include "followup/record_editor.h"

class QComboBox;
class QPlainTextEdit;

namespace polan {
namespace ui {
class DateBox;
}

class Tfrmhtzxqk_add : public RecordEditor
{
    Q_OBJECT
public:
    Tfrmhtzxqk_add(bool addMode, QWidget *parent = nullptr);

protected:
    QWidget *focusAfterNumber() const override { return nullptr; }
    void fillDropDowns() override;
    void setTodayDates() override;
    void showRecord(db::DataSet &record) override;
    bool checkFields() override { return true; }
    void writeFields(RecordValues &values) override;
    void clearFields() override;
    QString addedMessage(const QString &) const override;
    QString changedMessage(const QString &) const override;

private:
    ui::DateBox *DTrq;
    QComboBox *Cmbzrr;
    QPlainTextEdit *Meohtzxqksm;
    QLineEdit *Edtzxjd;
};

} // namespace polan
