/*
 * Keeps one process-wide loader state behind a mutex. SQLiteEngineLoader opens the library and
 * fills an EngineApi table by symbol name; SQLiteEngineUnload, or a change of library name, puts
 * the stub table back; engine() hands out the table in whatever state it is in. Each slot is
 * either a bound symbol or a stub of the same signature that raises Error, so a call made before
 * loading or after unloading throws instead of calling through a null pointer.
 */
#include "platform/db/lite_call.h"

#include "platform/db/engine_settings.h"
#include "platform/error.h"
#include "platform/shell/program_folder.h"

#include <dlfcn.h>
#include <mutex>

namespace polan::db {
namespace {

// Specialised on a function pointer type, so each stub has exactly the signature of the slot it
// fills, with R and A deduced from decltype of that slot.
template <typename F> struct Stub;
template <typename R, typename... A> struct Stub<R (*)(A...)>
{
    static R notLinked(A...) { throw Error(EngineNotLinkedText); }
    static R noEncryption(A...) { throw Error(EngineNoEncryptionText); }
};

EngineApi stubbedApi()
{
    EngineApi api{};
// Every listed slot first gets the not-linked stub; key and rekey are then overwritten with the
// stub that reports missing encryption.
#define POLAN_STUB_ENTRY(name) api.name = &Stub<decltype(api.name)>::notLinked;
    POLAN_ENGINE_ENTRY_POINTS(POLAN_STUB_ENTRY)
#undef POLAN_STUB_ENTRY
    api.key = &Stub<KeyFunction>::noEncryption;
    api.rekey = &Stub<KeyFunction>::noEncryption;
    return api;
}

struct LoaderState
{
    std::mutex lock;
    QString libraryName;
    void *handle = nullptr;
    bool loaded = false;
    bool hasColumnOrigins = false;
    // Starts as the stub table, so engine() can be called before any load.
    EngineApi api = stubbedApi();
    ProgressHandlerFunction progressHandler = &Stub<ProgressHandlerFunction>::notLinked;

    // The state is a function-local static, so this runs at process exit and closes a library that
    // is still loaded.
    ~LoaderState()
    {
        if (handle)
            dlclose(handle);
    }
};

LoaderState &state()
{
    static LoaderState s;
    return s;
}

const QString DefaultLibraryName = QStringLiteral("vm_data.so");

// A symbol the library lacks leaves the slot as it was, which is the raising stub.
template <typename F> void bind(void *handle, const char *symbol, F &slot)
{
    if (void *p = dlsym(handle, symbol))
        slot = reinterpret_cast<F>(p);
}

// The caller holds s.lock. Nothing happens when nothing is loaded; otherwise the table and the
// progress hook go back to stubs, so no pointer into the closed library remains.
void unloadLocked(LoaderState &s)
{
    if (!s.loaded)
        return;
    s.loaded = false;
    dlclose(s.handle);
    s.handle = nullptr;
    s.api = stubbedApi();
    s.progressHandler = &Stub<ProgressHandlerFunction>::notLinked;
}

} // namespace

const EngineApi &engine() { return state().api; }

ProgressHandlerFunction engineProgressHandler() { return state().progressHandler; }

void SetEngineLibraryName(const QString &name)
{
    LoaderState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // The same name keeps the loaded library. A new name unloads it, and the next
    // SQLiteEngineLoader opens the new file.
    if (s.libraryName == name)
        return;
    unloadLocked(s);
    s.libraryName = name;
}

void SQLiteEngineLoader()
{
    LoaderState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // Already loaded: nothing to do, so this can be called before every connection.
    if (s.loaded)
        return;
    if (s.libraryName.isEmpty())
        s.libraryName = DefaultLibraryName;
    // By absolute path only: a library of the same name elsewhere on the system
    // search path must never stand in for ours.
    const QByteArray path = (programFolder() + s.libraryName).toLocal8Bit();
    void *handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    // The state stays unloaded with its stubs, so a later call tries again.
    if (!handle)
        throw Error(EngineMissingText + s.libraryName);

    // Refused once the engine has been used in this process (a library already loaded
    // under another name): it then keeps the settings it had.
    if (void *config = dlsym(handle, "sqlite3_config"))
        configureEngine(reinterpret_cast<int (*)(int, ...)>(config));
    // Binding fills a local table, which is assigned to the state only once all binding is done.
    EngineApi api = stubbedApi();
#define POLAN_BIND_ENTRY(name) bind(handle, "sqlite3_" #name, api.name);
    POLAN_ENGINE_ENTRY_POINTS(POLAN_BIND_ENTRY)
#undef POLAN_BIND_ENTRY
    bind(handle, "sqlite3_key", api.key);
    bind(handle, "sqlite3_rekey", api.rekey);
    bind(handle, "sqlite3_progress_handler", s.progressHandler);
    // Column origins count as available only when all three functions are present.
    s.hasColumnOrigins = dlsym(handle, "sqlite3_column_origin_name") && dlsym(handle, "sqlite3_column_table_name")
                         && dlsym(handle, "sqlite3_column_database_name");
    s.api = api;
    s.handle = handle;
    s.loaded = true;
}

void SQLiteEngineUnload()
{
    LoaderState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    unloadLocked(s);
}

bool EngineLoaded()
{
    LoaderState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.loaded;
}

QString EngineErrorText(sqlite3 *db) { return QString::fromUtf8(engine().errmsg(db)); }

bool EngineHasColumnOrigins()
{
    LoaderState &s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.loaded && s.hasColumnOrigins;
}

} // namespace polan::db
