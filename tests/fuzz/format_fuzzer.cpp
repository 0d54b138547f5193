// Shows a number through a format code as an import would: the input's first 8 bytes
// are the number, the rest the code (UTF-8). Nothing a code says may crash or hang it.
#include "platform/sheet/number_formats.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const QString code = QString::fromUtf8(reinterpret_cast<const char *>(data) + sizeof value,
                                           qsizetype(size - sizeof value));
    polan::sheet::isGeneralFormat(code);
    for (const bool date1904 : {false, true}) {
        polan::sheet::shownText(value, code, date1904);
        polan::sheet::plainValue(value, code, date1904);
    }
    return 0;
}
