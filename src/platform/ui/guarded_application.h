#pragma once
// The program's application object. Every handler catches its own errors (ui::guarded,
// db::whenFree for the program's own calls); should one let an exception through all
// the same, it stops where Qt hands the event out and is shown in the exception dialog,
// instead of unwinding through Qt and ending the program.
#include <QApplication>

namespace polan::ui {

class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace polan::ui
