/*
 * Parses and checks identity numbers and turns their region code into a name. ParseIDNum validates
 * the shape and birthday, calls CalcCheckDigit for 18-character numbers, and fills every
 * TIDNumInfo field except RegionStr. FillRegionStr composes that field from a
 * TRegionCodeTransArray, which LoadRegionCodeFile must have filled and sorted before the binary
 * search in FindRegionName can work.
 */
#include "refdata/ascidnum.h"

#include "platform/cipher/gbk.h"

#include <QFile>
#include <algorithm>
#include <array>

namespace polan {
namespace {
// ISO 7064 MOD 11-2 as GB 11643 writes it: weight 2^(17-i) mod 11 for the i-th digit,
// the check character by the remainder of the weighted sum.
constexpr std::array<int, 17> Weights{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr char CheckCharacters[] = "10X98765432";

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Text past the end gives an empty string, and toInt then returns 0. Callers only use this after
// the length checks.
int digitsAt(const QString &text, int from, int length) { return text.mid(from, length).toInt(); }

// Levels of GB/T 2260 that stand for a kind of area rather than a place.
bool isPlaceholder(const QString &name)
{
    return name == QStringLiteral("市辖区") || name == QStringLiteral("县")
           || name == QStringLiteral("省直辖县级行政区划") || name == QStringLiteral("自治区直辖县级行政区划");
}
} // namespace

bool IsAllDigits(const QString &text) { return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit); }

QChar CalcCheckDigit(const QString &number)
{
    // A wrong length or a non-digit gives a blank, which never equals a real last character, so
    // ParseIDNum fails.
    if (number.size() != 18 || !IsAllDigits(number.left(17)))
        return QLatin1Char(' ');
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (number.at(i).unicode() - '0') * Weights[std::size_t(i)];
    // Example: a weighted sum of 13 leaves 2, which picks 'X'; a sum of 22 leaves 0, which picks
    // '1'.
    return QLatin1Char(CheckCharacters[sum % 11]);
}

bool ParseIDNum(const QString &number, TIDNumInfo &info)
{
    // info is reset first, so on failure the caller sees defaults, not part of a number.
    info = TIDNumInfo();
    const bool fifteen = number.size() == 15;
    if (fifteen) {
        if (!IsAllDigits(number))
            return false;
    } else if (number.size() == 18) {
        const QChar last = number.at(17);
        if (!IsAllDigits(number.left(17)) || !(isDigit(last) || last == QLatin1Char('X') || last == QLatin1Char('x')))
            return false;
    } else {
        return false;
    }
    // The 15-character form has a two-digit year read as 19xx: "650315" at positions 6 to 11 gives
    // 1965-03-15. The 18-character form reads a four-digit year from position 6.
    const QDate birthday = fifteen ? QDate(1900 + digitsAt(number, 6, 2), digitsAt(number, 8, 2), digitsAt(number, 10, 2))
                                   : QDate(digitsAt(number, 6, 4), digitsAt(number, 10, 2), digitsAt(number, 12, 2));
    // QDate rejects days such as February 30, so such a number fails here.
    if (!birthday.isValid())
        return false;
    // Upper-casing lets both 'x' and 'X' match a computed 'X'.
    if (!fifteen && CalcCheckDigit(number) != number.at(17).toUpper())
        return false;
    info.IDNumType = fifteen ? IDNumKind::Fifteen : IDNumKind::Eighteen;
    info.RegionCode = number.left(6);
    info.Birthday = birthday;
    // The 15th or 17th character decides the sex: odd means male, even means female.
    const int sexDigit = number.at(fifteen ? 14 : 16).unicode() - '0';
    info.Sex = sexDigit % 2 == 1 ? IDSex::Male : IDSex::Female;
    info.Checksum = fifteen ? IDChecksum::None : IDChecksum::Correct;
    return true;
}

bool TRegionCodeTransArray::LoadRegionCodeFile(const QString &path)
{
    // Cleared first, so a failed open or an unusable file leaves the array empty.
    m_regions.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Splitting on '\n' and then chopping one trailing '\r' reads both kinds of line ending.
    const QStringList lines = cipher::fromGbk(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(','));
        if (parts.size() != 2 || parts[0].size() != 6 || !IsAllDigits(parts[0]) || parts[1].isEmpty())
            continue;
        m_regions.append({parts[0].toInt(), parts[1]});
    }
    // The look-up halves the range, so the file's own order must not matter.
    std::stable_sort(m_regions.begin(), m_regions.end(),
                     [](const TRegionCodeTransRec &a, const TRegionCodeTransRec &b) { return a.code < b.code; });
    return !m_regions.isEmpty();
}

QString TRegionCodeTransArray::FindRegionName(const QString &code) const
{
    if (code.size() != 6 || !IsAllDigits(code))
        return QString();
    const int target = code.toInt();
    // The search finds the first record not below the target. With duplicate codes, that is the
    // one listed first in the file, because the sort is stable.
    const auto found = std::lower_bound(m_regions.begin(), m_regions.end(), target,
                                        [](const TRegionCodeTransRec &region, int value) { return region.code < value; });
    return found != m_regions.end() && found->code == target ? found->name : QString();
}

// Built from the levels the file knows: a city or county it lacks (one abolished since,
// say) leaves the name of the level above; only an unknown province gives no name.
QString TRegionCodeTransArray::RegionCodeToStr(const QString &code) const
{
    // Codes whose first two digits are 10 or less give no name.
    if (code.size() != 6 || !IsAllDigits(code) || code.left(2).toInt() <= 10)
        return QString();
    // For a code AABBCC: the province is AA0000; then the city AABB00 unless BB is "00"; then the
    // county itself unless CC is "00". A city found with a placeholder name adds nothing but still
    // lets the county in.
    QString name = FindRegionName(code.left(2) + QStringLiteral("0000"));
    if (name.isEmpty() || code.mid(2, 2) == QLatin1String("00"))
        return name;
    const QString city = FindRegionName(code.left(4) + QStringLiteral("00"));
    if (city.isEmpty())
        return name;
    if (!isPlaceholder(city))
        name += city;
    if (code.mid(4, 2) != QLatin1String("00")) {
        // A county missing from the file returns empty, and appending that changes nothing.
        const QString county = FindRegionName(code);
        if (!isPlaceholder(county))
            name += county;
    }
    return name;
}

bool TRegionCodeTransArray::FillRegionStr(TIDNumInfo &info) const
{
    info.RegionStr = RegionCodeToStr(info.RegionCode);
    return !info.RegionStr.isEmpty();
}

} // namespace polan
