#include "platform/ui/date_box.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace polan::ui {
namespace {
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
}

DateBox::DateBox(QWidget *parent) : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(QStringLiteral("年-月-日"));
    m_edit->setMaxLength(10);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("▾"));
    m_button->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &DateBox::pickFromCalendar);
}

QString DateBox::text() const { return m_edit->text(); }
void DateBox::setText(const QString &text) { m_edit->setText(text); }
void DateBox::setDate(const QDate &date) { m_edit->setText(date.isValid() ? date.toString(DateFormat) : QString()); }
void DateBox::clear() { m_edit->clear(); }

QDate DateBox::date() const { return QDate::fromString(m_edit->text().trimmed(), DateFormat); }

QString DateBox::storedText() const
{
    const QDate d = date();
    return d.isValid() ? d.toString(DateFormat) : QString();
}

void DateBox::pickFromCalendar()
{
    QMenu popup(this);
    auto *calendar = new QCalendarWidget(&popup);
    calendar->setSelectedDate(filled() ? date() : QDate::currentDate());
    auto *holder = new QWidgetAction(&popup);
    holder->setDefaultWidget(calendar);
    popup.addAction(holder);
    connect(calendar, &QCalendarWidget::clicked, &popup, [this, &popup](const QDate &chosen) {
        setDate(chosen);
        popup.close();
    });
    popup.exec(mapToGlobal(QPoint(0, height())));
}

} // namespace polan::ui
