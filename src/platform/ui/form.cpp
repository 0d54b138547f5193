#include "platform/ui/form.h"

#include "platform/ui/message.h"

#include <QShowEvent>
#include <functional>

namespace polan::ui {

Form::Form(QWidget *parent) : QDialog(parent) {}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void Form::done(int result)
{
    guarded([this] { FormClose(); });
    QDialog::done(result);
}

namespace {
ModalHandler &modalHandler()
{
    static ModalHandler h;
    return h;
}
} // namespace

int showModal(QDialog *dialog)
{
    if (modalHandler())
        return modalHandler()(dialog);
    return dialog->exec();
}

void setModalHandler(ModalHandler handler) { modalHandler() = std::move(handler); }

} // namespace polan::ui
