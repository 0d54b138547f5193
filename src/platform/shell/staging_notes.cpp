#include "platform/shell/staging_notes.h"

#include "platform/error.h"
#include "platform/shell/file_errors.h"
#include "platform/shell/program_folder.h"
#include "platform/shell/staged_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace polan {
namespace {
const QString StagedMark = QStringLiteral(".polan-staged-");
constexpr int SuffixLength = 6;

QString notesFolder() { return programFolder() + QStringLiteral("staging"); }

bool taken(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

QString randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < SuffixLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

bool isStagedName(const QString &path)
{
    static const QRegularExpression form(QStringLiteral("^\\..+") + QRegularExpression::escape(StagedMark)
                                         + QStringLiteral("[a-z0-9]{%1}$").arg(SuffixLength));
    return form.match(QFileInfo(path).fileName()).hasMatch();
}

// The path a whole note names; "" for a note cut short or not of this program.
QString notedPath(const QString &note)
{
    QFile file(note);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    if (!text.endsWith('\n'))
        return {};
    const QString path = QString::fromUtf8(text.chopped(1));
    return QFileInfo(path).isAbsolute() && isStagedName(path) ? path : QString();
}

// Removes the file for good; true once it is gone and its removal durable.
bool removedForGood(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT && errno != ENOTDIR)
        return false;
    // Gone already, it may be gone only until a power cut: its folder is synced all the same.
    try {
        syncFolderOf(path);
    } catch (const Error &) {
        return !QFileInfo(QFileInfo(path).absolutePath()).isDir();
    }
    return true;
}

void syncNotes()
{
    try {
        syncFolder(notesFolder());
    } catch (const Error &) {
        // A note that outlives its file only costs a look at the next start.
    }
}

// The name is free when looked at; the file is made with O_EXCL, so a name taken since
// is refused rather than shared.
QString freeStagedName(const QString &target)
{
    const QFileInfo info(target);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + StagedMark;
    QString name;
    do
        name = stem + randomSuffix();
    while (taken(name));
    return name;
}

[[noreturn]] void noteFailed(const QString &path, int error)
{
    throw Error(QStringLiteral("无法写入文件“%1”：").arg(QDir::toNativeSeparators(path)) + fileErrorReason(error));
}

void removeNote(const QString &note)
{
    if (QFile::remove(note))
        syncNotes();
}
} // namespace

StagedName::StagedName(const QString &target) : m_path(freeStagedName(target))
{
    if (!QFileInfo::exists(notesFolder())) {
        QDir().mkpath(notesFolder());
        syncFolderOf(notesFolder()); // the folder itself must outlast a power cut
    }
    QTemporaryFile note(notesFolder() + QStringLiteral("/note.XXXXXX"));
    errno = 0;
    if (!note.open())
        noteFailed(notesFolder(), errno);
    m_note = note.fileName(); // the note has its name, to be synced, from here on
    const QByteArray text = m_path.toUtf8() + '\n';
    if (note.write(text) != text.size() || !note.flush() || ::fsync(note.handle()) != 0)
        noteFailed(m_note, errno);
    note.close();
    syncFolder(notesFolder()); // until then the note removes itself
    note.setAutoRemove(false);
}

StagedName::~StagedName()
{
    if (m_placed || removedForGood(m_path))
        removeNote(m_note);
}

int removeStagedLeftovers()
{
    QDir notes(notesFolder());
    int removed = 0;
    for (const QString &name : notes.entryList({QStringLiteral("note.??????")}, QDir::Files | QDir::Hidden)) {
        const QString staged = notedPath(notes.filePath(name));
        const bool there = !staged.isEmpty() && taken(staged);
        if (!staged.isEmpty() && !removedForGood(staged))
            continue;
        removed += there ? 1 : 0;
        notes.remove(name);
    }
    syncNotes();
    return removed;
}

} // namespace polan
