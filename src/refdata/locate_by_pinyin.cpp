/*
 * Runs the pinyin look-ups for boxes and trees. Both trim the typed text, refuse it if it holds a
 * single quote, and then ask lookUpByPinyin over DM->UniCon1 for a match. LocateByPinyin writes
 * the matched name back into the box, and the contact too when a contact box is given.
 * SearchTreeByPinyin selects the first item whose first column equals the matched name. When there
 * is no match, nothing changes.
 */
#include "refdata/locate_by_pinyin.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/text/entry_text.h"
#include "platform/ui/message.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace polan {
namespace {

// Only a QLineEdit or a QComboBox is read. Any other widget yields an empty text, which
// LocateByPinyin treats as nothing to look up.
QString textOf(QWidget *box)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    return {};
}

void setTextOf(QWidget *box, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setCurrentText(text);
}

bool refuseQuote(const QString &text, const QString &message, const QString &caption, QWidget *box)
{
    // Returns true whenever a quote is present, even when it stays silent, so the caller still
    // skips the look-up.
    if (CountOccurrences(text, QStringLiteral("'")) == 0)
        return false;
    if (!message.isEmpty()) {
        ui::messageBox(message, caption, ui::Icon::Warning);
        if (box)
            box->setFocus();
    }
    return true;
}

} // namespace

void LocateByPinyin(QWidget *box, const LookupSource &source, const QString &quoteMessage, QWidget *contactBox)
{
    const QString text = trimmedEntry(textOf(box));
    if (text.isEmpty() || refuseQuote(text, quoteMessage, QStringLiteral("提示"), box))
        return;
    const std::optional<LookupMatch> match = lookUpByPinyin(DM->UniCon1, source, text);
    if (!match)
        return;
    setTextOf(box, match->name);
    if (contactBox)
        setTextOf(contactBox, match->contact);
}

void SearchTreeByPinyin(QTreeWidget *tree, const LookupSource &source, const QString &typed,
                        const QString &quoteMessage, QWidget *searchBox)
{
    const QString text = trimmedEntry(typed);
    // Unlike LocateByPinyin, an empty text is not skipped here and still goes to the look-up.
    if (refuseQuote(text, quoteMessage, QStringLiteral("失败"), searchBox))
        return;
    // The search box may land on the root itself.
    LookupSource wholeTree = source;
    wholeTree.treeTable = false;
    const std::optional<LookupMatch> match = lookUpByPinyin(DM->UniCon1, wholeTree, text);
    if (!match)
        return;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == match->name) {
            tree->setCurrentItem(*it);
            return;
        }
    }
}

} // namespace polan
