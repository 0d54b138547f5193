#pragma once
// Why a file could not be read or written, in Chinese with what to do, followed by the
// system's own text as a detail line.
#include <QString>

namespace polan {

// What a system error number means for a file that is read or written; 0 gives the
// general reason.
QString fileErrorReason(int error);
// The same for a file that is only read: a refused access asks for the right to read it,
// not to write.
QString fileReadReason(int error);

// Why the file at path cannot be written, for writers that only say that they failed
// (PDF, pictures): the reason an opening for writing is refused, or the general reason
// when it is not. Leaves no new file behind.
QString fileWriteReason(const QString &path);

} // namespace polan
