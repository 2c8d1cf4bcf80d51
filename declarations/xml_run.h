#pragma once
// The e-Deklaracje run of the declaration windows: the marked persons of a year
// written as one document each or as one collective document, saved as files in a
// folder, stored in `tblDeklaracje`, or both, with every person logged in
// `kdtPityZ` under the file it went into. Questions and messages go through the
// message dialog.

#include "declarations/declaration_documents.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace files {
class StagedFiles;
}

namespace data { class Connection; }

enum class DeclarationWindow { Pit11, Pit40 };

// The controls of the window's tab "Wydruk/XML" that the run reads.
struct XmlRunRequest {
    DeclarationWindow window = DeclarationWindow::Pit11;
    int unit = -1;               // `CurrentJK`
    QString yearText;            // the window's year field
    int purposeIndex = 0;        // `wCel`: 0 submission, 1 correction
    QString signatoryFirstName;  // `xImie`
    QString signatoryLastName;   // `xNazwisko`
    QString folder;              // `wSc`
    QString collectiveName;      // `wPlik`: empty, one file per person
    int storageIndex = 1;        // `sXML`: 0 file and database, 1 file, 2 database
    bool xmlOnly = true;         // "&XML" (true) or "&Wydruk+XML" (false)
};

struct XmlRunOutcome {
    bool finished = false;       // the run went through to its end
    QString lastFileUid;         // `XmlFileUID` after the run
    QString reportFileUid;       // a collective "&XML" run: the file whose persons to report
    QStringList refusedPersons;  // persons left out: "name (nr N): column"
    int personsReportingNothing = 0; // PIT-11 persons left out: every amount of theirs is zero
};

// Clock, identifiers and file output, injectable for tests.
struct XmlRunEnvironment {
    std::function<QString()> newGuid;       // braced, upper case
    std::function<QDateTime()> now;
    // Stages the bytes to replace the file when the files are published, or
    // leaves the old file as it was and throws files::FileError with the
    // system's reason.
    std::function<void(files::StagedFiles& files, const QString& path, const QByteArray& bytes)> stageFile;
    // Persons whose files and rows are committed together: a run cut short
    // keeps every batch before.
    int personsPerCommit = 100;
    // Called when a batch's files are in place and its rows not yet committed.
    std::function<void()> published = {};
    static XmlRunEnvironment system();
};

XmlRunOutcome RunXmlDeclarations(data::Connection* connection, const XmlRunRequest& request,
                                 const XmlRunEnvironment& environment = XmlRunEnvironment::system());

// Removes the copies that killed runs staged in the folder and names, in the
// error log and to the user, the files that a run killed between putting a
// batch's files in place and committing their rows may have left without rows;
// their journals go. `isLogged` (a file's identifier has committed rows) makes
// the naming exact; without a database at hand every such file is named.
void NameFilesOfKilledXmlRuns(const QString& folder, const std::function<bool(const QString& fileUid)>& isLogged = {});

// The base name of a per-person file: "Pit11_2023_17".
QString PerPersonXmlBaseName(DeclarationWindow window, int year, const QString& personNumber);
// A file name (collective name or personnel number) that would write outside
// the chosen folder or name another file than it reads.
bool IsUnsafeFileName(const QString& name);
// The file name of a collective document: ".xml" appended unless the name ends so.
QString CollectiveXmlFileName(const QString& name);
