// Hands each input to one workbook reader as the file it reads. A refusal (polan::Error)
// is a right answer; a crash, a hang or memory past the limit is a fault.
#include "platform/error.h"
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
        polan::sheet::FUZZ_READER(path);
    } catch (const polan::Error &) {
    }
    return 0;
}
