/*
 * Tests the character dictionary behind GetPyWbCode, in three groups. The first group covers the
 * codes built for names and texts, and how characters without a usable code are handled. The
 * second covers how Dictionary picks a line for a character. The third covers the built-in
 * dictionary resource itself. GetPyWbCode turns each character into one field of its dictionary
 * line, pinyin initials by default. The last two tests read the resource bytes directly to check
 * their encoding and the order of the lines.
 */
#include "platform/cipher/gbk.h"
#include "refdata/pinyin.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace polan;

namespace {

struct CodeCase
{
    const char *name;
    const char *text;
    DictionaryField field;
    const char *codes;
};

void PrintTo(const CodeCase &c, std::ostream *out) { *out << c.name; }

// Short alias used by most cases below.
constexpr auto Initials = DictionaryField::PinyinInitial;

// Chinese initials are upper case, and full-width capitals and brackets fold to ASCII. ASCII keeps
// its case and inner blanks, while outer blanks and control characters are trimmed. Full-width
// small letters, GBK symbols and characters outside GBK give nothing. The 北京 cases show the other
// fields: full pinyin BEIJING, Wubi UXYIU, and the Wubi key of each character, U and Y.
const CodeCase CodeCases[] = {
    {"CompanyName", "北京物流公司", Initials, "BJWLGS"},
    {"Category", "合同分类", Initials, "HTFL"},
    {"FirstOfSeveralReadings", "重庆", Initials, "ZQ"},
    {"TraditionalForm", "銀行", Initials, "YX"},
    {"FullWidthCapital", "Ａ公司", Initials, "AGS"},
    {"FullWidthBrackets", "（北京）", Initials, "(BJ)"},
    {"NamesOutsideGb2312", "喆玥昇", Initials, "ZYS"},
    {"AsciiKeepsItsCaseAndInnerBlank", "abc 公司", Initials, "abc GS"},
    {"OuterBlanksTrimmed", " 公司 ", Initials, "GS"},
    {"OuterControlsTrimmed", "\t公司\x01", Initials, "GS"},
    {"DigitsAndLetters", "2024年Q3", Initials, "2024NQ3"},
    {"FullWidthLowerCaseVanishes", "ａｂ公司", Initials, "GS"},
    {"GbkSymbolWithoutLineVanishes", "§※公司", Initials, "GS"},
    {"NotInGbkVanishes", "䶮😀", Initials, ""},
    {"EmptyText", "", Initials, ""},
    {"FullPinyin", "北京", DictionaryField::Pinyin, "BEIJING"},
    {"WubiCode", "北京", DictionaryField::Wubi, "UXYIU"},
    {"WubiFirstKeys", "北京", DictionaryField::WubiKey, "UY"},
};

class GetPyWbCodeCases : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(GetPyWbCodeCases, GivesTheCodesOfEachCharacter)
{
    const CodeCase &c = GetParam();
    EXPECT_EQ(GetPyWbCode(QString::fromUtf8(c.text), c.field), QString::fromUtf8(c.codes)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Pinyin, GetPyWbCodeCases, ::testing::ValuesIn(CodeCases),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

struct NameCase
{
    const char *name;
    const char *text;
    const char *initials;
};

void PrintTo(const NameCase &c, std::ostream *out) { *out << c.name; }

// Initials as people type them for common names with characters of several readings.
// 重 and 行 keep their most frequent readings ZHONG and XING, so 重庆 stays ZQ and a bank
// (银行) YX, as the look-up has always given them.
const NameCase NameCases[] = {
    {"Changsha", "长沙市", "CSS"},
    {"Changchun", "长春", "CC"},
    {"Changzhi", "长治", "CZ"},
    {"GreatWallMotor", "长城汽车", "CCQC"},
    {"ChangshaTraditional", "長沙", "CS"},
    {"Xiamen", "厦门", "XM"},
    {"XiamenTraditional", "廈門", "XM"},
    {"Tibet", "西藏自治区", "XZZZQ"},
    {"Chongqing", "重庆", "ZQ"},
    {"HeavyMachinery", "重型机械厂", "ZXJXC"},
    {"TravelAgency", "中国旅行社", "ZGLXS"},
    {"AdministrationCentre", "行政服务中心", "XZFWZX"},
    {"Leshan", "乐山", "LS"},
    {"LuckyFilm", "乐凯胶片", "LKJP"},
    {"ExhibitionCentre", "会展中心", "HZZX"},
    {"ChamberOfCommerce", "温州商会", "WZSH"},
    {"BicycleRental", "单车租赁公司", "DCZLGS"},
    {"ChaoyangDistrict", "朝阳区", "CYQ"},
    {"Chaotianmen", "朝天门", "CTM"},
    {"Shijiazhuang", "石家庄", "SJZ"},
    {"Chengdu", "成都", "CD"},
    {"Dujiangyan", "都江堰", "DJY"},
    {"Bengbu", "蚌埠", "BB"},
    {"ChildrensHospital", "儿童医院", "ETYY"},
};

class PinyinInitialsOfNames : public ::testing::TestWithParam<NameCase>
{
};

// Calls GetPyWbCode without a field, so these cases also pin the default to initials.
TEST_P(PinyinInitialsOfNames, AreWhatPeopleType)
{
    const NameCase &c = GetParam();
    EXPECT_EQ(GetPyWbCode(QString::fromUtf8(c.text)), QString::fromUtf8(c.initials)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Pinyin, PinyinInitialsOfNames, ::testing::ValuesIn(NameCases),
                         [](const auto &paramInfo) { return std::string(paramInfo.param.name); });

// A line holds two characters, then ① pinyin, ② Wubi, ③ initial and ④ Wubi key. When a character
// appears on two lines the first line counts, so 重 reads CHONG. A line's second character finds
// the line too, as 銀 does. A character on no line gets the last line, here with ? in every field.
TEST(PinyinDictionary, FirstLineWinsAndTheLastLineAnswersForMissingCharacters)
{
    const Dictionary dictionary(cipher::toGbk(QStringLiteral("重重①CHONG②TGJF③C④T\r\n"
                                                             "重重①ZHONG②TGJF③Z④T\r\n"
                                                             "银銀①YIN②QVE③Y④Q\r\n"
                                                             "  ①?②?③?④?\r\n")));
    EXPECT_EQ(dictionary.lookup(QChar(u'重')).field(DictionaryField::Pinyin), QStringLiteral("CHONG"));
    EXPECT_EQ(dictionary.lookup(QChar(u'銀')).field(DictionaryField::Wubi), QStringLiteral("QVE"));
    EXPECT_EQ(dictionary.lookup(QChar(u'京')).field(DictionaryField::PinyinInitial), QStringLiteral("?"));
}

// Reads the dictionary from the Qt resource. If the resource cannot be opened, the function
// returns empty bytes, which the next tests assert against.
QByteArray builtInBytes()
{
    QFile file(QStringLiteral(":/dictionary/mywb.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes must decode without replacement characters and re-encode to exactly the same bytes, so
// the resource is pure GBK. Every newline and every carriage return must belong to a CRLF pair.
TEST(PinyinDictionary, IsGbkWithCrLfLinesAndNoZeroByte)
{
    const QByteArray bytes = builtInBytes();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.contains('\0'));
    const QString text = cipher::fromGbk(bytes);
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(cipher::toGbk(text), bytes);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
}

TEST(PinyinDictionary, ChineseLinesComeFirstInReadingOrderAndTheNotFoundLineLast)
{
    // Because the file ends with CRLF, splitting leaves an empty last item. The line before it is
    // the not-found line, whose fields are single blanks.
    QStringList lines = cipher::fromGbk(builtInBytes()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString());
    EXPECT_EQ(lines.takeLast(), QStringLiteral("  ① ② ③ ④ "));

    // Groups 1–2 capture the two characters, 3 the pinyin, 4 a Wubi code of one to four keys from
    // A to Y, 5 the initial and 6 the Wubi key.
    const QRegularExpression chineseLine(QStringLiteral("^(.)(.)①([A-Z]+)②([A-Y]{1,4})③([A-Z])④([A-Y])$"));
    qsizetype chinese = 0;
    QString previousReading;
    for (const QString &line : lines) {
        // The Chinese lines end at the first line that does not start with a Han character. The
        // loop after this one checks that no Han line follows.
        if (line.at(0).script() != QChar::Script_Han)
            break;
        const QRegularExpressionMatch fields = chineseLine.match(line);
        ASSERT_TRUE(fields.hasMatch()) << line.toStdString();
        EXPECT_EQ(fields.captured(5), fields.captured(3).left(1)) << line.toStdString();
        EXPECT_EQ(fields.captured(6), fields.captured(4).left(1)) << line.toStdString();
        // Readings, compared as strings, never decrease, so the Chinese lines are sorted by
        // pinyin.
        EXPECT_LE(previousReading, fields.captured(3)) << line.toStdString();
        previousReading = fields.captured(3);
        ++chinese;
    }
    EXPECT_GT(chinese, 20000); // all of GBK, not only GB2312's 6,763
    for (qsizetype i = chinese; i < lines.size(); ++i)
        EXPECT_NE(lines.at(i).at(0).script(), QChar::Script_Han) << lines.at(i).toStdString();
}

} // namespace
