#pragma once
// The one table of operator rights: the right's column in `operator`, the caption
// of its item in the rights tree and the group the item stands under. It makes the
// columns of the delivered database, the rights window and the command map.
#include <QString>
#include <QVector>

namespace polan {

struct Right
{
    const char *column;
    QString caption;
    QString group;
};

const QVector<Right> &allRights();
QStringList rightColumns(); // every right's column, in the order of allRights()

} // namespace polan
