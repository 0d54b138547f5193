#pragma once
// Base of the program's dialogs: FormShow runs every time the window is shown and
// FormClose every time it closes, whether by a button, Esc or the close box.
#include <QDialog>
#include <functional>

namespace polan::ui {

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    void done(int result) override;

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    void showEvent(QShowEvent *event) override;
};

// Opens a window modally and returns its result. Tests replace the modal loop with
// a script that drives the shown window; no test ever blocks here.
int showModal(QDialog *dialog);
using ModalHandler = std::function<int(QDialog *)>;
void setModalHandler(ModalHandler handler);

} // namespace polan::ui
