#pragma once
// The three payment summaries: the payment records of each group of contracts added
// up and set against the contracts' amounts (received or paid, still owed, invoiced,
// not yet invoiced). One result-window design and one shared criteria dialog.
#include "stats/result_window.h"

namespace polan::stats {

const ResultWindowMember &paymentSummaryMember(PaymentSummary summary);

template <PaymentSummary S> class PaymentSummaryWindow : public ResultWindow
{
public:
    explicit PaymentSummaryWindow(QWidget *parent = nullptr) : ResultWindow(paymentSummaryMember(S), parent) {}
};
using Tfrmhtsfkhztj = PaymentSummaryWindow<PaymentSummary::ByContract>;
using Tfrmwldwsfkhztj = PaymentSummaryWindow<PaymentSummary::ByParty>;
using Tfrmywysfkhztj = PaymentSummaryWindow<PaymentSummary::BySalesperson>;

} // namespace polan::stats
