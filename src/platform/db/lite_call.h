#pragma once
// The engine loader: loads the engine library from the program folder by absolute
// path at the first connection and binds its entry points by name. Until then, and
// for every entry point the library lacks, the table holds a stub that raises.
#include <QString>
#include <sqlite3.h>

namespace polan::db {

// The entry points in groups of their kind, kept as written:
// clang-format off
#define POLAN_ENGINE_ENTRY_POINTS(X)                                                       \
    X(open) X(open16) X(open_v2) X(close)                                                  \
    X(errcode) X(errmsg) X(last_insert_rowid) X(changes)                                   \
    X(prepare_v2) X(step) X(reset) X(finalize)                                             \
    X(column_count) X(column_type) X(column_name) X(column_origin_name)                    \
    X(column_table_name) X(column_database_name) X(column_decltype) X(column_blob)         \
    X(column_bytes) X(column_double) X(column_int) X(column_int64) X(column_text)          \
    X(bind_parameter_count) X(bind_blob) X(bind_double) X(bind_int) X(bind_int64)          \
    X(bind_null) X(bind_text)                                                              \
    X(result_blob) X(result_double) X(result_error) X(result_error16)                      \
    X(result_error_toobig) X(result_error_nomem) X(result_error_code) X(result_int)        \
    X(result_int64) X(result_null) X(result_text) X(result_text16) X(result_text16le)      \
    X(result_text16be) X(result_value) X(result_zeroblob)                                  \
    X(value_blob) X(value_bytes) X(value_bytes16) X(value_double) X(value_int)             \
    X(value_int64) X(value_text) X(value_text16) X(value_type) X(user_data)               \
    X(libversion) X(libversion_number)                                                     \
    X(create_collation) X(create_collation16) X(create_function) X(create_function16)      \
    X(enable_shared_cache) X(busy_timeout) X(busy_handler)
// clang-format on

using KeyFunction = int (*)(sqlite3 *, const void *, int);

// The 69 entry points: 67 of the engine's interface and the two of its encryption.
struct EngineApi
{
#define POLAN_DECLARE_ENTRY(name) decltype(&::sqlite3_##name) name;
    POLAN_ENGINE_ENTRY_POINTS(POLAN_DECLARE_ENTRY)
#undef POLAN_DECLARE_ENTRY
    KeyFunction key;
    KeyFunction rekey;
};

inline constexpr int EngineEntryPointCount = 69;

// Bound beside the table, by the same rule (a stub that raises until bound): the hook
// through which long statements report their progress (db::ProgressWatch).
using ProgressHandlerFunction = decltype(&::sqlite3_progress_handler);
ProgressHandlerFunction engineProgressHandler();

// The bound table (stubs until loaded). Callers go through it: engine().step(stmt).
const EngineApi &engine();

// Asks for another library file than "vm_data.so" in the program folder; unloads the
// current one when the name differs.
void SetEngineLibraryName(const QString &name);

void SQLiteEngineLoader();
void SQLiteEngineUnload();
bool EngineLoaded();
QString EngineErrorText(sqlite3 *db);
bool EngineHasColumnOrigins();

inline const QString EngineNotLinkedText = QStringLiteral("SQLite function is not linked");
inline const QString EngineNoEncryptionText = QStringLiteral(
    "SQLite DLL that you are using does not support SQLite database encryption. \r"
    "Please download a new DLL or recompile the existing one with encryption support. ");
inline const QString EngineMissingText = QStringLiteral("没有找到珀澜系列软件的数据库驱动文件: ");

} // namespace polan::db
