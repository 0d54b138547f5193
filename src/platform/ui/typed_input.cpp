#include "platform/ui/typed_input.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

namespace polan::ui {
namespace {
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
    return std::nullopt;
}
} // namespace

QStringList inputValues(const QWidget *window)
{
    QStringList values;
    for (const QWidget *widget : window->findChildren<const QWidget *>()) {
        // A pop-up or a dialog of its own (a calendar, a picker) is no input of this window.
        if (widget->window() != window)
            continue;
        if (const std::optional<QString> value = valueOf(widget))
            values.append(*value);
    }
    return values;
}

} // namespace polan::ui
