#pragma once
// Chinese resident identity-card numbers (GB 11643): the 15- and 18-character forms,
// their check character (ISO 7064 MOD 11-2), birthday and sex, and the names of the
// GB/T 2260 region codes they begin with, read from a "NNNNNN,name" region file.
#include <QDate>
#include <QString>
#include <QVector>

namespace polan {

enum class IDNumKind { Fifteen, Eighteen };
enum class IDSex { Male, Female };
enum class IDChecksum { None, Correct }; // none: a 15-character number carries no check

struct TIDNumInfo
{
    IDNumKind IDNumType = IDNumKind::Eighteen;
    QString RegionCode; // the first six characters
    QString RegionStr;  // the composed region name, filled by TRegionCodeTransArray::FillRegionStr
    QDate Birthday;
    IDSex Sex = IDSex::Male;
    IDChecksum Checksum = IDChecksum::None;
};

// Not empty and only the ASCII digits 0-9.
bool IsAllDigits(const QString &text);
// The check character of an 18-character number over its first 17 digits ('X' for
// ten); a blank for any other length.
QChar CalcCheckDigit(const QString &number);
// False for a wrong length, a non-digit where a digit belongs, an impossible birthday
// or a check character that does not match; the number is taken exactly as given.
bool ParseIDNum(const QString &number, TIDNumInfo &info);

// One region of the region file.
struct TRegionCodeTransRec
{
    int code = 0;
    QString name;
};

// The region names of one region file, sorted by code whatever the file's order.
class TRegionCodeTransArray
{
public:
    // The file is GBK text; empty lines, "#" lines and lines that are not six digits,
    // a comma and a name are skipped. False when no line could be taken.
    bool LoadRegionCodeFile(const QString &path);
    bool isEmpty() const { return m_regions.isEmpty(); }
    int size() const { return int(m_regions.size()); }

    // The name stored under the code; empty when the file has no such code.
    QString FindRegionName(const QString &code) const;
    // Province, city and county names of a code joined, each level once (a "00" part
    // adds nothing, nor do the placeholder levels such as 市辖区). A level the file
    // lacks ends the name at the level above; empty when the province is not in the file.
    QString RegionCodeToStr(const QString &code) const;
    // Puts the region name of the number into info.RegionStr; false when it is empty.
    bool FillRegionStr(TIDNumInfo &info) const;

private:
    QVector<TRegionCodeTransRec> m_regions;
};

} // namespace polan
