#pragma once
// The statements of the statistics' result windows: the payment details, the three
// payment summaries and the four record queries. Each is loaded whole, in one of four
// ways: every row, one of the member's two radio choices, or a criteria condition.
#include <QStringList>

namespace polan::stats {

enum class ResultLoad { All, FirstRadio, SecondRadio, Condition };

// Payment records with their contracts' main facts, newest record first. The radios
// are "收款" and "付款".
QStringList paymentDetailStatement(ResultLoad load, const QString &condition = QString());

enum class PaymentSummary { ByContract, ByParty, BySalesperson };

// The payments of each contract are added up first (the condition and the radio's
// receive/pay type narrow the payment rows there); then the contracts are grouped by
// the summary's key, and their own amounts are added to set against the sums. A
// contract without payments is in no group. An empty condition gives every row.
QStringList paymentSummaryStatement(PaymentSummary summary, ResultLoad load, const QString &condition = QString());
// The summaries' amount columns, all sums given in ten-thousandths (Query::setMoneyUnitColumns).
const QStringList &paymentSummaryMoneyUnits();

enum class RecordQuery { Execution, Change, Breach, Claim };

// The records of one kind with their contracts' name and archive flag, newest record
// first. The radios are "未归档" and "已归档".
QStringList recordQueryStatement(RecordQuery query, ResultLoad load, const QString &condition = QString());

} // namespace polan::stats
