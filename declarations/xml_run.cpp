#include "declarations/xml_run.h"

#include "core/f_dialog.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"
#include "platform/data/forward_reader.h"
#include "platform/files/file_safety.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString Warning = QStringLiteral(" U W A G A !!!");
const QString Question = QStringLiteral("U W A G A !!!");
constexpr quint8 CloseButton = 2;
constexpr quint8 YesNoButtons = 12;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;
const QString ModuleKey = QStringLiteral("R27-Movit");

enum class Storage { FileAndDatabase = 0, FileOnly = 1, DatabaseOnly = 2 };

Storage storageOf(int index)
{
    return index == 0 ? Storage::FileAndDatabase : index == 2 ? Storage::DatabaseOnly : Storage::FileOnly;
}

bool writesFiles(Storage s) { return s != Storage::DatabaseOnly; }
bool storesInDatabase(Storage s) { return s != Storage::FileOnly; }

void tell(const QString& text) { ShowDialog(Warning, QStringLiteral("\r\n") + text, CloseButton, true); }
int ask(const QString& text) { return ShowDialog(Question, QStringLiteral("\r\n") + text, YesNoButtons, true); }

QString prefixOf(DeclarationWindow window) { return window == DeclarationWindow::Pit11 ? "Pit11_" : "Pit40_"; }

// What differs between the two windows' runs.
struct RunForm {
    const char* personProcedure;
    int logType;
    const char* documentType;
    const char* collectiveType;
};

RunForm formOf(DeclarationWindow window)
{
    return window == DeclarationWindow::Pit11 ? RunForm{"pl_Pit11_Wydr;1", 1, "PIT-11", "PIT-11Z"}
                                              : RunForm{"pl_Pit40_wydr;1", 2, "PIT-40", "PIT-40Z"};
}

// A file name as loosely as a server's collation may compare it: case, accents
// and blanks around it left out.
QString looseName(const QString& name)
{
    QString loose = name.trimmed().toCaseFolded().normalized(QString::NormalizationForm_KD);
    loose.removeIf([](QChar c) { return c.isMark(); });
    return loose;
}

// The current row of an open data set, or the row a forward read visits, as
// the documents read it: each column's place is looked up once a run, each value
// of the row read once.
template <typename Rows>
class RowReader {
public:
    explicit RowReader(Rows* rows = nullptr) : m_rows(rows) {}
    // The row a forward visit is at; the columns stay those of the run.
    RowReader& at(Rows& rows)
    {
        m_rows = &rows;
        return *this;
    }

    DeclarationRow current()
    {
        return DeclarationRow([this](const DeclarationColumn& column) -> std::optional<QVariant> {
            const int index = indexOf(column);
            if (index < 0)
                return std::nullopt;
            return m_rows->field(index).value();
        });
    }

    // A field of the current row; a missing column raises the data set's error.
    auto field(const DeclarationColumn& column)
    {
        const int index = indexOf(column);
        return index < 0 ? m_rows->field(column.name()) : m_rows->field(index);
    }

    QString text(const DeclarationColumn& column) { return field(column).asString(); }

    // "name (nr N)", as messages name a person.
    QString personLabel()
    {
        static const DeclarationColumn surname(QStringLiteral("Nazwisko"));
        static const DeclarationColumn firstName(QStringLiteral("Imie"));
        static const DeclarationColumn number(QStringLiteral("NrEto"));
        return QStringLiteral("%1 %2 (nr %3)")
            .arg(text(surname).trimmed(), text(firstName).trimmed(), text(number).trimmed());
    }

private:
    static constexpr int NotLookedUp = -2;

    int indexOf(const DeclarationColumn& column)
    {
        const auto number = static_cast<std::size_t>(column.number());
        if (number >= m_indexes.size())
            m_indexes.resize(number + 1, NotLookedUp);
        int& index = m_indexes[number];
        if (index == NotLookedUp)
            index = m_rows->fieldIndex(column.name());
        return index;
    }

    Rows* m_rows;
    std::vector<int> m_indexes; // by column number
};

// Files in place whose rows the database did not take.
class UnrecordedFiles : public std::runtime_error {
public:
    explicit UnrecordedFiles(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Files that could not be written or put in place: the run stops, and what it
// says names every file left unwritten or without its rows.
class FilesFailed : public std::runtime_error {
public:
    explicit FilesFailed(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Whether a document goes into the database, and which stored row it replaces.
struct StoreChoice {
    bool store = true;
    std::optional<long long> replacedId;
};

class XmlRun {
public:
    XmlRun(data::Connection* connection, const XmlRunRequest& request, const XmlRunEnvironment& environment)
        : m_connection(connection), m_request(request), m_env(environment), m_form(formOf(request.window)),
          m_storage(storageOf(request.storageIndex)), m_payer(connection), m_persons(connection),
          m_payerRow(&m_payer), m_personRow(&m_persons), m_stored(connection), m_insertDocument(connection),
          m_insertLog(connection)
    {
        m_stored.setCommandText(QStringLiteral(
            "SELECT TOP 1 * FROM tblDeklaracje WHERE (Modul=:Modul) AND (Typ=:Typ) AND (JK=:JK) AND (Plik=:Plik) "
            "ORDER BY DataW DESC"));
        prepare(m_insertDocument,
                QStringLiteral("INSERT INTO tblDeklaracje (JK, Modul, DataW, Typ, Okres, Wersja, Cel, Plik, Zawartosc, TypDok) "
                               "VALUES (:JK, :Modul, :DataW, :Typ, :Okres, :Wersja, :Cel, :Plik, :Zawartosc, 'D')"));
        prepare(m_insertLog, QStringLiteral("INSERT INTO kdtPityZ (Typ, JK, Rok, UID_tblPracownicy, Zbior, UID) "
                                            "VALUES (:Typ, :JK, :Rok, :Osoba, :Zbior, :UID)"));
    }

    XmlRunOutcome run()
    {
        try {
            return runSteps();
        } catch (const FilesFailed&) {
            keepBatchAfterError();
            throw FilesFailed(failedFilesText());
        } catch (...) {
            keepBatchAfterError();
            throw;
        }
    }

private:
    XmlRunOutcome runSteps()
    {
        bool yearIsNumber = false;
        m_year = m_request.yearText.trimmed().toInt(&yearIsNumber);
        if (m_request.yearText.size() != 4 || !yearIsNumber)
            return m_outcome;
        if (m_request.window == DeclarationWindow::Pit11 && !Pit11YearSupported(m_year)) {
            tell(QStringLiteral("Deklaracji PIT-11 za rok %1 nie można zapisać w pliku XML: "
                                "najstarszy obsługiwany wariant formularza dotyczy roku 2019  !!!").arg(m_year));
            return m_outcome;
        }
        const bool collective = !m_request.collectiveName.trimmed().isEmpty();
        if (collective)
            m_fileUid = m_env.newGuid();
        openPayer();
        if (!payerFits(collective))
            return m_outcome;
        m_persons.setProcedure(QLatin1String(m_form.personProcedure));
        m_persons.setCommandTimeout(600);
        collective ? runCollective() : runPerPerson();
        return m_outcome;
    }

    void openPayer()
    {
        m_payer.setProcedure(QStringLiteral("plr_ParPIT;1"));
        auto& p = m_payer.parameters();
        p.add(QStringLiteral("@JK"), data::FieldType::SmallInt).setValue(m_request.unit);
        p.add(QStringLiteral("@Nazwisko"), data::FieldType::Text, 50).setValue(m_request.signatoryLastName);
        p.add(QStringLiteral("@Imie"), data::FieldType::Text, 50).setValue(m_request.signatoryFirstName);
        p.add(QStringLiteral("@Cel"), data::FieldType::TinyInt).setValue(m_request.purposeIndex);
        p.add(QStringLiteral("@pitR"), data::FieldType::TinyInt).setValue(1);
        m_payer.open();
    }

    // The payer's data can go into the run's documents; otherwise no document is made.
    bool payerFits(bool collective)
    {
        const DeclarationForm form = m_request.window == DeclarationWindow::Pit11 ? DeclarationForm::Pit11 : DeclarationForm::Pit40;
        try {
            CheckDeclarationPayer(form, m_year, collective, m_payerRow.current());
            return true;
        } catch (const InvalidDeclarationData& refusal) {
            tell(QStringLiteral("Danych płatnika formularz nie przyjmie: %1\r\nNie powstał żaden plik XML  !!!")
                     .arg(refusal.described()));
            return false;
        }
    }

    // The persons are there and the folder (and the collective file's name) can take the files.
    bool readyToWrite(bool anyPerson, bool collective)
    {
        if (!anyPerson) {
            tell(QStringLiteral("Brak danych  !!!"));
            return false;
        }
        return prepareFolder(collective);
    }

    bool prepareFolder(bool collective)
    {
        if (collective) {
            m_collectiveName = m_request.collectiveName.trimmed();
            if (IsUnsafeFileName(m_collectiveName)) {
                tell(QStringLiteral("Nazwa pliku zbiorczego nie może zawierać katalogu: %1  !!!").arg(m_collectiveName));
                return false;
            }
            if (m_collectiveName.startsWith(QLatin1Char('.'))) {
                tell(QStringLiteral("Nazwa pliku zbiorczego nie może zaczynać się od kropki: %1  !!!").arg(m_collectiveName));
                return false;
            }
        }
        if (writesFiles(m_storage)) {
            QString folder = m_request.folder.trimmed();
            if (folder.isEmpty()) {
                tell(collective ? QStringLiteral("Brak katalogu dla pliku XML  !!!")
                                : QStringLiteral("Brak katalogu dla plików XML  !!!"));
                return false;
            }
            if (folder.size() > 1 && (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))))
                folder.chop(1);
            if (!QDir().mkpath(folder)) {
                tell(QStringLiteral("Nie mogę utworzyć podanego katalogu  !!!"));
                return false;
            }
            m_folder = folder;
            nameUnrecordedFilesOfEndedRuns();
        }
        if (collective && m_collectiveName.isEmpty())
            m_collectiveName = prefixOf(m_request.window) + QString::number(m_year) + QStringLiteral("_Z");
        return true;
    }

    void nameUnrecordedFilesOfEndedRuns()
    {
        NameFilesOfKilledXmlRuns(m_folder, [this](const QString& fileUid) { return isLogged(fileUid); });
    }

    bool isLogged(const QString& fileUid)
    {
        data::DataSet rows(m_connection);
        rows.setCommandText(QStringLiteral("SELECT COUNT(*) AS Ile FROM kdtPityZ WHERE UID=:UID"));
        rows.parameters().setValue(QStringLiteral("UID"), fileUid);
        rows.open();
        return rows.field(QStringLiteral("Ile")).asInteger() > 0;
    }

    DeclarationPurpose purpose() const
    {
        return m_request.purposeIndex == 1 ? DeclarationPurpose::Correction : DeclarationPurpose::Submission;
    }

    XmlElement personDocument(const DeclarationRow& payer, const DeclarationRow& person)
    {
        return m_request.window == DeclarationWindow::Pit11 ? BuildPit11Document(m_year, purpose(), payer, person)
                                                            : BuildPit40Document(m_year, purpose(), payer, person);
    }

    QString personNumber()
    {
        static const DeclarationColumn number(QStringLiteral("NrEto"));
        return m_personRow.text(number);
    }

    // Persons with the same or an empty personnel number would share a file.
    // One pass notes where each number stands; only the persons that clash are
    // visited again for their names.
    bool personNumbersAreUnique()
    {
        QHash<QString, QList<int>> rowsOfNumber;
        for (m_persons.first(); !m_persons.eof(); m_persons.next())
            rowsOfNumber[personNumber().trimmed()].append(m_persons.recNo());
        QStringList clashes;
        for (auto it = rowsOfNumber.cbegin(); it != rowsOfNumber.cend(); ++it) {
            if (!it.key().isEmpty() && it->size() == 1)
                continue;
            for (const int row : *it) {
                m_persons.setRecNo(row);
                clashes.append(m_personRow.personLabel());
            }
        }
        if (clashes.isEmpty())
            return true;
        clashes.sort();
        tell(QStringLiteral("Te osoby mają pusty lub ten sam numer, więc ich pliki XML nadpisałyby się:\r\n%1\r\n"
                            "Nie zapisano żadnego pliku  !!!").arg(clashes.join(QStringLiteral("\r\n"))));
        return false;
    }

    void runPerPerson()
    {
        m_persons.open();
        if (!readyToWrite(!m_persons.isEmpty(), false) || !personNumbersAreUnique())
            return;
        bool anyStored = false;
        bool anyBuilt = false;
        int inBatch = 0;
        const DeclarationRow payer = m_payerRow.current(); // its values read once a run
        startBatch();
        for (m_persons.first(); !m_persons.eof(); m_persons.next()) {
            if (reportsNothing(m_personRow.current()))
                continue;
            const std::optional<XmlElement> document = buildOrRefuse(payer);
            if (!document)
                continue;
            anyBuilt = true;
            const QString text = document->storedText();
            m_fileUid = m_env.newGuid();
            const QString baseName = PerPersonXmlBaseName(m_request.window, m_year, personNumber());
            const QString fileName = baseName + QStringLiteral(".xml");
            const QString type = QLatin1String(m_form.documentType);
            // Asked before the file is staged: a question commits the batch,
            // which then holds no file without its row.
            const std::optional<StoreChoice> choice = storeChoiceFor(type, fileName, false);
            if (writesFiles(m_storage))
                saveFile(text, fileName);
            if (choice)
                anyStored |= store(*choice, text, type, fileName, static_cast<int>(purpose()));
            logPerson(baseName);
            if (++inBatch >= m_env.personsPerCommit) {
                commitBatch();
                startBatch();
                inBatch = 0;
            }
        }
        commitWrites();
        finish();
        if (!m_request.xmlOnly)
            return;
        QString text;
        if (!anyBuilt)
            text = QStringLiteral("Nie powstał żaden plik XML  !!!");
        else if (writesFiles(m_storage))
            text = QStringLiteral("Pliki XML powstały w podanym katalogu   !!!");
        else
            text = anyStored ? QStringLiteral("Pliki XML zostały zapisane tylko do bazy  !!!")
                             : QStringLiteral("Żaden plik XML nie został zapisany do bazy  !!!");
        tell(text + refusalsText() + reportingNothingText());
    }

    // Every person is read before anything is written, so the persons are read
    // forward, none kept but in the document.
    void runCollective()
    {
        const DeclarationRow payer = m_payerRow.current();
        CollectiveDeclaration document(m_request.window == DeclarationWindow::Pit11 ? CollectiveDeclaration::Form::Pit11Z
                                                                                     : CollectiveDeclaration::Form::Pit40Z,
                                       m_year, payer);
        QStringList included;
        data::ForwardReader persons(m_persons);
        RowReader<const data::ForwardRow> person;
        const int personCount = persons.forEachRow([&](const data::ForwardRow& row) {
            person.at(row);
            if (reportsNothing(person.current()))
                return;
            try {
                document.addPerson(person.current());
                included.append(person.text(QStringLiteral("UID")));
            } catch (const InvalidDeclarationData& refusal) {
                refuse(person.personLabel(), refusal);
            }
        });
        if (!readyToWrite(personCount > 0, true)) {
            m_outcome.refusedPersons.clear(); // a run that writes nothing refuses no one
            m_outcome.personsReportingNothing = 0;
            return;
        }
        if (included.isEmpty()) { // a document of no person is neither written nor stored
            m_fileUid.clear();
            finish();
            tell(QStringLiteral("Nie powstał żaden plik XML  !!!") + refusalsText() + reportingNothingText());
            return;
        }
        const QString text = document.document().storedText();
        const QString fileName = CollectiveXmlFileName(m_collectiveName);
        const QString type = QLatin1String(m_form.collectiveType);
        startBatch();
        const std::optional<StoreChoice> choice = storeChoiceFor(type, fileName, true);
        if (writesFiles(m_storage))
            saveFile(text, fileName);
        if (choice)
            store(*choice, text, type, fileName, 1);
        for (const QString& personUid : included)
            insertLogRow(personUid, m_collectiveName);
        commitWrites();
        finish();
        if (m_request.xmlOnly)
            m_outcome.reportFileUid = m_fileUid;
        if (!m_outcome.refusedPersons.isEmpty() || m_outcome.personsReportingNothing > 0)
            tell(QStringLiteral("Plik XML zapisano bez niektórych osób.") + refusalsText() + reportingNothingText());
    }

    // The files that a batch's rows name are whole in their places before the
    // rows are committed. Files that cannot all be put in place take the
    // batch's rows with them: its persons have neither rows nor files, but
    // for the files put in place before the failure, which are named.
    void publishFiles()
    {
        try {
            m_files.publish(m_folder, m_batchJournal);
        } catch (const files::FileError& failure) {
            m_batch.reset();
            QStringList notPlaced = m_batchFiles;
            for (const QString& path : m_files.placed()) {
                const QString name = QFileInfo(path).fileName();
                notPlaced.removeOne(name);
                m_unrecordedFiles.append(name);
            }
            m_files.settle(); // the message names the files in place
            m_notWrittenFiles = notPlaced + m_notWrittenFiles;
            clearBatchFiles();
            noteFileFailure(QStringLiteral("Nie można zapisać plików XML w katalogu %1: %2").arg(m_folder, failure.reason()));
            throw FilesFailed(failedFilesText());
        }
        if (m_env.published)
            m_env.published();
    }

    void noteFileFailure(const QString& text)
    {
        if (m_fileFailure.isEmpty())
            m_fileFailure = text;
    }

    // The first failure, then the files without rows: those never written and
    // those in place.
    QString failedFilesText() const
    {
        QString text = m_fileFailure;
        if (!m_notWrittenFiles.isEmpty())
            text += QStringLiteral("\r\nZapis przerwano. Nie powstały pliki XML (ich osoby nie mają wpisów w bazie danych):\r\n")
                    + m_notWrittenFiles.join(QStringLiteral("\r\n"));
        if (!m_unrecordedFiles.isEmpty())
            text += QStringLiteral("\r\nPliki XML w katalogu %1 bez wpisów w bazie danych (tych plików nie wysyłaj):\r\n")
                        .arg(m_folder)
                    + m_unrecordedFiles.join(QStringLiteral("\r\n"));
        return text + QStringLiteral("\r\nUruchom zapis ponownie.");
    }

    void clearBatchFiles()
    {
        m_batchFiles.clear();
        m_batchJournal.clear();
    }

    // The run's writes reach the server in transactions of a batch of persons,
    // which spares a disk sync per statement. A row goes in only once the file it
    // names is whole in its place, so every committed row names a whole file. The
    // batch is committed before every question, so no locks are held while the
    // user decides, and also when an error ends the run, so that what was written
    // for the persons before stays.
    void startBatch()
    {
        m_batch.emplace(m_connection);
    }

    void commitWrites() { commitBatch(); }

    // The batch's files are in place before its rows are committed; rows that
    // cannot be committed after all leave files that no row names, and the
    // error names each of them.
    void commitBatch()
    {
        publishFiles();
        try {
            m_batch->commit();
        } catch (const data::DatabaseError& failure) {
            m_batch.reset();
            if (m_batchFiles.isEmpty())
                throw;
            m_files.settle(); // the error names the files
            throw UnrecordedFiles(unrecordedFilesText(failure));
        }
        m_batch.reset();
        m_files.settle();
        clearBatchFiles();
    }

    QString unrecordedFilesText(const data::DatabaseError& failure) const
    {
        QStringList reasons;
        for (const data::ProviderErrorRecord& record : failure.records())
            reasons.append(ServerErrorForUser(record));
        return QStringLiteral("Pliki XML są już w katalogu %1, ale baza danych nie przyjęła ich wpisów (%2). "
                              "Tych plików nie wysyłaj, uruchom zapis ponownie:\r\n%3")
            .arg(m_folder, reasons.join(QStringLiteral(" ")), m_batchFiles.join(QStringLiteral("\r\n")));
    }

    // A run ended by an error keeps what it wrote before it: the batch is
    // committed with its files in place. Files whose rows cannot be committed
    // are named in place of the error; another failure of the commit leaves the
    // error as it was.
    void keepBatchAfterError()
    {
        if (!m_batch)
            return;
        const data::ProviderErrorList earlier = m_connection->errors();
        try {
            commitBatch();
        } catch (const UnrecordedFiles&) {
            throw;
        } catch (const FilesFailed&) {
            throw;
        } catch (const std::exception&) {
            refile(earlier);
        }
    }

    // The errors that ended the run stay the connection's errors.
    void refile(const data::ProviderErrorList& errors)
    {
        if (errors.isEmpty())
            return;
        try {
            m_connection->fail(errors);
        } catch (const data::DatabaseError&) {
        }
    }

    // A question with the writes so far committed.
    int askOutsideTransaction(const QString& text)
    {
        commitBatch();
        const int answer = ask(text);
        startBatch();
        return answer;
    }

    std::optional<XmlElement> buildOrRefuse(const DeclarationRow& payer)
    {
        try {
            if (IsUnsafeFileName(personNumber().trimmed()))
                throw InvalidDeclarationData(QStringLiteral("NrEto"), QStringLiteral("znaki niedozwolone w nazwie pliku"));
            return personDocument(payer, m_personRow.current());
        } catch (const InvalidDeclarationData& refusal) {
            refuse(m_personRow.personLabel(), refusal);
            return std::nullopt;
        }
    }

    void refuse(const QString& personLabel, const InvalidDeclarationData& refusal)
    {
        m_outcome.refusedPersons.append(personLabel + QStringLiteral(": ") + refusal.described());
    }

    // A PIT-11 whose every amount is zero informs of nothing: the person gets
    // no document, no stored row and no log row.
    bool reportsNothing(const DeclarationRow& person)
    {
        if (m_request.window != DeclarationWindow::Pit11 || !Pit11ReportsNothing(m_year, person))
            return false;
        ++m_outcome.personsReportingNothing;
        return true;
    }

    QString reportingNothingText() const
    {
        if (m_outcome.personsReportingNothing == 0)
            return QString();
        return QStringLiteral("\r\nPominięto osoby bez przychodów, kosztów, zaliczek i składek w roku (PIT-11 z samymi zerami): %1")
            .arg(m_outcome.personsReportingNothing);
    }

    QString refusalsText() const
    {
        if (m_outcome.refusedPersons.isEmpty())
            return QString();
        return QStringLiteral("\r\nBez pliku XML (dane, których formularz nie przyjmie):\r\n")
            + m_outcome.refusedPersons.join(QStringLiteral("\r\n"));
    }

    void finish()
    {
        m_outcome.finished = true;
        m_outcome.lastFileUid = m_fileUid;
    }

    bool wasSent(data::DataSet& stored) const
    {
        if (m_request.window == DeclarationWindow::Pit11)
            return !stored.field(QStringLiteral("RefID")).isNull();
        const int status = stored.field(QStringLiteral("Status")).asInteger();
        return !stored.field(QStringLiteral("UPO")).isNull() || (status >= 200 && status <= 399);
    }

    // Whether a document of the type may be stored under the file's name. The
    // names stored for the unit and type are read once a run, so that only a
    // file one of them may match is looked up on its own.
    bool mayBeStored(const QString& type, const QString& fileName)
    {
        if (type != m_storedNamesType) {
            m_storedNames.clear();
            data::DataSet names(m_connection);
            names.setCommandText(QStringLiteral("SELECT Plik FROM tblDeklaracje WHERE (Modul=:Modul) AND (Typ=:Typ) AND (JK=:JK)"));
            names.parameters().setValue(QStringLiteral("Modul"), ModuleKey);
            names.parameters().setValue(QStringLiteral("Typ"), type);
            names.parameters().setValue(QStringLiteral("JK"), m_request.unit);
            data::ForwardReader reader(names);
            const data::ForwardColumn file = reader.column(QStringLiteral("Plik"));
            reader.forEachRow([&](const data::ForwardRow& row) { m_storedNames.insert(looseName(row.field(file).asString())); });
            m_storedNamesType = type;
        }
        return !m_storedNames.isEmpty() && m_storedNames.contains(looseName(fileName));
    }

    // Whether and how the document goes into the database, asked of the user
    // when a document of its name is stored already; nothing for a run that
    // stores no document.
    std::optional<StoreChoice> storeChoiceFor(const QString& type, const QString& fileName, bool collective)
    {
        if (!storesInDatabase(m_storage))
            return std::nullopt;
        if (!mayBeStored(type, fileName))
            return StoreChoice{};
        m_stored.close();
        m_stored.parameters().setValue(QStringLiteral("Modul"), ModuleKey);
        m_stored.parameters().setValue(QStringLiteral("Typ"), type);
        m_stored.parameters().setValue(QStringLiteral("JK"), m_request.unit);
        m_stored.parameters().setValue(QStringLiteral("Plik"), fileName);
        m_stored.open();
        if (m_stored.isEmpty())
            return StoreChoice{};
        const QString subject = collective ? QStringLiteral("Taki plik") : QStringLiteral("Plik: ") + fileName;
        if (wasSent(m_stored))
            return StoreChoice{askOutsideTransaction(subject + QStringLiteral(" już jest w bazie i był wysyłany. Czy zapisać nowy ?"))
                                   != AnswerNo,
                               std::nullopt};
        if (askOutsideTransaction(subject + QStringLiteral(" już jest w bazie. Czy nadpisać ?")) != AnswerYes)
            return StoreChoice{false, std::nullopt};
        return StoreChoice{true, m_stored.field(QStringLiteral("ID")).asLargeInt()};
    }

    // Answers whether the document was stored.
    bool store(const StoreChoice& choice, const QString& text, const QString& type, const QString& fileName, int purposeValue)
    {
        if (!choice.store)
            return false;
        insertDocument(text, type, fileName, purposeValue);
        // The old row goes only once the new one is in, so a failed insert keeps it.
        if (choice.replacedId)
            execute(QStringLiteral("DELETE FROM tblDeklaracje WHERE ID=:ID"), {{QStringLiteral("ID"), *choice.replacedId}});
        return true;
    }

    void insertDocument(const QString& text, const QString& type, const QString& fileName, int purposeValue)
    {
        executeWith(m_insertDocument,
                    {{QStringLiteral("JK"), m_request.unit},
                     {QStringLiteral("Modul"), ModuleKey},
                     {QStringLiteral("DataW"), m_env.now()},
                     {QStringLiteral("Typ"), type},
                     {QStringLiteral("Okres"), m_request.yearText},
                     {QStringLiteral("Wersja"), m_request.window == DeclarationWindow::Pit11 ? Pit11VariantForYear(m_year) : 22},
                     {QStringLiteral("Cel"), purposeValue},
                     {QStringLiteral("Plik"), fileName},
                     {QStringLiteral("Zawartosc"), text}});
    }

    void logPerson(const QString& baseName) { insertLogRow(m_personRow.text(QStringLiteral("UID")), baseName); }

    void insertLogRow(const QString& personUid, const QString& fileBaseName)
    {
        executeWith(m_insertLog,
                    {{QStringLiteral("Typ"), m_form.logType},
                     {QStringLiteral("JK"), m_request.unit},
                     {QStringLiteral("Rok"), m_year},
                     {QStringLiteral("Osoba"), personUid},
                     {QStringLiteral("Zbior"), fileBaseName},
                     {QStringLiteral("UID"), m_fileUid}});
    }

    static void prepare(data::Command& command, const QString& sql)
    {
        command.setCommandText(sql);
        command.setCommandTimeout(3000);
    }

    static void executeWith(data::Command& command, const QList<QPair<QString, QVariant>>& values)
    {
        for (const auto& [name, value] : values)
            command.parameters().setValue(name, value);
        command.execute();
    }

    void execute(const QString& sql, const QList<QPair<QString, QVariant>>& values)
    {
        data::Command command(m_connection);
        prepare(command, sql);
        executeWith(command, values);
    }

    // Whole, in place of the earlier file of that name, once the batch is
    // committed; or not at all.
    void saveFile(const QString& text, const QString& fileName)
    {
        const QString path = m_folder + QLatin1Char('/') + fileName;
        try {
            m_env.stageFile(m_files, path, text.toUtf8());
            m_batchFiles.append(fileName);
            m_batchJournal.append(m_fileUid + QLatin1Char('\t') + fileName);
        } catch (const files::FileError& failure) {
            noteFileFailure(QStringLiteral("Nie można zapisać pliku %1: %2").arg(path, failure.reason()));
            m_notWrittenFiles.append(fileName);
            throw FilesFailed(failedFilesText());
        }
    }

    data::Connection* m_connection;
    const XmlRunRequest& m_request;
    const XmlRunEnvironment& m_env;
    RunForm m_form;
    Storage m_storage;
    data::DataSet m_payer;
    data::DataSet m_persons;
    RowReader<data::DataSet> m_payerRow;
    RowReader<data::DataSet> m_personRow;
    // The run's statements, their texts read once and run with every document's values.
    data::DataSet m_stored;
    data::Command m_insertDocument;
    data::Command m_insertLog;
    QString m_storedNamesType;
    QSet<QString> m_storedNames; // of m_storedNamesType, by looseName
    int m_year = 0;
    QString m_folder;
    QString m_collectiveName;
    QString m_fileUid;
    files::StagedFiles m_files{files::Access::OwnerOnly}; // written since the last commit
    QStringList m_batchFiles;    // their names
    QStringList m_batchJournal;  // "<file's UID>\t<name>" of each, journalled while published and not committed
    QString m_fileFailure;           // the first file that failed, and why
    QStringList m_notWrittenFiles;   // files of persons left with neither file nor row
    QStringList m_unrecordedFiles;   // files in place whose rows went with their batch
    XmlRunOutcome m_outcome;
    std::optional<Transaction> m_batch;  // rolled back unless committed with its files in place
};

// The local time with the offset then in force. Read through localtime_r, which
// reads the zone's rules once a process, where a local QDateTime looks for
// changed rules on the disk at every reading: a run stamps every stored document.
QDateTime localTimeNow()
{
    const qint64 milliseconds = QDateTime::currentMSecsSinceEpoch();
    const std::time_t seconds = std::time_t(milliseconds / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::OffsetFromUTC, int(local.tm_gmtoff));
}

// A new file identifier, braced and in upper case: random, but for its first
// 48 bits, which hold the time in milliseconds (as a version 7 UUID does). Those
// made later sort later, so the run's log index takes each new one at its end
// instead of on any of its pages, each of which a batch would otherwise have
// to copy into the database's rollback journal before changing it.
QString newTimeOrderedGuid()
{
    QUuid uuid = QUuid::createUuid();
    const auto milliseconds = quint64(QDateTime::currentMSecsSinceEpoch());
    uuid.data1 = uint(milliseconds >> 16);
    uuid.data2 = ushort(milliseconds & 0xFFFF);
    uuid.data3 = ushort((uuid.data3 & 0x0FFF) | 0x7000);
    return uuid.toString(QUuid::WithBraces).toUpper();
}

} // namespace

XmlRunEnvironment XmlRunEnvironment::system()
{
    return {newTimeOrderedGuid,
            localTimeNow,
            [](files::StagedFiles& files, const QString& path, const QByteArray& bytes) { files.stage(path, bytes); }};
}

void NameFilesOfKilledXmlRuns(const QString& folder, const std::function<bool(const QString& fileUid)>& isLogged)
{
    files::removeLeftoversOfEndedRuns(folder);
    QStringList unrecorded;
    files::settleJournalsOfEndedRuns(folder, [&](const QStringList& lines) {
        for (const QString& line : lines) {
            const QString uid = line.section(QLatin1Char('\t'), 0, 0);
            const QString fileName = line.section(QLatin1Char('\t'), 1);
            if (!fileName.isEmpty() && QFileInfo::exists(folder + QLatin1Char('/') + fileName) && !(isLogged && isLogged(uid)))
                unrecorded.append(fileName);
        }
    });
    if (unrecorded.isEmpty())
        return;
    const QString text = (isLogged ? QStringLiteral("Przerwany zapis pozostawił w katalogu %1 pliki XML bez wpisów w bazie danych. ")
                                   : QStringLiteral("Przerwany zapis pozostawił w katalogu %1 pliki XML, które mogą nie mieć "
                                                    "wpisów w bazie danych. "))
                             .arg(folder)
                         + QStringLiteral("Tych plików nie wysyłaj, uruchom zapis ponownie:\r\n") + unrecorded.join(QStringLiteral("\r\n"));
    LogInfoNote(text);
    tell(text);
}

QString PerPersonXmlBaseName(DeclarationWindow window, int year, const QString& personNumber)
{
    return prefixOf(window) + QString::number(year) + QLatin1Char('_') + personNumber.trimmed();
}

bool IsUnsafeFileName(const QString& name)
{
    const bool control = std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c == u'\x7f'; });
    return control || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral(".."))
        || QDir::isAbsolutePath(name) || name.contains(QLatin1Char(':'));
}

QString CollectiveXmlFileName(const QString& name)
{
    if (name.size() < 5 || !name.endsWith(QStringLiteral(".xml"), Qt::CaseSensitive))
        return name + QStringLiteral(".xml");
    return name;
}

XmlRunOutcome RunXmlDeclarations(data::Connection* connection, const XmlRunRequest& request,
                                 const XmlRunEnvironment& environment)
{
    return XmlRun(connection, request, environment).run();
}
