// A sheet's rows and shared strings are read one element at a time; what is read must
// be what a whole-document parse finds, and damaged text must be refused.
#include "platform/sheet/xlsx_parts.h"

#include <gtest/gtest.h>

using namespace polan::sheet::xlsx;

namespace {

struct FragmentCase
{
    const char *name;
    const char *xml;
    bool wellFormed;
    const char *visited; // "name:text" of each child, '|' between
};

void PrintTo(const FragmentCase &c, std::ostream *os) { *os << c.name; }

class XlsxFragmentsTest : public ::testing::TestWithParam<FragmentCase>
{
};

TEST_P(XlsxFragmentsTest, EachChildOfTheParentIsVisitedWithItsText)
{
    const FragmentCase &c = GetParam();
    QStringList visited;
    const bool ok = forEachChild(QByteArray(c.xml), "sheetData", [&](pugi::xml_node node) {
        visited.append(localName(node.name()) + QLatin1Char(':') + QString::fromUtf8(node.child_value()));
    });
    EXPECT_EQ(ok, c.wellFormed);
    if (c.wellFormed) {
        EXPECT_EQ(visited.join(QLatin1Char('|')), QString::fromUtf8(c.visited));
    }
}

const FragmentCase Cases[] = {
    {"Plain", "<worksheet><sheetData><row>a</row><row>b</row></sheetData></worksheet>", true, "row:a|row:b"},
    {"Prefixed", "<x:worksheet xmlns:x='u'><x:sheetData><x:row r=\"1\">甲</x:row></x:sheetData></x:worksheet>", true, "row:甲"},
    {"NestedAndEmpty", "<sheetData><row><c><v>1</v></c></row><row/><row>z</row></sheetData>", true, "row:|row:|row:z"},
    {"QuotedAngle", "<sheetData><row a='x>y' b=\"/>\">q</row></sheetData>", true, "row:q"},
    {"CommentAndCdata", "<sheetData><!-- <row>no</row> --><row><![CDATA[</row>]]></row></sheetData>", true, "row:</row>"},
    {"Entities", "<sheetData><row>&lt;&amp;&gt;</row></sheetData>", true, "row:<&>"},
    {"NoParent", "<worksheet><dimension ref='A1'/></worksheet>", true, ""},
    {"EmptyParent", "<worksheet><sheetData/></worksheet>", true, ""},
    {"Truncated", "<worksheet><sheetData><row>a</row><row>b", false, ""},
    {"BrokenChild", "<sheetData><row><c></row></sheetData>", false, ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, XlsxFragmentsTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FragmentCase> &paramInfo) { return paramInfo.param.name; });

} // namespace
