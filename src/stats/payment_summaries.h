#pragma once
// The three payment summaries: the payment records of each group of contracts added
// up and set against the contract amount (received or paid, still owed, invoiced,
// not yet invoiced). One result-window design and one shared criteria dialog, told
// by the constructor which summary it builds.
#include "stats/criteria_dialog.h"
#include "stats/result_window.h"

namespace polan::stats {

enum class PaymentSummary { ByContract, ByParty, BySalesperson };

// How a summary's statement is loaded: all rows, one receive/pay type, or a condition.
enum class SummaryLoad { All, Receipts, Payments, Condition };
QStringList paymentSummaryStatement(PaymentSummary summary, SummaryLoad load, const QString &condition = QString());

const ResultWindowMember &paymentSummaryMember(PaymentSummary summary);

class Tfrmhtsfkhztj_search : public CriteriaDialog
{
public:
    explicit Tfrmhtsfkhztj_search(PaymentSummary summary, QWidget *parent = nullptr);
};

template <PaymentSummary S> class PaymentSummaryWindow : public ResultWindow
{
public:
    explicit PaymentSummaryWindow(QWidget *parent = nullptr) : ResultWindow(paymentSummaryMember(S), parent) {}
};
using Tfrmhtsfkhztj = PaymentSummaryWindow<PaymentSummary::ByContract>;
using Tfrmwldwsfkhztj = PaymentSummaryWindow<PaymentSummary::ByParty>;
using Tfrmywysfkhztj = PaymentSummaryWindow<PaymentSummary::BySalesperson>;

} // namespace polan::stats
