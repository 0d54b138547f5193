#pragma once
// The names of the program's staged files and the notes that let the next start find
// the ones a crash or a power cut left. A staged file is hidden beside the file it is
// to become: "." + that file's name + ".polan-staged-" + six letters or digits, a form
// no one types. Before such a file is made, its exact path is written to a note in the
// program folder's staging/ and brought to the disk; the note goes once the file is in
// place or removed. The next start removes exactly the files the notes name, and
// nothing else in any folder, whatever its name.
#include <QString>

namespace polan {

// A free name of the staged form beside target, noted before the file is made. Raises
// an Error when the note cannot be made durable. The file, unless it went into place,
// and then the note go with this object; a file that cannot be removed for good keeps
// its note for the next start.
class StagedName
{
public:
    explicit StagedName(const QString &target);
    ~StagedName();
    StagedName(const StagedName &) = delete;
    StagedName &operator=(const StagedName &) = delete;

    QString path() const { return m_path; }
    // The file is in place under another name, its rename durable: nothing to remove.
    void placed() { m_placed = true; }

private:
    QString m_path;
    QString m_note;
    bool m_placed = false;
};

// Removes every staged file a note names, each removal made durable before its note
// goes; returns how many files went. A file that cannot be removed keeps its note.
int removeStagedLeftovers();

} // namespace polan
