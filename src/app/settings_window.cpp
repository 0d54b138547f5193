/*
 * Base of the settings windows: it names controls, lays out the fields above a save-and-close row,
 * and runs click handlers under ui::guarded. After a save it emits the main window's new caption,
 * then closes.
 */
#include "app/settings_window.h"

#include "app/settings.h"
#include "platform/ui/message.h"
#include "platform/ui/widgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace polan {

QString mainWindowCaption()
{
    // With softname "A" and gs_name "B", the caption is "A    [B]".
    return readSetting(QStringLiteral("softname")).toString() + QStringLiteral("    [")
           + readSetting(QStringLiteral("gs_name")).toString() + QStringLiteral("]");
}

SettingsWindow::SettingsWindow(const QString &caption, const char *name, QWidget *parent) : ui::Form(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    askBeforeDroppingInput();
}

QLineEdit *SettingsWindow::namedEdit(const char *name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(240);
    return edit;
}

QPushButton *SettingsWindow::namedButton(const QString &caption, const char *name)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false); // Enter in a box saves nothing by itself
    return button;
}

void SettingsWindow::arrange(QLayout *fields, QPushButton *save, QPushButton *close)
{
    auto *buttons = ui::buttonRow({save, close});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SettingsWindow::onClick(QPushButton *button, std::function<void()> handler)
{
    // The handler is moved into the connection, which holds it for as long as the button stays
    // connected.
    connect(button, &QPushButton::clicked, this, [handler = std::move(handler)] { ui::guarded(handler); });
}

void SettingsWindow::announceCaptionAndClose()
{
    // The signal is sent before accept(), while the window is still open.
    emit captionChanged(mainWindowCaption());
    accept();
}

} // namespace polan
