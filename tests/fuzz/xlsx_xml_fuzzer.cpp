// Hands each input to the .xlsx reader as the XML of a package that is whole: the bytes
// before the first NUL are the shared texts, the rest the first sheet. The package
// around them is always sound, so the XML reading is what the fuzzer explores.
#include "platform/error.h"
#include "platform/sheet/workbook_formats.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <zip.h>

namespace {
void add(zip_t *zip, const char *name, const char *data, size_t size)
{
    zip_source_t *source = zip_source_buffer(zip, data, size, 0);
    const zip_int64_t index = zip_file_add(zip, name, source, ZIP_FL_OVERWRITE);
    if (index < 0)
        abort();
    zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
}

const char Workbook[] = R"(<workbook xmlns:r="r"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const char Relations[] = R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray path = QFile::encodeName(QDir::tempPath()
                                                     + QStringLiteral("/xlsx_xml_fuzzer-%1.xlsx").arg(getpid()));
    const char *text = reinterpret_cast<const char *>(data);
    const char *nul = static_cast<const char *>(std::memchr(text, 0, size));
    const size_t strings = nul ? size_t(nul - text) : 0;
    int error = 0;
    zip_t *zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        abort();
    add(zip, "xl/workbook.xml", Workbook, sizeof Workbook - 1);
    add(zip, "xl/_rels/workbook.xml.rels", Relations, sizeof Relations - 1);
    if (nul)
        add(zip, "xl/sharedStrings.xml", text, strings);
    add(zip, "xl/worksheets/sheet1.xml", nul ? nul + 1 : text, nul ? size - strings - 1 : size);
    if (zip_close(zip) != 0)
        abort();
    try {
        polan::sheet::readXlsxGrid(QString::fromLocal8Bit(path));
    } catch (const polan::Error &) {
    }
    return 0;
}
