#pragma once
// Number boxes take numbers as people type them: every change, whether keys, a paste
// (keyboard or menu) or text committed by an input method, is rewritten in ASCII at
// once (full-width digits, "，" and "。", blanks). A change that can make no number is
// refused and the box's tip says why; an amount past the exact ones (typed_number.h)
// that the program put there may only be cut down. Commas typed one by one stay as
// typed while they may still separate groups of three digits; a pasted or committed
// text comes in without its commas, and only when they separate such groups.
#include "platform/text/typed_number.h"

#include <QDoubleSpinBox>
#include <memory>

class QLineEdit;

namespace polan::ui {

void takeNumbers(QLineEdit *box, NumberKind kind);

// The box takes any text again (a box whose meaning changes with another choice).
void takeAnyText(QLineEdit *box);

// The number the box holds, normalized ("1,300" as "1300"); what it holds when that is
// no number, for the checks to refuse.
QString numberIn(const QLineEdit *box);

// What keeps the box's text from being a number of the kind, as a Chinese sentence;
// empty when it is one.
QString numberFaultIn(const QLineEdit *box, NumberKind kind);

class RefusalTip;

// A spin box for a measure (a length in millimetres, a font size) that takes what is
// typed, pasted or committed by the same rule: "１２" is 12, "1,5" is refused, its tip
// saying why.
class MeasureBox : public QDoubleSpinBox
{
public:
    explicit MeasureBox(QWidget *parent = nullptr);
    ~MeasureBox() override;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;

private:
    QString numberPart(const QString &text) const; // without prefix and suffix
    std::unique_ptr<RefusalTip> m_tip;
};

} // namespace polan::ui
