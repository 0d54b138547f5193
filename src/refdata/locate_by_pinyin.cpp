#include "refdata/locate_by_pinyin.h"

#include "app/helpers.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/ui/message.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace polan {
namespace {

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

std::optional<LookupMatch> runLookup(const LookupSource &source, const QString &text)
{
    db::Query &q = DM->UniQuery9;
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("select ") + source.nameColumn + QStringLiteral(",pyjm")
             + (source.withContact ? QStringLiteral(",lxr") : QString())
             + QStringLiteral(" from ") + source.table + QStringLiteral(" where "));
    // Parenthesised, so a tree's root is excluded from both tests.
    q.addSql(QLatin1Char('(') + db::containsCondition(QStringLiteral("pyjm"), text) + QStringLiteral(" or ")
             + db::containsCondition(source.nameColumn, text) + QLatin1Char(')'));
    if (source.treeTable)
        q.addSql(QStringLiteral(" and pid>=0"));
    q.open();
    if (q.recordCount() == 0)
        return std::nullopt;
    // The first match in stored order, unless a row carries exactly the typed name
    // (or, failing that, exactly the typed initials).
    const int nameIndex = q.fieldIndex(source.nameColumn);
    const int initialsIndex = q.fieldIndex(QStringLiteral("pyjm"));
    int chosen = 0;
    int exactInitials = -1;
    for (int r = 0; r < q.recordCount(); ++r) {
        if (q.value(r, nameIndex).toString() == text) {
            exactInitials = r;
            break;
        }
        if (exactInitials < 0 && q.value(r, initialsIndex).toString().compare(text, Qt::CaseInsensitive) == 0)
            exactInitials = r;
    }
    if (exactInitials >= 0)
        chosen = exactInitials;
    LookupMatch match{q.value(chosen, nameIndex).toString(), QString()};
    if (source.withContact)
        match.contact = q.value(chosen, q.fieldIndex(QStringLiteral("lxr"))).toString();
    return match;
}

bool refuseQuote(const QString &text, const QString &message, const QString &caption, QWidget *box)
{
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

std::optional<LookupMatch> findByPinyin(const LookupSource &source, const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || text.contains(QLatin1Char('\'')))
        return std::nullopt;
    return runLookup(source, text);
}

void LocateByPinyin(QWidget *box, const LookupSource &source, const QString &quoteMessage, QWidget *contactBox)
{
    const QString text = textOf(box).trimmed();
    if (text.isEmpty() || refuseQuote(text, quoteMessage, QStringLiteral("提示"), box))
        return;
    const std::optional<LookupMatch> match = runLookup(source, text);
    if (!match)
        return;
    setTextOf(box, match->name);
    if (contactBox)
        setTextOf(contactBox, match->contact);
}

void SearchTreeByPinyin(QTreeWidget *tree, const LookupSource &source, const QString &typed,
                        const QString &quoteMessage, QWidget *searchBox)
{
    const QString text = typed.trimmed();
    if (refuseQuote(text, quoteMessage, QStringLiteral("失败"), searchBox))
        return;
    // The search box may land on the root itself.
    LookupSource wholeTree = source;
    wholeTree.treeTable = false;
    const std::optional<LookupMatch> match = runLookup(wholeTree, text);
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
