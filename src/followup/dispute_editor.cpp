/*
 * Builds the part the breach and claim editors share on top of RecordEditor. The constructor
 * creates the amount box, hooks its leave check and wires the Enter chain through the audit block.
 * The amount is shown from, written to and reset to "0" through the column the DisputeKind names,
 * and checkAmount guards it at the save. The kind is held by reference, so the object passed in
 * must outlive the editor.
 */
#include "followup/dispute_editor.h"

#include "app/amount_box.h"
#include "platform/db/dataset.h"
#include "platform/db/money.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_focus.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace polan {

DisputeEditor::DisputeEditor(const DisputeKind &kind, bool addMode, QWidget *parent)
    : RecordEditor(kind.record, addMode, parent), m_amount(new QLineEdit), m_dispute(kind)
{
    m_amount->setObjectName(kind.amountBox);
    makeAmountBox(m_amount);
    ui::onFocusLeave(m_amount, [this] { ui::guarded([this] { amountExit(); }); });

    // The chain is split in two because DTlrrq's next field depends on whether DTxgrq is enabled
    // when Enter is pressed, so that link is a lambda rather than a fixed widget.
    chainFields({Edtlrr, Edtxgr, DTlrrq});
    // The change date takes part only while it can be changed.
    ui::enterMovesTo(DTlrrq,
                     [this]() -> QWidget * { return DTxgrq->isEnabled() ? static_cast<QWidget *>(DTxgrq) : Edtbz; });
    chainFields({DTxgrq, Edtbz, BtnSave});
}

QLineEdit *DisputeEditor::textBox(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPlainTextEdit *DisputeEditor::memoBox(const char *name)
{
    auto *memo = new QPlainTextEdit;
    memo->setObjectName(QLatin1String(name));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(70);
    return memo;
}

void DisputeEditor::chainFields(const QVector<QWidget *> &fields)
{
    // The i + 1 < size test leaves the last field unlinked, so a list of zero or one field links
    // nothing; each lambda holds its own next widget.
    for (int i = 0; i + 1 < fields.size(); ++i)
        ui::enterMovesTo(fields[i], [next = fields[i + 1]] { return next; });
}

void DisputeEditor::orderFields(const QVector<QWidget *> &fields)
{
    orderTabs(fields + QVector<QWidget *>{Edtlrr, Edtxgr, DTlrrq, DTxgrq, Edtbz, BtnSave, BtnExit});
}

void DisputeEditor::amountExit() { checkAmountOnLeave(m_amount, true); }

bool DisputeEditor::checkAmount()
{
    // The box is never empty, also when the save's accelerator skipped its leave check.
    if (trimmedText(m_amount).isEmpty())
        m_amount->setText(QStringLiteral("0"));
    if (amountIn(m_amount))
        return true;
    return refuse(notAnAmountMessage(m_amount, m_dispute.amountLabel), m_amount, ui::Icon::Error);
}

void DisputeEditor::showAmount(db::DataSet &record)
{
    m_amount->setText(record.field(m_dispute.amountColumn).asString());
}

void DisputeEditor::writeAmount(RecordValues &values)
{
    // Text that is no amount is not refused here: a default-constructed Money is written instead.
    values.append({m_dispute.amountColumn, QVariant::fromValue(amountIn(m_amount).value_or(db::Money()))});
}

void DisputeEditor::resetAmount() { m_amount->setText(QStringLiteral("0")); }

void DisputeEditor::FormShow()
{
    RecordEditor::FormShow();
    // Runs after the base show, so in add mode the amount box starts at "0" whatever the base left
    // in it.
    if (addMode())
        resetAmount();
}

} // namespace polan
