#pragma once
// A date box that may be left empty: the text is "yyyy-MM-dd" or nothing, typed or
// chosen from a calendar. It counts as filled only when its text is a real date.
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

    QString text() const;
    void setText(const QString &text);
    void setDate(const QDate &date);
    void clear();
    // The date when the text is one, else an invalid date.
    QDate date() const;
    bool filled() const { return date().isValid(); }
    // "yyyy-MM-dd" when filled, else the empty text: how dates are stored.
    QString storedText() const;

    QLineEdit *lineEdit() const { return m_edit; }

private:
    void pickFromCalendar();

    QLineEdit *m_edit;
    QToolButton *m_button;
};

} // namespace polan::ui
