#pragma once
// Look-up by pinyin initials in the windows: on leaving a look-up box the typed text
// is replaced by the matching name; the tree windows' search box selects the matching
// node instead.
#include "refdata/store/pinyin_lookup.h"

#include <QString>

class QTreeWidget;
class QWidget;

namespace polan {

// The exit handler of a look-up box (a line edit or an editable drop-down). A text
// with a single quote is not looked up: with a message the window says so (caption
// "提示", warning icon) and the focus goes back to the box; without one it is silent.
void LocateByPinyin(QWidget *box, const LookupSource &source, const QString &quoteMessage = QString(),
                    QWidget *contactBox = nullptr);

// The search box of a tree window: selects the first node, in display order, whose
// text is the name found for the typed text. An empty text matches every row.
void SearchTreeByPinyin(QTreeWidget *tree, const LookupSource &source, const QString &typed,
                        const QString &quoteMessage, QWidget *searchBox);

} // namespace polan
