#pragma once
// The lines each text of a page is drawn in on a device of any resolution: a paint
// device that keeps the texts a painter draws on it and where, not their pixels.
#include "platform/report/prepared_report.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTextItem>
#include <QVector>

#include <algorithm>

namespace polan::test {

// One run of text as drawn: its start on the baseline (device pixels) and characters.
struct DrawnRun
{
    QPointF at;
    QString text;
};

class TextRecordingEngine : public QPaintEngine
{
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawLines(const QLineF *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        runs.append({painter()->combinedTransform().map(p), item.text()});
    }
    Type type() const override { return QPaintEngine::User; }

    QVector<DrawnRun> runs;
};

// A device of `dpi` dots an inch, as large as any page at it.
class TextRecordingDevice : public QPaintDevice
{
public:
    explicit TextRecordingDevice(int dpi) : m_dpi(dpi) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QVector<DrawnRun> &runs() const { return m_engine.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 20 * m_dpi; // 50 cm
        case PdmWidthMM:
        case PdmHeightMM:
            return 500;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_dpi;
    mutable TextRecordingEngine m_engine;
};

// The lines of each text item of the page (in the page's order), as runs drawn at
// pixelsPerMm from origin fall into them: a run belongs to the box its start lies in,
// a line to the runs on one baseline, left to right.
inline QVector<QStringList> linesOfTexts(const report::PreparedPage &page, const QVector<DrawnRun> &runs,
                                         QPointF origin, double pixelsPerMm)
{
    QVector<QVector<DrawnRun>> byItem(page.items.size());
    for (const DrawnRun &run : runs) {
        const QPointF mm = (run.at - origin) / pixelsPerMm;
        for (int i = 0; i < page.items.size(); ++i) {
            const report::DrawItem &item = page.items.at(i);
            if (item.kind == report::DrawItem::Text && item.rect().adjusted(-0.01, -0.01, 0.01, 0.01).contains(mm)) {
                byItem[i].append({mm, run.text});
                break;
            }
        }
    }
    QVector<QStringList> lines;
    for (QVector<DrawnRun> &item : byItem) {
        std::stable_sort(item.begin(), item.end(), [](const DrawnRun &a, const DrawnRun &b) {
            return a.at.y() < b.at.y() || (a.at.y() == b.at.y() && a.at.x() < b.at.x());
        });
        QStringList itemLines;
        double baseline = -1e9;
        for (const DrawnRun &run : item) {
            if (qAbs(run.at.y() - baseline) > 0.1)
                itemLines.append(QString());
            baseline = run.at.y();
            itemLines.last() += run.text;
        }
        lines.append(itemLines);
    }
    return lines;
}

} // namespace polan::test
