#pragma once
// The first / previous / next / last buttons of the editors that walk a list's rows.
#include <functional>

class QHBoxLayout;
class QPushButton;

namespace polan {
namespace db {
class DataSet;
}
namespace ui {
class Form;
}

enum class RecordStep { First, Prior, Next, Last };

// Moves the rows' current row. Past either end it says so and answers false, and the
// editor leaves its boxes as they are. A step that would show a row first asks
// mayLeave, and stays where it is when that answers false.
bool stepRecord(db::DataSet &records, RecordStep step, const std::function<bool()> &mayLeave);

struct RecordNavigationButtons
{
    QPushButton *first = nullptr; // Btnfirst
    QPushButton *prior = nullptr; // Btnpre
    QPushButton *next = nullptr;  // Btnnext
    QPushButton *last = nullptr;  // Btnlast
};

// The four buttons as arrows (|◀ ◀ ▶ ▶|) with their tool tips; Enter never presses them.
RecordNavigationButtons makeRecordNavigationButtons();

// The editors' row of buttons: the four on the left, save and exit on the right.
QHBoxLayout *recordButtonRow(const RecordNavigationButtons &navigation, QPushButton *save, QPushButton *exit);

// Each button steps through the rows; a step that lands on a row then runs show, which
// fills the editor's boxes. Input typed into the editor and not saved is dropped only
// when the editor's question is answered Yes. Errors are reported like those of any
// other handler.
void connectRecordNavigation(ui::Form *editor, const RecordNavigationButtons &buttons,
                             std::function<db::DataSet &()> records, std::function<void()> show);

} // namespace polan
