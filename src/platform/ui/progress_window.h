#pragma once
// The window of a long piece of work: what is being done, a bar and "取消". The work
// reports its steps; between them the window keeps the program's windows painted and
// hears 取消. It appears only when the work lasts long enough to need it, and until
// then the user's input waits, so nothing else starts meanwhile.
#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace polan::ui {

class ProgressWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ProgressWindow(const QString &text, QWidget *parent = nullptr);

    // done of total steps are behind; false once the user has pressed 取消 (or closed
    // the window), and from then on, while the windows still paint as the work is undone.
    bool step(qint64 done, qint64 total);
    // The same for work whose size cannot be told: the bar only shows that it works.
    bool pulse();
    bool cancelled() const { return m_cancelled; }
    // From here on the work cannot be stopped (it is being made durable): 取消, Esc and
    // the close box do nothing. Too late once 取消 was pressed.
    void lockCancel();

    void reject() override; // Esc and the close box cancel as 取消 does

private:
    bool eventsDue();
    void letEventsThrough();

    QLabel *m_text;
    QProgressBar *m_bar;
    QPushButton *BtnCancel;
    QElapsedTimer m_clock;
    qint64 m_lastEvents = -1; // ms on the clock when events were last let through
    bool m_cancelled = false;
    bool m_cancelLocked = false;
};

} // namespace polan::ui
