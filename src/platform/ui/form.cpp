#include "platform/ui/form.h"

#include "platform/error.h"
#include "platform/ui/message.h"

#include <QApplication>
#include <QPointer>
#include <QShowEvent>
#include <functional>

namespace polan::ui {

Form::Form(QWidget *parent) : QDialog(parent) {}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        guarded([this] { FormShow(); });
        inputSaved();
    }
}

void Form::inputSaved()
{
    if (m_guardsInput)
        m_savedInput = inputValues(this);
}

void Form::inputDrawn(std::initializer_list<const QWidget *> controls)
{
    if (!m_guardsInput)
        return;
    const InputValues now = inputValues(this);
    for (const QWidget *control : controls)
        if (now.contains(control))
            m_savedInput.insert(control, now.value(control));
}

bool Form::mayDropInput()
{
    if (!m_guardsInput || !isVisible() || inputValues(this) == m_savedInput)
        return true;
    return messageBox(QStringLiteral("录入的内容尚未保存，确实要退出吗？"), QStringLiteral("提示"), Icon::Question, Yes | No)
           == Yes;
}

void Form::reject()
{
    if (mayDropInput())
        QDialog::reject();
}

void Form::runSave(const std::function<void()> &save)
{
    m_refusalShown.clear();
    guarded([this, &save] {
        try {
            save();
        } catch (const Error &e) {
            m_refusalShown = e.text();
            throw;
        }
    });
}

void Form::done(int result)
{
    guarded([this] {
        try {
            FormClose();
        } catch (const Error &e) {
            if (e.text() != m_refusalShown)
                throw;
        }
    });
    QDialog::done(result);
}

namespace {
ModalHandler &modalHandler()
{
    static ModalHandler h;
    return h;
}

// The window the user worked in when the dialog opened: the one that gets the keys back.
QWidget *windowBelow(const QDialog *dialog)
{
    if (QWidget *active = QApplication::activeWindow(); active && active != dialog)
        return active;
    return dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
}
} // namespace

int showModal(QDialog *dialog)
{
    const QPointer<QWidget> below = windowBelow(dialog);
    const int result = modalHandler() ? modalHandler()(dialog) : dialog->exec();
    // As the dialog closes the window system picks the next active window itself, and
    // where a question closed it (two windows gone at once) it may pick none: the
    // keys then go nowhere until a click. The window below is made active, and Qt
    // gives the focus back to the control that had it there.
    if (below && below->isVisible())
        below->activateWindow();
    return result;
}

void setModalHandler(ModalHandler handler) { modalHandler() = std::move(handler); }

} // namespace polan::ui
