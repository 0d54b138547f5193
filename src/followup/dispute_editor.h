#pragma once
// What the breach and claim editors share: the six-box contract header, an amount box
// that is never empty, its check at the save, and the Enter chain from the audit block
// over the remark to the save button.
#include "followup/record_editor.h"

class QPlainTextEdit;

namespace polan {

struct DisputeKind
{
    RecordEditorKind record;
    QString amountBox;    // "Edtwyje"
    QString amountLabel;  // "违约金额"
    QString amountColumn; // "wyje"
};

class DisputeEditor : public RecordEditor
{
    Q_OBJECT
protected:
    DisputeEditor(const DisputeKind &kind, bool addMode, QWidget *parent);

    static QLineEdit *textBox(const char *name);
    // A few lines with a vertical scroll bar; Enter breaks the line, Tab moves on.
    static QPlainTextEdit *memoBox(const char *name);

    // Enter in each field moves to the next; the last keeps its Enter (a memo's line break).
    static void chainFields(const QVector<QWidget *> &fields);
    // The kind's own fields in tab order; the audit block, remark and buttons follow.
    void orderFields(const QVector<QWidget *> &fields);

    bool checkAmount();
    void showAmount(db::DataSet &record);
    void writeAmount(RecordValues &values);
    void resetAmount();

    void FormShow() override;

    QLineEdit *const m_amount;

private:
    // Leaving the amount box: empty becomes "0", anything else must be money.
    void amountExit();

    const DisputeKind &m_dispute;
};

} // namespace polan
