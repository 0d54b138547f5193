#pragma once
// The table `operator`: the operators' names, their stored (enciphered) passwords and
// their right columns. Every statement but the list the window shows runs on a query of
// its own.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace polan {
namespace db {
class Connection;
}

// The statement of the list the operators' window shows and writes through: every
// operator's name and stored password in the order they were added.
QString operatorListSql();
// Every operator's name in the order they were added.
QStringList operatorNames(db::Connection &connection);
bool operatorExists(db::Connection &connection, const QString &name);
// The operator's password as stored, or nothing when there is no such operator.
std::optional<QString> storedPassword(db::Connection &connection, const QString &name);
void setStoredPassword(db::Connection &connection, const QString &name, const QString &stored);

// Whether the operator holds the right (false when there is no such operator).
bool operatorHasRight(db::Connection &connection, const QString &name, const QString &column);
// The operator's rights in the order of the columns; all false when there is no such operator.
QVector<bool> operatorRights(db::Connection &connection, const QString &name, const QStringList &columns);
// Writes every given right in one statement; raises an Error when the operator is gone.
void grantRights(db::Connection &connection, const QString &name, const QVector<QPair<QString, bool>> &rights);

} // namespace polan
