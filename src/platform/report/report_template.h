#pragma once
// A report layout: the page, then bands from top to bottom, each holding objects.
// Geometry is in millimetres, an object's position relative to its band's top-left
// corner. Text objects carry an expression: literal text mixed with bracketed
// references (see report_expression.h). The model knows nothing of where data
// comes from; data bands name a data link, bound when the report runs.
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVector>

namespace polan::report {

enum class BandKind {
    ReportTitle,   // once, at the top of the first page
    PageHeader,    // at the top of every page
    MasterData,    // once per row of its link (once when it names none)
    DetailHeader,  // before the rows of the detail band that follows it
    DetailData,    // once per row of its link, after each master row
    DetailFooter,  // after the rows of the detail band before it (totals)
    PageFooter,    // at the bottom of every page
    ReportSummary, // once, after all data
};

// What each kind is and does: object_kinds.h.
enum class ObjectKind : quint8 { Text, Line, Rectangle };

// Which edges of an object get a frame line.
struct Frame
{
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.2; // mm

    bool any() const { return left || top || right || bottom; }
    void setAll(bool on) { left = top = right = bottom = on; }
    bool operator==(const Frame &o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom && width == o.width;
    }
};

struct TextStyle
{
    QString fontFamily;   // empty: the report's CJK default
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    Frame frame;

    bool operator==(const TextStyle &o) const
    {
        return fontFamily == o.fontFamily && fontSize == o.fontSize && bold == o.bold && italic == o.italic
               && underline == o.underline && alignment == o.alignment && wordWrap == o.wordWrap && frame == o.frame;
    }
};

struct ReportObject
{
    QString name; // programs address objects by name, e.g. to set a memo's text
    ObjectKind kind = ObjectKind::Text;
    QRectF geometry; // mm within the band; a line runs from topLeft to bottomRight
    QString text;    // expression of a text object
    // Applied to every value a field reference yields: "0.00", "#,##0.00" (numbers) or
    // "yyyy-MM-dd", "yyyy年M月d日" (dates), "是;否" (true;false); empty shows the value
    // as it is.
    QString format;
    TextStyle style;
    bool stretch = false;   // the object (and so its band) grows to fit its text
    double lineWidth = 0.3; // mm, for lines and rectangles
};

struct Band
{
    QString name;
    BandKind kind = BandKind::MasterData;
    double height = 8; // mm, the least height; stretching objects may make it taller
    QString dataLink;  // the link whose rows a data band repeats for
    QVector<ReportObject> objects;
    // A heading: never ends a page without the first row of what follows it.
    bool keepWithNext = false;
    // A detail data band bound to its master band: under each master row only the rows
    // whose detailKey column equals the master row's masterKey column. Unbound (both
    // empty), a detail band prints all of its link's rows under every master row.
    QString masterKey{};
    QString detailKey{};

    bool boundToMaster() const { return !masterKey.isEmpty() && !detailKey.isEmpty(); }
    // One key without the other binds nothing: every detail would print under every master row.
    bool halfBound() const { return masterKey.isEmpty() != detailKey.isEmpty(); }
    // What the designer and messages call the band: its kind's caption, and its name
    // in brackets where it has one.
    QString title() const;
    // What a refusal calls the band: its place among the bands (0-based index) and title.
    QString placedTitle(int index) const;
};

struct PageSetup
{
    QPageSize::PageSizeId size = QPageSize::A4;
    QSizeF customSize; // mm, used when size is QPageSize::Custom
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{15, 15, 15, 15}; // mm: left, top, right, bottom

    QSizeF pageSizeMm() const; // oriented
    QRectF contentRectMm() const;
    QPageLayout pageLayout() const;
    void setFromPageLayout(const QPageLayout &layout);
};

struct ReportTemplate
{
    PageSetup page;
    QVector<Band> bands;

    bool isEmpty() const { return bands.isEmpty(); }
    ReportObject *findObject(const QString &name);
    const ReportObject *findObject(const QString &name) const;
};

// Empty, or what is missing where a detail band has only one of the two keys that
// bind it to its master (the band and the key, in Chinese).
QString halfSetRelation(const ReportTemplate &layout);

// From the table of band kinds (band_kinds.h).
QString bandKindName(BandKind kind); // stable names, also those of the file
bool bandKindFromName(const QString &name, BandKind *kind);
QString bandKindCaption(BandKind kind); // Chinese captions for the designer

} // namespace polan::report
