#pragma once
// Amount boxes: they take amounts as people type or paste them (full-width digits,
// thousands separators, a minus sign, text from an input method; see number_box.h),
// entering selects the amount so typing replaces it, and leaving the box checks that
// it holds a money value.
#include "platform/db/money.h"

#include <QString>
#include <optional>

class QLineEdit;

namespace polan {

void makeAmountBox(QLineEdit *box);

// On leaving the box: an empty box becomes "0" when fillZero; a text that is no money
// value says so and takes the focus back. Returns whether the box is acceptable.
bool checkAmountOnLeave(QLineEdit *box, bool fillZero);

// The money value the box holds, read as typed ("1,300.5" is 1300.5); none when its
// text is no money value.
std::optional<db::Money> amountIn(const QLineEdit *box);

// "输入的不是货币型数据！请检查。", after "<field>栏里" when a field is named, with what
// is wrong with the box's text; for an amount past the exact amounts, their refusal
// (typed_number.h) naming the field.
QString notAnAmountMessage(const QLineEdit *box, const QString &field = QString());

} // namespace polan
