// Hands each input to one workbook reader as the file it reads, and shows each of its
// formatted numbers as an import would. A refusal (polan::Error) is a right answer; a
// crash, a hang or memory past the limit is a fault.
#include "platform/error.h"
#include "platform/sheet/number_formats.h"
#include "platform/sheet/workbook_formats.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {
// The input lives in memory, under a path the readers open as any file.
int inputFile()
{
    const int fd = memfd_create("workbook", 0);
    if (fd < 0)
        abort();
    return fd;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int fd = inputFile();
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        abort();
    try {
        const polan::sheet::SheetGrid grid = polan::sheet::FUZZ_READER(path);
        for (const polan::sheet::SheetRow &row : grid.rows) {
            for (const QVariant &cell : row) {
                if (cell.metaType() != QMetaType::fromType<polan::sheet::FormattedNumber>())
                    continue;
                const auto number = cell.value<polan::sheet::FormattedNumber>();
                const QString format = grid.formats.at(number.format);
                polan::sheet::shownText(number.value, format, grid.date1904);
                polan::sheet::plainValue(number.value, format, grid.date1904);
            }
        }
    } catch (const polan::Error &) {
    }
    return 0;
}
