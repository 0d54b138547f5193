#pragma once
// The small tool bars over the lists: 16-pixel pictures with the caption beside each,
// and named buttons added to them.
#include <QAnyStringView>
#include <QStyle>

class QToolBar;
class QToolButton;
class QWidget;

namespace polan::ui {

QToolBar *makeToolBar(QWidget *parent);

// Adds a button with the standard picture and the caption beside it at the end of the bar.
QToolButton *addToolButton(QToolBar *bar, QAnyStringView objectName, const QString &caption,
                           QStyle::StandardPixmap icon);

// A button that opened a modal window never saw the mouse leave; after the window
// closes, the bar's buttons not under the mouse drop their hover look.
void forgetHover(QToolBar *bar);

} // namespace polan::ui
