#pragma once
// The record stream of an .xls workbook (BIFF5 and BIFF8): the compound file is
// opened with libgsf, its "Workbook" (or BIFF5 "Book") stream read one record at a
// time, and the bytes of a record taken apart by RecordReader.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>

typedef struct _GsfInput GsfInput;
typedef struct _GsfInfile GsfInfile;

namespace polan::sheet {
class ProgressMeter;
}

namespace polan::sheet::biff {

// The record types the reader takes apart.
enum RecordType : quint16 {
    Continue = 0x003C,
    Bof = 0x0809,
    Eof = 0x000A,
    FilePass = 0x002F,
    CodePage = 0x0042,
    DateMode = 0x0022,
    Format = 0x041E,
    Xf = 0x00E0,
    BoundSheet = 0x0085,
    Sst = 0x00FC,
    Number = 0x0203,
    Rk = 0x027E,
    MulRk = 0x00BD,
    Label = 0x0204,
    RString = 0x00D6,
    LabelSst = 0x00FD,
    BoolErr = 0x0205,
    Formula = 0x0006,
    String = 0x0207,
    MergedCells = 0x00E5,
};

struct Record
{
    quint16 type = 0;
    QByteArray data;    // the record's bytes followed by those of its CONTINUE records
    QVector<int> parts; // where each CONTINUE's bytes start in data
};

class RecordStream
{
public:
    // Raises polan::Error naming the file when it holds no workbook stream, telling
    // apart a workbook encrypted with a password.
    explicit RecordStream(const QString &path);
    RecordStream(const RecordStream &) = delete;
    RecordStream &operator=(const RecordStream &) = delete;

    // The next record with the CONTINUE records after it; false at the stream's end or
    // where a record is cut off.
    bool next(Record &record);
    // Moves to a position in the stream, such as a sheet's first record.
    bool seek(quint32 offset);
    // From now on tells meter how far into the stream the reading is.
    void watch(ProgressMeter &meter);
    [[noreturn]] void fail(const QString &reason) const;
    const QString &path() const { return m_path; }

private:
    bool readHeader();

    struct Unref // releases a libgsf object, also when the constructor fails half-way
    {
        void operator()(void *object) const;
    };
    QString m_path;
    std::unique_ptr<GsfInput, Unref> m_file;
    std::unique_ptr<GsfInfile, Unref> m_compound;
    std::unique_ptr<GsfInput, Unref> m_stream;
    ProgressMeter *m_meter = nullptr;
    qint64 m_nextReport = 0;
    bool m_hasHeader = false; // m_type and m_size hold a header read ahead
    quint16 m_type = 0;
    quint16 m_size = 0;
};

// How the texts of a workbook are stored: BIFF8 in UTF-16, with an option byte
// telling whether the high bytes are left out; BIFF5 in the workbook's code page.
struct TextEncoding
{
    bool biff8 = true;
    QByteArray charset = "CP1252"; // the iconv name of a BIFF5 code page
};

// Reads the fields of a record in order. A read past the record's end gives zeros and
// leaves ok() false, so a record is checked once after it is taken apart.
class RecordReader
{
public:
    RecordReader(const Record &record, const TextEncoding &encoding) : m_record(record), m_encoding(encoding) {}

    quint8 u8();
    quint16 u16();
    quint32 u32();
    double f64();
    void skip(int bytes);
    bool atEnd() const { return m_pos >= m_record.data.size(); }
    bool ok() const { return m_ok; }

    // A text with a count of lengthBytes (1 or 2) bytes before it: BIFF8 formatting
    // runs and phonetic data after the characters are skipped.
    QString text(int lengthBytes);

private:
    const char *take(int bytes);
    QString characters(int count, bool wide);
    QString codePageText(int count);

    const Record &m_record;
    const TextEncoding &m_encoding;
    int m_pos = 0;
    int m_part = 0; // the first CONTINUE starting at or after m_pos
    bool m_ok = true;
};

} // namespace polan::sheet::biff
