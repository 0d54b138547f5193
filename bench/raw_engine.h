#pragma once
// The raw side of the speed benchmark: the engine's C interface used directly, on the
// same file with the same key and session settings as the program.
#ifndef SQLITE_HAS_CODEC
#error "the raw engine needs SQLITE_HAS_CODEC defined for every file of its target"
#endif
#include "linked_engine.h"
#include "platform/db/vector_state.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Rows copied out of the engine: each value its kind (the engine's code) and its bytes,
// texts and blobs after their length. Each value is copied once, from the engine
// straight into blocks of a mebibyte that are never moved and are reused by the next
// rows, as a plain program keeps a result; only a row that does not fit the rest of a
// block moves to the next one. The least a program keeps to show rows: a value becomes
// a QVariant only when a view asks for it.
class KeptRows
{
public:
    void clear()
    {
        m_rows.clear();
        m_block = 0;
        m_used = 0;
        m_rowStart = 0;
    }
    void append(char kind, const void *data, size_t size)
    {
        char *at = room(1 + size);
        *at = kind;
        if (size > 0)
            std::memcpy(at + 1, data, size);
    }
    void appendSized(char kind, const char *data, int size)
    {
        char *at = room(1 + sizeof size + size_t(size));
        *at = kind;
        std::memcpy(at + 1, &size, sizeof size);
        if (size > 0) // an empty blob has no bytes to point at
            std::memcpy(at + 1 + sizeof size, data, size_t(size));
    }
    // The row appended since the last one kept.
    void keepRow()
    {
        m_rows.push_back(m_blocks[m_block].bytes.get() + m_rowStart);
        m_rowStart = m_used;
    }
    int rows() const { return int(m_rows.size()); }
    QVariant value(int row, int column) const
    {
        const char *at = m_rows[size_t(row)];
        for (int c = 0; c < column; ++c)
            at = next(at);
        switch (*at) {
        case SQLITE_INTEGER:
            return QVariant::fromValue(read<qint64>(at + 1));
        case SQLITE_FLOAT:
            return read<double>(at + 1);
        case SQLITE_NULL:
            return {};
        default:
            return QString::fromUtf8(at + 1 + sizeof(int), read<int>(at + 1));
        }
    }

private:
    static constexpr size_t BlockSize = 1 << 20;

    // Where the next size bytes of the row go: after its start in the current block, or,
    // when they do not fit, in the next block (large enough) with the row begun so far.
    char *room(size_t size)
    {
        if (m_block == m_blocks.size() || m_used + size > m_blocks[m_block].size) {
            const size_t begun = m_block < m_blocks.size() ? m_used - m_rowStart : 0;
            const char *from = begun ? m_blocks[m_block].bytes.get() + m_rowStart : nullptr;
            const size_t next = m_block < m_blocks.size() ? m_block + 1 : m_block;
            if (next == m_blocks.size() || m_blocks[next].size < begun + size) {
                const size_t bytes = std::max(begun + size, BlockSize);
                m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(next), Block{std::make_unique<char[]>(bytes), bytes});
            }
            if (begun)
                std::memcpy(m_blocks[next].bytes.get(), from, begun);
            m_block = next;
            m_rowStart = 0;
            m_used = begun;
        }
        char *at = m_blocks[m_block].bytes.get() + m_used;
        m_used += size;
        return at;
    }
    template <typename T> static T read(const char *at)
    {
        T value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    static const char *next(const char *at)
    {
        switch (*at) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return at + 1 + 8;
        case SQLITE_NULL:
            return at + 1;
        default:
            return at + 1 + sizeof(int) + read<int>(at + 1);
        }
    }

    struct Block
    {
        std::unique_ptr<char[]> bytes;
        size_t size;
    };
    std::vector<Block> m_blocks;
    size_t m_block = 0;    // the block being filled
    size_t m_used = 0;     // bytes used in it
    size_t m_rowStart = 0; // where the row being appended begins in it
    std::vector<const char *> m_rows;
};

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
        if (registerLinkedMoneyUnits(m_db) != SQLITE_OK)
            fail();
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
        m_kept.clear();
        const qint64 bytes = readAll(stmt, m_kept);
        if (rows)
            *rows = m_kept.rows();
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

    // Steps through every row (with stepper, RawEngine::step unless told) and appends the
    // values to kept.
    static qint64 readAll(sqlite3_stmt *stmt, KeptRows &kept, int (*stepper)(sqlite3_stmt *) = step)
    {
        qint64 bytes = 0;
        const int columns = sqlite3_column_count(stmt);
        while (stepper(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const int kind = sqlite3_column_type(stmt, c);
                switch (kind) {
                case SQLITE_INTEGER: {
                    const sqlite3_int64 v = sqlite3_column_int64(stmt, c);
                    kept.append(SQLITE_INTEGER, &v, sizeof v);
                    bytes += sizeof v;
                    break;
                }
                case SQLITE_FLOAT: {
                    const double v = sqlite3_column_double(stmt, c);
                    kept.append(SQLITE_FLOAT, &v, sizeof v);
                    bytes += sizeof v;
                    break;
                }
                case SQLITE_NULL:
                    kept.append(SQLITE_NULL, nullptr, 0);
                    break;
                default: {
                    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                    const int size = sqlite3_column_bytes(stmt, c);
                    kept.appendSized(char(kind), text, size);
                    bytes += size;
                }
                }
            }
            kept.keepRow();
        }
        return bytes;
    }

private:
    [[noreturn]] void fail() { throw std::runtime_error(sqlite3_errmsg(m_db)); }

    sqlite3 *m_db = nullptr;
    KeptRows m_kept; // the last read's rows
};
