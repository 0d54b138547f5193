/*
 * Gives the data maintenance windows named buttons, click handlers that report errors through
 * ui::guarded, a progress bar and Yes/No questions. FileMaintenanceWindow lays out a read-only
 * path with its chooser button, notes, the bar, and the run and cancel buttons. Subclasses add
 * their notes and connect BackBtn and PathSearchBtn through onClick. During the work they call
 * followProgress.
 */
#include "app/maintenance_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace polan {

// The bar has a range of 0 to 100 and stays hidden until the first followProgress call.
MaintenanceWindow::MaintenanceWindow(const QString &caption, const char *name, QWidget *parent)
    : ui::Form(parent), ProgressBar1(new QProgressBar(this))
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
}

QPushButton *MaintenanceWindow::namedButton(const QString &caption, const char *name)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // No button becomes the default, so Enter does not start a backup or restore.
    button->setAutoDefault(false);
    return button;
}

void MaintenanceWindow::onClick(QPushButton *button, std::function<void()> handler)
{
    // The handler is moved into the lambda, and each click runs its own copy under ui::guarded.
    connect(button, &QPushButton::clicked, this, [handler = std::move(handler)] { ui::guarded(handler); });
}

void MaintenanceWindow::followProgress(qint64 done, qint64 total)
{
    ProgressBar1->show();
    // Percent with the done count capped at the total. For example, done 50 of 200 shows 25, done
    // 300 of 200 shows 100, and a total of 0 shows 0.
    ProgressBar1->setValue(total > 0 ? int(std::min(done, total) * 100 / total) : 0);
    // Repaints without taking clicks or keys, so the work cannot be started twice or cancelled
    // halfway.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool MaintenanceWindow::confirmed(const QString &question)
{
    return ui::messageBox(question, QStringLiteral("提示"), ui::Icon::Question, ui::Yes | ui::No) == ui::Yes;
}

// namedButton runs in the initializer list, where the base is already built, so the buttons get
// this window as their parent.
FileMaintenanceWindow::FileMaintenanceWindow(const QString &caption, const char *name, const char *pathName,
                                             const QString &pathLabel, bool labelAbove, const QString &runCaption,
                                             QWidget *parent)
    : MaintenanceWindow(caption, name, parent), PathSearchBtn(namedButton(QStringLiteral("…"), "PathSearchBtn")),
      BackBtn(namedButton(runCaption, "BackBtn")), CancelBtn(namedButton(QStringLiteral("取消(&C)"), "CancelBtn")),
      m_path(new QLineEdit(this)), m_notes(new QVBoxLayout)
{
    m_path->setObjectName(QLatin1String(pathName));
    // The path cannot be typed; it changes only through code such as the PathSearchBtn handler.
    m_path->setReadOnly(true);
    m_path->setMinimumWidth(340);
    PathSearchBtn->setToolTip(QStringLiteral("选择备份数据存放位置"));
    PathSearchBtn->setFixedWidth(32);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *pathRow = new QHBoxLayout;
    auto *label = new QLabel(pathLabel, this);
    if (!labelAbove)
        pathRow->addWidget(label);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(PathSearchBtn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BackBtn);
    buttons->addWidget(CancelBtn);

    auto *layout = new QVBoxLayout(this);
    if (labelAbove)
        layout->addWidget(label);
    layout->addLayout(pathRow);
    // m_notes is created without a parent and is owned by the window's layout from here on.
    layout->addLayout(m_notes);
    // The progress bar sits between the notes and the buttons and shows only while work runs.
    layout->addWidget(ProgressBar1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FileMaintenanceWindow::addNote(QWidget *note) { m_notes->addWidget(note); }

void FileMaintenanceWindow::refuse(const QString &text, const QString &caption, ui::Icon icon)
{
    ui::messageBox(text, caption, icon);
    m_path->setFocus();
}

} // namespace polan
