#pragma once
// The two charts of the count analysis: a pie with one slice per value, standing on a
// shaded rim, and a bar chart with one bar per value over its name, each bar and its
// slice in the same colour, marks on both, whole-number ticks, and legends that list
// each value with its count. A name too long for its bar's share of the width is
// shortened there alone; the bar's tooltip tells it whole.
#include <QString>
#include <QVector>

QT_BEGIN_NAMESPACE
class QStackedBarSeries;
class QChartView;
class QPieSeries;
class QWidget;
QT_END_NAMESPACE

namespace polan {

struct CountPoint
{
    QString label;
    int count = 0;
};

// A chart view over a new chart holding the series, which it owns.
QChartView *newPieChart(QPieSeries *series, QWidget *parent);
QChartView *newBarChart(QStackedBarSeries *series, QWidget *parent);

// Titles both charts after the option counted by.
void setCountTitles(QChartView *pie, QChartView *bars, const QString &option);

// Replaces what both series show by the points, in their order.
void showCounts(QPieSeries *pie, QStackedBarSeries *bars, const QVector<CountPoint> &points);

} // namespace polan
