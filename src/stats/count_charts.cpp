#include "stats/count_charts.h"

#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLinearGradient>
#include <QPieLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace polan {
namespace {

// Slices stand on a rim this deep (a share of the chart's height), drawn as darker
// copies of the pie, each a little lower: the pie reads as a disc seen from above.
constexpr int RimLayers = 12;
constexpr double RimStep = 0.003;
constexpr double PieSize = 0.75;
constexpr double SmallestPie = 0.5; // of the plot's shorter side, however long the names

QChart *newChart(QAbstractSeries *series)
{
    auto *chart = new QChart;
    chart->addSeries(series);
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")});
    font.setPointSize(12);
    font.setBold(true);
    chart->setTitleFont(font);
    chart->setTitleBrush(Qt::blue);
    chart->legend()->setAlignment(Qt::AlignRight);
    return chart;
}

QChartView *newView(QChart *chart, QWidget *parent)
{
    auto *view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QString countText(const QString &name, int count) { return name + QLatin1Char(' ') + QString::number(count); }

// The legend cuts an entry too wide for it at its end, the count first: a long name is
// shortened here so that its count stays.
constexpr qreal LegendNameWidth = 180;
QString legendText(const CountPoint &point, const QFont &font)
{
    return countText(QFontMetricsF(font).elidedText(point.label, Qt::ElideRight, LegendNameWidth), point.count);
}

// Light at the left edge to the full colour at the right, like a lit column.
QBrush gradientOf(const QColor &color)
{
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, color.lighter(160));
    gradient.setColorAt(1, color);
    return gradient;
}

// A whole step of 1, 2 or 5 times a power of ten that gives at most ten ticks.
double wholeStep(double top)
{
    double step = 1;
    for (double power = 1;; power *= 10) {
        for (const int factor : {1, 2, 5}) {
            step = factor * power;
            if (top / step <= 10)
                return step;
        }
    }
}

template <typename Axis> Axis *axisOf(QChart *chart)
{
    for (QAbstractAxis *axis : chart->axes()) {
        if (auto *found = qobject_cast<Axis *>(axis))
            return found;
    }
    return nullptr;
}

// Qt Charts leaves a vertical axis title only the room by which its labels are wider
// than "...", so over counts of one digit it drew "合同数量" as a dot column. The title
// is drawn here instead, upright text turned a quarter, in a strip of the left margin
// kept for it and centred on the plot area at every size.
void drawCountsTitle(QChart *chart, QValueAxis *counts)
{
    counts->setTitleVisible(false);
    auto *title = new QGraphicsSimpleTextItem(counts->titleText(), chart);
    title->setFont(counts->titleFont());
    title->setBrush(counts->titleBrush());
    title->setRotation(-90);
    const QRectF box = title->boundingRect();
    QMargins margins = chart->margins();
    const int stripLeft = margins.left();
    margins.setLeft(stripLeft + int(box.height()) + 4);
    chart->setMargins(margins);
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart, title, box, stripLeft](const QRectF &plot) {
        qreal left = 0;
        chart->layout()->getContentsMargins(&left, nullptr, nullptr, nullptr);
        title->setPos(left + stripLeft, plot.center().y() + box.width() / 2);
    });
}

// Qt Charts cuts every category name to the room of its share of the plot as soon as one
// name is too long for its own, short ones included. The axis is left to draw names
// whole, and each is shortened here only as far as its own share of the width needs; the
// whole name stays in the table and the bar's tooltip.
constexpr qreal NameGap = 8; // between neighbouring names

void fitCategoryNames(QChart *chart, QAbstractBarSeries *series, QBarCategoryAxis *options)
{
    // A chart not yet shown has not its size: its names are fitted when it shows.
    const QList<QGraphicsView *> views = chart->scene()->views();
    if (views.isEmpty() || !views.constFirst()->isVisible())
        return;
    const QList<QBarSet *> sets = series->barSets();
    const qreal share = chart->plotArea().width() / std::max<qsizetype>(sets.size(), 1) - NameGap;
    if (sets.isEmpty() || share <= 0)
        return;
    const QFontMetricsF metrics(options->labelsFont());
    QStringList shown;
    for (const QBarSet *set : sets) {
        QString name = metrics.elidedText(set->label(), Qt::ElideRight, share);
        while (shown.contains(name))
            name += QChar(0x200B); // the axis takes each name once; two cut alike stay apart unseen
        shown.append(name);
    }
    // Unchanged names lay nothing out again, so a new plot area settles on its names.
    if (shown != options->categories())
        options->setCategories(shown);
}

// Fits the names again each time the bar chart's view is shown.
class FitNamesOnShow : public QObject
{
public:
    FitNamesOnShow(QChart *chart, QAbstractBarSeries *series, QBarCategoryAxis *options, QObject *parent)
        : QObject(parent), m_chart(chart), m_series(series), m_options(options)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            fitCategoryNames(m_chart, m_series, m_options);
        return QObject::eventFilter(watched, event);
    }

private:
    QChart *m_chart;
    QAbstractBarSeries *m_series;
    QBarCategoryAxis *m_options;
};

// The whole name and count of the bar under the pointer, however far its name is cut.
void tellHoveredBar(QChartView *view, QAbstractBarSeries *series)
{
    QObject::connect(series, &QAbstractBarSeries::hovered, view, [view](bool over, int index, QBarSet *set) {
        view->setToolTip(over ? countText(set->label(), int(set->at(index))) : QString());
    });
}

// Qt Charts places each slice's name beside it whatever its neighbours, so the names of
// small slices side by side were drawn over each other, and it cut a long name to "…"
// with room to spare. The names are laid out here instead: on the side of the pie their
// slice is on, in its order from top to bottom, pushed apart where they would touch, each
// joined to its slice by a line; a name is cut only where the chart has no room for it.
constexpr qreal LeaderOut = 14; // from the rim to the line's bend
constexpr qreal LeaderGap = 10; // from the bend's column to the name

class PieNames : public QObject
{
public:
    PieNames(QChart *chart, QPieSeries *series) : QObject(chart), m_chart(chart), m_series(series)
    {
        setObjectName(QStringLiteral("pieNames"));
        connect(chart, &QChart::plotAreaChanged, this, &PieNames::layOut);
    }

    void layOut()
    {
        qDeleteAll(m_items);
        m_items.clear();
        const QList<QPieSlice *> slices = m_series->slices();
        const QRectF plot = m_chart->plotArea();
        if (slices.isEmpty() || plot.isEmpty())
            return;
        const QPointF centre(plot.left() + plot.width() * m_series->horizontalPosition(),
                             plot.top() + plot.height() * m_series->verticalPosition());
        const QFontMetricsF metrics(m_chart->font());
        // The pie gives up size (to a point) for its longest name to stand whole beside it.
        qreal widest = 0;
        for (const QPieSlice *slice : slices)
            widest = std::max(widest, metrics.horizontalAdvance(slice->label()));
        const qreal shortest = std::min(plot.width(), plot.height());
        const qreal fitting = 2 * (plot.width() / 2 - LeaderOut - LeaderGap - widest - 4) / shortest;
        const qreal size = std::clamp(fitting, SmallestPie, PieSize);
        for (QAbstractSeries *series : m_chart->series()) {
            if (auto *pie = qobject_cast<QPieSeries *>(series); pie && !qFuzzyCompare(pie->pieSize(), size))
                pie->setPieSize(size);
        }
        const qreal radius = shortest * size / 2;
        struct Name
        {
            QPieSlice *slice;
            QPointF rim, bend;
            qreal y;
        };
        QVector<Name> sides[2]; // left, right
        for (QPieSlice *slice : slices) {
            if (slice->value() <= 0)
                continue;
            // Qt's angles start at twelve o'clock and run clockwise.
            const qreal angle = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
            const QPointF direction(std::sin(angle), -std::cos(angle));
            const QPointF rim = centre + direction * radius;
            const QPointF bend = centre + direction * (radius + LeaderOut);
            sides[direction.x() >= 0 ? 1 : 0].append({slice, rim, bend, bend.y()});
        }
        QGraphicsSimpleTextItem probe(QStringLiteral("合同"));
        probe.setFont(m_chart->font());
        const qreal height = probe.boundingRect().height() + 2; // a name's line, with a little air
        for (int side = 0; side < 2; ++side) {
            QVector<Name> &names = sides[side];
            std::sort(names.begin(), names.end(), [](const Name &a, const Name &b) { return a.y < b.y; });
            // Down from the top, each below the one before; then back up from the bottom
            // where the last ones ran past the chart.
            for (int i = 0; i < names.size(); ++i)
                names[i].y = std::max(names[i].y, i ? names[i - 1].y + height : plot.top() + height / 2);
            for (int i = int(names.size()) - 1; i >= 0; --i)
                names[i].y = std::min(names[i].y,
                                      i + 1 < names.size() ? names[i + 1].y - height : plot.bottom() - height / 2);
            const qreal column = centre.x() + (side ? 1 : -1) * (radius + LeaderOut + LeaderGap);
            const qreal room = side ? plot.right() - column : column - plot.left();
            for (const Name &name : std::as_const(names)) {
                const QString text = metrics.elidedText(name.slice->label(), Qt::ElideRight, room - 4);
                const qreal width = metrics.horizontalAdvance(text);
                auto *label = new QGraphicsSimpleTextItem(text, m_chart);
                label->setFont(m_chart->font());
                label->setPos(side ? column : column - width, name.y - height / 2);
                label->setToolTip(name.slice->label());
                QPainterPath path(name.rim);
                path.lineTo(name.bend);
                path.lineTo(column + (side ? -3 : 3), name.y);
                auto *line = new QGraphicsPathItem(path, m_chart);
                line->setPen(QPen(Qt::darkGray));
                for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(label), static_cast<QGraphicsItem *>(line)}) {
                    item->setZValue(10); // over the slices
                    m_items.append(item);
                }
            }
        }
    }

private:
    QChart *m_chart;
    QPieSeries *m_series;
    QList<QGraphicsItem *> m_items;
};

} // namespace

QChartView *newPieChart(QPieSeries *series, QWidget *parent)
{
    // The rim goes in first, deepest layer first, so the slices are drawn over it.
    auto *deepest = new QPieSeries;
    QChart *chart = newChart(deepest);
    for (int layer = RimLayers; layer >= 1; --layer) {
        QPieSeries *rim = layer == RimLayers ? deepest : new QPieSeries;
        rim->setObjectName(QStringLiteral("rim"));
        rim->setPieSize(PieSize);
        rim->setVerticalPosition(0.5 - RimLayers * RimStep / 2 + layer * RimStep);
        if (rim != deepest)
            chart->addSeries(rim);
    }
    chart->addSeries(series);
    series->setPieSize(PieSize);
    series->setVerticalPosition(0.5 - RimLayers * RimStep / 2);
    new PieNames(chart, series);
    return newView(chart, parent);
}

QChartView *newBarChart(QStackedBarSeries *series, QWidget *parent)
{
    QChart *chart = newChart(series);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    series->setBarWidth(0.6);
    // One bar a value, each over its own name; every value has a set of its own (its
    // colour and legend entry), which is zero under the other names.
    auto *options = new QBarCategoryAxis;
    options->setTruncateLabels(false);
    options->setTitleText(QStringLiteral("统计选项"));
    auto *counts = new QValueAxis;
    counts->setTitleText(QStringLiteral("合同数量"));
    counts->setLabelFormat(QStringLiteral("%g")); // whole counts without decimals, at most one otherwise
    counts->setTickType(QValueAxis::TicksDynamic);
    counts->setTickAnchor(0);
    chart->addAxis(options, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(options);
    series->attachAxis(counts);
    drawCountsTitle(chart, counts);
    QObject::connect(chart, &QChart::plotAreaChanged, options,
                     [chart, series, options] { fitCategoryNames(chart, series, options); });
    QChartView *view = newView(chart, parent);
    view->installEventFilter(new FitNamesOnShow(chart, series, options, view));
    tellHoveredBar(view, series);
    return view;
}

void setCountTitles(QChartView *pie, QChartView *bars, const QString &option)
{
    const QString title = QStringLiteral("按") + option + QStringLiteral("统计合同数量");
    pie->chart()->setTitle(title);
    bars->chart()->setTitle(title);
}

void showCounts(QPieSeries *pie, QStackedBarSeries *bars, const QVector<CountPoint> &points)
{
    bars->clear();
    pie->clear();
    QList<QPieSeries *> rims;
    for (QAbstractSeries *series : pie->chart()->series()) {
        if (series != pie && series->objectName() == QLatin1String("rim")) {
            rims.append(static_cast<QPieSeries *>(series));
            rims.last()->clear();
        }
    }
    QStringList names;
    int highest = 0;
    for (int i = 0; i < points.size(); ++i) {
        const CountPoint &point = points[i];
        names.append(point.label);
        auto *bar = new QBarSet(point.label);
        for (int place = 0; place < points.size(); ++place)
            bar->append(place == i ? point.count : 0);
        bars->append(bar); // the chart's theme gives the set its colour here
        const QColor colour = bar->color();
        bar->setBrush(gradientOf(colour));
        bar->setLabelColor(Qt::black); // the theme's white mark would vanish on the light side
        QPieSlice *slice = pie->append(point.label, point.count);
        slice->setBrush(colour);
        for (QPieSeries *rim : std::as_const(rims)) {
            QPieSlice *edge = rim->append(point.label, point.count);
            edge->setBrush(colour.darker(150));
            edge->setPen(QPen(colour.darker(150)));
        }
        highest = std::max(highest, point.count);
    }
    // A lone slice has no neighbour to set apart from: no seam from its centre.
    if (points.size() == 1)
        pie->slices().constFirst()->setPen(Qt::NoPen);
    if (auto *pieNames = pie->chart()->findChild<QObject *>(QStringLiteral("pieNames"), Qt::FindDirectChildrenOnly))
        static_cast<PieNames *>(pieNames)->layOut();
    const QList<QLegendMarker *> barMarkers = bars->chart()->legend()->markers(bars);
    const QList<QLegendMarker *> pieMarkers = pie->chart()->legend()->markers(pie);
    for (int i = 0; i < points.size(); ++i) {
        barMarkers[i]->setLabel(legendText(points[i], barMarkers[i]->font()));
        pieMarkers[i]->setLabel(legendText(points[i], pieMarkers[i]->font()));
    }
    for (QPieSeries *rim : std::as_const(rims)) {
        for (QLegendMarker *marker : pie->chart()->legend()->markers(rim))
            marker->setVisible(false);
    }
    if (auto *options = axisOf<QBarCategoryAxis>(bars->chart())) {
        options->clear();
        options->setCategories(names);
        fitCategoryNames(bars->chart(), bars, options);
        // An axis without categories is not laid out again: the last names and their
        // grid lines would stay under an empty chart.
        options->setLabelsVisible(!names.isEmpty());
        options->setGridLineVisible(!names.isEmpty());
    }
    if (auto *axis = axisOf<QValueAxis>(bars->chart())) {
        axis->setRange(0, std::max(highest * 1.1, 1.0)); // room above the highest bar
        axis->applyNiceNumbers();
        axis->setTickInterval(wholeStep(axis->max()));
    }
}

} // namespace polan
