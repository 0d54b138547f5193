#pragma once
// The four record queries: the execution, change, breach and claim records of every
// contract, newest first, each with its contract's name and archive flag; records of
// contracts not archived are drawn red.
#include "stats/result_window.h"

namespace polan::stats {

const ResultWindowMember &recordQueryMember(RecordQuery query);

template <RecordQuery Q> class RecordQueryWindow : public ResultWindow
{
public:
    explicit RecordQueryWindow(QWidget *parent = nullptr) : ResultWindow(recordQueryMember(Q), parent) {}
};
using Tfrmhtzxqkinfo = RecordQueryWindow<RecordQuery::Execution>;
using Tfrmhtbgqkinfo = RecordQueryWindow<RecordQuery::Change>;
using Tfrmhtwyqkinfo = RecordQueryWindow<RecordQuery::Breach>;
using Tfrmhtspqkinfo = RecordQueryWindow<RecordQuery::Claim>;

} // namespace polan::stats
