// A sheet's rows and shared strings are read one element at a time from text that comes
// in pieces; what is read must be what a whole-document parse finds, however the pieces
// fall, and damaged or unreadable text must be refused.
#include "platform/sheet/xlsx_parts.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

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

// The text handed over at most piece bytes at a time; after failAfter bytes (when not
// negative) the source reports that it cannot be read.
TextSource inPieces(const QByteArray &text, qsizetype piece, qsizetype failAfter = -1)
{
    auto at = std::make_shared<qsizetype>(0);
    return [text, piece, failAfter, at](char *into, qsizetype size) -> qsizetype {
        if (failAfter >= 0 && *at >= failAfter)
            return -1;
        const qsizetype left = (failAfter >= 0 ? failAfter : text.size()) - *at;
        const qsizetype count = std::min({piece, size, left});
        std::memcpy(into, text.constData() + *at, size_t(count));
        *at += count;
        return count;
    };
}

// "name:text" of each child of the next element named parent, '|' between.
QString visitedChildren(ChildReader &reader, const char *parent, bool *ok)
{
    QStringList visited;
    *ok = reader.eachChild(parent, [&](pugi::xml_node node) {
        visited.append(localName(node.name()) + QLatin1Char(':') + elementText(node));
    });
    return visited.join(QLatin1Char('|'));
}

// Pieces of one byte split every tag, comment and character data; the largest holds all.
const qsizetype PieceSizes[] = {1, 2, 3, 7, 64, 1 << 20};

class XlsxFragmentsTest : public ::testing::TestWithParam<FragmentCase>
{
};

TEST_P(XlsxFragmentsTest, EachChildOfTheParentIsVisitedWithItsText)
{
    const FragmentCase &c = GetParam();
    for (const qsizetype piece : PieceSizes) {
        ChildReader reader(inPieces(QByteArray(c.xml), piece));
        bool ok = false;
        const QString visited = visitedChildren(reader, "sheetData", &ok);
        EXPECT_EQ(ok, c.wellFormed) << "pieces of " << piece;
        if (c.wellFormed) {
            EXPECT_EQ(visited, QString::fromUtf8(c.visited)) << "pieces of " << piece;
        }
    }
}

const FragmentCase Cases[] = {
    {"Plain", "<worksheet><sheetData><row>a</row><row>b</row></sheetData></worksheet>", true, "row:a|row:b"},
    {"Prefixed", "<x:worksheet xmlns:x='u'><x:sheetData><x:row r=\"1\">甲</x:row></x:sheetData></x:worksheet>", true, "row:甲"},
    {"NestedAndEmpty", "<sheetData><row><c><v>1</v></c></row><row/><row>z</row></sheetData>", true, "row:|row:|row:z"},
    {"QuotedAngle", "<sheetData><row a='x>y' b=\"/>\">q</row></sheetData>", true, "row:q"},
    {"CommentAndCdata", "<sheetData><!-- <row>no</row> --><row><![CDATA[</row>]]></row></sheetData>", true, "row:</row>"},
    {"Entities", "<sheetData><row>&lt;&amp;&gt;</row></sheetData>", true, "row:<&>"},
    {"CommentSplitsText", "<sheetData><row>a<!-- x -->b<![CDATA[<c>]]>d</row></sheetData>", true, "row:ab<c>d"},
    // Markup inside a comment, an instruction or character data is none.
    {"CommentBeforeParent",
     "<worksheet><!-- <sheetData></sheetData> --><sheetData><row>a</row></sheetData></worksheet>", true, "row:a"},
    {"CommentWithRows",
     "<worksheet><!--<sheetData><row>x</row></sheetData>--><sheetData><row>a</row></sheetData></worksheet>", true, "row:a"},
    {"InstructionBeforeParent",
     "<worksheet><?x <sheetData><row>x</row></sheetData> ?><sheetData><row>a</row></sheetData></worksheet>", true, "row:a"},
    {"CdataBeforeParent",
     "<worksheet><![CDATA[<sheetData><row>x</row></sheetData>]]><sheetData><row>a</row></sheetData></worksheet>", true,
     "row:a"},
    {"InstructionEndsNothing", "<sheetData><row>a</row><?x </sheetData> ?><row>b</row></sheetData>", true, "row:a|row:b"},
    {"CommentEndsNothing", "<sheetData><row>a<!-- </row> --></row><!-- </sheetData> --><row>b</row></sheetData>", true,
     "row:a|row:b"},
    {"Declaration", "<!DOCTYPE w [<!ENTITY e 'x'>]><worksheet><sheetData><row>a</row></sheetData></worksheet>", false, ""},
    {"NoParent", "<worksheet><dimension ref='A1'/></worksheet>", true, ""},
    {"EmptyParent", "<worksheet><sheetData/></worksheet>", true, ""},
    {"Truncated", "<worksheet><sheetData><row>a</row><row>b", false, ""},
    {"BrokenChild", "<sheetData><row><c></row></sheetData>", false, ""},
};

INSTANTIATE_TEST_SUITE_P(Texts, XlsxFragmentsTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FragmentCase> &paramInfo) { return paramInfo.param.name; });

// The merged cells follow the cells: the second element is found after the first, from
// the same text read once.
TEST(XlsxChildReaderTest, ALaterElementIsFoundAfterTheFirst)
{
    const QByteArray xml = "<worksheet><sheetData><row>a</row><row>b</row></sheetData><!-- x -->"
                           "<mergeCells count='1'><mergeCell ref='A1:B2'/></mergeCells></worksheet>";
    for (const qsizetype piece : PieceSizes) {
        ChildReader reader(inPieces(xml, piece));
        bool ok = false;
        EXPECT_EQ(visitedChildren(reader, "sheetData", &ok), QStringLiteral("row:a|row:b")) << piece;
        EXPECT_TRUE(ok);
        QStringList refs;
        EXPECT_TRUE(reader.eachChild("mergeCells", [&](pugi::xml_node merge) {
            refs.append(QString::fromUtf8(merge.attribute("ref").value()));
        }));
        EXPECT_EQ(refs, QStringList{QStringLiteral("A1:B2")}) << piece;
        EXPECT_TRUE(reader.finish());
    }
}

// Nothing is held past MaxHeld: a child, comment, instruction or character data that
// long stops the reader, which tells what it was; one byte less is read.
TEST(XlsxChildReaderTest, AConstructLongerThanTheBoundIsNotHeld)
{
    struct Case
    {
        const char *opening;
        const char *closing;
        const char *name;
    };
    const qsizetype bound = qsizetype(ChildReader::MaxHeld);
    for (const Case &c : {Case{"<row r=\"7\"><c><v>", "</v></c></row>", "元素<row>"}, Case{"<!--", "-->", "注释"},
                          Case{"<?x ", "?>", "处理指令"}, Case{"<row><![CDATA[", "]]></row>", "元素<row>"}}) {
        const qsizetype frame = qsizetype(std::strlen(c.opening) + std::strlen(c.closing));
        for (const qsizetype length : {bound, bound + 1}) {
            const QByteArray xml = "<sheetData>" + (c.opening + QByteArray(length - frame, 'x') + c.closing).repeated(2)
                                   + "<row>end</row></sheetData>";
            for (const qsizetype piece : {qsizetype(4096), qsizetype(1 << 20)}) {
                ChildReader reader(inPieces(xml, piece));
                int visited = 0;
                const bool read = reader.eachChild("sheetData", [&](pugi::xml_node) { ++visited; });
                EXPECT_EQ(read, length == bound) << c.name << " " << piece;
                EXPECT_EQ(reader.stoppedTooLong(), length > bound) << c.name << " " << piece;
                if (length > bound) {
                    EXPECT_EQ(constructName(reader.tooLong()), QString::fromUtf8(c.name));
                    EXPECT_TRUE(reader.tooLong().size() < 300);
                    EXPECT_EQ(attributeIn(reader.tooLong(), "r"), QLatin1String(std::strstr(c.opening, "r=") ? "7" : ""));
                } else {
                    EXPECT_EQ(visited, c.opening[1] == 'r' ? 3 : 1) << c.name;
                }
            }
        }
    }
}

TEST(XlsxChildReaderTest, TextThatCannotBeReadIsRefused)
{
    const QByteArray xml = "<worksheet><sheetData><row>a</row><row>b</row></sheetData><tail/></worksheet>";
    const qsizetype parentEnd = xml.indexOf("<tail");
    for (const qsizetype piece : {qsizetype(1), qsizetype(5), qsizetype(1 << 20)}) {
        // Failing inside the parent: what was visited does not count as read.
        ChildReader broken(inPieces(xml, piece, 20));
        bool ok = true;
        visitedChildren(broken, "sheetData", &ok);
        EXPECT_FALSE(ok) << piece;
        // Failing after it: the parent is read whole, the text as a whole is not.
        ChildReader late(inPieces(xml, piece, parentEnd));
        EXPECT_EQ(visitedChildren(late, "sheetData", &ok), QStringLiteral("row:a|row:b")) << piece;
        EXPECT_TRUE(ok) << piece;
        EXPECT_FALSE(late.finish()) << piece;
    }
}

} // namespace
