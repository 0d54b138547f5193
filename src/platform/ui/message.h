#pragma once
// Every message box, the exception dialog and the end of the program go through
// here, so tests can answer them by script and assert on the exact texts.
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace polan::ui {

enum class Icon { None, Information, Warning, Error, Question };
enum Button { Ok = 0x1, Yes = 0x2, No = 0x4, Cancel = 0x8 };
using Buttons = int;

struct Message
{
    QString text;
    QString caption;
    Icon icon = Icon::None;
    Buttons buttons = Ok;
};

// Shows a modal message box and returns the button pressed.
Button messageBox(const QString &text, const QString &caption, Icon icon, Buttons buttons = Ok);
// The platform's warning dialog (OK only), as the password windows use it.
void warningDialog(const QString &text);
// The exception dialog: the error's text, error icon, the application title as caption.
void showException(const QString &text);
// Shows the exception dialog for whatever is being thrown; call inside catch (...).
void showCurrentException();

// Runs a handler and shows any error it raises in the exception dialog.
void guarded(const std::function<void()> &handler);

// A slot that runs receiver's handler through guarded.
template <typename Receiver> auto guardedSlot(Receiver *receiver, void (Receiver::*handler)())
{
    return [receiver, handler] { guarded([receiver, handler] { (receiver->*handler)(); }); };
}

using MessageHandler = std::function<Button(const Message &)>;
// Replaces the real message boxes (tests); an empty handler restores them.
void setMessageHandler(MessageHandler handler);

void setApplicationTitle(const QString &title);
QString applicationTitle();

// Asks the program to end: leaves the event loop once it runs, and is remembered so
// that start-up code that runs before the loop can see it.
void terminateApplication(int exitCode = 0);
bool terminationRequested();
int terminationExitCode();
// Forgets an ending asked for, also Qt's: later event loops run again (tests).
void resetTermination();

} // namespace polan::ui
