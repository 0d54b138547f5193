/*
 * Implements the template model's helpers: a check that each detail band's master binding is
 * either complete or absent, band captions for messages, page geometry kept in millimetres and
 * converted to and from Qt's page layout, and lookup of objects by name across all bands.
 */
#include "platform/report/report_template.h"

namespace polan::report {

QString halfSetRelation(const ReportTemplate &layout)
{
    const QString master = QStringLiteral("主数据字段");
    const QString detail = QStringLiteral("明细关联字段");
    // Reports only the first half-bound band in band order; an empty string means none is
    // half-bound.
    for (const Band &band : layout.bands) {
        if (!band.halfBound())
            continue;
        const bool masterSet = !band.masterKey.isEmpty();
        // The key that is set is named as set and the other as missing: with only masterKey set,
        // %2 is 主数据字段 and %3 is 明细关联字段.
        return QStringLiteral("“%1”区域只设置了%2，没有设置%3。请选择%3，或把%2也清空。")
            .arg(band.title(), masterSet ? master : detail, masterSet ? detail : master);
    }
    return {};
}

QString Band::title() const
{
    return name.isEmpty() ? bandKindCaption(kind)
                          : bandKindCaption(kind) + QStringLiteral("（") + name + QStringLiteral("）");
}

QString Band::placedTitle(int index) const { return QStringLiteral("第%1栏“%2”").arg(index + 1).arg(title()); }

QSizeF PageSetup::pageSizeMm() const
{
    const QSizeF portrait = size == QPageSize::Custom ? customSize : QPageSize(size).size(QPageSize::Millimeter);
    // Sizes are held portrait, so landscape swaps them: A4 210×297 becomes 297×210.
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QRectF PageSetup::contentRectMm() const
{
    const QSizeF s = pageSizeMm();
    return QRectF(margins.left(), margins.top(), s.width() - margins.left() - margins.right(),
                  s.height() - margins.top() - margins.bottom());
}

QPageLayout PageSetup::pageLayout() const
{
    const QPageSize pageSize = size == QPageSize::Custom ? QPageSize(customSize, QPageSize::Millimeter) : QPageSize(size);
    return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter);
}

void PageSetup::setFromPageLayout(const QPageLayout &layout)
{
    const QPageSize pageSize = layout.pageSize();
    size = pageSize.id();
    // Stored even for standard sizes, but read only when size is Custom.
    customSize = pageSize.size(QPageSize::Millimeter);
    orientation = layout.orientation();
    margins = layout.margins(QPageLayout::Millimeter);
}

ReportObject *ReportTemplate::findObject(const QString &name)
{
    // Bands and their objects are searched in order, so with duplicate names the first match wins.
    for (Band &band : bands)
        for (ReportObject &object : band.objects)
            if (object.name == name)
                return &object;
    return nullptr;
}

const ReportObject *ReportTemplate::findObject(const QString &name) const
{
    return const_cast<ReportTemplate *>(this)->findObject(name);
}

} // namespace polan::report
