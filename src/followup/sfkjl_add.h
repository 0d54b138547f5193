#pragma once
// The payment editor: one amount received or paid under a contract, held so that the
// contract's payments never exceed its amount.
#include "followup/record_editor.h"

class QComboBox;

namespace polan {
namespace ui {
class DateBox;
}

class Tfrmsfkjl_add : public RecordEditor
{
    Q_OBJECT
public:
    Tfrmsfkjl_add(bool addMode, QWidget *parent = nullptr);

protected:
    QWidget *focusAfterNumber() const override;
    void fillDropDowns() override;
    void setTodayDates() override;
    void showRecord(db::DataSet &record) override;
    bool checkFields() override;
    bool kindTest() override;
    void writeFields(RecordValues &values) override;
    void clearFields() override;
    QString addedMessage(const QString &number) const override;
    QString changedMessage(const QString &number) const override;

private:
    void EdtfpjeExit();
    void EdtsjjeExit();

    QLineEdit *Edtsfbh;
    QLineEdit *Edtfpje;
    QLineEdit *Edtsjje;
    QComboBox *Cmbjsfs;
    ui::DateBox *DTsfrq;
};

} // namespace polan
