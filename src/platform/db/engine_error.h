#pragma once
// An error reported by the database engine. Where the user can do something about it
// (a read-only file or folder, a full disk, a damaged or foreign file, a file held by
// another program) the text says so in Chinese first; any other fault gets a general
// Chinese line. The engine's own words follow as a detail line.
#include "platform/error.h"

struct sqlite3;

namespace polan::db {

class EngineError : public Error
{
public:
    // prefix goes before the explanation ("打开数据库失败：" and the like); may be empty.
    EngineError(int code, const QString &engineText, const QString &prefix = QString());
    // The primary result code (SQLITE_FULL, SQLITE_CORRUPT, ...).
    int code() const { return m_code; }
    const QString &engineText() const { return m_engineText; }
    // A statement a db::ProgressWatch stopped.
    bool interrupted() const override;

private:
    int m_code;
    QString m_engineText;
};

// The last error of the handle as an EngineError.
[[noreturn]] void throwEngineError(sqlite3 *db, const QString &prefix = QString());

// What a result code means to the user and what to do; empty for codes that only a
// developer can act on (a wrong statement, a broken constraint).
QString engineAdvice(int code);

// Whether the code says the file is damaged or is not a database of this engine.
bool isDamagedFileCode(int code);

} // namespace polan::db
