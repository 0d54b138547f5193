#pragma once
// A line edit cuts text at 32,767 characters by default, without a word, also text
// that is pasted or shown from the database; a save would then store the cut text.
// Once installed on the application, every line edit without a limit of its own
// takes text of any length (a deliberate limit, like the date box's, stays).

namespace polan::ui {

void liftLineEditLimits();

} // namespace polan::ui
