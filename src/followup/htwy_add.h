/*
 * Declares the overrides through which DisputeEditor drives the breach editor, and pointers to its
 * boxes, two of which, the number and amount boxes, are the base's own.
 */
#pragma once
// The breach editor: a breach of a contract, its amount, reason, handling and period.
#include "followup/dispute_editor.h"

class QComboBox;
class QPlainTextEdit;

namespace polan {
namespace ui {
class DateBox;
}

class Tfrmhtwy_add : public DisputeEditor
{
    Q_OBJECT
public:
    Tfrmhtwy_add(bool addMode, QWidget *parent = nullptr);

protected:
    QWidget *focusAfterNumber() const override;
    void showRecord(db::DataSet &record) override;
    bool checkFields() override;
    void writeFields(RecordValues &values) override;
    void clearFields() override;
    QString addedMessage(const QString &) const override;
    QString changedMessage(const QString &) const override;

private:
    QLineEdit *Edtwybh;
    QLineEdit *Edtdfdsr;
    QComboBox *Cmbhtjd;
    QLineEdit *Edtwyje;
    QLineEdit *Edtwyyy;
    QLineEdit *Edtclcx;
    QPlainTextEdit *Edtcljg;
    // The breach period; either box may be left empty, and then the stored date is cleared.
    ui::DateBox *DTStart;
    ui::DateBox *DTEnd;
};

} // namespace polan
