#pragma once
// Amount boxes: they take amounts as people type or paste them (full-width digits,
// thousands separators, a minus sign, text from an input method; see number_box.h),
// entering selects the amount so typing replaces it, and leaving the box checks that
// it holds a money value.
class QLineEdit;
class QString;

namespace polan {

void makeAmountBox(QLineEdit *box);

// On leaving the box: an empty box becomes "0" when fillZero; a text that is no money
// value says so and takes the focus back. Returns whether the box is acceptable.
bool checkAmountOnLeave(QLineEdit *box, bool fillZero);

// "输入的不是货币型数据！请检查。" with what is wrong with the box's text.
QString notAnAmountMessage(const QLineEdit *box);

} // namespace polan
