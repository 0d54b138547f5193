/*
 * Before a save, finds the first typed text the database cannot store as it is, and names its
 * field by the label the user sees. typedText decides which widgets count as typed boxes.
 * checkTextsIn walks the window's widgets in findChildren order and stops at the first bad one.
 * fieldCaption climbs from that widget through its parents, asking ownCaption for a buddy label, a
 * tab title, then a layout neighbour, and captionText strips the caption down to its words.
 */
#include "platform/ui/stored_text.h"

#include "platform/text/entry_text.h"
#include "platform/ui/message.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <optional>

namespace polan::ui {
namespace {
// The text of a box the user can type into; nothing for other widgets, read-only
// boxes and the edit inside a drop-down or a date box (their owner counts).
std::optional<QString> typedText(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        const QWidget *owner = edit->parentWidget();
        if (edit->isReadOnly() || qobject_cast<const QComboBox *>(owner) || qobject_cast<const QAbstractSpinBox *>(owner))
            return std::nullopt;
        return edit->text();
    }
    // Only an editable combo is read, since a fixed list shows only its own items.
    if (const auto *combo = qobject_cast<const QComboBox *>(widget); combo && combo->isEditable())
        return combo->currentText();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget); memo && !memo->isReadOnly())
        return memo->toPlainText();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget); text && !text->isReadOnly())
        return text->toPlainText();
    return std::nullopt;
}

QString captionText(const QString &label)
{
    QString caption = label;
    // Example: "* 合同名称：" loses the asterisk, the blank and the full-width colon and becomes
    // "合同名称". '&' goes first, so a mnemonic marker never stays in the name.
    caption.remove(QLatin1Char('&'));
    caption.remove(QRegularExpression(QStringLiteral("[\\s:：*]")));
    return caption;
}

const QLabel *labelIn(const QLayoutItem *item) { return item ? qobject_cast<const QLabel *>(item->widget()) : nullptr; }

// The label placed before the widget in the layout holding it, searched through nested layouts.
const QLabel *labelBefore(const QLayout *layout, const QWidget *widget)
{
    // indexOf finds only direct items of this layout. A negative index means the widget may sit in
    // a nested layout, which is searched below.
    const int index = layout->indexOf(widget);
    if (index >= 0) {
        if (const auto *form = qobject_cast<const QFormLayout *>(layout))
            return qobject_cast<const QLabel *>(form->labelForField(const_cast<QWidget *>(widget)));
        // In a grid the label is the cell just left of the widget's first cell in the same row,
        // and a widget in column 0 has none.
        if (const auto *grid = qobject_cast<const QGridLayout *>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            return column > 0 ? labelIn(grid->itemAtPosition(row, column - 1)) : nullptr;
        }
        // Other layouts take the item just before. A spacer or stretch there has no widget, so it
        // gives no label.
        return index > 0 ? labelIn(layout->itemAt(index - 1)) : nullptr;
    }
    for (int i = 0; i < layout->count(); ++i)
        if (const QLayout *inner = layout->itemAt(i)->layout())
            if (const QLabel *label = labelBefore(inner, widget))
                return label;
    return nullptr;
}

QString ownCaption(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return QString();
    // A buddy label anywhere in the window wins over position. Each call searches the whole
    // window.
    for (const QLabel *label : widget->window()->findChildren<const QLabel *>())
        if (label->buddy() == widget)
            return captionText(label->text());
    // A tab page's parent is the tab widget's inner stack, and its tab text serves as the caption.
    if (const auto *pages = qobject_cast<const QStackedWidget *>(parent))
        if (const auto *tabs = qobject_cast<const QTabWidget *>(pages->parentWidget()))
            return captionText(tabs->tabText(tabs->indexOf(const_cast<QWidget *>(widget))));
    if (parent->layout())
        if (const QLabel *label = labelBefore(parent->layout(), widget))
            return captionText(label->text());
    return QString();
}
} // namespace

// The climb stops before the window itself. A control with nothing up to there gives an empty
// string, and the message then falls back to a generic word for the field.
QString fieldCaption(const QWidget *control)
{
    // A box sharing a row with a button or a switch is labelled as the row.
    for (const QWidget *w = control; w && !w->isWindow(); w = w->parentWidget())
        if (const QString caption = ownCaption(w); !caption.isEmpty())
            return caption;
    return QString();
}

bool checkTextsIn(QWidget *window)
{
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Widgets of another top-level window, such as an owned pop-up, are skipped. Comparing
        // with window->window() also lets the argument be a panel inside a window.
        if (widget->window() != window->window())
            continue;
        const std::optional<QString> text = typedText(widget);
        const qsizetype at = text ? firstUnstoredCharacter(*text) : -1;
        if (at < 0)
            continue;
        // The offending UTF-16 unit in upper-case hex without padding; for example, é (0xE9) gives
        // "E9".
        const QString code = QString::number(text->at(at).unicode(), 16).toUpper();
        const QString field = fieldCaption(widget);
        messageBox(QStringLiteral("“%1”中的字符（U+%2）无法原样保存或比较，请删除后再试！")
                       .arg(field.isEmpty() ? QStringLiteral("输入框") : field, code),
                   QStringLiteral("提示"), Icon::Warning);
        // Focus lands on the box to correct, and false tells the caller to abandon the save.
        widget->setFocus();
        return false;
    }
    return true;
}

} // namespace polan::ui
