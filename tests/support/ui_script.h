#pragma once
// Replaces message boxes and modal windows for the life of the object: every message
// is recorded and answered from a queue (default: Yes where offered, else OK), and
// every modal window is shown without a loop and handed to the next queued driver.
#include "platform/ui/message.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace polan::test {

class UiScript
{
public:
    UiScript();
    ~UiScript();

    // The answer to the next message box that asks.
    void answer(ui::Button button) { m_answers.push_back(button); }
    // The driver of the next modal window; it receives the shown window.
    void onModal(std::function<void(QDialog *)> driver) { m_drivers.push_back(std::move(driver)); }

    // Told of every message as it is asked for, before it is answered.
    std::function<void(const ui::Message &)> onMessage;

    QList<ui::Message> messages;
    QStringList texts() const;
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    QStringList modalsOpened; // object names of the windows opened modally
    int unhandledModals = 0;  // windows opened with no driver queued (closed at once)

private:
    std::deque<ui::Button> m_answers;
    std::deque<std::function<void(QDialog *)>> m_drivers;
};

// Finds a child widget of a window by object name and type; fails the test if absent.
template <typename T> T *child(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        ADD_FAILURE() << "no " << name << " in " << window->objectName().toStdString();
    return widget;
}

} // namespace polan::test
