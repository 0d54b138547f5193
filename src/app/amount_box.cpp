/*
 * Sets up and checks amount boxes: makeAmountBox limits typing to amounts and makes entering the
 * box select its text. amountIn reads the money value only when the box reports no number fault.
 * notAnAmountMessage explains a refusal, with the range refusal taking precedence.
 * checkAmountOnLeave ties these together on leaving: empty is accepted (optionally filled with
 * "0"), a valid amount is accepted, and otherwise the message is shown and the focus returned.
 */
#include "app/amount_box.h"

#include "platform/ui/message.h"
#include "platform/ui/number_box.h"

#include <QEvent>
#include <QLineEdit>

namespace polan {
namespace {

// Entering the box selects its amount (often the "0" it starts with), so typing
// replaces it; queued, so a click's own cursor placement doesn't undo it.
class SelectOnEntry : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning false lets the focus event still reach the box, so the filter only adds the
    // selection.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(static_cast<QLineEdit *>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void makeAmountBox(QLineEdit *box)
{
    ui::takeNumbers(box, NumberKind::Amount);
    // The filter is parented to the box and goes with it.
    box->installEventFilter(new SelectOnEntry(box));
}

std::optional<db::Money> amountIn(const QLineEdit *box)
{
    const QString number = ui::numberIn(box);
    // Any fault in the box gives no value before parsing is tried. fromText failing gives none as
    // well.
    if (!ui::numberFaultIn(box, NumberKind::Amount).isEmpty())
        return std::nullopt;
    bool ok = false;
    const db::Money value = db::Money::fromText(number, &ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString notAnAmountMessage(const QLineEdit *box, const QString &field)
{
    // An amount beyond the exact range gets the range refusal instead, naming 金额 when no field is
    // given.
    if (beyondExactAmounts(ui::numberIn(box)))
        return amountRangeFault(field.isEmpty() ? QStringLiteral("金额") : field) + QStringLiteral("。");
    const QString fault = ui::numberFaultIn(box, NumberKind::Amount);
    // For the field 合同金额 the message reads 合同金额栏里输入的不是货币型数据！请检查。, followed on a new line by the
    // fault when one is reported.
    return (field.isEmpty() ? QString() : field + QStringLiteral("栏里"))
           + QStringLiteral("输入的不是货币型数据！请检查。") + (fault.isEmpty() ? QString() : QLatin1Char('\n') + fault);
}

bool checkAmountOnLeave(QLineEdit *box, bool fillZero)
{
    // A text that normalizes to nothing counts as acceptable. fillZero shows it as "0".
    if (normalizedNumber(box->text()).isEmpty()) {
        if (fillZero)
            box->setText(QStringLiteral("0"));
        return true;
    }
    if (amountIn(box))
        return true;
    // The error message is shown before the focus returns, and the false result tells the caller
    // the box was refused.
    ui::messageBox(notAnAmountMessage(box), QStringLiteral("提示"), ui::Icon::Error);
    box->setFocus();
    return false;
}

} // namespace polan
