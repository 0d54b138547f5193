#pragma once
// The payment detail statistics: every payment record with its contract's main facts,
// newest first, with the invoiced and actual amounts summed in the footer.
#include "stats/result_window.h"

namespace polan::stats {

const ResultWindowMember &paymentDetailMember();

class Tfrmhtsfkmxtj : public ResultWindow
{
public:
    explicit Tfrmhtsfkmxtj(QWidget *parent = nullptr) : ResultWindow(paymentDetailMember(), parent) {}
};

} // namespace polan::stats
