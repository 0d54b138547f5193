#pragma once
// A backup or a restore cut short (the program killed, the power gone) leaves its
// hidden temporary copy beside the file it was writing, as large as the database; a
// template, PDF or picture save leaves its temporary file. They are cleared at the
// next start.
namespace polan {
namespace db {
class Connection;
}

// Removes the temporary copies of velmar.mdb (restore) in the program folder, of the
// safety copies and backups in its backup folder, of the backups in the backup folder
// last chosen (read from the settings row through the connection), of the templates in
// the report folder, and of every file a staging note names (a backup in a folder not
// yet recorded, a PDF, a picture).
void clearInterruptedCopies(db::Connection &connection);

} // namespace polan
