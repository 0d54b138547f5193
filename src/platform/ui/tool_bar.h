#pragma once
// The small tool bars over the lists: 16-pixel pictures with the caption beside each,
// and named buttons added to them.
#include <QAnyStringView>
#include <QIcon>
#include <QStyle>

class QToolBar;
class QToolButton;
class QWidget;

namespace polan::ui {

QToolBar *makeToolBar(QWidget *parent);

// Adds a button with the picture and the caption beside it at the end of the bar. Once
// what its click opened has closed, the bar's buttons drop a hover look the mouse left.
QToolButton *addToolButton(QToolBar *bar, QAnyStringView objectName, const QString &caption, const QIcon &icon);
QToolButton *addToolButton(QToolBar *bar, QAnyStringView objectName, const QString &caption, QStyle::StandardPixmap icon);

// A button that opened a modal window never saw the mouse leave; after the window
// closes, the bar's buttons not under the mouse drop their hover look.
void forgetHover(QToolBar *bar);

} // namespace polan::ui
