/*
 * Tests the ID number rules, the region-code table and the ID look-up window. Parameterised cases
 * feed ParseIDNum numbers it should accept or refuse, and check the fields it fills. A small GBK
 * region file, written to a temporary folder, drives how TRegionCodeTransArray loads entries and
 * builds a full name from province, city and county. The shipped regioncode.dat backs the checks
 * on real codes. The window fixture points the program folder at its own temporary directory in
 * SetUp and copies the shipped file there only when a test asks, so each window reads only what
 * its test placed.
 */
#include "platform/cipher/gbk.h"
#include "platform/shell/program_folder.h"
#include "refdata/ascidnum.h"
#include "refdata/shengfenidsearch.h"
#include "support/expected_messages.h"
#include "support/ui_script.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace polan;

namespace {

// The path comes from the program directory macro at build time. The shipped-file test asserts
// that this file loads, and the window tests copy it.
const QString ShippedRegionFile = QStringLiteral(POLAN_PROGRAM_DIR "/regioncode.dat");

// ---- numbers ----------------------------------------------------------------------

struct NumberCase
{
    const char *label;
    const char *number;
    bool valid;
    // Empty for refused cases, which return before the birthday is compared.
    const char *birthday; // yyyy-MM-dd when valid
    IDSex sex;
};

// Lets gtest print a case by its label rather than its raw bytes.
void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.label; }

class IDNumberTest : public ::testing::TestWithParam<NumberCase>
{
};

// For an accepted number, the region is its first six characters. The kind and the checksum state
// follow from the length alone, because only 18-character numbers carry a check character.
TEST_P(IDNumberTest, IsTakenOrRefused)
{
    const NumberCase &c = GetParam();
    TIDNumInfo info;
    // ASSERT stops the test here, so a refused number never goes on to read the unfilled info.
    ASSERT_EQ(ParseIDNum(QString::fromUtf8(c.number), info), c.valid);
    if (!c.valid)
        return;
    const QString number = QString::fromUtf8(c.number);
    EXPECT_EQ(info.RegionCode, number.left(6));
    EXPECT_EQ(info.Birthday.toString(QStringLiteral("yyyy-MM-dd")), QString::fromUtf8(c.birthday));
    EXPECT_EQ(info.Sex, c.sex);
    EXPECT_EQ(info.IDNumType, number.size() == 15 ? IDNumKind::Fifteen : IDNumKind::Eighteen);
    EXPECT_EQ(info.Checksum, number.size() == 15 ? IDChecksum::None : IDChecksum::Correct);
}

// Sex comes from the digit just before the check character: the 17th of 18, or the last of 15. Odd
// means male and even means female, so ...002 is female and ...001 is male. A 15-character number
// has a two-digit year read as 19yy, so 491231 gives 1949-12-31. The sex of a refused case is
// never compared.
const NumberCase NumberCases[] = {
    {"EighteenWithCheckX", "11010519491231002X", true, "1949-12-31", IDSex::Female},
    {"EighteenWithSmallX", "11010519491231002x", true, "1949-12-31", IDSex::Female},
    {"EighteenWithCheckDigit", "440524188001010014", true, "1880-01-01", IDSex::Male},
    {"EighteenOnALeapDay", "130100198802290048", true, "1988-02-29", IDSex::Female},
    {"FifteenInThe1900s", "110105491231002", true, "1949-12-31", IDSex::Female},
    {"FifteenMale", "440524800101001", true, "1980-01-01", IDSex::Male},
    {"WrongCheckCharacter", "110105194912310021", false, "", IDSex::Male},
    {"OneDigitChanged", "11010519491231012X", false, "", IDSex::Male},
    {"XWhereADigitBelongs", "11010519491231002Y", false, "", IDSex::Male},
    {"MonthThirteen", "110105194913310020", false, "", IDSex::Male},
    {"ThirtiethOfFebruary", "110105199002300016", false, "", IDSex::Male},
    {"FifteenWithALetter", "11010549123100X", false, "", IDSex::Male},
    {"FifteenWithABadDay", "110105490230002", false, "", IDSex::Male},
    {"Sixteen", "1101054912310021", false, "", IDSex::Male},
    {"Seventeen", "11010519491231002", false, "", IDSex::Male},
    {"FifteenAndABlank", "110105491231002 ", false, "", IDSex::Male},
    {"FullWidthDigits", "１１０１０５４９１２３１００２", false, "", IDSex::Male},
    {"Empty", "", false, "", IDSex::Male},
};

// Each instance is named by its label, so labels must stay unique and made of letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Numbers, IDNumberTest, ::testing::ValuesIn(NumberCases),
                         [](const ::testing::TestParamInfo<NumberCase> &paramInfo) {
                             return std::string(paramInfo.param.label);
                         });

// Under the standard weights 7 9 10 5 8 4 2 1 6 3 7 9 10 5 8 4 2, the first 17 digits of
// 11010519491231002X sum to 167. 167 mod 11 is 2, which maps to X in the sequence 1 0 X 9 8 7 6 5
// 4 3 2. The 18th character is ignored: the second case passes 0 and still expects 4. A
// 17-character input gives a blank.
TEST(IDNumber, CheckCharacterFollowsTheWeightedSum)
{
    EXPECT_EQ(CalcCheckDigit(QStringLiteral("11010519491231002X")), QLatin1Char('X'));
    EXPECT_EQ(CalcCheckDigit(QStringLiteral("440524188001010010")), QLatin1Char('4'));
    EXPECT_EQ(CalcCheckDigit(QStringLiteral("110105199003074560")), QLatin1Char('0'));
    EXPECT_EQ(CalcCheckDigit(QStringLiteral("11010519491231002")), QLatin1Char(' '));
    // An empty string is not all digits, and a blank inside the string also fails the check.
    EXPECT_TRUE(IsAllDigits(QStringLiteral("0123456789")));
    EXPECT_FALSE(IsAllDigits(QString()));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("12 3")));
}

// ---- region names -----------------------------------------------------------------

class RegionFile
{
public:
    // Writes the lines as GBK with CRLF after every line, including the last. If the file cannot
    // be opened, nothing is written and the test's load then fails.
    explicit RegionFile(const QStringList &lines)
    {
        QFile file(path());
        if (file.open(QIODevice::WriteOnly))
            file.write(cipher::toGbk(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // The file sits in the temporary folder, which QTemporaryDir removes by default when the
    // object dies, so the file lasts only as long as this RegionFile.
    QString path() const { return m_dir.filePath(QStringLiteral("regioncode.dat")); }

private:
    QTemporaryDir m_dir;
};

// Deliberately out of order, with lines the loader must pass over.
const QStringList SmallRegionFile{
    "# comment line",
    "110105,朝阳区",
    "110000,北京市",
    "110100,市辖区",
    "",
    "130100,石家庄市",
    "130000,河北省",
    "130102,长安区",
    "130181,辛集市",
    "130200,唐山市",
    "130203,路北区",
    "429000,省直辖县级行政区划",
    "429004,仙桃市",
    "420000,湖北省",
    "130300,县",
    "130321,青龙满族自治县",
    "100000,不是省",
    "100101,不是县",
    "2101,太短",
    "21010A,不是数字",
    "210100,沈阳市,多一段",
    "210000,",
    "500000,重庆市",
    "500200,县",
    "500229,城口县",
};

struct RegionCase
{
    const char *label;
    const char *code;
    const char *name; // empty: unknown
};

void PrintTo(const RegionCase &c, std::ostream *os) { *os << c.label; }

class RegionNameTest : public ::testing::TestWithParam<RegionCase>
{
};

// Each case loads its own copy of the small file. A name joins the province (code xx0000), the
// city (xxxx00) and the county entries. A city level named 市辖区, 县 or 省直辖县级行政区划 is left out, a
// level missing from the file is skipped, and a missing province empties the whole name. For
// example, 110105 gives 北京市朝阳区 without 市辖区.
TEST_P(RegionNameTest, ComposesEachLevelTheFileKnowsOnce)
{
    const RegionFile file(SmallRegionFile);
    TRegionCodeTransArray regions;
    ASSERT_TRUE(regions.LoadRegionCodeFile(file.path()));
    EXPECT_EQ(regions.RegionCodeToStr(QString::fromUtf8(GetParam().code)), QString::fromUtf8(GetParam().name));
}

// The unknown cases show a missing province, a province code of 10 or less, a non-digit code and a
// five-character code. Each yields an empty string, not an error.
const RegionCase RegionCases[] = {
    {"Province", "110000", "北京市"},
    {"CountyUnderAMunicipality", "110105", "北京市朝阳区"},
    {"City", "130100", "河北省石家庄市"},
    {"County", "130102", "河北省石家庄市长安区"},
    {"CountyOfACityNamedAsItsKind", "130321", "河北省青龙满族自治县"},
    {"CountyOfAPlaceholderCity", "500229", "重庆市城口县"},
    {"DirectlyGovernedUnit", "429004", "湖北省仙桃市"},
    {"CityNotInTheFileGivesTheProvince", "130400", "河北省"},
    {"CountyOfACityNotInTheFileGivesTheProvince", "130481", "河北省"},
    {"CountyNotInTheFileGivesProvinceAndCity", "130199", "河北省石家庄市"},
    {"CountyNotInTheFileUnderAPlaceholderCity", "500299", "重庆市"},
    {"ProvinceNotInTheFile", "210100", ""},
    {"CountyOfAProvinceNotInTheFile", "210102", ""},
    {"ProvinceCodeOfTenOrLess", "100101", ""},
    {"NotDigits", "11010X", ""},
    {"TooShort", "11010", ""},
};

INSTANTIATE_TEST_SUITE_P(Codes, RegionNameTest, ::testing::ValuesIn(RegionCases),
                         [](const ::testing::TestParamInfo<RegionCase> &paramInfo) {
                             return std::string(paramInfo.param.label);
                         });

// 19 of the 25 lines become entries. The three-field line and the nameless line are among those
// dropped, as the empty results for 210100 and 210000 show.
TEST(RegionCodeFile, SkipsMalformedLinesAndSortsWhatItTakes)
{
    const RegionFile file(SmallRegionFile);
    TRegionCodeTransArray regions;
    ASSERT_TRUE(regions.LoadRegionCodeFile(file.path()));
    EXPECT_EQ(regions.size(), 19);
    EXPECT_EQ(regions.FindRegionName(QStringLiteral("110000")), QStringLiteral("北京市"));
    EXPECT_EQ(regions.FindRegionName(QStringLiteral("500229")), QStringLiteral("城口县"));
    EXPECT_EQ(regions.FindRegionName(QStringLiteral("210100")), QString());
    EXPECT_EQ(regions.FindRegionName(QStringLiteral("210000")), QString());
}

// A missing file and a file with no usable line both return false. After the second load the array
// is empty and a code composes to an empty name.
TEST(RegionCodeFile, AMissingOrEmptyFileGivesNoRegion)
{
    TRegionCodeTransArray regions;
    EXPECT_FALSE(regions.LoadRegionCodeFile(QStringLiteral("/nonexistent/regioncode.dat")));
    const RegionFile onlyComments({"# nothing else", "", "12345,太短"});
    EXPECT_FALSE(regions.LoadRegionCodeFile(onlyComments.path()));
    EXPECT_TRUE(regions.isEmpty());
    EXPECT_EQ(regions.RegionCodeToStr(QStringLiteral("110105")), QString());
}

// Checks real data from the shipped file. Codes of districts that no longer exist still name
// whichever province and city levels remain, through the same skipping of missing levels.
TEST(RegionCodeFile, TheShippedFileNamesTodaysRegions)
{
    TRegionCodeTransArray regions;
    ASSERT_TRUE(regions.LoadRegionCodeFile(ShippedRegionFile));
    EXPECT_GT(regions.size(), 3000);
    const std::pair<const char *, const char *> known[] = {
        {"110105", "北京市朝阳区"},
        {"310115", "上海市浦东新区"},
        {"440305", "广东省深圳市南山区"},
        {"420600", "湖北省襄阳市"},
        {"429004", "湖北省仙桃市"},
        {"659001", "新疆维吾尔自治区石河子市"},
        {"540000", "西藏自治区"},
        // districts abolished since: the levels that remain
        {"110103", "北京市"},
        {"310103", "上海市"},
        {"440102", "广东省广州市"},
    };
    // The code is streamed into the failure message, so a broken entry can be identified.
    for (const auto &[code, name] : known)
        EXPECT_EQ(regions.RegionCodeToStr(QString::fromUtf8(code)), QString::fromUtf8(name)) << code;
}

// ---- the window -------------------------------------------------------------------

class IDCardWindowTest : public ::testing::Test
{
protected:
    // The window looks for its data file in the program folder. Pointing that folder at this
    // test's directory means the region file is there only after shipRegionFile.
    void SetUp() override { setProgramFolder(m_dir.path()); }
    void TearDown() override { setProgramFolder(QString()); }

    // Copies under RegionCodeFileName, the name the window looks for, not necessarily the source
    // file's name.
    void shipRegionFile() { QFile::copy(ShippedRegionFile, m_dir.filePath(RegionCodeFileName)); }

    // Reads the six result boxes in a fixed order: kind, region code, region name, birthday, sex,
    // checksum. This is the order of every expected list below.
    static QStringList results(Tfrmshengfenidsearch &w)
    {
        QStringList texts;
        for (const char *box : {"leIDNumType", "leRegionCode", "leRegionStr", "leBirthday", "leSex", "leChecksum"})
            texts.append(test::child<QLineEdit>(&w, box)->text());
        return texts;
    }

    // Collects the messages the code raises. Tests read them through messages, texts() and
    // lastText().
    test::UiScript script;
    QTemporaryDir m_dir;
};

// Typing goes through the box's own key handling, which upper-cases the small x. Return then
// submits. The second half shows that the OK button does the same, that a 15-character number
// shows 无校验, and that the birthday drops leading zeros.
TEST_F(IDCardWindowTest, EnterShowsWhatTheNumberEncodes)
{
    shipRegionFile();
    Tfrmshengfenidsearch window;
    window.show();
    test::child<QLineEdit>(&window, "leIDNum")->setFocus();
    QTest::keyClicks(test::child<QLineEdit>(&window, "leIDNum"), QStringLiteral("11010519491231002x"));
    EXPECT_EQ(test::child<QLineEdit>(&window, "leIDNum")->text(), QStringLiteral("11010519491231002X"));
    QTest::keyClick(test::child<QLineEdit>(&window, "leIDNum"), Qt::Key_Return);

    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(results(window), (QStringList{"18位号码", "110105", "北京市朝阳区", "1949年12月31日", "女", "校验正确"}));

    // setText skips the key handling, so the text must already be in final form.
    test::child<QLineEdit>(&window, "leIDNum")->setText(QStringLiteral("440513800101001"));
    test::child<QPushButton>(&window, "Btnok")->click();
    EXPECT_EQ(results(window), (QStringList{"15位号码", "440513", "广东省汕头市潮阳区", "1980年1月1日", "男", "无校验"}));
}

// A number pasted or typed as people write it (grouped by blanks, full-width, with a
// small x) is read as its 18 characters, wherever it comes from.
TEST_F(IDCardWindowTest, NumbersAsPeopleWriteThemAreReadWhole)
{
    shipRegionFile();
    Tfrmshengfenidsearch window;
    window.show();
    auto *box = test::child<QLineEdit>(&window, "leIDNum");
    const QStringList encoded{"18位号码", "110105", "北京市朝阳区", "1949年12月31日", "女", "校验正确"};
    // Each entry pairs written text with whether it should be read as the 18-character number.
    const struct
    {
        const char *text;
        bool read; // false: a hyphen is no blank, the paste does not fit and is refused
    } written[] = {{"110105 19491231 002x", true},
                   {"１１０１０５１９４９１２３１００２ｘ", true},
                   {"110105\t19491231\u3000002X ", true},
                   {" 110105-19491231-002X ", false}};
    // Each paste starts from an empty box and no messages. A refused paste then shows up as the
    // empty text plus the single message raised by clicking OK on it.
    for (const auto &w : written) {
        SCOPED_TRACE(w.text);
        box->clear();
        script.messages.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(w.text));
        // The paste is sent as a Ctrl+V key press, so it takes the same path as a user's paste.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        test::child<QPushButton>(&window, "Btnok")->click();
        EXPECT_EQ(box->text(), w.read ? QStringLiteral("11010519491231002X") : QString());
        EXPECT_EQ(script.texts(), w.read ? QStringList() : QStringList{QStringLiteral("输入的身份证号码不正确！")});
        if (w.read) {
            EXPECT_EQ(results(window), encoded);
        }
    }
}

// The window is never shown, yet clicking still works on the hidden widget. A good number fills
// the boxes first, so the empty list afterwards proves that a refusal clears the old result.
TEST_F(IDCardWindowTest, ARefusedNumberEmptiesTheResults)
{
    shipRegionFile();
    Tfrmshengfenidsearch window;
    test::child<QLineEdit>(&window, "leIDNum")->setText(QStringLiteral("440524188001010014"));
    test::child<QPushButton>(&window, "Btnok")->click();
    ASSERT_EQ(test::child<QLineEdit>(&window, "leChecksum")->text(), QStringLiteral("校验正确"));

    // The same number with its check character changed from 4 to 5.
    test::child<QLineEdit>(&window, "leIDNum")->setText(QStringLiteral("440524188001010015"));
    test::child<QPushButton>(&window, "Btnok")->click();
    test::expectMessages(script, {{"输入的身份证号码不正确！", "提示", ui::Icon::Information}});
    EXPECT_EQ(results(window), QStringList(6, QString()));
}

// An abolished district falls back to its province. A province code the file lacks shows 未知, while
// the birthday still decodes and no message appears.
TEST_F(IDCardWindowTest, AnAbolishedDistrictIsNamedByItsProvinceAndAnUnknownProvinceUnknown)
{
    shipRegionFile();
    Tfrmshengfenidsearch window;
    test::child<QLineEdit>(&window, "leIDNum")->setText(QStringLiteral("110103199001010018")); // 崇文区, since 2010 none
    test::child<QPushButton>(&window, "Btnok")->click();
    EXPECT_EQ(test::child<QLineEdit>(&window, "leRegionStr")->text(), QStringLiteral("北京市"));
    test::child<QLineEdit>(&window, "leIDNum")->setText(QStringLiteral("999999199001010016"));
    test::child<QPushButton>(&window, "Btnok")->click();
    EXPECT_EQ(test::child<QLineEdit>(&window, "leRegionStr")->text(), QStringLiteral("未知"));
    EXPECT_EQ(test::child<QLineEdit>(&window, "leBirthday")->text(), QStringLiteral("1990年1月1日"));
    EXPECT_TRUE(script.messages.isEmpty());
}

// With no region file copied, constructing the window raises the missing-file message. The number
// is still parsed, and only its region name falls back to 未知.
TEST_F(IDCardWindowTest, WithoutTheRegionFileItSaysSoAndStillChecksNumbers)
{
    Tfrmshengfenidsearch window;
    test::expectMessages(script, {{"找不到身份证数据文件。", test::ProgramTitle, ui::Icon::None}});
    test::child<QLineEdit>(&window, "leIDNum")->setText(QStringLiteral("110105200001010016"));
    test::child<QPushButton>(&window, "Btnok")->click();
    EXPECT_EQ(results(window), (QStringList{"18位号码", "110105", "未知", "2000年1月1日", "男", "校验正确"}));
}

} // namespace
