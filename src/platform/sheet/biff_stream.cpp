// The compound file through libgsf, which many spreadsheet programs use to read the
// same container: its directory, sector chains and small-stream area are its work.
#include "platform/error.h"
#include "platform/sheet/biff_records.h"
#include "platform/sheet/workbook_formats.h"

#include <QFile>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

namespace polan::sheet::biff {
namespace {
constexpr qint64 ReportEvery = 64 << 10;

// The index of a top-level stream of the compound file, -1 when it has none of that
// name; names are compared without case, as the container does.
int streamIndex(GsfInfile *compound, const char *wanted)
{
    for (int i = 0; i < gsf_infile_num_children(compound); ++i) {
        const QString name = QString::fromUtf8(gsf_infile_name_by_index(compound, i));
        if (name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

GsfInput *workbookStream(GsfInfile *compound)
{
    for (const char *wanted : {"Workbook", "Book"}) {
        if (const int index = streamIndex(compound, wanted); index >= 0)
            return gsf_infile_child_by_index(compound, index);
    }
    return nullptr;
}
} // namespace

RecordStream::RecordStream(const QString &path) : m_path(path)
{
    static const bool ready = (gsf_init(), true);
    Q_UNUSED(ready);
    // libgsf's reasons are English and technical: the user learns what failed.
    m_file.reset(gsf_input_stdio_new(QFile::encodeName(path).constData(), nullptr));
    if (!m_file)
        fail(QStringLiteral("文件无法打开。"));
    m_compound.reset(gsf_infile_msole_new(m_file.get(), nullptr));
    if (!m_compound)
        fail(QStringLiteral("文件的复合文档结构已损坏。"));
    m_stream.reset(workbookStream(m_compound.get()));
    // An .xlsx encrypted with a password is a compound file holding the package encrypted.
    if (!m_stream && streamIndex(m_compound.get(), "EncryptionInfo") >= 0)
        throw Error(passwordText(path));
    if (!m_stream)
        fail(QStringLiteral("文件中没有工作簿。"));
}

void RecordStream::Unref::operator()(void *object) const { g_object_unref(object); }

void RecordStream::fail(const QString &reason) const { throw Error(unreadableText(m_path, reason)); }

bool RecordStream::readHeader()
{
    guint8 header[4];
    if (!gsf_input_read(m_stream.get(), sizeof header, header))
        return false;
    m_type = quint16(header[0] | header[1] << 8);
    m_size = quint16(header[2] | header[3] << 8);
    return true;
}

void RecordStream::watch(ProgressMeter &meter)
{
    m_meter = &meter;
    meter.setTotal(qint64(gsf_input_size(m_stream.get())));
}

bool RecordStream::next(Record &record)
{
    if (m_meter) {
        const qint64 at = qint64(gsf_input_tell(m_stream.get()));
        if (at >= m_nextReport) {
            m_nextReport = at + ReportEvery;
            m_meter->report(at);
        }
    }
    if (!m_hasHeader && !readHeader())
        return false;
    record.type = m_type;
    record.data.resize(0);
    record.parts.clear();
    for (;;) {
        const int start = int(record.data.size());
        record.data.resize(start + m_size);
        if (m_size && !gsf_input_read(m_stream.get(), m_size, reinterpret_cast<guint8 *>(record.data.data() + start)))
            return false;
        m_hasHeader = readHeader();
        if (!m_hasHeader || m_type != Continue)
            return true;
        record.parts.append(int(record.data.size()));
    }
}

bool RecordStream::seek(quint32 offset)
{
    m_hasHeader = false;
    m_nextReport = 0;
    return !gsf_input_seek(m_stream.get(), gsf_off_t(offset), G_SEEK_SET);
}

} // namespace polan::sheet::biff
