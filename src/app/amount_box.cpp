#include "app/amount_box.h"

#include "platform/db/money.h"
#include "platform/ui/message.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace polan {
namespace {

class AmountKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Entering the box selects its amount (often the "0" it starts with), so typing
        // replaces it; queued, so a click's own cursor placement doesn't undo it.
        if (event->type() == QEvent::FocusIn) {
            QMetaObject::invokeMethod(static_cast<QLineEdit *>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
        case Qt::Key_Escape:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
        }
        const QString text = key->text();
        return !(text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.')));
    }
};

} // namespace

void restrictToAmountKeys(QLineEdit *box) { box->installEventFilter(new AmountKeys(box)); }

bool checkAmountOnLeave(QLineEdit *box, bool fillZero)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        if (fillZero)
            box->setText(QStringLiteral("0"));
        return true;
    }
    bool ok = false;
    db::Money::fromText(text, &ok);
    if (ok)
        return true;
    ui::messageBox(QStringLiteral("输入的不是货币型数据！请检查。"), QStringLiteral("提示"), ui::Icon::Error);
    box->setFocus();
    return false;
}

} // namespace polan
