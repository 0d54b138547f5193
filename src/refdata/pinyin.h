#pragma once
// The character dictionary built into the program and GetPyWbCode, which turns a name
// into its pinyin initials (or another of the dictionary's codes) for the pyjm columns.
#include <QChar>
#include <QHash>
#include <QString>
#include <QVector>
#include <array>

namespace polan {

// The four codes of a dictionary line, in file order.
enum class DictionaryField { Pinyin, Wubi, PinyinInitial, WubiKey };

struct DictionaryLine
{
    std::array<QString, 4> fields; // blank-trimmed

    const QString &field(DictionaryField which) const { return fields[std::size_t(which)]; }
};

class Dictionary
{
public:
    // gbkText: the dictionary's GBK lines, each ending CR LF; the last is the not-found line.
    explicit Dictionary(const QByteArray &gbkText);

    // The dictionary embedded in the program, read and indexed on first use.
    static const Dictionary &builtIn();

    // The first line holding the character in either form; the not-found line (a blank
    // in every field) when none does.
    const DictionaryLine &lookup(QChar character) const;

private:
    QVector<DictionaryLine> lines_;
    QHash<QChar, int> firstLineOf_;
};

// Every non-ASCII character of the text replaced by that field of its dictionary line;
// ASCII stays as typed. Outer blanks and control characters are trimmed off the result.
QString GetPyWbCode(const QString &text, DictionaryField field = DictionaryField::PinyinInitial);

} // namespace polan
