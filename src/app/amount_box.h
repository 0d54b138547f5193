#pragma once
// Amount boxes: only digits, "." and the editing keys get in (Enter passes on to the
// field chain), entering selects the amount so typing replaces it, and leaving the
// box checks that it holds a money value.
class QLineEdit;

namespace polan {

void restrictToAmountKeys(QLineEdit *box);

// On leaving the box: an empty box becomes "0" when fillZero; a text that is no money
// value says so and takes the focus back. Returns whether the box is acceptable.
bool checkAmountOnLeave(QLineEdit *box, bool fillZero);

} // namespace polan
