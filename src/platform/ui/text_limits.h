#pragma once
// Two rules for every line edit of the program, installed once on the application:
// - A line edit cuts text at 32,767 characters by default, without a word, also text
//   that is pasted or shown from the database; a save would then store the cut text.
//   Every line edit without a limit of its own takes text of any length (a deliberate
//   limit, like the date box's, stays).
// - A text the program puts into a box the user is not typing in shows from its start
//   (Qt leaves the cursor at the end, so a long name would open scrolled to its end).

namespace polan::ui {

void installLineEditRules();

} // namespace polan::ui
