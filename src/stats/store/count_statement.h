#pragma once
// What the contract count analysis counts by, and the statement that counts it.
#include <QDate>
#include <QString>
#include <QVector>

namespace polan {

struct CountOption
{
    QString caption; // the option's text in the list, titles and table
    QString column;  // the column of pactinfo counted by
};

// The ten options in the order of the list.
const QVector<CountOption> &countOptions();

// The name of the count in the statement's result.
inline const QString CountField = QStringLiteral("SumHtsl");

// The name of the group of contracts whose value is missing or empty.
inline const QString UnnamedGroup = QStringLiteral("（无分类）");

// Counts the contracts signed from start to end (both included) by the column: one row
// per value, the value first (under the column's own name), then CountField. A missing
// value counts with the empty ones, as UnnamedGroup. receivePay is "全部", "收款" or "付款"; archived is
// "全部", "已归档" or "未归档"; "全部" leaves that filter out.
QString countStatement(const QString &column, const QDate &start, const QDate &end, const QString &receivePay,
                       const QString &archived);

} // namespace polan
