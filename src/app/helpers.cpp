#include "app/helpers.h"

#include "app/share.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/error.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/message.h"

#include <QHash>
#include <algorithm>
#include <QLineEdit>
#include <QTreeWidget>

namespace polan {

int CountOccurrences(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty())
        return 0;
    QString rest = text;
    rest.remove(pattern, Qt::CaseSensitive);
    return int((text.size() - rest.size()) / pattern.size());
}

bool OperatorHasRight(const QString &column)
{
    db::Query &q = DM->UniQuery9;
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("select ") + column + QStringLiteral(" from operator where czy=")
             + db::quoted(CurrentOperator));
    q.open();
    return q.recordCount() > 0 && q.field(column).asBoolean();
}

bool HasRight(const QString &column, const QString &refusal)
{
    if (OperatorHasRight(column))
        return true;
    ui::messageBox(refusal, QStringLiteral("提示"), ui::Icon::Information);
    return false;
}

std::optional<QString> NextRecordNumber(const QString &prefix, const QString &table, const QString &column,
                                        const QDate &today)
{
    const QString dayPrefix = prefix + QLatin1Char('-') + today.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-');
    db::Query &q = DM->UniQuery9;
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("select count(*) as IDCount from ") + table + QStringLiteral(" where "));
    q.addSql(QStringLiteral("substr(") + column + QStringLiteral(",1,12)=") + db::quoted(dayPrefix));
    q.open();
    if (q.field(QStringLiteral("IDCount")).asInteger() == 0)
        return dayPrefix + QStringLiteral("0001");

    // The newest number of the day (largest id), which need not be the largest one.
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("select ") + column + QStringLiteral(" from ") + table + QStringLiteral(" where substr(")
             + column + QStringLiteral(",1,12)=") + db::quoted(dayPrefix));
    q.addSql(QStringLiteral(" order by id desc"));
    q.open();
    const QString newest = q.field(column).asString();
    const QString tail = newest.right(4);
    const bool digits = tail.size() == 4 && std::all_of(tail.begin(), tail.end(), [](QChar c) { return c.isDigit(); });
    if (!digits)
        throw Error(QStringLiteral("“%1”不是有效的整数值。").arg(tail));
    const QString next = QString::number(tail.toInt() + 1);
    if (next.size() > 4)
        return std::nullopt;
    return dayPrefix + next.rightJustified(4, QLatin1Char('0'));
}

void NextRecordNo(const QString &prefix, const QString &table, const QString &column, QLineEdit *box)
{
    if (const auto number = NextRecordNumber(prefix, table, column, QDate::currentDate()))
        box->setText(*number);
}

void BuildTree(QTreeWidget *tree, const QString &table, const QString &nameColumn, int rootImage, int childImage,
               const QVector<QIcon> &images)
{
    ui::BusyCursor busy;
    auto icon = [&images](int index) {
        if (index < 0 || index >= images.size())
            return QIcon();
        QIcon combined = images[index];
        if (images.size() > 1)
            combined.addPixmap(images[1].pixmap(16, 16), QIcon::Selected);
        return combined;
    };
    tree->setUpdatesEnabled(false);
    tree->clear();
    struct Finish
    {
        QTreeWidget *tree;
        ~Finish()
        {
            tree->setUpdatesEnabled(true);
            if (tree->topLevelItemCount() == 0)
                return;
            QTreeWidgetItem *first = tree->topLevelItem(0);
            tree->setCurrentItem(first);
            first->setExpanded(true);
            if (first->childCount() > 0)
                first->child(0)->setExpanded(true);
        }
    } finish{tree};

    QHash<qint64, QTreeWidgetItem *> nodes;
    db::Query &q = DM->UniQuery9;
    q.close();
    q.clearSql();
    q.addSql(QStringLiteral("select * from ") + table + QStringLiteral(" order by id"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const qint64 id = q.field(QStringLiteral("id")).asInteger();
        const qint64 pid = q.field(QStringLiteral("pid")).asInteger();
        const QString name = q.field(nameColumn).asString();
        QTreeWidgetItem *item;
        if (pid == -1) {
            item = new QTreeWidgetItem(QStringList{name});
            tree->insertTopLevelItem(0, item);
            item->setIcon(0, icon(rootImage));
        } else {
            QTreeWidgetItem *parent = nodes.value(pid);
            if (!parent)
                throw Error(QStringLiteral("分类“%1”的上级分类（编号%2）不存在。").arg(name).arg(pid));
            item = new QTreeWidgetItem(parent, QStringList{name});
            item->setIcon(0, icon(childImage));
        }
        item->setData(0, Qt::UserRole, id);
        nodes.insert(id, item);
    }
}

} // namespace polan
