#include "refdata/pinyin.h"

#include "platform/cipher/gbk.h"

#include <QFile>

namespace polan {
namespace {

const QString Markers = QStringLiteral("①②③④");

// Blanks and control characters off both ends, as the dictionary's fields and the
// result of GetPyWbCode are compared and stored without them.
QString trimmedOfControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

// Field k runs from marker k to marker k + 1, the last one to the end of the line.
DictionaryLine parseLine(const QString &line)
{
    DictionaryLine parsed;
    const qsizetype count = qsizetype(parsed.fields.size());
    qsizetype start = line.indexOf(Markers.at(0));
    for (qsizetype k = 0; k < count && start >= 0; ++k) {
        const qsizetype end = k + 1 < count ? line.indexOf(Markers.at(k + 1), start + 1) : line.size();
        if (end < 0)
            break;
        parsed.fields[std::size_t(k)] = trimmedOfControls(line.mid(start + 1, end - start - 1));
        start = end;
    }
    return parsed;
}

QVector<QByteArray> splitLines(const QByteArray &text)
{
    QVector<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf("\r\n", start);
        if (end < 0)
            end = text.size();
        lines.append(text.mid(start, end - start));
        start = end + 2;
    }
    return lines;
}

} // namespace

Dictionary::Dictionary(const QByteArray &gbkText)
{
    for (const QByteArray &line : splitLines(gbkText)) {
        // A line answers for the character in its first two bytes and for the one in its
        // third and fourth: the simplified form and the traditional one.
        for (const qsizetype offset : {0, 2}) {
            const QByteArray bytes = line.mid(offset, 2).trimmed();
            if (bytes.size() != 2 || static_cast<unsigned char>(bytes.at(0)) < 0x80)
                continue;
            const QString character = cipher::fromGbk(bytes);
            if (character.size() == 1 && !firstLineOf_.contains(character.at(0)))
                firstLineOf_.insert(character.at(0), int(lines_.size()));
        }
        lines_.append(parseLine(cipher::fromGbk(line)));
    }
    if (lines_.isEmpty()) // still a not-found line, so every character gives nothing
        lines_.append(DictionaryLine());
}

const Dictionary &Dictionary::builtIn()
{
    static const Dictionary dictionary = [] {
        QFile file(QStringLiteral(":/dictionary/mywb.txt"));
        return Dictionary(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }();
    return dictionary;
}

const DictionaryLine &Dictionary::lookup(QChar character) const
{
    const auto found = firstLineOf_.constFind(character);
    return found != firstLineOf_.cend() ? lines_.at(*found) : lines_.last();
}

QString GetPyWbCode(const QString &text, DictionaryField field)
{
    const Dictionary &dictionary = Dictionary::builtIn();
    QString codes;
    for (const QChar character : text) {
        if (character.unicode() < 0x80)
            codes.append(character);
        else
            codes.append(dictionary.lookup(character).field(field));
    }
    return trimmedOfControls(codes);
}

} // namespace polan
