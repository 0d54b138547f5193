#pragma once
// The engine's entry points that money_units.h calls, linked directly: a plain reader
// of the register registers the program's money_units(x) with them, so that it runs
// the same statements doing the same work.
#include "platform/db/money_units.h"

#include <sqlite3.h>

struct LinkedEngine
{
    decltype(&sqlite3_value_type) value_type = sqlite3_value_type;
    decltype(&sqlite3_value_int64) value_int64 = sqlite3_value_int64;
    decltype(&sqlite3_value_double) value_double = sqlite3_value_double;
    decltype(&sqlite3_value_text) value_text = sqlite3_value_text;
    decltype(&sqlite3_result_null) result_null = sqlite3_result_null;
    decltype(&sqlite3_result_int64) result_int64 = sqlite3_result_int64;
    decltype(&sqlite3_result_double) result_double = sqlite3_result_double;
    decltype(&sqlite3_create_function) create_function = sqlite3_create_function;
};

inline const LinkedEngine &linkedEngine()
{
    static const LinkedEngine entries;
    return entries;
}

// money_units(x) on a connection opened by the plain reader; the engine's result code.
inline int registerLinkedMoneyUnits(sqlite3 *db)
{
    return polan::db::registerMoneyUnits<LinkedEngine, &linkedEngine>(db);
}
