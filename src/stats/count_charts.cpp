#include "stats/count_charts.h"

#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLinearGradient>
#include <QPieLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>

namespace polan {
namespace {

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

QString legendText(const CountPoint &point) { return point.label + QLatin1Char(' ') + QString::number(point.count); }

// Light at the left edge to the full colour at the right, like a lit column.
QBrush gradientOf(const QColor &color)
{
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, color.lighter(160));
    gradient.setColorAt(1, color);
    return gradient;
}

template <typename Axis> Axis *axisOf(QChart *chart)
{
    for (QAbstractAxis *axis : chart->axes()) {
        if (auto *found = qobject_cast<Axis *>(axis))
            return found;
    }
    return nullptr;
}

} // namespace

QChartView *newPieChart(QPieSeries *series, QWidget *parent)
{
    QChart *chart = newChart(series);
    series->setPieSize(0.75);
    return newView(chart, parent);
}

QChartView *newBarChart(QBarSeries *series, QWidget *parent)
{
    QChart *chart = newChart(series);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setBarWidth(0.9);
    // Every bar stands over the one category, the option counted by; the legend names them.
    auto *options = new QBarCategoryAxis;
    options->setTitleText(QStringLiteral("统计选项"));
    auto *counts = new QValueAxis;
    counts->setTitleText(QStringLiteral("合同数量"));
    counts->setLabelFormat(QStringLiteral("%g")); // whole counts without decimals, at most one otherwise
    chart->addAxis(options, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(options);
    series->attachAxis(counts);
    return newView(chart, parent);
}

void setCountTitles(QChartView *pie, QChartView *bars, const QString &option)
{
    const QString title = QStringLiteral("按") + option + QStringLiteral("统计合同数量");
    pie->chart()->setTitle(title);
    bars->chart()->setTitle(title);
    if (auto *options = axisOf<QBarCategoryAxis>(bars->chart()))
        options->setCategories({option});
}

void showCounts(QPieSeries *pie, QBarSeries *bars, const QVector<CountPoint> &points)
{
    bars->clear();
    pie->clear();
    int highest = 0;
    for (const CountPoint &point : points) {
        auto *bar = new QBarSet(point.label);
        bar->append(point.count);
        bars->append(bar); // the chart's theme gives the set its colour here
        const QColor colour = bar->color();
        bar->setBrush(gradientOf(colour));
        bar->setLabelColor(Qt::black); // the theme's white mark would vanish above the bar
        QPieSlice *slice = pie->append(point.label, point.count);
        slice->setBrush(colour);
        slice->setLabelVisible(true);
        highest = std::max(highest, point.count);
    }
    const QList<QLegendMarker *> barMarkers = bars->chart()->legend()->markers(bars);
    const QList<QLegendMarker *> pieMarkers = pie->chart()->legend()->markers(pie);
    for (int i = 0; i < points.size(); ++i) {
        barMarkers[i]->setLabel(legendText(points[i]));
        pieMarkers[i]->setLabel(legendText(points[i]));
    }
    if (auto *axis = axisOf<QValueAxis>(bars->chart())) {
        axis->setRange(0, std::max(highest * 1.1, 1.0)); // room for the mark over the highest bar
        axis->applyNiceNumbers();
    }
}

} // namespace polan
