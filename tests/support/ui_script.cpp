/*
 * Installs the message and modal handlers that UiScript answers from its queues, and removes both
 * when the script is destroyed.
 */
#include "support/ui_script.h"

#include "platform/ui/form.h"

namespace polan::test {

UiScript::UiScript()
{
    ui::setMessageHandler([this](const ui::Message &m) {
        messages.append(m);
        if (onMessage)
            onMessage(m);
        if (!m_answers.empty()) {
            const ui::Button b = m_answers.front();
            m_answers.pop_front();
            return b;
        }
        // With an empty queue, a box offering Yes gets Yes and any other box gets Ok.
        return (m.buttons & ui::Yes) ? ui::Yes : ui::Ok;
    });
    ui::setModalHandler([this](QDialog *dialog) {
        modalsOpened.append(dialog->objectName());
        // The result stays 0 unless the driver sets one, so a window with no driver returns 0.
        dialog->setResult(0);
        dialog->show();
        if (m_drivers.empty()) {
            ++unhandledModals;
        } else {
            // The driver is taken off the queue before it runs, so a modal it opens goes to the
            // next queued driver.
            auto driver = std::move(m_drivers.front());
            m_drivers.pop_front();
            driver(dialog);
        }
        const int result = dialog->result();
        dialog->hide();
        return result;
    });
}

UiScript::~UiScript()
{
    ui::setMessageHandler({});
    ui::setModalHandler({});
}

QStringList UiScript::texts() const
{
    QStringList list;
    for (const ui::Message &m : messages)
        list.append(m.text);
    return list;
}

} // namespace polan::test
