#pragma once
// An edit box with a small button inside its right end that opens a picker.
#include <QLineEdit>

namespace polan::ui {

class ButtonEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ButtonEdit(QWidget *parent = nullptr);

signals:
    void buttonClicked();
};

} // namespace polan::ui
