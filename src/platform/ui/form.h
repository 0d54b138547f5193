#pragma once
// Base of the program's dialogs: FormShow runs every time the window is shown and
// FormClose every time it closes, whether by a button, Esc or the close box. An
// editor can ask that leaving it with typed but unsaved input asks first.
#include "platform/ui/typed_input.h"

#include <QDialog>
#include <functional>
#include <initializer_list>

namespace polan::ui {

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    void done(int result) override;
    // Leaving without saving (a button, Esc or the close box all come here).
    void reject() override;
    // Before the window drops what its controls hold (leaving, or showing another
    // record in their place): true when nothing was typed since the last save or
    // showing, or when the user answers Yes to "录入的内容尚未保存，确实要退出吗？".
    bool mayDropInput();

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    void showEvent(QShowEvent *event) override;

    // From now on, leaving with input changed since the window was shown, saved or
    // filled anew asks "录入的内容尚未保存，确实要退出吗？" first.
    void askBeforeDroppingInput() { m_guardsInput = true; }
    // What the controls hold now counts as saved: after a save, or after the window
    // showed another record. The opening's values count by themselves.
    void inputSaved();
    // The program, not the user, just set these controls (a drawn number and the
    // switch that drew it): their new values count as saved, the others stay typed.
    void inputDrawn(std::initializer_list<const QWidget *> controls);
    // Runs the window's save and shows what it raises, as guarded does. What FormClose
    // writes (a switch the window keeps) may then be refused for the same reason: that
    // refusal is not shown again, so the user hears of it once.
    void runSave(const std::function<void()> &save);

private:
    bool m_guardsInput = false;
    InputValues m_savedInput;
    QString m_refusalShown; // by the last save, if it raised
};

// Opens a window modally and returns its result; once it closes, the window that was
// active when it opened is active again with its focus back. Tests replace the modal
// loop with a script that drives the shown window; no test ever blocks here.
int showModal(QDialog *dialog);
using ModalHandler = std::function<int(QDialog *)>;
void setModalHandler(ModalHandler handler);

} // namespace polan::ui
