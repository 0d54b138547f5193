#pragma once
// What the three operator windows share: named controls, handlers whose errors reach
// the exception dialog and refusals that put the focus on the field at fault.
#include "platform/ui/form.h"
#include "platform/ui/message.h"

#include <QLineEdit>
#include <functional>

class QPushButton;

namespace polan {
namespace db {
class DataSet;
}
namespace ui {
class DataGrid;
}

// The built-in operator: never deleted, never given rights through these windows.
inline const QString AdministratorName = QStringLiteral("系统管理员");
inline const QString HintCaption = QStringLiteral("提示");

class OperatorWindow : public ui::Form
{
    Q_OBJECT
public:
    explicit OperatorWindow(const QString &caption, QWidget *parent = nullptr);

protected:
    QPushButton *namedButton(const QString &caption, const char *name);
    QLineEdit *namedEdit(const char *name, QLineEdit::EchoMode echo = QLineEdit::Normal);
    // DBGrid1: the operator names of the data set, one column under the title.
    static ui::DataGrid *operatorGrid(db::DataSet &dataSet, const QString &title, QWidget *parent);
    // Runs the handler on a click; whatever it raises goes to the exception dialog.
    void onClick(QPushButton *button, std::function<void()> handler);
    // Says why the input is refused and puts the focus on the field at fault.
    static void refuse(QWidget *field, const QString &text, const QString &caption, ui::Icon icon);
    // Refuses a password with a character the stored form cannot hold, naming it, and
    // puts the focus on the field; true when it refused.
    static bool refuseUnstorablePassword(QLineEdit *field, const QString &password);
    // Asks with Yes and No; only Yes goes on.
    static bool confirm(const QString &question);
};

} // namespace polan
