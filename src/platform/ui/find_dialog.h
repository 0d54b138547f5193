#pragma once
// The grid's find dialog: the text, the column to look in ("全部列" or one of the
// grid's visible columns), 查找下一个 and 关闭. It is not modal: the grid stays usable
// while it is open, and it only asks the grid to find.
#include <QDialog>
#include <QPair>
#include <QVector>

class QComboBox;
class QLineEdit;

namespace polan::ui {

class FindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FindDialog(QWidget *parent);

    // The columns offered after "全部列": (title, field) in display order.
    void setColumns(const QVector<QPair<QString, QString>> &columns);

signals:
    // field is empty for all columns.
    void findRequested(const QString &text, const QString &field);

private:
    QLineEdit *m_text;
    QComboBox *m_column;
};

} // namespace polan::ui
