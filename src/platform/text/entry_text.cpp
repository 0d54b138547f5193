#include "platform/text/entry_text.h"

namespace polan {
namespace {
bool isBlankOrControl(QChar c) { return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control; }
} // namespace

QString trimmedEntry(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrControl(text.at(end - 1)))
        --end;
    return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

qsizetype firstUnstoredCharacter(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A valid pair is skipped whole. A low surrogate met first, or a high one at the end or
        // before a non-low, is lone.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return i;
    }
    return -1;
}

QString halfWidth(const QString &text)
{
    QString plain = text;
    for (QChar &c : plain) {
        // U+FF01 to U+FF5E lie at a fixed offset from ASCII 0x21 to 0x7E: full-width '1' (U+FF11)
        // minus 0xFF01 plus 0x21 gives 0x31, which is '1'.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFF01 + 0x21));
        else if (c.unicode() == 0x3000)
            c = QLatin1Char(' ');
    }
    return plain;
}

} // namespace polan
