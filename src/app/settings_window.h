#pragma once
// What the system-parameter and company windows share: named controls, handlers whose
// errors reach the exception dialog, and telling the opener the main window's new
// caption after a save (the main window lives in a higher layer).
#include "platform/ui/form.h"

#include <functional>

class QLayout;
class QLineEdit;
class QPushButton;

namespace polan {

// The main window's caption from the settings row: softname + "    [" + gs_name + "]".
QString mainWindowCaption();

class SettingsWindow : public ui::Form
{
    Q_OBJECT
public:
    SettingsWindow(const QString &caption, const char *name, QWidget *parent);

signals:
    void captionChanged(const QString &caption);

protected:
    QLineEdit *namedEdit(const char *name);
    QPushButton *namedButton(const QString &caption, const char *name);
    // The fields above, the save and close buttons at the bottom right.
    void arrange(QLayout *fields, QPushButton *save, QPushButton *close);
    // Runs the handler on a click; whatever it raises goes to the exception dialog.
    void onClick(QPushButton *button, std::function<void()> handler);
    // After a save: the opener sets the main window's caption, then the window closes.
    void announceCaptionAndClose();
};

} // namespace polan
