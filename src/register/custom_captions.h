#pragma once
// Captions of the six custom contract fields: kept in zdsz and copied into fieldshow by
// field, on the rows of DM->UniQuery8 that the custom field window lists.
#include <QString>
#include <functional>

namespace polan {

// Runs a change of captions in one transaction. On any error the transaction is rolled
// back and DM->UniQuery8 read again, so its rows show what is stored, and the error
// goes on to the caller.
void changeCustomCaptions(const std::function<void()> &change);

// Gives the current row of DM->UniQuery8 the caption, in zdsz and in fieldshow.
void setCurrentCustomCaption(const QString &caption);

} // namespace polan
