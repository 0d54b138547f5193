/* Loaded with LD_PRELOAD into a process whose file work is to be replayed: between
 * polan_record_start() and polan_record_stop() it logs every write, truncation, sync,
 * rename, link, removal and new folder under one folder (POLAN_RECORD_ROOT) to a log
 * file (POLAN_RECORD_LOG), with a snapshot of that folder first. The replay builds
 * from the log the disk states a power cut can leave.
 *
 * A record: kind (one byte), first path, second path, offset, data; each path and the
 * data preceded by its length (32 bits), the offset 64 bits. Kinds:
 *   'F' folder at the start   'I' file at the start (data)
 *   'D' folder made   'C' file created   'A' file created without a name
 *   'W' write (offset, data)   'T' truncation (offset = new size)   'S' sync
 *   'R' rename   'L' link   'U' removal   'M' a mark from the program
 *   'X' a call the replay cannot model (its name in the second path) */
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

/* Symbols built with hidden visibility would not replace libc's calls in the rest of the process.
   This makes each wrapper below visible so the preload can interpose it. */
#define EXPORT __attribute__((visibility("default")))
/* Looks up the next definition of a call after this library, normally libc's, so a wrapper can do
   the real work. __typeof__ gives the pointer the same prototype as the declaration in the system
   header. */
#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

/* Guards the log descriptor and the active flag. It also serialises records from several threads,
   so the bytes of different records never interleave in the log. */
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
/* Read without the lock in write, writev, wroteVector and named, only to skip work early.
   beginRecord checks it again under the lock before anything is logged. */
static int active;
static int logFd = -1;
/* Holds the resolved form of POLAN_RECORD_ROOT, so it can be compared with the resolved paths that
   /proc links and realpath give. */
static char root[PATH_MAX];
/* Stays zero until a log is open, which makes underRoot reject every path. */
static size_t rootLength;

static void put(const void *bytes, size_t size)
{
    /* The real write, looked up once, so that writing the log never goes through the write wrapper
       below and logs itself. */
    static ssize_t (*realWrite)(int, const void *, size_t);
    if (!realWrite)
        realWrite = REAL(write);
    const char *p = bytes;
    while (size > 0) {
        const ssize_t n = realWrite(logFd, p, size);
        /* A zero return, or any error other than an interrupted call, ends the process rather than
           carrying on with a partial record. */
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            abort(); /* a log with a hole would replay into nonsense */
        }
        p += n;
        size -= (size_t)n;
    }
}

static void putBytes(const void *bytes, size_t size)
{
    /* Lengths are written as 32 bits in host byte order. */
    const uint32_t length = (uint32_t)size;
    put(&length, sizeof length);
    put(bytes, size);
}

/* Writes one record in the layout described above. Callers hold the lock, so the fields of one
   record stay together. A missing second path is written with length zero, the same as an empty
   one. */
static void record(char kind, const char *path, const char *path2, int64_t offset, const void *data, size_t size)
{
    put(&kind, 1);
    putBytes(path, strlen(path));
    putBytes(path2 ? path2 : "", path2 ? strlen(path2) : 0);
    put(&offset, sizeof offset);
    putBytes(data, size);
}

static int underRoot(const char *path)
{
    /* Matches the root itself or a path inside it, but not a sibling that shares its prefix: with
       root /r, both /r and /r/a match, while /rb does not. */
    return rootLength > 0 && strncmp(path, root, rootLength) == 0 && (path[rootLength] == '/' || path[rootLength] == 0);
}

/* The path a link in /proc names, when it is a file under the root: 1 for a file with
 * a name; 2 for a file made without one (O_TMPFILE), whose path is then its folder and
 * "#" and its inode number, as the kernel shows it. */
static int linkedPath(const char *link, char *out)
{
    /* Leaves room for the terminating zero, which readlink does not add. */
    const ssize_t n = readlink(link, out, PATH_MAX - 1);
    if (n <= 0)
        return 0;
    out[n] = 0;
    static const char deleted[] = " (deleted)";
    const size_t length = (size_t)n, tail = sizeof deleted - 1;
    /* The kernel appends " (deleted)" to the link of a file that has no name left. A removed file
       that once had a name gives 0, so later writes to it are not logged. */
    if (length > tail && !strcmp(out + length - tail, deleted)) {
        out[length - tail] = 0;
        const char *slash = strrchr(out, '/');
        /* Only a final component starting with '#' marks a file made without a name. */
        return slash && slash[1] == '#' && underRoot(out) ? 2 : 0;
    }
    return underRoot(out) ? 1 : 0;
}

static int fdPath(int fd, char *out)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    return linkedPath(link, out);
}

/* The absolute path of a name given relative to a folder descriptor, its folder resolved. */
static int namePath(int dirFd, const char *name, char *out)
{
    /* Names such as /proc/self/fd/N stand for the descriptor's file, so the link target is taken
       instead of joining folders. */
    if (!strncmp(name, "/proc/", 6) && strstr(name, "/fd/")) /* a descriptor's file, named through /proc */
        return linkedPath(name, out);
    char joined[PATH_MAX * 2];
    if (name[0] == '/') {
        snprintf(joined, sizeof joined, "%s", name);
    } else {
        char base[PATH_MAX];
        /* A relative name is joined to the working folder, or to the folder the descriptor points
           at, read from its /proc link. */
        if (dirFd == AT_FDCWD) {
            if (!getcwd(base, sizeof base))
                return 0;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirFd);
            const ssize_t n = readlink(link, base, sizeof base - 1);
            if (n <= 0)
                return 0;
            base[n] = 0;
        }
        snprintf(joined, sizeof joined, "%s/%s", base, name);
    }
    /* Only the folder part is resolved through realpath; the last component is kept as given. A
       name that has just been removed or renamed away therefore still yields a path, and a final
       symbolic link is logged by its own name. */
    char folder[PATH_MAX * 2];
    memcpy(folder, joined, sizeof folder);
    char *slash = strrchr(folder, '/');
    if (!slash)
        return 0;
    const char *last = slash + 1;
    *slash = 0;
    char resolved[PATH_MAX];
    /* A name directly under / leaves an empty folder string, which stands for /. A result that
       would not fit in PATH_MAX gives 0. */
    if (!realpath(folder[0] ? folder : "/", resolved) || strlen(resolved) + strlen(last) + 2 > PATH_MAX)
        return 0;
    strcpy(out, resolved);
    strcat(out, "/");
    strcat(out, last);
    return underRoot(out);
}

/* Takes the lock while recording: then returns 1 and endRecord() gives it back. */
static int beginRecord(void)
{
    /* Every hook calls this first. When it returns 0 the lock is already released, and endRecord
       must not be called. */
    pthread_mutex_lock(&lock);
    if (active)
        return 1;
    pthread_mutex_unlock(&lock);
    return 0;
}

static void endRecord(void) { pthread_mutex_unlock(&lock); }

static void snapshot(const char *folder)
{
    /* Walks the tree depth first, writing each folder before its contents. Entries that are
       neither folders nor regular files are left out, symbolic links included, since lstat does
       not follow them. */
    DIR *dir = opendir(folder);
    if (!dir)
        return;
    record('F', folder, NULL, 0, "", 0);
    struct dirent *entry;
    while ((entry = readdir(dir))) {
        if (!strcmp(entry->d_name, ".") || !strcmp(entry->d_name, ".."))
            continue;
        char path[PATH_MAX];
        snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
        struct stat st;
        if (lstat(path, &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            snapshot(path);
        } else if (S_ISREG(st.st_mode)) {
            FILE *file = fopen(path, "rb");
            char *data = malloc((size_t)st.st_size + 1);
            /* If the file cannot be opened or the buffer cannot be allocated, the file is still
               recorded, as empty. A short read records only the bytes actually read. */
            const size_t size = file && data ? fread(data, 1, (size_t)st.st_size, file) : 0;
            if (file)
                fclose(file);
            record('I', path, NULL, 0, data, size);
            free(data);
        }
    }
    closedir(dir);
}

EXPORT int polan_record_start(void)
{
    const char *logPath = getenv("POLAN_RECORD_LOG");
    const char *folder = getenv("POLAN_RECORD_ROOT");
    /* Returns 0 when either variable is unset or the root cannot be resolved, leaving recording
       off. The test treats anything but 1 as a failure. */
    if (!logPath || !folder || !realpath(folder, root))
        return 0;
    pthread_mutex_lock(&lock);
    /* Opens the log through the real open, because the wrapper would try to take the lock this
       function already holds. O_TRUNC starts each run with a fresh log. */
    logFd = REAL(open)(logPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    rootLength = logFd >= 0 ? strlen(root) : 0;
    if (logFd >= 0) {
        /* The snapshot goes in first, so every later record applies to the state it describes. */
        snapshot(root);
        active = 1;
    }
    pthread_mutex_unlock(&lock);
    return logFd >= 0;
}

EXPORT void polan_record_mark(void)
{
    if (beginRecord()) {
        /* A mark carries no paths or data; only its place among the other records matters. */
        record('M', "", NULL, 0, "", 0);
        endRecord();
    }
}

EXPORT void polan_record_stop(void)
{
    pthread_mutex_lock(&lock);
    /* Cleared under the lock, so a hook that has passed beginRecord finishes its record before the
       log is closed. */
    active = 0;
    if (logFd >= 0)
        close(logFd);
    logFd = -1;
    pthread_mutex_unlock(&lock);
}

/* ---- opening ---------------------------------------------------------------------- */

static int opened(int fd, int flags, int existed)
{
    if (fd < 0)
        return fd;
    if (beginRecord()) {
        char path[PATH_MAX];
        /* O_TMPFILE includes O_DIRECTORY's bit, so all of its bits must be present; testing for
           any one of them would also catch a plain folder opening. */
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            if (fdPath(fd, path) == 2)
                record('A', path, NULL, 0, "", 0);
        } else if (fdPath(fd, path)) {
            /* A newly made file is logged as created only, since with O_TRUNC there is nothing to
               cut. An existing file opened for writing with O_TRUNC becomes a truncation to size
               zero. */
            if (!existed && (flags & O_CREAT))
                record('C', path, NULL, 0, "", 0);
            else if ((flags & O_TRUNC) && (flags & O_ACCMODE) != O_RDONLY)
                record('T', path, NULL, 0, "", 0);
        }
        endRecord();
    }
    return fd;
}

static int exists(int dirFd, const char *name, int flags)
{
    struct stat st;
    /* Without O_CREAT nothing can be made, so the file counts as existing. With O_CREAT, the check
       runs before the real open, so a file the call creates reads as absent. */
    return !(flags & O_CREAT) || fstatat(dirFd, name, &st, 0) == 0;
}

static mode_t modeOf(int flags, va_list args)
{
    /* The mode argument is only passed when the call can make a file. In any other case, reading
       it would read an argument that was never given. */
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

/* The mode an opening that may make a file passes after its flags. */
#define READ_MODE(mode, flags)                                                                                         \
    mode_t mode;                                                                                                       \
    {                                                                                                                  \
        va_list args;                                                                                                  \
        va_start(args, flags);                                                                                         \
        mode = modeOf(flags, args);                                                                                    \
        va_end(args);                                                                                                  \
    }

/* Every opening by name goes through the one call (64-bit offsets are the default). */
static int openAt(int dirFd, const char *name, int flags, mode_t mode)
{
    /* Taken before the real call, since afterwards the file exists either way. */
    const int existed = exists(dirFd, name, flags);
    return opened(REAL(openat)(dirFd, name, flags, mode), flags, existed);
}

EXPORT int open(const char *name, int flags, ...)
{
    READ_MODE(mode, flags);
    return openAt(AT_FDCWD, name, flags, mode);
}

EXPORT int open64(const char *name, int flags, ...)
{
    READ_MODE(mode, flags);
    return openAt(AT_FDCWD, name, flags, mode);
}

EXPORT int openat(int dirFd, const char *name, int flags, ...)
{
    READ_MODE(mode, flags);
    return openAt(dirFd, name, flags, mode);
}

EXPORT int openat64(int dirFd, const char *name, int flags, ...)
{
    READ_MODE(mode, flags);
    return openAt(dirFd, name, flags, mode);
}

/* The fortified forms take no mode, because they are used only for openings that cannot make a
   file. */
EXPORT int __open_2(const char *name, int flags) { return openAt(AT_FDCWD, name, flags, 0); }
EXPORT int __open64_2(const char *name, int flags) { return openAt(AT_FDCWD, name, flags, 0); }
/* creat is the same as open with these three flags. */
EXPORT int creat(const char *name, mode_t mode) { return openAt(AT_FDCWD, name, O_WRONLY | O_CREAT | O_TRUNC, mode); }
EXPORT int creat64(const char *name, mode_t mode) { return openAt(AT_FDCWD, name, O_WRONLY | O_CREAT | O_TRUNC, mode); }

/* ---- data ------------------------------------------------------------------------- */

static void wrote(int fd, int64_t offset, const void *data, ssize_t size)
{
    /* Failed and empty writes change nothing on disk. */
    if (size <= 0)
        return;
    if (beginRecord()) {
        char path[PATH_MAX];
        /* Descriptors with no file under the root, pipes and sockets included, are dropped here. */
        if (fdPath(fd, path))
            record('W', path, NULL, offset, data, (size_t)size);
        endRecord();
    }
}

EXPORT ssize_t write(int fd, const void *data, size_t size)
{
    const ssize_t n = REAL(write)(fd, data, size);
    /* The write has already moved the file position, so its start is the new position minus the
       bytes written. At position 100, a 20-byte write leaves 120 and is logged at 100. */
    if (n > 0 && active)
        wrote(fd, lseek(fd, 0, SEEK_CUR) - n, data, n);
    return n;
}

EXPORT ssize_t pwrite(int fd, const void *data, size_t size, off_t offset)
{
    const ssize_t n = REAL(pwrite)(fd, data, size, offset);
    /* The offset is given to the call, and the call does not move the file position. */
    wrote(fd, offset, data, n);
    return n;
}

EXPORT ssize_t pwrite64(int fd, const void *data, size_t size, off64_t offset)
{
    const ssize_t n = REAL(pwrite64)(fd, data, size, offset);
    wrote(fd, offset, data, n);
    return n;
}

static void wroteVector(int fd, int64_t offset, const struct iovec *vector, int count, ssize_t n)
{
    if (n <= 0 || !active)
        return;
    /* The buffers are joined up to the count actually written, so a short write logs only its
       prefix. Parts of 10 and 10 bytes with 15 written give all of the first part and 5 bytes of
       the second. */
    char *joined = malloc((size_t)n);
    size_t at = 0;
    for (int i = 0; i < count && at < (size_t)n; ++i) {
        const size_t part = vector[i].iov_len < (size_t)n - at ? vector[i].iov_len : (size_t)n - at;
        memcpy(joined + at, vector[i].iov_base, part);
        at += part;
    }
    wrote(fd, offset, joined, n);
    free(joined);
}

EXPORT ssize_t writev(int fd, const struct iovec *vector, int count)
{
    const ssize_t n = REAL(writev)(fd, vector, count);
    if (n > 0 && active)
        wroteVector(fd, lseek(fd, 0, SEEK_CUR) - n, vector, count, n);
    return n;
}

EXPORT ssize_t pwritev(int fd, const struct iovec *vector, int count, off_t offset)
{
    const ssize_t n = REAL(pwritev)(fd, vector, count, offset);
    wroteVector(fd, offset, vector, count, n);
    return n;
}

static void truncated(int fd, int64_t size)
{
    if (beginRecord()) {
        char path[PATH_MAX];
        /* The new size travels in the offset field. */
        if (fdPath(fd, path))
            record('T', path, NULL, size, "", 0);
        endRecord();
    }
}

EXPORT int ftruncate(int fd, off_t size)
{
    const int rc = REAL(ftruncate)(fd, size);
    if (rc == 0)
        truncated(fd, size);
    return rc;
}

EXPORT int ftruncate64(int fd, off64_t size)
{
    const int rc = REAL(ftruncate64)(fd, size);
    if (rc == 0)
        truncated(fd, size);
    return rc;
}

static void synced(int fd)
{
    if (beginRecord()) {
        char path[PATH_MAX];
        if (fdPath(fd, path))
            record('S', path, NULL, 0, "", 0);
        endRecord();
    }
}

EXPORT int fsync(int fd)
{
    const int rc = REAL(fsync)(fd);
    /* fsync and fdatasync are logged alike, as a sync of the whole file. */
    if (rc == 0)
        synced(fd);
    return rc;
}

EXPORT int fdatasync(int fd)
{
    const int rc = REAL(fdatasync)(fd);
    if (rc == 0)
        synced(fd);
    return rc;
}

static void unmodelled(int fd, const char *call)
{
    if (beginRecord()) {
        char path[PATH_MAX];
        if (fdPath(fd, path))
            record('X', path, call, 0, "", 0);
        endRecord();
    }
}

EXPORT ssize_t copy_file_range(int in, loff_t *inOffset, int out, loff_t *outOffset, size_t size, unsigned flags)
{
    /* Logged before the real call and whatever its outcome. Only the target descriptor is checked
       against the root. */
    unmodelled(out, "copy_file_range");
    return REAL(copy_file_range)(in, inOffset, out, outOffset, size, flags);
}

EXPORT ssize_t sendfile(int out, int in, off_t *offset, size_t size)
{
    unmodelled(out, "sendfile");
    return REAL(sendfile)(out, in, offset, size);
}

EXPORT int fallocate(int fd, int mode, off_t offset, off_t size)
{
    unmodelled(fd, "fallocate");
    return REAL(fallocate)(fd, mode, offset, size);
}

EXPORT int posix_fallocate(int fd, off_t offset, off_t size)
{
    unmodelled(fd, "posix_fallocate");
    return REAL(posix_fallocate)(fd, offset, size);
}

/* ---- names ------------------------------------------------------------------------ */

/* Records a call on one name or two that succeeded under the root; only the names'
 * folders are resolved, and they outlive the call. */
static int named(int rc, char kind, int dirFd, const char *name, int dirFd2, const char *name2)
{
    /* Failed calls change nothing. The active flag is checked again under the lock in beginRecord. */
    if (rc != 0 || !active)
        return rc;
    char path[PATH_MAX] = "", path2[PATH_MAX] = "";
    const int watched = namePath(dirFd, name, path);
    const int watched2 = name2 && namePath(dirFd2, name2, path2);
    /* A call is logged when either name is under the root, so a rename into or out of the tree is
       kept. A name outside the root keeps its resolved absolute path, or is left empty if it could
       not be resolved. */
    if ((watched || watched2) && beginRecord()) {
        record(kind, path, name2 ? path2 : NULL, 0, "", 0);
        endRecord();
    }
    return rc;
}

static int namedOne(int rc, char kind, int dirFd, const char *name)
{
    return named(rc, kind, dirFd, name, AT_FDCWD, NULL);
}

EXPORT int rename(const char *from, const char *to)
{
    return named(REAL(rename)(from, to), 'R', AT_FDCWD, from, AT_FDCWD, to);
}

EXPORT int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    return named(REAL(renameat)(fromDir, from, toDir, to), 'R', fromDir, from, toDir, to);
}

EXPORT int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    return named(REAL(renameat2)(fromDir, from, toDir, to, flags), 'R', fromDir, from, toDir, to);
}

EXPORT int link(const char *from, const char *to)
{
    return named(REAL(link)(from, to), 'L', AT_FDCWD, from, AT_FDCWD, to);
}

EXPORT int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    const int rc = REAL(linkat)(fromDir, from, toDir, to, flags);
    /* With AT_EMPTY_PATH and an empty name, the source is the descriptor's own file, which may
       have no name yet. Its /proc link gives the same '#' path that its 'A' record used. */
    if (!(flags & AT_EMPTY_PATH) || from[0])
        return named(rc, 'L', fromDir, from, toDir, to);
    char descriptor[64]; /* the descriptor's own file */
    snprintf(descriptor, sizeof descriptor, "/proc/self/fd/%d", fromDir);
    return named(rc, 'L', AT_FDCWD, descriptor, toDir, to);
}

EXPORT int unlink(const char *name) { return namedOne(REAL(unlink)(name), 'U', AT_FDCWD, name); }
EXPORT int unlinkat(int dirFd, const char *name, int flags)
{
    /* Removing a folder through AT_REMOVEDIR is logged as 'U' too, the same as removing a file. */
    return namedOne(REAL(unlinkat)(dirFd, name, flags), 'U', dirFd, name);
}
EXPORT int rmdir(const char *name) { return namedOne(REAL(rmdir)(name), 'U', AT_FDCWD, name); }
/* remove takes files and folders alike; both become 'U'. */
EXPORT int remove(const char *name) { return namedOne(REAL(remove)(name), 'U', AT_FDCWD, name); }
/* Only the new folder's path is logged; its mode is not. */
EXPORT int mkdir(const char *name, mode_t mode) { return namedOne(REAL(mkdir)(name, mode), 'D', AT_FDCWD, name); }
EXPORT int mkdirat(int dirFd, const char *name, mode_t mode)
{
    return namedOne(REAL(mkdirat)(dirFd, name, mode), 'D', dirFd, name);
}
