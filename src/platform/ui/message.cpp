/*
 * Sends every message box through one function-local handler: a script handler answers when one is
 * set, otherwise a QMessageBox is built with Chinese captions for the requested buttons.
 * Exceptions become dialog texts by rethrowing the current one and sorting it by type. The title
 * and any requested termination live in function-local statics, so tests can read and reset them.
 */
#include "platform/ui/message.h"

#include "platform/error.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <new>

namespace polan::ui {
namespace {

MessageHandler &handler()
{
    // Empty until setMessageHandler installs one; an empty std::function tests false, which
    // selects the real box.
    static MessageHandler h;
    return h;
}

struct Termination
{
    bool requested = false;
    int exitCode = 0;
};
Termination &termination()
{
    static Termination t;
    return t;
}

QString &title()
{
    static QString t;
    return t;
}

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

Button realMessageBox(const Message &m)
{
    QMessageBox box(toQt(m.icon), m.caption, m.text, QMessageBox::NoButton, QApplication::activeWindow());
    struct Choice
    {
        Button button;
        const char *caption;
        QMessageBox::ButtonRole role;
    };
    // Buttons are made in this order and the first one made becomes the default, so with
    // Yes|No|Cancel the default is Yes.
    const Choice choices[] = {
        {Ok, "确定", QMessageBox::AcceptRole},
        {Yes, "是(&Y)", QMessageBox::YesRole},
        {No, "否(&N)", QMessageBox::NoRole},
        {Cancel, "取消", QMessageBox::RejectRole},
    };
    QList<QPair<QAbstractButton *, Button>> made;
    for (const Choice &c : choices) {
        if (m.buttons & c.button)
            made.append({box.addButton(QString::fromUtf8(c.caption), c.role), c.button});
    }
    // With buttons 0 nothing is made, the loop below matches nothing, and the answer falls through
    // to Ok.
    if (!made.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton *>(made.first().first));
    box.exec();
    for (const auto &pair : made) {
        if (box.clickedButton() == pair.first)
            return pair.second;
    }
    // Closed without a button: the safe answer.
    if (m.buttons & Cancel)
        return Cancel;
    if (m.buttons & No)
        return No;
    return Ok;
}

} // namespace

Button messageBox(const QString &text, const QString &caption, Icon icon, Buttons buttons)
{
    const Message m{text, caption, icon, buttons};
    if (handler())
        return handler()(m);
    return realMessageBox(m);
}

void warningDialog(const QString &text) { messageBox(text, QStringLiteral("警告"), Icon::Warning, Ok); }

void showException(const QString &text) { messageBox(text, applicationTitle(), Icon::Error, Ok); }

void showCurrentException()
{
    try {
        // Rethrowing inside try lets the clauses below sort the active exception by type; an
        // AnnouncedError shows nothing. Called with no active exception, throw; ends the program
        // through std::terminate.
        throw;
    } catch (const AnnouncedError &) {
    } catch (const Error &e) {
        showException(e.text());
    } catch (const std::bad_alloc &) {
        // std::bad_alloc derives from std::exception, so this clause must stay above that one to
        // give the fixed text instead of what().
        showException(QStringLiteral("内存不足，操作没有完成。"));
    } catch (const std::exception &e) {
        showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showException(QStringLiteral("发生了未知错误。"));
    }
}

void guarded(const std::function<void()> &h)
{
    try {
        h();
    } catch (...) {
        showCurrentException();
    }
}

void setMessageHandler(MessageHandler h) { handler() = std::move(h); }

void setApplicationTitle(const QString &t)
{
    title() = t;
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(t);
}

QString applicationTitle() { return title(); }

void terminateApplication(int exitCode)
{
    termination() = Termination{true, exitCode};
    QCoreApplication::exit(exitCode);
}

bool terminationRequested() { return termination().requested; }
int terminationExitCode() { return termination().exitCode; }
void resetTermination()
{
    // Read before the reset: only a termination that was actually requested leaves a pending Qt
    // exit that the one-turn loop below must clear.
    const bool requested = termination().requested;
    termination() = Termination{};
    if (!requested || !qApp)
        return;
    // An exit asked for while no main loop runs makes Qt end every later event loop at
    // once. The main loop clears that as it starts and ends: one turn, left at once.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // Returns on the first turn, when the zero-delay timer calls exit(0).
    QCoreApplication::exec();
}

} // namespace polan::ui
