#include "app/compaction.h"

#include "app/database_check.h"
#include "app/database_key.h"
#include "app/store/maintenance.h"
#include "app/vmdata.h"
#include "platform/db/connection.h"
#include "platform/db/long_work.h"
#include "platform/db/progress_watch.h"
#include "platform/error.h"
#include "platform/shell/staged_copy.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/message.h"
#include "platform/ui/progress_window.h"

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

namespace polan {
namespace {
const QString Hint = QStringLiteral("提示");
const QString RebuiltName = QStringLiteral("压缩后的数据库文件");

// The engine's rebuild into the staged file; its size tells how far it is.
bool writeRebuilt(db::Connection &connection, const QString &staged, qint64 expected, const CompactionProgress &progress)
{
    try {
        const db::ProgressWatch watch(connection, [&] {
            return progress(std::min(QFileInfo(staged).size(), expected), 2 * expected);
        });
        rebuildDatabaseInto(connection, staged);
    } catch (const Error &e) {
        if (e.interrupted())
            return false;
        throw;
    }
    return true;
}

// Every page of the rebuilt file read back with the key, on a thread of its own, while
// another brings the file to the disk.
bool checkRebuilt(const QString &staged, const QByteArray &key, qint64 expected, const CompactionProgress &progress)
{
    // Left to finish by itself after 取消, as the check is.
    std::packaged_task<void()> sync([staged] { syncFile(staged); });
    std::future<void> synced = sync.get_future();
    std::thread(std::move(sync)).detach();
    const PageCheckRun pages(staged, key, RebuiltName);
    while (!pages.finished() || synced.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        if (!progress(expected + std::min(pages.bytesRead(), expected), 2 * expected))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    synced.get();
    const DatabaseProblem problem = pages.problem();
    if (problem.found())
        throw Error(QStringLiteral("数据库压缩和修复失败，原数据库文件保持不变。\n") + problem.text());
    return progress(2 * expected, 2 * expected);
}
} // namespace

bool rebuildDatabase(db::Connection &connection, const QByteArray &key, const CompactionProgress &progress)
{
    // The engine's export reports a write refused until the start-up check has passed
    // as a failure of its own, so the check is waited for first.
    if (connection.writesHeld() && !connection.awaitWriteVerdict())
        throw AnnouncedError(QStringLiteral("数据库文件没有通过检查，没有压缩。"));
    // Through the check of the rebuilt file and its putting in place: a write meanwhile
    // would be lost with the file it went to.
    const db::LongWork work(connection);
    const qint64 expected = std::max<qint64>(bytesInUse(connection), 1);
    StagedFile staged(connection.database());
    if (!writeRebuilt(connection, staged.path(), expected, progress) || !checkRebuilt(staged.path(), key, expected, progress))
        return false;
    try {
        staged.putInPlace();
    } catch (const Error &) {
        connection.reopen(); // the file in place, whichever it is, is whole
        throw;
    }
    connection.reopen();
    return true;
}

void compactDatabase(QWidget *parent)
{
    if (ui::messageBox(QStringLiteral("确实要压缩和修复数据库文件吗？"), Hint, ui::Icon::Question, ui::Yes | ui::No) != ui::Yes)
        return;
    bool done = false;
    {
        ui::BusyCursor busy;
        ui::ProgressWindow window(QStringLiteral("正在压缩和修复数据库文件……"), parent);
        done = rebuildDatabase(DM->UniCon1, DatabaseKey,
                               [&window](qint64 written, qint64 total) { return window.step(written, total); });
    }
    if (done)
        ui::messageBox(QStringLiteral("数据库压缩和修复成功！"), Hint, ui::Icon::Information);
}

} // namespace polan
