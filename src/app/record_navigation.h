#pragma once
// The first / previous / next / last buttons of the editors that walk a list's rows.
namespace polan {
namespace db {
class DataSet;
}

enum class RecordStep { First, Prior, Next, Last };

// Moves the rows' current row. Past either end it says so and answers false, and the
// editor leaves its boxes as they are.
bool stepRecord(db::DataSet &records, RecordStep step);

} // namespace polan
