#pragma once
// A backup or a restore cut short (the program killed, the power gone) leaves its
// hidden temporary copy beside the file it was writing, as large as the database.
// They are cleared at the next start.
namespace polan {
namespace db {
class Connection;
}

// Removes the temporary copies of velmar.mdb (restore) in the program folder, of the
// safety copies and backups in its backup folder, and of the backups in the backup
// folder last chosen (read from the settings row through the connection).
void clearInterruptedCopies(db::Connection &connection);

} // namespace polan
