#pragma once
// The one date box of the program: a text typed in any form readTypedDate knows, or
// chosen from a calendar, shown as "yyyy-MM-dd" once the box is left. A box may allow
// the empty text ("no date") or must always hold a date. A text that is no date is
// kept as typed (and marked) until the window uses the box: check() then refuses it
// with a message that names the field and gives the focus back. Up and Down step a day.
#include <QAnyStringView>
#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace polan::ui {

class DateBox : public QWidget
{
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    // The field as its label shows it ("开始日期"); the refusal names it.
    void setFieldName(const QString &name) { m_fieldName = name; }
    QString fieldName() const { return m_fieldName; }
    // A box that must hold a date refuses the empty text too.
    void setEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }
    bool emptyAllowed() const { return m_emptyAllowed; }
    // A window whose own texts word the refusal sets them here.
    void setRefusal(const QString &text, const QString &caption);

    QString text() const;
    void setText(const QString &text);
    void setDate(const QDate &date);
    void clear();
    // The date the text reads as, else an invalid date.
    QDate date() const;
    bool filled() const { return date().isValid(); }
    // "yyyy-MM-dd" when filled, else the empty text: how dates are stored.
    QString storedText() const;
    // A date, or the empty text where that is allowed.
    bool acceptable() const;
    // Before a window uses the box: an acceptable text is shown as "yyyy-MM-dd" and
    // true comes back; otherwise the refusal, the focus back in the box, and false. A
    // disabled or hidden box passes, since nothing is taken from it.
    bool check();

    QLineEdit *lineEdit() const { return m_edit; }

signals:
    // The focus moved on to another control of the window (the text is tidied first).
    void left();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tidy();
    void markUnreadable(bool unreadable);
    QString refusalText() const;
    void pickFromCalendar();

    QLineEdit *m_edit;
    QToolButton *m_button;
    QString m_fieldName;
    bool m_emptyAllowed = true;
    QString m_refusalText;
    QString m_refusalCaption;
};

// Checks the boxes in turn and stops at the first refusal; false when there was one.
bool checkDates(std::initializer_list<DateBox *> boxes);
// Checks every date box of a window in the order they were made.
bool checkDatesIn(QWidget *window);

// A date box that always holds a date, today at first.
DateBox *datePicker(QAnyStringView objectName, const QString &fieldName);

} // namespace polan::ui
