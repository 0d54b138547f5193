#pragma once
// Captions of the six custom contract fields: kept in zdsz and copied into fieldshow by
// field. The writes work on the list of zdsz rows the custom field window shows.
#include <QHash>
#include <QString>

namespace polan {
namespace db {
class Connection;
class DataSet;
class Query;
} // namespace db

// Reopens the query on every custom field's row: field (zd), default and current caption.
void openCustomFieldList(db::Query &list);

// The current caption of every custom field, by field (zdy1 … zdy6).
QHash<QString, QString> customFieldCaptions(db::Connection &connection);

// Gives the list's current row the caption, in zdsz and in fieldshow.
void renameCustomField(db::Connection &connection, db::DataSet &list, const QString &caption);
// Gives every row of the list its default caption again.
void restoreDefaultCaptions(db::Connection &connection, db::DataSet &list);

// Both run in one transaction. On any error it is rolled back and the list read again,
// so its rows show what is stored, and the error goes on to the caller.

} // namespace polan
