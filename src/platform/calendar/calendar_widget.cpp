/*
 * Draws a month of days with lunar dates, solar terms and festivals, and turns clicks, keys, the
 * wheel and the paging buttons into a new chosen day. Every change of day goes through setDate,
 * which clamps the day to 1900–2100, repaints and emits dateChanged. The widget's height is split
 * into title, weekday, grid and footer strips. cellRect and dayAt map between grid cells and days
 * counted from firstShownDay, and paintEvent walks those cells in the same order. describe builds
 * the full text used by the footer and by the tool tips.
 */
#include "platform/calendar/calendar_widget.h"

#include "platform/calendar/lunar_calendar.h"

#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

namespace polan::calendar {
namespace {

// A month starting on Saturday spans 6 + 31 = 37 cells at most, so six rows of seven always hold
// it with the days around it.
constexpr int Weeks = 6;
constexpr int TitleHeight = 56;
constexpr int WeekdayHeight = 36;
constexpr int FooterHeight = 28;
// setDate keeps the chosen day between these two days.
const QDate FirstDay(1900, 1, 1);
const QDate LastDay(2100, 12, 31);

QString weekdayName(int dayOfWeek) // 1 Monday … 7 Sunday
{
    // The string is indexed by dayOfWeek - 1, so 7 picks the last name, Sunday's; callers pass 1
    // to 7.
    return QString(QStringLiteral("一二三四五六日").at(dayOfWeek - 1));
}

QToolButton *pagingButton(const QString &text, const QString &tip, const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // the keys stay with the calendar
    button->setStyleSheet(QStringLiteral("QToolButton { color: white; font: bold 16px; padding: 2px 8px; }"
                                         "QToolButton:hover { background: rgba(255, 255, 255, 60); }"));
    return button;
}

// The names, in order, that fit one line of the width whole, a blank between two; a
// name too wide for what is left is passed over, never cut.
QStringList namesThatFit(const QStringList &names, const QFontMetrics &metrics, int width)
{
    QStringList shown;
    int used = 0;
    for (const QString &name : names) {
        // Each name after the first also pays for one blank before it.
        const int blank = shown.isEmpty() ? 0 : metrics.horizontalAdvance(QLatin1Char(' '));
        const int needed = blank + metrics.horizontalAdvance(name);
        // Example: width 60, a blank 5 wide, names 30 and 40 wide: the first uses 30, the second
        // needs 45, and 75 > 60, so only the first is returned.
        if (used + needed > width)
            break; // a later festival never shows in place of an earlier one
        shown.append(name);
        used += needed;
    }
    return shown;
}

CalendarLook plainLook()
{
    CalendarLook look;
    const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")};
    const QStringList song{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};
    look.title = calendarFont(sans, 28, true);
    look.weekdays = calendarFont(song, 20);
    look.dayNumbers = calendarFont(sans, 28, true);
    look.lunar = calendarFont(song, 12);
    look.festivals = calendarFont(song, 12);
    look.monthNumber = calendarFont({QStringLiteral("DejaVu Serif")}, 240, true, true);
    look.titleBar = QColor(0x0a, 0x24, 0x6a);
    look.solarTerms = Qt::darkBlue;
    look.festivalText = Qt::red;
    look.monthNumberColour = QColor(0xc0, 0xc0, 0xc0);
    return look;
}

} // namespace

// Sizes are in pixels, so text heights compare directly with the fixed pixel heights of the title,
// weekday and footer strips.
QFont calendarFont(const QStringList &families, int pixels, bool bold, bool italic)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

CalendarWidget::CalendarWidget(QWidget *parent) : QWidget(parent), m_look(plainLook()), m_date(QDate::currentDate())
{
    // Strong focus lets the widget receive the keys that keyPressEvent handles.
    setFocusPolicy(Qt::StrongFocus);
    // Minimum height is 56 + 36 + 28 + 6 × 64 = 504 pixels, allowing 64 for each week row.
    setMinimumSize(560, TitleHeight + WeekdayHeight + FooterHeight + Weeks * 64);
    BtnPrevYear = pagingButton(QStringLiteral("«"), QStringLiteral("上一年"), "BtnPrevYear", this);
    BtnPrevMonth = pagingButton(QStringLiteral("‹"), QStringLiteral("上一月"), "BtnPrevMonth", this);
    BtnToday = pagingButton(QStringLiteral("今天"), QStringLiteral("回到今天"), "BtnToday", this);
    BtnNextMonth = pagingButton(QStringLiteral("›"), QStringLiteral("下一月"), "BtnNextMonth", this);
    BtnNextYear = pagingButton(QStringLiteral("»"), QStringLiteral("下一年"), "BtnNextYear", this);
    // Every button pages through setDate, so clamping and dateChanged apply to them as well.
    connect(BtnPrevYear, &QToolButton::clicked, this, &CalendarWidget::previousYear);
    connect(BtnPrevMonth, &QToolButton::clicked, this, &CalendarWidget::previousMonth);
    connect(BtnToday, &QToolButton::clicked, this, [this] { setDate(QDate::currentDate()); });
    connect(BtnNextMonth, &QToolButton::clicked, this, &CalendarWidget::nextMonth);
    connect(BtnNextYear, &QToolButton::clicked, this, &CalendarWidget::nextYear);
}

void CalendarWidget::setFestivals(const FestivalLists &lists)
{
    m_festivals = lists;
    update();
}

void CalendarWidget::setLook(const CalendarLook &look)
{
    m_look = look;
    update();
}

void CalendarWidget::setDate(const QDate &date)
{
    // Invalid dates are ignored. Others are clamped, so paging a year back from 1900-06-10 stops
    // at 1900-01-01. The same day again emits nothing.
    if (!date.isValid())
        return;
    const QDate day = qBound(FirstDay, date, LastDay);
    if (day == m_date)
        return;
    // Compared before m_date is replaced: a visible hint is refreshed only when the month, and so
    // every day in the grid, has changed.
    const bool otherMonth = day.year() != m_date.year() || day.month() != m_date.month();
    m_date = day;
    update();
    if (otherMonth && QToolTip::isVisible())
        refreshHint();
    emit dateChanged(m_date);
}

void CalendarWidget::refreshHint()
{
    // Paged by key or wheel under a resting pointer: the hint tells of the day now under it.
    const QPoint pointer = QCursor::pos();
    // dayAt gives an invalid date off the grid, and the rect check hides the hint once the pointer
    // has left the widget.
    const QDate day = dayAt(mapFromGlobal(pointer));
    if (m_hints && day.isValid() && rect().contains(mapFromGlobal(pointer)))
        QToolTip::showText(pointer, describe(day), this);
    else
        QToolTip::hideText();
}

QString CalendarWidget::describe(const QDate &date) const
{
    // Parts in order: the Gregorian date with its weekday, the lunar date when in the tables, the
    // solar term when one falls on the day, then every festival; the parts are joined by two
    // blanks.
    QStringList parts{date.toString(QStringLiteral("yyyy年M月d日")) + QStringLiteral(" 星期")
                      + weekdayName(date.dayOfWeek())};
    if (const std::optional<LunarDate> lunar = lunarDate(date)) {
        parts << QStringLiteral("农历%1年【%2年】%3%4")
                     .arg(cyclicYearName(lunar->year), zodiacAnimal(lunar->year),
                          lunarMonthName(lunar->month, lunar->leap), lunarDayName(lunar->day));
    }
    const int term = solarTermOn(date);
    if (term >= 0)
        parts << solarTermName(term);
    parts << festivalsOn(date, m_festivals);
    return parts.join(QStringLiteral("  "));
}

QStringList CalendarWidget::festivalsInCell(const QDate &day) const
{
    // One line may name several festivals of a day, a blank between them.
    QStringList names;
    for (const QString &text : festivalsOn(day, m_festivals))
        names << text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Cells of one column share a width, so row 0 stands for any row, and dayOfWeek % 7 turns
    // Sunday's 7 into column 0. Subtracting 4 matches the 2-pixel margin on each side in paintDay.
    const int width = cellRect(0, day.dayOfWeek() % 7).width() - 4; // the cell's inner width
    return namesThatFit(names, QFontMetrics(m_look.festivals), width);
}

QRect CalendarWidget::titleRect() const { return QRect(0, 0, width(), TitleHeight); }
QRect CalendarWidget::weekdayRect() const { return QRect(0, TitleHeight, width(), WeekdayHeight); }
QRect CalendarWidget::footerRect() const { return QRect(0, height() - FooterHeight, width(), FooterHeight); }

QRect CalendarWidget::gridRect() const
{
    return QRect(0, TitleHeight + WeekdayHeight, width(), height() - TitleHeight - WeekdayHeight - FooterHeight);
}

QRect CalendarWidget::cellRect(int row, int column) const
{
    const QRect grid = gridRect();
    // Edges are scaled integer positions, so cell widths differ by at most one pixel and the last
    // column ends at the grid's right edge. Example: for a width of 563, column 0 spans 0–80 and
    // column 6 runs from 563 × 6 / 7 = 482 to 563.
    const int left = grid.left() + grid.width() * column / 7;
    const int right = grid.left() + grid.width() * (column + 1) / 7;
    const int top = grid.top() + grid.height() * row / Weeks;
    const int bottom = grid.top() + grid.height() * (row + 1) / Weeks;
    return QRect(left, top, right - left, bottom - top);
}

// The Sunday on or before the first of the month: weeks begin on Sunday.
QDate CalendarWidget::firstShownDay() const
{
    const QDate first = shownMonth();
    // dayOfWeek % 7 counts the days since Sunday, so a month beginning on a Wednesday (3) shows
    // the three days before it first.
    return first.addDays(-(first.dayOfWeek() % 7));
}

QDate CalendarWidget::dayAt(const QPoint &point) const
{
    const QRect grid = gridRect();
    if (!grid.contains(point))
        return QDate();
    // This reverses cellRect's scaling; qMin keeps the row and column inside the grid. Example:
    // for a width of 560, a point 100 pixels in gives 100 × 7 / 560 = 1, the Monday column.
    const int column = qMin(6, (point.x() - grid.left()) * 7 / grid.width());
    const int row = qMin(Weeks - 1, (point.y() - grid.top()) * Weeks / grid.height());
    return firstShownDay().addDays(row * 7 + column);
}

void CalendarWidget::placeButtons()
{
    // Both groups of buttons are centred vertically on the title bar, using the height of
    // BtnPrevYear.
    const int y = (TitleHeight - BtnPrevYear->sizeHint().height()) / 2;
    int x = 8;
    for (QToolButton *button : {BtnPrevYear, BtnPrevMonth}) {
        button->move(x, y);
        x += button->sizeHint().width() + 2;
    }
    // The right group is placed from the right edge inwards: BtnNextYear is rightmost, then
    // BtnNextMonth, then BtnToday, with 2 pixels between them.
    x = width() - 8;
    for (QToolButton *button : {BtnNextYear, BtnNextMonth, BtnToday}) {
        x -= button->sizeHint().width();
        button->move(x, y);
        x -= 2;
    }
}

void CalendarWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The buttons sit outside any layout, so every resize must place them again.
    placeButtons();
}

void CalendarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::white);
    paintTitle(painter);
    paintWeekdays(painter);

    // The month number is drawn before the days, so the day texts paint over it.
    painter.setFont(m_look.monthNumber);
    painter.setPen(m_look.monthNumberColour);
    painter.drawText(gridRect(), Qt::AlignCenter, QString::number(m_date.month()));

    // Cells are visited row by row from firstShownDay, one day per cell, which is the same order
    // dayAt counts in.
    QDate day = firstShownDay();
    for (int row = 0; row < Weeks; ++row) {
        for (int column = 0; column < 7; ++column, day = day.addDays(1))
            paintDay(painter, cellRect(row, column), day);
    }

    painter.fillRect(footerRect(), QColor(0xf0, 0xf0, 0xf0));
    painter.setFont(m_look.lunar);
    painter.setPen(Qt::black);
    // The chosen day's full text is cut with an ellipsis to the widget's width less the 8-pixel
    // margins on both sides.
    painter.drawText(footerRect().adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(describe(m_date), Qt::ElideRight, width() - 16));
}

void CalendarWidget::paintTitle(QPainter &painter) const
{
    painter.fillRect(titleRect(), m_look.titleBar);
    painter.setFont(m_look.title);
    painter.setPen(Qt::white);
    const QString title = QStringLiteral("%1年%2月").arg(m_date.year()).arg(m_date.month());
    painter.drawText(titleRect(), Qt::AlignCenter, title);
    // This is the lunar year of the chosen day, so early in a Gregorian year it can be the year
    // before.
    if (const std::optional<LunarDate> lunar = lunarDate(m_date)) {
        // the lunar year of the chosen day, left of the month
        QFont yearFont = m_look.weekdays;
        yearFont.setPixelSize(16);
        painter.setFont(yearFont);
        const int left = BtnPrevMonth->geometry().right() + 12;
        // The box ends 12 pixels left of the centred month title. That title's width is measured
        // with the title font it is drawn in.
        const int right = titleRect().center().x() - QFontMetrics(m_look.title).horizontalAdvance(title) / 2 - 12;
        painter.drawText(QRect(left, 0, right - left, TitleHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("%1年【%2年】").arg(cyclicYearName(lunar->year), zodiacAnimal(lunar->year)));
    }
}

void CalendarWidget::paintWeekdays(QPainter &painter) const
{
    painter.setFont(m_look.weekdays);
    painter.setPen(m_look.titleBar);
    for (int column = 0; column < 7; ++column) {
        QRect cell = cellRect(0, column);
        cell.moveTop(weekdayRect().top());
        cell.setHeight(WeekdayHeight);
        painter.drawText(cell, Qt::AlignCenter, weekdayName(column == 0 ? 7 : column));
    }
    painter.fillRect(QRect(0, weekdayRect().bottom(), width(), 1), m_look.titleBar);
}

void CalendarWidget::paintDay(QPainter &painter, const QRect &cell, const QDate &day) const
{
    // Comparing the month alone is enough: the shown days lie in the month itself or in the months
    // just before and after it.
    const bool inMonth = day.month() == m_date.month();
    const QRect inner = cell.adjusted(2, 2, -2, -2);
    // The chosen day is filled first, and today's frame is drawn over that fill.
    if (day == m_date)
        painter.fillRect(inner, QColor(0xcc, 0xe0, 0xff, 200));
    if (day == QDate::currentDate()) {
        painter.setPen(QPen(QColor(0xff, 0x80, 0x00), 3));
        // With no brush, drawRect only outlines the cell.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner.adjusted(1, 1, -1, -1));
    }
    const bool weekend = day.dayOfWeek() >= 6;
    const QColor faded(0xb0, 0xb0, 0xb0);

    const QFontMetrics numberMetrics(m_look.dayNumbers);
    const QFontMetrics lunarMetrics(m_look.lunar);
    const QFontMetrics festivalMetrics(m_look.festivals);
    const int lines = numberMetrics.height() + lunarMetrics.height() + festivalMetrics.height();
    // The three lines are centred in the cell as one block; qMax starts the block at the cell's
    // top rather than above it when the cell is too short.
    int top = inner.top() + qMax(0, (inner.height() - lines) / 2);

    painter.setFont(m_look.dayNumbers);
    painter.setPen(!inMonth ? faded : weekend ? QColor(Qt::red) : QColor(Qt::black));
    painter.drawText(QRect(inner.left(), top, inner.width(), numberMetrics.height()), Qt::AlignCenter,
                     QString::number(day.day()));
    top += numberMetrics.height();

    QString lunarText;
    QColor lunarColour = inMonth ? QColor(Qt::black) : faded;
    const int term = solarTermOn(day);
    // A solar term takes the place of the lunar day. Otherwise the first day of a lunar month
    // shows the month's name, with the leap mark if it has one, and any other day shows its day
    // name.
    if (term >= 0) {
        lunarText = solarTermName(term);
        lunarColour = inMonth ? m_look.solarTerms : faded;
    } else if (const std::optional<LunarDate> lunar = lunarDate(day)) {
        lunarText = lunar->day == 1 ? lunarMonthName(lunar->month, lunar->leap) : lunarDayName(lunar->day);
    }
    painter.setFont(m_look.lunar);
    painter.setPen(lunarColour);
    painter.drawText(QRect(inner.left(), top, inner.width(), lunarMetrics.height()), Qt::AlignCenter, lunarText);
    top += lunarMetrics.height();

    // Only the festivals that fit whole are joined again with blanks; nothing is drawn when none
    // fits or none falls on the day.
    const QString festivals = festivalsInCell(day).join(QLatin1Char(' '));
    if (!festivals.isEmpty()) {
        painter.setFont(m_look.festivals);
        painter.setPen(inMonth ? m_look.festivalText : faded);
        painter.drawText(QRect(inner.left(), top, inner.width(), festivalMetrics.height()), Qt::AlignCenter, festivals);
    }
}

void CalendarWidget::mousePressEvent(QMouseEvent *event)
{
    // A click outside the grid changes no day but still gives the widget focus.
    const QDate day = dayAt(event->position().toPoint());
    if (day.isValid())
        setDate(day);
    setFocus();
}

void CalendarWidget::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units, and integer division drops any rest below that. Turning
    // forward (positive) goes back one month per notch.
    const int steps = event->angleDelta().y() / 120;
    if (steps)
        setDate(m_date.addMonths(-steps));
    event->accept();
}

void CalendarWidget::keyPressEvent(QKeyEvent *event)
{
    // Ctrl makes Page Up and Page Down page by years; the arrow keys ignore it.
    const bool years = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        setDate(m_date.addDays(-1));
        break;
    case Qt::Key_Right:
        setDate(m_date.addDays(1));
        break;
    case Qt::Key_Up:
        setDate(m_date.addDays(-7));
        break;
    case Qt::Key_Down:
        setDate(m_date.addDays(7));
        break;
    case Qt::Key_PageUp:
        years ? previousYear() : previousMonth();
        break;
    case Qt::Key_PageDown:
        years ? nextYear() : nextMonth();
        break;
    case Qt::Key_Home:
        setDate(QDate::currentDate());
        break;
    default:
        // Unhandled keys go to QWidget; the handled keys are not passed on.
        QWidget::keyPressEvent(event);
        return;
    }
}

bool CalendarWidget::event(QEvent *event)
{
    // With hints off, the event goes on to QWidget's own tool-tip handling.
    if (event->type() == QEvent::ToolTip && m_hints) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QDate day = dayAt(help->pos());
        if (day.isValid())
            QToolTip::showText(help->globalPos(), describe(day), this);
        else
            QToolTip::hideText();
        // Returning true marks the tool-tip event as handled, so no other tip appears.
        return true;
    }
    return QWidget::event(event);
}

} // namespace polan::calendar
