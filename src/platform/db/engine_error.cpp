/*
 * Builds the message shown for an SQLite failure: advice in Chinese for the known result codes,
 * followed by the engine's own text as detail. Every code is reduced to its primary code with &
 * 0xff, so an extended code gets the same advice as its primary one. throwEngineError reads the
 * connection's latest code and text and throws them as an EngineError.
 */
#include "platform/db/engine_error.h"

#include "platform/db/lite_call.h"

#include <algorithm>

namespace polan::db {
namespace {
// A text of our own handed in as the engine's (a check's verdict) already reads in
// Chinese; the engine's own start in English ("no such table: 合同").
bool startsInChinese(const QString &text)
{
    // Digits, spaces and punctuation before the first letter are skipped; a text with no letter at
    // all counts as not Chinese.
    const auto letter = std::find_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    return letter != text.end() && letter->script() == QChar::Script_Han;
}

// For SQLITE_FULL the result is prefix, the disk-full advice, "\n详细信息：" and the engine text; with
// no advice, a Chinese text is returned after the prefix alone, and any other text gets a generic
// advice line first.
QString composedText(int code, const QString &engineText, const QString &prefix)
{
    QString advice = engineAdvice(code);
    if (advice.isEmpty()) {
        if (startsInChinese(engineText))
            return prefix + engineText;
        advice = QStringLiteral("数据库出错，操作没有完成。");
    }
    return prefix + advice + QStringLiteral("\n详细信息：") + engineText;
}
} // namespace

// Only the primary code is kept, so interrupted() matches SQLITE_INTERRUPT even when an extended
// code was passed in.
EngineError::EngineError(int code, const QString &engineText, const QString &prefix)
    : Error(composedText(code & 0xff, engineText, prefix)), m_code(code & 0xff), m_engineText(engineText)
{
}

bool EngineError::interrupted() const { return m_code == SQLITE_INTERRUPT; }

void throwEngineError(sqlite3 *db, const QString &prefix)
{
    throw EngineError(engine().errcode(db), EngineErrorText(db), prefix);
}

QString engineAdvice(int code)
{
    switch (code & 0xff) {
    case SQLITE_READONLY:
        return QStringLiteral("数据库文件或它所在的文件夹是只读的，修改没有保存。"
                              "请去掉数据库文件的只读属性，确认对程序文件夹有写入权限后再试。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开数据库文件，或无法在它旁边建立临时文件。"
                              "请确认程序文件夹存在、不是只读的，并且有读写权限后再试。");
    case SQLITE_PERM:
        return QStringLiteral("没有访问数据库文件的权限。请检查文件的权限设置后再试。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间已满，修改没有保存。请清理磁盘空间后再试。");
    case SQLITE_IOERR:
        return QStringLiteral("读写数据库文件时磁盘出错，操作没有完成。"
                              "请检查磁盘是否已满、是否可以写入，移动磁盘是否已被拔出，然后再试。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据库文件已损坏，或者不是本软件的数据库文件。"
                              "请用备份恢复数据（数据维护→数据恢复，备份在程序文件夹的 backup 文件夹中）。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据库文件正被其他程序使用。请关闭其他使用该文件的程序后再试。");
    case SQLITE_INTERRUPT:
        return QStringLiteral("操作已取消。");
    case SQLITE_NOMEM:
        return QStringLiteral("内存不足，操作没有完成。请关闭其他程序后再试。");
    default:
        return QString();
    }
}

// Also true for the extended variants of both codes, since only the low byte is compared.
bool isDamagedFileCode(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

} // namespace polan::db
