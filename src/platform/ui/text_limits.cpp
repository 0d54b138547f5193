#include "platform/ui/text_limits.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QLineEdit>
#include <limits>

namespace polan::ui {
namespace {

constexpr int QtDefaultLimit = 32767;
const char *const Watched = "polan_shows_start";
const char *const StartShown = "polan_start_shown"; // the cursor was put at the start for showing

void showStart(QLineEdit *edit)
{
    // setText clears the modified flag; a key or a paste sets it.
    if (edit->isModified() || edit->hasFocus())
        return;
    edit->setCursorPosition(0);
    edit->setProperty(StartShown, true);
}

// Entering the box or typing into it finds the cursor at the end, as Qt leaves it, so
// what is typed goes after the text (a Tab still selects it all, a click places it).
void takeInput(QObject *object)
{
    auto *edit = qobject_cast<QLineEdit *>(object);
    if (!edit || !edit->property(StartShown).toBool())
        return;
    edit->setProperty(StartShown, false);
    if (!edit->hasSelectedText() && edit->cursorPosition() == 0)
        edit->end(false);
}

void apply(QObject *object)
{
    auto *edit = qobject_cast<QLineEdit *>(object);
    if (!edit)
        return;
    if (edit->maxLength() == QtDefaultLimit)
        edit->setMaxLength(std::numeric_limits<int>::max());
    // A spin box keeps its own cursor while its arrows step the value.
    if (edit->property(Watched).toBool() || qobject_cast<QAbstractSpinBox *>(edit->parent()))
        return;
    edit->setProperty(Watched, true);
    showStart(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { showStart(edit); });
}

// A box added to a layout or window is whole by then; one created with its parent
// is still a bare widget at that moment and is caught when it is polished, which
// happens before it is first shown.
class LineEditRules : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            apply(static_cast<QChildEvent *>(event)->child());
            break;
        case QEvent::Polish:
            apply(watched);
            break;
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            takeInput(watched);
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void installLineEditRules()
{
    static LineEditRules *rules = nullptr;
    if (rules || !qApp)
        return;
    rules = new LineEditRules(qApp);
    qApp->installEventFilter(rules);
}

} // namespace polan::ui
