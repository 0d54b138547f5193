#pragma once
// The claim editor: a claim under a contract, its date, grounds, manner, amount and reason.
#include "followup/dispute_editor.h"

class QPlainTextEdit;

namespace polan {
namespace ui {
class DateBox;
}

class Tfrmhtsp_add : public DisputeEditor
{
    Q_OBJECT
public:
    Tfrmhtsp_add(bool addMode, QWidget *parent = nullptr);

protected:
    QWidget *focusAfterNumber() const override;
    void setTodayDates() override;
    void showRecord(db::DataSet &record) override;
    bool checkFields() override;
    void writeFields(RecordValues &values) override;
    void clearFields() override;
    QString addedMessage(const QString &) const override;
    QString changedMessage(const QString &) const override;

private:
    QLineEdit *Edtspbh;
    ui::DateBox *DTsprq;
    QLineEdit *Edtspyj;
    QLineEdit *Edtspfs;
    QLineEdit *Edtspje;
    QPlainTextEdit *Edtspyy;
};

} // namespace polan
