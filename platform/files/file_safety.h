#pragma once
// Writing files so that a failure or a kill never leaves a truncated file in
// place of a whole one: new contents go to a file beside the old one, which is
// brought to the disk and only then replaces it.

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace files {

// A file that cannot be read or written: the message for the user and the
// system's reason, if any.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message, const QString& reason = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_reason(reason) {}
    const QString& message() const { return m_message; }
    // The system's reason for a file that cannot be written ("No space left on device").
    const QString& reason() const { return m_reason; }

private:
    QString m_message;
    QString m_reason;
};

// "Nie można zapisać zbioru <path>."
QString cannotWriteMessage(const QString& path);

// The system's reason of a failed file operation (an errno) as the user reads
// it, in Polish ("File exists": "plik lub folder o tej nazwie już istnieje");
// a reason without a Polish text is the system's own.
QString systemErrorText(int error);

// Who may read a file written here. A file of the usual kind gets the
// permissions of the file it replaces (or the usual ones of a new file); one
// that holds personal data (declarations, CSV exports, journals) is readable
// and writable by its owner only, whatever file it replaces.
enum class Access { Usual, OwnerOnly };
// Writes a file so that a failure never leaves a truncated file in its place:
// what the writer writes goes to a new file beside it, which is brought to the
// disk and only then replaces the old one. Throws FileError(cannotWriteMessage)
// with the system's reason when the file cannot be written; what the writer
// throws passes on, the old file intact.
void writeFileAtomically(const QString& path, const std::function<void(QIODevice& file)>& write,
                         Access access = Access::Usual);
// The same for contents made already, written without a copy.
void writeFileAtomically(const QString& path, const QByteArray& bytes, Access access = Access::Usual);

// New contents for a run of files, put in place together: each is written
// beside its file at once (with the permissions of the file it replaces), and `publish` brings them all to the disk before any
// of them replaces its old file, so that a file is the old one or the whole new
// one even after a power cut, for the price of one wait on the disk a run
// rather than one a file. What is staged and not published is removed with the
// object; a file staged twice before `publish` gets its later contents.
// The copies beside the files and the journals are created under names of the
// program's own and never through a link or a file found under such a name: a
// name taken already refuses the file.
class StagedFiles {
public:
    explicit StagedFiles(Access access = Access::Usual) : m_access(access) {}
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    // Throws FileError(cannotWriteMessage) with the system's reason; the old
    // file stays.
    void stage(const QString& path, const QByteArray& bytes);
    // Throws FileError for the first file (or folder) that cannot be brought
    // to the disk or put in place; the files not yet in place stay old.
    void publish();
    // The same for files whose records the caller commits after publishing:
    // before any file replaces its old one, a journal in `folder` holds the
    // caller's lines (naming the files), and stays there until `settle` says
    // the records are committed. A run killed in between leaves the journal for
    // settleJournalsOfEndedRuns. Without staged files nothing is journalled.
    void publish(const QString& folder, const QStringList& journal);
    // The records of the published files are committed (or their files have
    // been named to the user): the journal goes.
    void settle() noexcept;
    // The files the last `publish` put in place: all of them, or those before
    // the one that failed.
    const QStringList& placed() const { return m_placed; }

private:
    struct Staged {
        QString path;
        QByteArray temporary;
    };
    void writeJournal(const QString& folder, const QStringList& lines);
    void dropStaged(const QString& path);
    void discard() noexcept;
    Access m_access;
    std::vector<Staged> m_staged;
    QStringList m_placed;
    QByteArray m_journal;  // in place until settled
};

// Removes the copies that runs of the program staged in the folder and left
// there when they were killed: only files of the program's own naming, and only
// those of runs that are no longer alive. Answers how many it removed.
int removeLeftoversOfEndedRuns(const QString& folder);

// Hands the lines of each journal that a run no longer alive left in the folder
// to `check`, and removes the journal once `check` has returned; a journal whose
// check throws stays, and the error passes on. Journals of live runs stay.
void settleJournalsOfEndedRuns(const QString& folder, const std::function<void(const QStringList& lines)>& check);

// While one lives, the writes of this unit fail as on a disk that fills up once
// `bytesLeft` more bytes are written (ENOSPC), the writes of a process forked
// meanwhile too; for tests of what a full disk leaves.
class SimulatedFullDisk {
public:
    explicit SimulatedFullDisk(qint64 bytesLeft);
    ~SimulatedFullDisk();
    SimulatedFullDisk(const SimulatedFullDisk&) = delete;
    SimulatedFullDisk& operator=(const SimulatedFullDisk&) = delete;
};

}  // namespace files
