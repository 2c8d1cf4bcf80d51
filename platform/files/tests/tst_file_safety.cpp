#include "platform/files/file_safety.h"
#include "file_fixtures.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <cstring>

using namespace files;

class TestFileSafety : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stagedFilesReplaceTheOldOnesWhenPublished();
    void stagedFilesNotPublishedLeaveNoTrace();
    void aFileThatCannotBeStagedKeepsTheOldOne();
    void aFileThatCannotBePutInPlaceStopsThePublishing();
    void systemReasonsAreToldInPolish_data();
    void systemReasonsAreToldInPolish();
    void aReplacedFileKeepsItsPermissions_data();
    void aReplacedFileKeepsItsPermissions();
    void stagedFilesAreNotHeldOpen();
    void leftoversOfEndedRunsAreRemovedAndNothingElse_data();
    void leftoversOfEndedRunsAreRemovedAndNothingElse();
    void aJournalNamesThePublishedFilesUntilSettled();
    void journalsOfEndedRunsAreCheckedOnce_data();
    void journalsOfEndedRunsAreCheckedOnce();
    void aLinkPlantedUnderAProgramsNameIsRefused_data();
    void aLinkPlantedUnderAProgramsNameIsRefused();
    void personalDataIsReadableByItsOwnerOnly_data();
    void personalDataIsReadableByItsOwnerOnly();
    void aDiskFullAtTheJournalPutsNoFileInPlace();
};

namespace {

// The names in `folder`, hidden ones included.
QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// Until published the old files stay and the new ones are absent; then every
// file has its new bytes and nothing else is left in the folder.
void TestFileSafety::stagedFilesReplaceTheOldOnesWhenPublished() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.xml")), b = dir.filePath(QStringLiteral("b.xml")),
                  c = dir.filePath(QStringLiteral("c.xml"));
    writeBytes(a, "stary a");
    writeBytes(b, "stary b");
    StagedFiles files;
    files.stage(a, "nowy a");
    files.stage(b, QByteArray(100000, 'b'));
    files.stage(c, "nowy c");
    QCOMPARE(readAll(a), QByteArray("stary a"));
    QCOMPARE(readAll(b), QByteArray("stary b"));
    QVERIFY(!QFile::exists(c));
    files.publish();
    QCOMPARE(readAll(a), QByteArray("nowy a"));
    QCOMPARE(readAll(b), QByteArray(100000, 'b'));
    QCOMPARE(readAll(c), QByteArray("nowy c"));
    QCOMPARE(namesIn(dir.path()), (QStringList{"a.xml", "b.xml", "c.xml"}));
    files.stage(a, "jeszcze nowszy a");  // the object serves the next run of files
    files.stage(b, QByteArray(200000, 'x'));
    files.stage(b, "b staged again");  // the later contents win, shorter or not
    files.publish();
    QCOMPARE(readAll(a), QByteArray("jeszcze nowszy a"));
    QCOMPARE(readAll(b), QByteArray("b staged again"));
    QCOMPARE(namesIn(dir.path()), (QStringList{"a.xml", "b.xml", "c.xml"}));
}

void TestFileSafety::stagedFilesNotPublishedLeaveNoTrace() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.xml"));
    writeBytes(a, "stary a");
    {
        StagedFiles files;
        files.stage(a, "nowy a");
        files.stage(dir.filePath(QStringLiteral("b.xml")), "nowy b");
    }
    QCOMPARE(readAll(a), QByteArray("stary a"));
    QCOMPARE(namesIn(dir.path()), QStringList{"a.xml"});
}

// A full disk at the k-th file: the message names the file and the system's
// reason, its old file stays, and the files staged before still publish.
void TestFileSafety::aFileThatCannotBeStagedKeepsTheOldOne() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.xml")), b = dir.filePath(QStringLiteral("b.xml"));
    writeBytes(b, "stary b");
    StagedFiles files;
    files.stage(a, "nowy a");
    try {
        FileSizeLimit diskFull(1000);
        files.stage(b, QByteArray(5000, 'b'));
        QFAIL("a file beyond the disk's room was staged");
    } catch (const FileError& failure) {
        QCOMPARE(failure.message(), cannotWriteMessage(b));
        QCOMPARE(failure.reason(), QStringLiteral("plik przekracza dopuszczalny rozmiar"));
    }
    QCOMPARE(readAll(b), QByteArray("stary b"));
    files.publish();
    QCOMPARE(readAll(a), QByteArray("nowy a"));
    QCOMPARE(namesIn(dir.path()), (QStringList{"a.xml", "b.xml"}));
}

// A file whose place is taken by a folder: the files before it are in place,
// it and the ones after keep their old contents, and no staged copy is left.
void TestFileSafety::aFileThatCannotBePutInPlaceStopsThePublishing() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.xml")), b = dir.filePath(QStringLiteral("b.xml")),
                  c = dir.filePath(QStringLiteral("c.xml"));
    QVERIFY(QDir().mkpath(b + QStringLiteral("/zajety")));
    writeBytes(c, "stary c");
    StagedFiles files;
    files.stage(a, "nowy a");
    files.stage(b, "nowy b");
    files.stage(c, "nowy c");
    try {
        files.publish();
        QFAIL("a file was put in place of a folder");
    } catch (const FileError& failure) {
        QCOMPARE(failure.message(), cannotWriteMessage(b));
        QVERIFY(!failure.reason().isEmpty());
    }
    QCOMPARE(readAll(a), QByteArray("nowy a"));
    QVERIFY(QFileInfo(b).isDir());
    QCOMPARE(readAll(c), QByteArray("stary c"));
    QCOMPARE(namesIn(dir.path()), (QStringList{"a.xml", "b.xml", "c.xml"}));
}

// The new contents come with the old file's permissions, as QSaveFile gives them.
// The system's reasons reach the user in Polish; one without a Polish text is
// the system's own.
void TestFileSafety::systemReasonsAreToldInPolish_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("told");
    QTest::newRow("file exists") << int(EEXIST) << QStringLiteral("plik lub folder o tej nazwie już istnieje");
    QTest::newRow("no space") << int(ENOSPC) << QStringLiteral("brak miejsca na dysku");
    QTest::newRow("no right") << int(EACCES) << QStringLiteral("brak uprawnień");
    QTest::newRow("other") << int(EXDEV) << QString::fromLocal8Bit(std::strerror(EXDEV));
}

void TestFileSafety::systemReasonsAreToldInPolish() {
    QFETCH(int, error);
    QFETCH(QString, told);
    QCOMPARE(systemErrorText(error), told);
}

void TestFileSafety::aReplacedFileKeepsItsPermissions_data() {
    QTest::addColumn<int>("permissions");
    QTest::newRow("owner only") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTest::newRow("group reads") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    QTest::newRow("everybody writes") << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                             QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
}

void TestFileSafety::aReplacedFileKeepsItsPermissions() {
    QFETCH(int, permissions);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.xml"));
    writeBytes(a, "stary a");
    QVERIFY(QFile::setPermissions(a, QFileDevice::Permissions(permissions) | QFileDevice::ReadUser | QFileDevice::WriteUser));
    StagedFiles files;
    files.stage(a, "nowy a");
    files.publish();
    QCOMPARE(readAll(a), QByteArray("nowy a"));
    QCOMPARE(QFileInfo(a).permissions() & (others | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
             QFileDevice::Permissions(permissions));
}

namespace {

int openDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

}  // namespace

// A run of many files holds none of them open between stagings.
void TestFileSafety::stagedFilesAreNotHeldOpen() {
    QTemporaryDir dir;
    const int before = openDescriptors();
    StagedFiles files;
    for (int i = 0; i < 300; ++i)
        files.stage(dir.filePath(QStringLiteral("plik_%1.xml").arg(i)), QByteArray(100, 'x'));
    QCOMPARE(openDescriptors(), before);
    files.publish();
    QCOMPARE(openDescriptors(), before);
    QCOMPARE(namesIn(dir.path()).size(), 300);
}

// Names in a folder where a run of this process has staged "zywy.xml": each
// row's name is made from the live copy's name (process and start time), and
// says whether a later clean-up removes it.
void TestFileSafety::leftoversOfEndedRunsAreRemovedAndNothingElse_data() {
    QTest::addColumn<QString>("name");  // %p: a process number, %s: a start time
    QTest::addColumn<QString>("process");  // "this", "ended"
    QTest::addColumn<QString>("started");  // "this", "other"
    QTest::addColumn<bool>("removed");
    QTest::newRow("a killed run's copy") << "a.xml.r27-%p-%s.tmp" << "ended" << "this" << true;
    QTest::newRow("a hidden file's copy") << ".a.xml.r27-%p-%s.tmp" << "ended" << "this" << true;
    QTest::newRow("a live run's copy") << "b.xml.r27-%p-%s.tmp" << "this" << "this" << false;
    QTest::newRow("a process number taken again") << "c.xml.r27-%p-%s.tmp" << "this" << "other" << true;
    QTest::newRow("another program's temporary file") << "a.xml.%p.tmp" << "ended" << "this" << false;
    QTest::newRow("a name that only looks alike") << "a.xml.r27-%p-%s.tmp.xml" << "ended" << "this" << false;
    QTest::newRow("the user's file") << "r27-%p-%s.tmp" << "ended" << "this" << false;
}

void TestFileSafety::leftoversOfEndedRunsAreRemovedAndNothingElse() {
    QFETCH(QString, name);
    QFETCH(QString, process);
    QFETCH(QString, started);
    QFETCH(bool, removed);
    QTemporaryDir dir;
    StagedFiles live;
    live.stage(dir.filePath(QStringLiteral("zywy.xml")), "w toku");
    const QStringList staged = namesIn(dir.path());
    QCOMPARE(staged.size(), 1);
    const QRegularExpressionMatch ours =
        QRegularExpression(QStringLiteral("^zywy\\.xml\\.r27-(\\d+)-(\\d+)\\.tmp$")).match(staged.first());
    QVERIFY2(ours.hasMatch(), qPrintable(staged.first()));
    QString pid = ours.captured(1);
    if (process == u"ended") {
        QProcess child;
        child.start(QStringLiteral("true"));
        QVERIFY(child.waitForStarted());
        pid = QString::number(child.processId());
        QVERIFY(child.waitForFinished());
    }
    const QString start = started == u"this" ? ours.captured(2) : QString::number(ours.captured(2).toLongLong() + 1);
    const QString leftover = QString(name).replace(QStringLiteral("%p"), pid).replace(QStringLiteral("%s"), start);
    writeBytes(dir.filePath(leftover), "resztki");
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("k.xml.r27-1-1.tmp"))));  // a folder is never ours

    QCOMPARE(removeLeftoversOfEndedRuns(dir.path()), removed ? 1 : 0);
    QCOMPARE(QFile::exists(dir.filePath(leftover)), !removed);
    QVERIFY(QFile::exists(dir.filePath(staged.first())));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("k.xml.r27-1-1.tmp"))).isDir());
    live.publish();
    QCOMPARE(readAll(dir.filePath(QStringLiteral("zywy.xml"))), QByteArray("w toku"));
}

// The journal is in place, with the caller's lines, before the files; it goes
// when settled, and a run that is alive keeps it from the check.
void TestFileSafety::aJournalNamesThePublishedFilesUntilSettled() {
    QTemporaryDir dir;
    StagedFiles files;
    files.stage(dir.filePath(QStringLiteral("a.xml")), "nowy a");
    files.publish(dir.path(), {QStringLiteral("{A}\ta.xml")});
    const QStringList journals = QDir(dir.path()).entryList({QStringLiteral(".r27-*.journal")}, QDir::Files | QDir::Hidden);
    QCOMPARE(journals.size(), 1);
    QCOMPARE(readAll(dir.filePath(journals.first())), QByteArray("{A}\ta.xml\n"));
    int checked = 0;
    settleJournalsOfEndedRuns(dir.path(), [&](const QStringList&) { ++checked; });
    QCOMPARE(checked, 0);
    files.settle();
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("a.xml")});

    StagedFiles none;  // nothing staged: nothing journalled
    none.publish(dir.path(), {QStringLiteral("{B}\tb.xml")});
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("a.xml")});
}

void TestFileSafety::journalsOfEndedRunsAreCheckedOnce_data() {
    QTest::addColumn<QString>("name");  // %p: an ended process
    QTest::addColumn<bool>("checkFails");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("kept");
    QTest::newRow("an ended run's journal") << ".r27-%p-1-1.journal" << false << true << false;
    QTest::newRow("a check that fails keeps it") << ".r27-%p-1-2.journal" << true << true << true;
    QTest::newRow("not a journal of the program") << "r27-%p-1-1.journal" << false << false << true;
}

void TestFileSafety::journalsOfEndedRunsAreCheckedOnce() {
    QFETCH(QString, name);
    QFETCH(bool, checkFails);
    QFETCH(bool, checked);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    QProcess child;
    child.start(QStringLiteral("true"));
    QVERIFY(child.waitForStarted());
    const QString pid = QString::number(child.processId());
    QVERIFY(child.waitForFinished());
    const QString journal = dir.filePath(QString(name).replace(QStringLiteral("%p"), pid));
    writeBytes(journal, "{A}\ta.xml\n{B}\tb.xml\n");
    QStringList seen;
    const auto check = [&](const QStringList& lines) {
        seen += lines;
        if (checkFails)
            throw std::runtime_error("baza niedostępna");
    };
    if (checkFails)
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, settleJournalsOfEndedRuns(dir.path(), check));
    else
        settleJournalsOfEndedRuns(dir.path(), check);
    QCOMPARE(seen, checked ? QStringList({QStringLiteral("{A}\ta.xml"), QStringLiteral("{B}\tb.xml")}) : QStringList());
    QCOMPARE(QFile::exists(journal), kept);
}

namespace {

// The process number and start time that this run's names carry.
QPair<QString, QString> thisRunsMark() {
    QTemporaryDir dir;
    StagedFiles probe;
    probe.stage(dir.filePath(QStringLiteral("probe.xml")), "x");
    const QRegularExpressionMatch mark =
        QRegularExpression(QStringLiteral("^probe\\.xml\\.r27-(\\d+)-(\\d+)\\.tmp$")).match(namesIn(dir.path()).value(0));
    return {mark.captured(1), mark.captured(2)};
}

}  // namespace

// A link that someone who may write in the folder planted under the name of a
// staged copy, of a journal or of a journal's copy: the file is refused, and
// what the link points to stays as it was.
void TestFileSafety::aLinkPlantedUnderAProgramsNameIsRefused_data() {
    QTest::addColumn<QString>("planted");  // %p: process, %s: start time, %n: a journal's number
    QTest::newRow("staged copy") << "a.xml.r27-%p-%s.tmp";
    QTest::newRow("journal") << ".r27-%p-%s-%n.journal";
    QTest::newRow("journal's copy") << ".r27-%p-%s-%n.journal.r27-%p-%s.tmp";
}

void TestFileSafety::aLinkPlantedUnderAProgramsNameIsRefused() {
    QFETCH(QString, planted);
    QTemporaryDir dir, elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("cudzy.txt"));
    writeBytes(target, "nietknięty");
    const QFileDevice::Permissions targetPermissions = QFileInfo(target).permissions();
    const auto [pid, started] = thisRunsMark();
    // Journals are numbered in the order a run makes them: every number it may take next.
    for (int number = 1; number <= (planted.contains(QStringLiteral("%n")) ? 200 : 1); ++number) {
        const QString name = QString(planted).replace(QStringLiteral("%p"), pid).replace(QStringLiteral("%s"), started)
                                 .replace(QStringLiteral("%n"), QString::number(number));
        QVERIFY(QFile::link(target, dir.filePath(name)));
    }
    const QStringList before = namesIn(dir.path());
    StagedFiles files(Access::OwnerOnly);
    QVERIFY_THROWS_EXCEPTION(FileError, {
        files.stage(dir.filePath(QStringLiteral("a.xml")), "nowy a");
        files.publish(dir.path(), {QStringLiteral("{A}\ta.xml")});
    });
    QCOMPARE(readAll(target), QByteArray("nietknięty"));
    QCOMPARE(QFileInfo(target).permissions(), targetPermissions);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a.xml"))));
    QCOMPARE(namesIn(dir.path()), before);
}

// Declarations, exports of persons' data and journals are their owner's
// alone, new or replacing a file others could read; a file of the usual kind
// keeps what the file it replaces had.
void TestFileSafety::personalDataIsReadableByItsOwnerOnly_data() {
    QTest::addColumn<bool>("replacing");
    QTest::newRow("new file") << false;
    QTest::newRow("replacing a file others read") << true;
}

void TestFileSafety::personalDataIsReadableByItsOwnerOnly() {
    QFETCH(bool, replacing);
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions shown = ownerOnly | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther;
    QTemporaryDir dir;
    const QString declaration = dir.filePath(QStringLiteral("Pit11_2023_1.xml"));
    const QString csv = dir.filePath(QStringLiteral("lista.csv"));
    if (replacing) {
        for (const QString& path : {declaration, csv}) {
            writeBytes(path, "stary");
            QVERIFY(QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
    }
    StagedFiles files(Access::OwnerOnly);
    files.stage(declaration, "<Deklaracja/>");
    files.publish(dir.path(), {QStringLiteral("{A}\tPit11_2023_1.xml")});
    const QStringList journals = QDir(dir.path()).entryList({QStringLiteral(".r27-*.journal")}, QDir::Files | QDir::Hidden);
    QCOMPARE(journals.size(), 1);
    QCOMPARE(QFileInfo(dir.filePath(journals.first())).permissions() & shown, ownerOnly);
    files.settle();
    writeFileAtomically(csv, QByteArray("a;b\r\n"), Access::OwnerOnly);
    QCOMPARE(QFileInfo(declaration).permissions() & shown, ownerOnly);
    QCOMPARE(QFileInfo(csv).permissions() & shown, ownerOnly);
}

// A disk that fills up when the journal is written: no file of the run
// replaces its old one, nothing is reported in place, and nothing is left.
void TestFileSafety::aDiskFullAtTheJournalPutsNoFileInPlace() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.xml")), b = dir.filePath(QStringLiteral("b.xml"));
    writeBytes(a, "stary a");
    StagedFiles files;
    files.stage(dir.filePath(QStringLiteral("c.xml")), "c");
    files.publish();  // a run of files in place before
    try {
        const SimulatedFullDisk full(12);  // room for the two files' contents alone
        files.stage(a, "nowy a");
        files.stage(b, "nowy b");
        files.publish(dir.path(), {QStringLiteral("{A}\ta.xml"), QStringLiteral("{B}\tb.xml")});
        QFAIL("a journal beyond the disk's room was written");
    } catch (const FileError& failure) {
        QCOMPARE(failure.reason(), QStringLiteral("brak miejsca na dysku"));
    }
    QCOMPARE(files.placed(), QStringList());
    QCOMPARE(readAll(a), QByteArray("stary a"));
    QCOMPARE(namesIn(dir.path()), (QStringList{QStringLiteral("a.xml"), QStringLiteral("c.xml")}));
}

QTEST_GUILESS_MAIN(TestFileSafety)
#include "tst_file_safety.moc"
