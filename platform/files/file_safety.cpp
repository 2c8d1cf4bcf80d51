#include "platform/files/file_safety.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

QString cannotWriteMessage(const QString& path) {
    return QObject::tr("Nie można zapisać zbioru %1.").arg(path);
}

QString systemErrorText(int error) {
    switch (error) {
    case EEXIST:
        return QObject::tr("plik lub folder o tej nazwie już istnieje");
    case ENOTDIR:
        return QObject::tr("część ścieżki nie jest folderem");
    case EISDIR:
        return QObject::tr("w miejscu pliku jest folder o tej samej nazwie");
    case ENOTEMPTY:
        return QObject::tr("folder nie jest pusty");
    case ENOENT:
        return QObject::tr("nie ma takiego pliku ani folderu");
    case EACCES:
    case EPERM:
        return QObject::tr("brak uprawnień");
    case EROFS:
        return QObject::tr("dysk tylko do odczytu");
    case ENOSPC:
    case EDQUOT:
        return QObject::tr("brak miejsca na dysku");
    case EFBIG:
        return QObject::tr("plik przekracza dopuszczalny rozmiar");
    case ENAMETOOLONG:
        return QObject::tr("za długa nazwa pliku");
    case EIO:
        return QObject::tr("błąd wejścia/wyjścia dysku");
    default:
        return qt_error_string(error);
    }
}

namespace {

[[noreturn]] void refuseWriting(const QString& path, const QString& reason) {
    throw FileError(cannotWriteMessage(path), reason);
}

// The room a simulated full disk has left; negative: the disk is real.
qint64 simulatedRoom = -1;

// What a write of `size` bytes may write before the simulated disk is full.
std::size_t roomFor(std::size_t size) {
    return simulatedRoom < 0 ? size : std::min(size, std::size_t(simulatedRoom));
}

ssize_t writeSome(int descriptor, const char* bytes, std::size_t size) {
    const std::size_t room = roomFor(size);
    if (room == 0 && size > 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = ::write(descriptor, bytes, room);
    if (written > 0 && simulatedRoom >= 0)
        simulatedRoom -= written;
    return written;
}

// Writes every byte to the descriptor; answers 0 or the system's error. A
// write cut short and then refused gives the reason of the refusal.
int writeAll(int descriptor, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = writeSome(descriptor, next, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        next += written;
        left -= written;
    }
    return 0;
}

// A run of the program: its process and when that process started, so that
// a process number taken again by a later process is not taken for the run.
struct RunId {
    qint64 pid = 0;
    QByteArray started;  // clock ticks since the machine started
};

// The start time of a live process, or nothing for a process that has ended
// (a zombie has ended as far as its files go).
std::optional<QByteArray> startTimeOf(qint64 pid) {
    QFile statFile(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!statFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = statFile.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    // After the name: state (field 3) ... start time (field 22).
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    if (fields.size() < 20 || fields[0] == "Z" || fields[0] == "X")
        return std::nullopt;
    return fields[19];
}

// Read again in a process forked from the one that read it first.
const RunId& thisRun() {
    thread_local RunId run;
    const qint64 pid = ::getpid();
    if (run.pid != pid)
        run = {pid, startTimeOf(pid).value_or(QByteArray("0"))};
    return run;
}

// The name a new file has beside the one it is to replace:
// "<name>.r27-<process>-<start time>.tmp".
const QRegularExpression& temporaryNamePattern() {
    static const QRegularExpression pattern(QStringLiteral("^.+\\.r27-(\\d+)-(\\d+)\\.tmp$"));
    return pattern;
}

QByteArray temporaryNameFor(const QString& path) {
    const RunId& run = thisRun();
    return QFile::encodeName(path) + ".r27-" + QByteArray::number(run.pid) + '-' + run.started + ".tmp";
}

bool runIsAlive(const RunId& run) {
    return startTimeOf(run.pid) == run.started;
}

// A journal of published files whose records are not yet committed:
// ".r27-<process>-<start time>-<number>.journal", one line a file.
const QRegularExpression& journalNamePattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\.r27-(\\d+)-(\\d+)-\\d+\\.journal$"));
    return pattern;
}

QByteArray newJournalName(const QString& folder) {
    static std::atomic<int> journals{0};
    const RunId& run = thisRun();
    return QFile::encodeName(folder) + "/.r27-" + QByteArray::number(run.pid) + '-' + run.started + '-' +
           QByteArray::number(++journals) + ".journal";
}

// The files of the folder whose names match, of runs no longer alive.
// `nameFilter` (a wildcard the pattern's names match) spares the folder's other
// files, thousands after a run, their reading and sorting.
QStringList filesOfEndedRuns(const QString& folder, const QString& nameFilter, const QRegularExpression& pattern) {
    QStringList found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({nameFilter}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch() && !runIsAlive({match.captured(1).toLongLong(), match.captured(2).toLatin1()}))
            found.append(dir.filePath(name));
    }
    return found;
}

bool removeRegularFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    return ::lstat(name.constData(), &entry) == 0 && S_ISREG(entry.st_mode) && ::unlink(name.constData()) == 0;
}

// Renames the file to a name that nothing holds (not even a link): 0 or the
// system's error. A file system that cannot refuse a taken name in the rename
// itself gets a hard link made, which refuses it just as well.
int renameToFreeName(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

// Brings the folder's names of its files to the disk: 0 or the system's error.
int syncFolder(const QString& folder) {
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int error = ::fdatasync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

// Brings a written file to the disk through a descriptor of its own: 0 or the
// system's error.
int syncFile(const QByteArray& name) {
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int error = ::fdatasync(descriptor) == 0 ? 0 : errno;
    const int closeError = ::close(descriptor) == 0 ? 0 : errno;
    return error != 0 ? error : closeError;
}

// A new file of the usual kind takes the permissions of the regular file it
// replaces; a new name gets the usual ones. One of personal data stays its
// owner's alone.
int setPermissions(const QString& path, int descriptor, Access access) {
    if (access == Access::OwnerOnly)
        return ::fchmod(descriptor, S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
    struct stat old {};
    if (::lstat(QFile::encodeName(path).constData(), &old) != 0 || !S_ISREG(old.st_mode))
        return 0;
    return ::fchmod(descriptor, old.st_mode & 07777) == 0 ? 0 : errno;
}

// A new file under the name, never one found there nor a link's target:
// the descriptor, or -1 with errno set.
int createExclusively(const QByteArray& name, Access access) {
    const mode_t mode = access == Access::OwnerOnly ? S_IRUSR | S_IWUSR : 0666;
    return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// Writes the staged copy and closes it: 0 or the system's error. The copy is
// made only where the name is free (`created` says whether it was made).
int writeStaged(const QString& path, const QByteArray& temporary, const QByteArray& bytes, Access access,
                bool& created) {
    const int descriptor = createExclusively(temporary, access);
    created = descriptor >= 0;
    if (descriptor < 0)
        return errno;
    int error = setPermissions(path, descriptor, access);
    if (error == 0)
        error = writeAll(descriptor, bytes);
    if (error == 0)  // the disk starts writing at once, so that publishing mostly finds the data there
        ::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
    const int closeError = ::close(descriptor) == 0 ? 0 : errno;
    return error != 0 ? error : closeError;
}

}  // namespace

void writeFileAtomically(const QString& path, const std::function<void(QIODevice& file)>& write, Access access) {
    // Made in memory first: a write cut short by a full disk is not always
    // reported as an error, so the count of bytes that reached the file is
    // compared with the whole.
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    write(contents);
    writeFileAtomically(path, contents.data(), access);
}

void writeFileAtomically(const QString& path, const QByteArray& bytes, Access access) {
    StagedFiles file(access);
    file.stage(path, bytes);
    file.publish();
}

StagedFiles::~StagedFiles() {
    discard();
}

// Written through the system's calls alone: runs of thousands of files spend
// most of their time here. Each copy is closed once written, so that a run
// holds no file open between its files.
void StagedFiles::stage(const QString& path, const QByteArray& bytes) {
    dropStaged(path);
    const QByteArray temporary = temporaryNameFor(path);
    bool created = false;
    if (const int error = writeStaged(path, temporary, bytes, m_access, created)) {
        if (created)
            ::unlink(temporary.constData());
        refuseWriting(path, systemErrorText(error));
    }
    m_staged.push_back({path, temporary});
}

void StagedFiles::publish(const QString& folder, const QStringList& journal) {
    m_placed.clear();
    if (!m_staged.empty())
        writeJournal(folder, journal);
    publish();
}

// Written as a staged file is, owner-only, and in place before any file of
// the batch, under a name that nothing held before.
void StagedFiles::writeJournal(const QString& folder, const QStringList& lines) {
    const QByteArray journal = newJournalName(folder);
    const QString path = QFile::decodeName(journal);
    const QByteArray temporary = temporaryNameFor(path);
    bool created = false;
    int error = writeStaged(path, temporary, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                            Access::OwnerOnly, created);
    if (error == 0)
        error = syncFile(temporary);
    if (error == 0)
        error = renameToFreeName(temporary, journal);
    if (error != 0) {
        if (created)
            ::unlink(temporary.constData());
        discard();
        refuseWriting(path, systemErrorText(error));
    }
    m_journal = journal;  // an earlier journal not settled stays for the check after this run
}

void StagedFiles::settle() noexcept {
    if (!m_journal.isEmpty())
        ::unlink(m_journal.constData());
    m_journal.clear();
}

void StagedFiles::publish() {
    m_placed.clear();
    for (const Staged& file : m_staged) {
        if (const int error = syncFile(file.temporary)) {
            const QString path = file.path;
            discard();
            refuseWriting(path, systemErrorText(error));
        }
    }
    QStringList folders;
    for (std::size_t i = 0; i < m_staged.size(); ++i) {
        const Staged& file = m_staged[i];
        if (::rename(file.temporary.constData(), QFile::encodeName(file.path).constData()) != 0) {
            const int error = errno;
            const QString path = file.path;
            m_staged.erase(m_staged.begin(), m_staged.begin() + std::ptrdiff_t(i));  // those are in place
            discard();
            refuseWriting(path, systemErrorText(error));
        }
        m_placed.append(file.path);
        const QString folder = QFileInfo(file.path).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    m_staged.clear();
    for (const QString& folder : folders)
        if (const int error = syncFolder(folder))
            refuseWriting(folder, systemErrorText(error));
}

// A file staged again replaces its earlier staging, whose copy beside it goes
// so that it can be made anew.
void StagedFiles::dropStaged(const QString& path) {
    const auto earlier = std::find_if(m_staged.begin(), m_staged.end(), [&](const Staged& file) { return file.path == path; });
    if (earlier == m_staged.end())
        return;
    ::unlink(earlier->temporary.constData());
    m_staged.erase(earlier);
}

void StagedFiles::discard() noexcept {
    for (const Staged& file : m_staged)
        ::unlink(file.temporary.constData());
    m_staged.clear();
}

int removeLeftoversOfEndedRuns(const QString& folder) {
    int removed = 0;
    for (const QString& path : filesOfEndedRuns(folder, QStringLiteral("*.r27-*.tmp"), temporaryNamePattern()))
        removed += removeRegularFile(path) ? 1 : 0;
    return removed;
}

SimulatedFullDisk::SimulatedFullDisk(qint64 bytesLeft) {
    simulatedRoom = std::max<qint64>(bytesLeft, 0);
}

SimulatedFullDisk::~SimulatedFullDisk() {
    simulatedRoom = -1;
}

void settleJournalsOfEndedRuns(const QString& folder, const std::function<void(const QStringList& lines)>& check) {
    for (const QString& path : filesOfEndedRuns(folder, QStringLiteral(".r27-*.journal"), journalNamePattern())) {
        QFile journal(path);
        if (!journal.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(journal.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        journal.close();
        check(lines);
        removeRegularFile(path);
    }
}

}  // namespace files
