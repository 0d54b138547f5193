#pragma once
// "数据压缩和修复": rebuilds the database file without its free pages, after asking.
// The rebuilt file is written beside the database, checked, made durable and only then
// renamed over it, so the former file stays whole until the new one is: after 取消, a
// failure or a power cut at any moment the database is the former one or the rebuilt.
#include <QByteArray>
#include <functional>

class QWidget;

namespace polan {
namespace db {
class Connection;
}

// The question, the work under a progress window with 取消, the message.
void compactDatabase(QWidget *parent);

// done of total (bytes written, then read back by the check); false stops the work.
using CompactionProgress = std::function<bool(qint64 done, qint64 total)>;
// Rebuilds the file of the connection, encrypted with key, and reopens the connection
// on it, keeping what its data sets hold. False when the progress said stop: the file
// is then as it was. Raises an Error with the former file in place and open.
bool rebuildDatabase(db::Connection &connection, const QByteArray &key, const CompactionProgress &progress);

} // namespace polan
