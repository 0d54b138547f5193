#include "platform/ui/text_limits.h"

#include <QApplication>
#include <QChildEvent>
#include <QLineEdit>
#include <limits>

namespace polan::ui {
namespace {

constexpr int QtDefaultLimit = 32767;

void lift(QObject *object)
{
    auto *edit = qobject_cast<QLineEdit *>(object);
    if (edit && edit->maxLength() == QtDefaultLimit)
        edit->setMaxLength(std::numeric_limits<int>::max());
}

// A box added to a layout or window is whole by then; one created with its parent
// is still a bare widget at that moment and is caught when it is polished, which
// happens before it is first shown.
class LineEditLimitLifter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded)
            lift(static_cast<QChildEvent *>(event)->child());
        else if (event->type() == QEvent::Polish)
            lift(watched);
        return false;
    }
};

} // namespace

void liftLineEditLimits()
{
    static LineEditLimitLifter *lifter = nullptr;
    if (lifter || !qApp)
        return;
    lifter = new LineEditLimitLifter(qApp);
    qApp->installEventFilter(lifter);
}

} // namespace polan::ui
