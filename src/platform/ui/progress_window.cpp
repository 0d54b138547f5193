#include "platform/ui/progress_window.h"

#include "platform/ui/widgets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace polan::ui {

namespace {
constexpr qint64 kShowAfterMs = 400;  // work shorter than this shows no window
constexpr qint64 kEventsEveryMs = 40; // often enough for painting and the button
} // namespace

ProgressWindow::ProgressWindow(const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("请稍候"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_text = named(new QLabel(text, this), "LblProgress");
    m_bar = named(new QProgressBar(this), "ProgressBar");
    m_bar->setMinimumWidth(320);
    BtnCancel = named(new QPushButton(QStringLiteral("取消"), this), "BtnCancel");
    connect(BtnCancel, &QPushButton::clicked, this, &ProgressWindow::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    m_clock.start();
}

void ProgressWindow::reject()
{
    if (m_cancelLocked)
        return;
    m_cancelled = true;
    m_text->setText(QStringLiteral("正在取消……"));
    BtnCancel->setEnabled(false);
}

void ProgressWindow::lockCancel()
{
    if (m_cancelled)
        return;
    m_cancelLocked = true;
    BtnCancel->setEnabled(false);
}

bool ProgressWindow::step(qint64 done, qint64 total)
{
    if (!eventsDue())
        return !m_cancelled;
    if (!m_cancelled) {
        m_bar->setRange(0, 100);
        m_bar->setValue(total > 0 ? int(std::clamp<qint64>(done * 100 / total, 0, 100)) : 0);
    }
    letEventsThrough();
    return !m_cancelled;
}

bool ProgressWindow::pulse()
{
    if (!eventsDue())
        return !m_cancelled;
    m_bar->setRange(0, 0); // the style's busy bar, moving by itself
    letEventsThrough();
    return !m_cancelled;
}

bool ProgressWindow::eventsDue()
{
    const qint64 now = m_clock.elapsed();
    // Also after 取消: undoing the work may take a while, and the windows keep painting.
    if (m_lastEvents >= 0 && now - m_lastEvents < kEventsEveryMs)
        return false;
    m_lastEvents = now;
    return true;
}

void ProgressWindow::letEventsThrough()
{
    if (!isVisible() && m_lastEvents >= kShowAfterMs)
        show();
    // Until the window is up, nothing the user does may start other work meanwhile.
    QApplication::processEvents(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

} // namespace polan::ui
