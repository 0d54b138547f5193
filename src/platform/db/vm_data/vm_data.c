/* The program's database engine library.
 *
 * It carries no engine code of its own: it is linked against SQLCipher, so the
 * engine's entry points (sqlite3_open, sqlite3_key, ...) are found through this
 * library when the program looks them up by name after loading it by path.
 * The one function below lets a loader tell this library from a foreign one. */
#include <sqlite3.h>

__attribute__((visibility("default"))) const char *vm_data_engine_version(void) { return sqlite3_libversion(); }
