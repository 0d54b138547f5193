#pragma once
// The raw side of the speed benchmark: the engine's C interface used directly, on the
// same file with the same key and session settings as the program.
#ifndef SQLITE_HAS_CODEC
#error "the raw engine needs SQLITE_HAS_CODEC defined for every file of its target"
#endif
#include "platform/db/vector_state.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>
#include <stdexcept>
#include <string>

class RawEngine
{
public:
    RawEngine(const QString &path, const QByteArray &key, const QByteArray &settings)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail();
        if (sqlite3_key(m_db, key.constData(), int(key.size())) != SQLITE_OK)
            fail();
        read("select count(*) from sqlite_master");
        exec(settings.constData());
    }
    ~RawEngine() { sqlite3_close(m_db); }
    RawEngine(const RawEngine &) = delete;
    RawEngine &operator=(const RawEngine &) = delete;

    sqlite3 *handle() const { return m_db; }

    void exec(const char *sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "exec failed";
            sqlite3_free(error);
            throw std::runtime_error(text);
        }
    }

    // Steps through every row, fetching each value as the program's loader does (texts
    // and blobs as bytes, numbers as numbers) and copying it out into rows kept until
    // the next read, as a program that shows them must; returns the bytes of the values.
    qint64 read(const QString &sql, const QVector<QVariant> &binds = {}, int *rows = nullptr)
    {
        sqlite3_stmt *stmt = prepare(sql);
        for (int i = 0; i < binds.size(); ++i)
            bind(stmt, i + 1, binds[i]);
        m_kept.clear(); // the buffer stays: the cheapest a plain program can keep rows
        const qint64 bytes = readAll(stmt, rows, &m_kept);
        sqlite3_finalize(stmt);
        return bytes;
    }

    // One step, with the vector registers' upper halves cleared first as the program's
    // statements do (the toolkit's drawing and hashing leave them in use).
    static int step(sqlite3_stmt *stmt)
    {
        polan::db::clearVectorUpperHalves();
        return sqlite3_step(stmt);
    }

    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            fail();
        return stmt;
    }

    static void bind(sqlite3_stmt *stmt, int index, const QVariant &value)
    {
        switch (value.userType()) {
        case QMetaType::UnknownType:
            sqlite3_bind_null(stmt, index);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }

    // Steps through every row; the values are appended to kept, one row after another.
    static qint64 readAll(sqlite3_stmt *stmt, int *rows = nullptr, std::string *kept = nullptr)
    {
        qint64 bytes = 0;
        int count = 0;
        const int columns = sqlite3_column_count(stmt);
        std::string scratch;
        std::string &out = kept ? *kept : scratch; // without kept, only the current row
        while (step(stmt) == SQLITE_ROW) {
            ++count;
            scratch.clear();
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 v = sqlite3_column_int64(stmt, c);
                    out.append(reinterpret_cast<const char *>(&v), sizeof v);
                    bytes += sizeof v;
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(stmt, c);
                    out.append(reinterpret_cast<const char *>(&v), sizeof v);
                    bytes += sizeof v;
                    break;
                }
                case SQLITE_NULL:
                    out.push_back('\0');
                    break;
                default: {
                    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                    const int size = sqlite3_column_bytes(stmt, c);
                    out.append(reinterpret_cast<const char *>(&size), sizeof size);
                    out.append(text, size_t(size));
                    bytes += size;
                }
                }
            }
        }
        if (rows)
            *rows = count;
        return bytes;
    }

private:
    [[noreturn]] void fail() { throw std::runtime_error(sqlite3_errmsg(m_db)); }

    sqlite3 *m_db = nullptr;
    std::string m_kept; // the values of the last read's rows
};
