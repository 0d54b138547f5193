#pragma once
// A month calendar with the lunar day, the solar terms and festivals of each day: a
// title bar with the paging buttons, the weekday names, six weeks of days over the
// month's number, and a line telling the chosen day in full. Today is framed.
// Keys: arrows move the chosen day, Page Up/Down page months (with Ctrl years), Home
// goes to today; the wheel pages months.
#include "platform/calendar/festivals.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QWidget>

class QLabel;
class QToolButton;

namespace polan::calendar {

// A font of the first installed family of the list, sized in pixels.
QFont calendarFont(const QStringList &families, int pixels, bool bold = false, bool italic = false);

struct CalendarLook
{
    QFont title; // white on the title bar
    QFont weekdays;
    QFont dayNumbers;
    QFont lunar;
    QFont festivals;
    QFont monthNumber; // the month's number behind the days
    QColor titleBar;   // also the weekday names
    QColor solarTerms;
    QColor festivalText;
    QColor monthNumberColour;
};

class CalendarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarWidget(QWidget *parent = nullptr);

    void setFestivals(const FestivalLists &lists);
    const FestivalLists &festivals() const { return m_festivals; }
    void setLook(const CalendarLook &look);
    const CalendarLook &look() const { return m_look; }
    // Hints: the chosen day's full text as the tool tip of each day.
    void setHintsShown(bool shown) { m_hints = shown; }

    // Chooses the day and shows its month.
    void setDate(const QDate &date);
    QDate date() const { return m_date; }
    // The first day of the month shown.
    QDate shownMonth() const { return QDate(m_date.year(), m_date.month(), 1); }
    // The day's full text: Gregorian date and weekday, lunar date, term and festivals.
    QString describe(const QDate &date) const;
    // The grid's day under a point of the widget; invalid outside the grid.
    QDate dayAt(const QPoint &point) const;
    // The festival names the day's cell shows at the present size: lunar festivals
    // first, then as many of the others as fit whole (describe() names them all).
    QStringList festivalsInCell(const QDate &day) const;

signals:
    void dateChanged(const QDate &date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void refreshHint();
    QRect titleRect() const;
    QRect weekdayRect() const;
    QRect gridRect() const;
    QRect footerRect() const;
    QRect cellRect(int row, int column) const;
    QDate firstShownDay() const;
    void paintDay(QPainter &painter, const QRect &cell, const QDate &day) const;
    void paintTitle(QPainter &painter) const;
    void paintWeekdays(QPainter &painter) const;
    void placeButtons();
    void previousMonth() { setDate(m_date.addMonths(-1)); }
    void nextMonth() { setDate(m_date.addMonths(1)); }
    void previousYear() { setDate(m_date.addYears(-1)); }
    void nextYear() { setDate(m_date.addYears(1)); }

    QToolButton *BtnPrevYear;
    QToolButton *BtnPrevMonth;
    QToolButton *BtnToday;
    QToolButton *BtnNextMonth;
    QToolButton *BtnNextYear;

    FestivalLists m_festivals;
    CalendarLook m_look;
    QDate m_date;
    bool m_hints = true;
};

} // namespace polan::calendar
