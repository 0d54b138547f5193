/*
 * Implements the date box as a line edit plus a button that opens a calendar. The box never stores
 * a date: date() reads the edit's text through readTypedDate on each call. tidy() rewrites a
 * readable text in stored form and marks an unacceptable one red; it runs when focus moves to
 * another control and when check() runs. Any edit by the user clears the red mark until the next
 * tidy. check, checkDates and checkDatesIn stop at the first refusal, show a message and put the
 * focus back in that box.
 */
#include "platform/ui/date_box.h"

#include "platform/text/typed_date.h"
#include "platform/ui/message.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace polan::ui {

DateBox::DateBox(QWidget *parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(QStringLiteral("年-月-日"));
    // The edit, not the DateBox, receives the keys and focus events, so eventFilter below watches
    // the edit.
    m_edit->installEventFilter(this);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("▾"));
    // Without focus, a click on the button does not pull the focus off the edit, so it causes no
    // tidy and no left().
    m_button->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    // setFocus on the box, as check() calls it, lands in the edit.
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &DateBox::pickFromCalendar);
    // textEdited fires only for the user's typing, not for setText, so typing clears the mark at
    // once.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { markUnreadable(false); });
}

void DateBox::setRefusal(const QString &text, const QString &caption)
{
    m_refusalText = text;
    m_refusalCaption = caption;
}

QString DateBox::text() const { return m_edit->text(); }

void DateBox::setText(const QString &text)
{
    m_edit->setText(text);
    // A text set by the program starts unmarked; it is judged only at the next tidy.
    markUnreadable(false);
}

void DateBox::setDate(const QDate &date) { setText(storedDateText(date)); }
void DateBox::clear() { setText(QString()); }

QDate DateBox::date() const { return readTypedDate(m_edit->text()); }

QString DateBox::storedText() const { return storedDateText(date()); }

// With empty allowed, "  " is acceptable; with empty refused (as in datePicker), only a readable
// date is.
bool DateBox::acceptable() const { return filled() || (m_emptyAllowed && m_edit->text().trimmed().isEmpty()); }

void DateBox::tidy()
{
    // A readable text is rewritten in stored form; a blank but allowed text loses its spaces;
    // anything else stays as typed.
    if (filled())
        m_edit->setText(storedText());
    else if (acceptable())
        m_edit->clear();
    markUnreadable(!acceptable());
}

void DateBox::markUnreadable(bool unreadable)
{
    // Red text and a hint say at once what the window will refuse when it uses the box.
    m_edit->setStyleSheet(unreadable ? QStringLiteral("color: #c00000;") : QString());
    // The tooltip uses the same wording that check() will show in its message.
    m_edit->setToolTip(unreadable ? refusalText() : QString());
}

QString DateBox::refusalText() const
{
    // Wording set by the window takes precedence over the wording built here.
    if (!m_refusalText.isEmpty())
        return m_refusalText;
    const QString field = m_fieldName.isEmpty() ? QStringLiteral("日期") : m_fieldName;
    const QString typed = m_edit->text().trimmed();
    if (typed.isEmpty())
        return QStringLiteral("请填写") + field + QStringLiteral("！");
    return field + QStringLiteral("中的“") + typed + QStringLiteral("”不是有效的日期！请按“年-月-日”填写，例如 2026-12-31。");
}

bool DateBox::check()
{
    // isVisibleTo(window()) treats the box as hidden when it or a parent below the window is
    // hidden, even before the window itself is shown.
    if (!isEnabled() || !isVisibleTo(window()))
        return true;
    // Tidying first means a passing box shows its stored form and a failing one is marked before
    // the message appears.
    tidy();
    if (acceptable())
        return true;
    messageBox(refusalText(), m_refusalCaption.isEmpty() ? QStringLiteral("提示") : m_refusalCaption, Icon::Warning);
    setFocus(Qt::OtherFocusReason);
    // The bad text is selected, so typing replaces it.
    m_edit->selectAll();
    return false;
}

bool DateBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        // Up and Down step a day, as in a date picker; an empty box starts at today.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Up gives +1, Down gives -1, and any other key gives 0.
        const int step = key->key() == Qt::Key_Up ? 1 : key->key() == Qt::Key_Down ? -1 : 0;
        // Only without modifiers, so Shift+Up and the like still reach the edit.
        if (step != 0 && key->modifiers() == Qt::NoModifier) {
            // Returning true swallows the key, so the edit never sees it.
            setDate(filled() ? date().addDays(step) : QDate::currentDate());
            return true;
        }
    }
    // Only a move to another control leaves the box: not a message box, another window
    // or the calendar taking the focus.
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Focus taken by another window or a message box (ActiveWindowFocusReason) or by the
        // calendar menu (PopupFocusReason) does not count as leaving.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            tidy();
            emit left();
        }
    }
    // The event is always passed on, so the edit still loses its focus as usual.
    return QWidget::eventFilter(watched, event);
}

void DateBox::pickFromCalendar()
{
    // The menu lives on the stack and exec blocks until it closes; the calendar and the action are
    // parented to it and go with it.
    QMenu popup(this);
    auto *calendar = new QCalendarWidget(&popup);
    calendar->setSelectedDate(filled() ? date() : QDate::currentDate());
    auto *holder = new QWidgetAction(&popup);
    holder->setDefaultWidget(calendar);
    popup.addAction(holder);
    // A click sets the date through setText, which also clears any mark, then closes the menu so
    // exec returns.
    connect(calendar, &QCalendarWidget::clicked, &popup, [this, &popup](const QDate &chosen) {
        setDate(chosen);
        popup.close();
    });
    // The menu opens just below the box's lower-left corner.
    popup.exec(mapToGlobal(QPoint(0, height())));
}

bool checkDates(std::initializer_list<DateBox *> boxes)
{
    for (DateBox *box : boxes) {
        // Boxes after the first refusal are neither checked nor tidied.
        if (!box->check())
            return false;
    }
    return true;
}

bool checkDatesIn(QWidget *window)
{
    // findChildren searches recursively, so boxes in nested containers are included.
    const QList<DateBox *> boxes = window->findChildren<DateBox *>();
    for (DateBox *box : boxes) {
        if (!box->check())
            return false;
    }
    return true;
}

DateBox *datePicker(QAnyStringView objectName, const QString &fieldName)
{
    auto *box = new DateBox;
    box->setObjectName(objectName.toString());
    box->setFieldName(fieldName);
    box->setEmptyAllowed(false);
    box->setDate(QDate::currentDate());
    return box;
}

} // namespace polan::ui
