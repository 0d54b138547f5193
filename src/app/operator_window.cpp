/*
 * Holds the controls and checks shared by the operator windows. namedButton and namedEdit create
 * named children, and operatorGrid shows one column of operator names from a data set. onClick
 * wraps handlers in ui::guarded. refuseUnstorablePassword uses firstUnstorableCharacter to reject
 * a password before it is stored in a form that could never match.
 */
#include "app/operator_window.h"

#include "app/password_cipher.h"
#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"

#include <QPushButton>

namespace polan {

OperatorWindow::OperatorWindow(const QString &caption, QWidget *parent) : ui::Form(parent) { setWindowTitle(caption); }

QPushButton *OperatorWindow::namedButton(const QString &caption, const char *name)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // Only the button an Enter chain leads to answers Enter; it turns this back on.
    button->setAutoDefault(false);
    return button;
}

QLineEdit *OperatorWindow::namedEdit(const char *name, QLineEdit::EchoMode echo)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(echo);
    return edit;
}

// The grid keeps a pointer to dataSet, so the data set must outlive the grid.
ui::DataGrid *OperatorWindow::operatorGrid(db::DataSet &dataSet, const QString &title, QWidget *parent)
{
    auto *grid = new ui::DataGrid(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataSet(&dataSet);
    ui::GridColumn name;
    name.field = QStringLiteral("czy");
    name.title = title;
    name.width = 180;
    // Only the czy field is shown, 180 pixels wide.
    grid->setColumns({name});
    return grid;
}

void OperatorWindow::onClick(QPushButton *button, std::function<void()> handler)
{
    connect(button, &QPushButton::clicked, this, [handler = std::move(handler)] { ui::guarded(handler); });
}

void OperatorWindow::refuse(QWidget *field, const QString &text, const QString &caption, ui::Icon icon)
{
    ui::messageBox(text, caption, icon);
    field->setFocus();
}

bool OperatorWindow::refuseUnstorablePassword(QLineEdit *field, const QString &password)
{
    const QString character = firstUnstorableCharacter(password);
    if (character.isEmpty())
        return false;
    // The code point in upper-case hex, padded to at least four digits. For example, 0x627 gives
    // "0627", and 0x1F600 stays "1F600".
    const QString code = QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    refuse(field,
           QStringLiteral("密码中的字符“%1”（U+%2）无法保存，用它设置的密码将无法登录。"
                          "请只用汉字、字母、数字和常用符号设置密码！")
               .arg(character, code),
           HintCaption, ui::Icon::Warning);
    // True means the caller stops and does not store the password.
    return true;
}

bool OperatorWindow::confirm(const QString &question)
{
    return ui::messageBox(question, HintCaption, ui::Icon::Question, ui::Yes | ui::No) == ui::Yes;
}

} // namespace polan
