#pragma once
// The statements of the notice list (table tongzhi): every notice, and the notices
// matching one search criterion, newest first.
#include <QString>
#include <QStringList>
#include <QVector>

namespace polan {

QString allNoticesSql();

// The words a notice's importance (zycd) and kind (tznb) are chosen from.
const QStringList &noticeImportances();
const QStringList &noticeKinds();

// How a search basis takes its value.
enum class NoticeValue { Text, Choice, Dates };

struct NoticeSearchBasis
{
    QString caption; // "通知编号"
    QString column;  // "tzbh"
    NoticeValue value;
    bool alwaysExact; // the importance is one of a few words: never a part of one
    QStringList choices;
};

// In the order the search dialog offers them.
const QVector<NoticeSearchBasis> &noticeSearchBases();

struct NoticeSearch
{
    int basis = 0;     // index into noticeSearchBases()
    bool fuzzy = true; // a part of the text, where the basis allows it
    QString value;     // text or choice, trimmed
    QString from, to;  // a date range, "yyyy-mm-dd", both included
};

QString noticeSearchSql(const NoticeSearch &search);

} // namespace polan
