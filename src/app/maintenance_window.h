#pragma once
// What the data maintenance windows share: named buttons whose handlers report their
// errors in the exception dialog, and the progress bar that is hidden until the work
// runs. The backup and restore windows also share their design: a read-only path, a
// button that chooses it, a note, and the run and cancel buttons.
#include "platform/ui/form.h"
#include "platform/ui/message.h"

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace polan {

class MaintenanceWindow : public ui::Form
{
    Q_OBJECT
protected:
    MaintenanceWindow(const QString &caption, const char *name, QWidget *parent);
    QPushButton *namedButton(const QString &caption, const char *name);
    // Runs the handler on a click; whatever it raises goes to the exception dialog.
    void onClick(QPushButton *button, std::function<void()> handler);
    // Shows the bar at done of total and lets the windows paint; what the user does
    // meanwhile waits.
    void followProgress(qint64 done, qint64 total);
    // Asks with the question icon and Yes/No; true only on Yes.
    static bool confirmed(const QString &question);

    QProgressBar *ProgressBar1;
};

class FileMaintenanceWindow : public MaintenanceWindow
{
    Q_OBJECT
protected:
    // labelAbove puts the path's label on a line of its own above the path.
    FileMaintenanceWindow(const QString &caption, const char *name, const char *pathName, const QString &pathLabel,
                          bool labelAbove, const QString &runCaption, QWidget *parent);
    QLineEdit *pathEdit() const { return m_path; }
    // A line between the path and the progress bar.
    void addNote(QWidget *note);
    // A refusal: the message, then the focus on the path.
    void refuse(const QString &text, const QString &caption, ui::Icon icon);

    QPushButton *PathSearchBtn;
    QPushButton *BackBtn;
    QPushButton *CancelBtn;

private:
    QLineEdit *m_path;
    QVBoxLayout *m_notes;
};

} // namespace polan
