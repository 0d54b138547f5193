#include "platform/ui/typed_input.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <optional>

namespace polan::ui {
namespace {
// An item's text and tick, so moving an item between lists or ticking it both count.
QString itemValue(const QString &text, Qt::CheckState state)
{
    return text + QLatin1Char('\x1f') + QString::number(int(state)) + QLatin1Char('\x1e');
}

QString treeValue(const QTreeWidgetItem *item)
{
    QString value = itemValue(item->text(0), item->checkState(0));
    for (int i = 0; i < item->childCount(); ++i)
        value += treeValue(item->child(i));
    return value;
}

// The value of one input control; nothing for other widgets and for buttons that
// only act (a check box or radio button holds a value, a push button does not).
std::optional<QString> valueOf(const QWidget *widget)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(widget))
        return memo->toPlainText();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return text->toPlainText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && button->isCheckable())
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto *list = qobject_cast<const QListWidget *>(widget)) {
        QString value;
        for (int i = 0; i < list->count(); ++i)
            value += itemValue(list->item(i)->text(), list->item(i)->checkState());
        return value;
    }
    if (const auto *tree = qobject_cast<const QTreeWidget *>(widget))
        return treeValue(tree->invisibleRootItem());
    return std::nullopt;
}
} // namespace

InputValues inputValues(const QWidget *window)
{
    InputValues values;
    for (const QWidget *widget : window->findChildren<const QWidget *>()) {
        // A pop-up or a dialog of its own (a calendar, a picker) is no input of this window.
        if (widget->window() != window)
            continue;
        if (const std::optional<QString> value = valueOf(widget))
            values.insert(widget, *value);
    }
    return values;
}

} // namespace polan::ui
