#include "platform/ui/number_box.h"

#include <QLineEdit>
#include <QValidator>

namespace polan::ui {
namespace {
// Rewrites what was typed into its plain form, the cursor kept after the same
// characters; the box's own undo of a refused change keeps the text as it was.
class NumberValidator : public QValidator
{
public:
    NumberValidator(NumberKind kind, QObject *parent) : QValidator(parent), m_kind(kind) {}

    State validate(QString &input, int &pos) const override
    {
        const QString plain = normalizedNumber(input);
        if (!couldBeNumber(plain, m_kind))
            return Invalid;
        pos = int(normalizedNumber(input.left(pos)).size());
        input = plain;
        // An unfinished number ("-", "12.") stays typable; leaving or saving says what is wrong.
        return Acceptable;
    }

private:
    NumberKind m_kind;
};
} // namespace

void takeNumbers(QLineEdit *box, NumberKind kind) { box->setValidator(new NumberValidator(kind, box)); }

QString numberFaultIn(const QLineEdit *box, NumberKind kind)
{
    return numberFault(normalizedNumber(box->text()), kind);
}

} // namespace polan::ui
