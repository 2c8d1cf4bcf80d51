// Printing the declarations from the shipped templates, "&Wydruk+XML", and the
// tab of persons per XML file with its report, on the demo database.

#include "core/templates_folder.h"
#include "core/subsystem_hooks.h"
#include "declarations/declarations_registry.h"
#include "declarations/r_PIT11XML.h"
#include "platform/settings/settings.h"
#include "declarations/tests/pit_window_test.h"
#include "platform/template/template_designer.h"
#include "platform/widgets/radio_group.h"
#include "reportkit/report_dispatcher.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QRadioButton>

namespace {

// Counts the kdtPityZ log rows of unit 1, year 2023 and type 1 that also meet the given condition.
// The condition is appended after AND, so "1=1" counts all of them and "Zbior='x'" counts those of
// one file.
int LogRows(const DemoWindowFixture& demo, const QString& condition)
{
    return demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPityZ WHERE JK=1 AND Rok=2023 AND Typ=1 AND ") + condition).toInt();
}

// Chooses the first row of the XML tab's grid whose column shows the text.
bool ChooseRowShowing(QWidget* w, const QString& columnTitle, const QString& text)
{
    QTableView* grid = ShownGrid(w);
    // Scans from the top and stops at the first row whose cell contains the text. This is a
    // substring match, so a shorter text also picks a row that shows a longer one. Returns
    // whatever chooseRow returns, or false when no row matches, including on an empty grid.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (user::cell(grid, row, columnTitle).contains(text))
            return user::chooseRow(grid, row);
    return false;
}

bool LocateFile(QWidget* w, const QString& file)
{
    // Matches by containment in the file-name column, the same way as ChooseRowShowing, so the
    // tests can pass a base name such as "Pit11_stary".
    return ChooseRowShowing(w, QStringLiteral("nazwa pliku XML"), file);
}

// The current row of the XML tab as the grid shows it.
QString CurrentFileRow(QWidget* w)
{
    QStringList cells;
    // Four columns are joined with '|', so two calls give equal strings only when the same row is
    // current as far as these cells show. The filter test relies on this to check that filtering
    // keeps the chosen row current.
    for (const char* title : {"Osoba", "nazwa pliku XML", "Data", ".."})
        cells << Current(w, QLatin1String(title));
    return cells.join(u'|');
}

// The print tab's fields.
QLineEdit* TemplateField(QWidget* w) { return user::find<QLineEdit>(user::titled(w, QStringLiteral("Szablon wydruku"))); }
// Both fields are found by their visible label text, so renaming a label in the window breaks
// these lookups.
QLineEdit* FolderField(QWidget* w) { return user::labelled<QLineEdit>(w, QStringLiteral("Katalog plików XML")); }
QLineEdit* CollectiveFileField(QWidget* w) { return user::labelled<QLineEdit>(w, QStringLiteral("Nazwa pliku zbiorczego")); }
void ChooseCollectiveFile(QWidget* w)
{
    // Item 1 is the second option of the group. After it is clicked, the tests expect the
    // collective-file name field to hold "Pit11_2023_Z". If the group is not found, QVERIFY leaves
    // only this helper; the failure is still recorded, but the calling test goes on.
    auto* kinds = user::titled<widgets::RadioGroup>(w, QStringLiteral("Jakie pliki XML"));
    QVERIFY(kinds);
    kinds->item(1)->click();
}

} // namespace

// Each test opens a PIT window through the PitWindowTest fixture t. The tests then read the
// previews it captured from t.previewed and the reported errors from t.demo.errors, and they query
// the demo database through t.demo.
class TstPitPrinting : public QObject {
    Q_OBJECT
    PitWindowTest t;
    // Lives for the whole test case and holds the installed shipped templates. The print tests
    // point the template field at Pit_11.fr3 or Pit_40.fr3 in this folder.
    QTemporaryDir templates;

    TfPit11* openXmlTab()
    {
        // Opens the PIT-11 window and switches it to its XML-files tab, the tab the filter, report
        // and delete tests work on.
        TfPit11* w = OpenPitWindow<TfPit11>();
        ChooseTab(w, FilesTab);
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        t.initTestCase();
        // Fails the whole case unless every shipped template name was installed into the temporary
        // folder.
        QCOMPARE(InstallShippedTemplates(templates.path()).size(), ShippedTemplateNames().size());
    }
    // The per-test setup and teardown are the fixture's own.
    void init() { t.init(); }
    void cleanup() { t.cleanup(); }

    void theDefaultTemplatesPrintTheMarkedDeclarations_data()
    {
        QTest::addColumn<bool>("pit40");
        QTest::newRow("PIT-11") << false;
        QTest::newRow("PIT-40") << true;
    }
    void theDefaultTemplatesPrintTheMarkedDeclarations()
    {
        QFETCH(bool, pit40);
        // A conditional expression needs one type for both of its branches, so the PIT-40 window
        // is cast to the TDeclarationForm base that both windows share.
        TDeclarationForm* w = pit40 ? static_cast<TDeclarationForm*>(OpenPitWindow<TfPit40>()) : OpenPitWindow<TfPit11>();
        const QString form = pit40 ? QStringLiteral("PIT-40") : QStringLiteral("PIT-11");
        // The grid's row count is taken before printing. The printout must later carry one "<form>
        // za rok 2023" heading for each of these rows.
        const int persons = Rows(w);
        // Personnel number 5 is used for PIT-40 and 1 for PIT-11, matching the persons each window
        // lists in the demo. The current person's first word is then kept as the surname expected
        // in the printout.
        GoToPerson(w, pit40 ? 5 : 1);
        const QString surname = CurrentPerson(w).section(u' ', 0, 0);
        ChooseTab(w, PrintTab);
        TemplateField(w)->setText(QDir(templates.path()).filePath(pit40 ? QStringLiteral("Pit_40.fr3") : QStringLiteral("Pit_11.fr3")));
        // The signatory surname is typed here and checked in the preview as "Podpisuje:" followed
        // by two spaces and the surname.
        user::labelled<QLineEdit>(w, QStringLiteral("Nazwisko"))->setText(QStringLiteral("Nowakowska"));
        Press(w, QStringLiteral("Wydruk"));
        QCOMPARE(t.previewed.size(), 1);
        const QString texts = PreviewTexts(t.previewed.first());
        QVERIFY(texts.contains(QStringLiteral("Dębowy Wiór")));
        QVERIFY(texts.contains(QStringLiteral("Podpisuje:  Nowakowska")));
        // QString::count returns qsizetype, so it is converted to int before comparing it with the
        // row count.
        QCOMPARE(int(texts.count(form + QStringLiteral(" za rok 2023"))), persons);
        QVERIFY(texts.contains(surname));
        SavePageSnapshot(t.previewed.first(), pit40 ? QStringLiteral("pit40_printed") : QStringLiteral("pit11_printed"));
    }

    // The payer's name wraps onto a second line instead of being cut.
    void aLongPayerNamePrintsWhole_data()
    {
        QTest::addColumn<bool>("pit40");
        QTest::newRow("PIT-11") << false;
        QTest::newRow("PIT-40") << true;
    }
    void aLongPayerNamePrintsWhole()
    {
        QFETCH(bool, pit40);
        const QString name = QStringLiteral("Przedsiębiorstwo Produkcyjno-Handlowo-Usługowe Dębowy Wiór "
                                            "Spółka z ograniczoną odpowiedzialnością Spółka Komandytowa");
        // The payer's name is pasted straight into the SQL with arg. This works because the name
        // holds no apostrophe.
        t.demo.run(QStringLiteral("UPDATE kdsParametry SET NazwaFirmy='%1' WHERE JK=1").arg(name));
        TDeclarationForm* w = pit40 ? static_cast<TDeclarationForm*>(OpenPitWindow<TfPit40>()) : OpenPitWindow<TfPit11>();
        ChooseTab(w, PrintTab);
        TemplateField(w)->setText(QDir(templates.path()).filePath(pit40 ? QStringLiteral("Pit_40.fr3") : QStringLiteral("Pit_11.fr3")));
        Press(w, QStringLiteral("Wydruk"));
        QCOMPARE(t.previewed.size(), 1);
        const QStringList firstPage = t.previewed.first().texts(0);
        // Keeps the first-page lines that are a piece of the name and longer than 10 characters,
        // so short lines that happen to occur inside the name are not counted. Joined with single
        // spaces, the pieces must give back the whole name, which holds only when the name wrapped
        // at spaces and nothing was cut.
        QStringList printed;
        for (const QString& line : firstPage)
            if (name.contains(line.trimmed()) && line.trimmed().size() > 10)
                printed << line.trimmed();
        QVERIFY2(printed.join(u' ') == name, qPrintable(printed.join(u'|')));
        SavePageSnapshot(t.previewed.first(), pit40 ? QStringLiteral("pit40_long_payer") : QStringLiteral("pit11_long_payer"));
    }

    // "Edycja wydruku" opens the designer on the template of the tab with the
    // window's rows behind it; a damaged template is reported and left as it is.
    void theDesignerOpensTheChosenTemplate_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("shipped template") << false;
        QTest::newRow("damaged template") << true;
    }
    void theDesignerOpensTheChosenTemplate()
    {
        QFETCH(bool, damaged);
        QTemporaryDir folder;
        // The test works on its own copy of the template, so damaging it leaves the shared shipped
        // template intact for the other tests.
        const QString path = QDir(folder.path()).filePath(QStringLiteral("Pit_11.fr3"));
        QVERIFY(QFile::copy(QDir(templates.path()).filePath(QStringLiteral("Pit_11.fr3")), path));
        if (damaged) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Truncates the copy to a bare opening fragment of a report, which the designer cannot
            // load.
            file.write("<TfrxReport Version=");
        }
        // The bytes before the press are kept so the test can later prove that opening the
        // designer, or failing to, wrote nothing to the template.
        const QByteArray before = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        TfPit11* w = OpenPitWindow<TfPit11>();
        ChooseTab(w, PrintTab);
        // The path is typed and the field left, as a user would do, rather than set directly as in
        // the other tests.
        TypeAndLeave(TemplateField(w), path);
        QString title;
        QString shownTexts;
        // Queued before the press, this lambda runs inside the modal loop that the press opens. It
        // records the designer's title and shown texts, then closes whatever modal widget is up so
        // that Press returns. If no designer appears, title stays empty.
        QTimer::singleShot(0, w, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* designer = qobject_cast<templates::TemplateDesigner*>(modal)) {
                title = designer->windowTitle();
                shownTexts = designer->previewDocument().allTexts().join(u'|');
                SaveSnapshot(designer, QStringLiteral("pit11_designer"));
            }
            if (modal)
                modal->close();
        });
        Press(w, QStringLiteral("Edycja wydruku"));
        QVERIFY(t.previewed.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        if (damaged) {
            // A damaged template must open no designer and report exactly one error. The error is
            // then cleared from the fixture's list.
            QCOMPARE(title, QString());
            QCOMPARE(t.demo.errors.size(), 1);
            t.demo.errors.clear();
            return;
        }
        QCOMPARE(t.demo.errors, QStringList());
        // The title carries the template path in native separators, so a path built with '/' is
        // compared in its converted form.
        QCOMPARE(title, QStringLiteral("Edycja wydruku - ") + QDir::toNativeSeparators(path));
        QVERIFY2(shownTexts.contains(QStringLiteral("Dębowy Wiór")), qPrintable(shownTexts.left(300)));
        QVERIFY(shownTexts.contains(QStringLiteral("PIT-11 za rok 2023")));
    }

    void printingAnEmptyListSaysSo()
    {
        // The window is opened on 2024, a year with no rows. The script answers the single
        // expected dialog with 2.
        TfPit11* w = OpenPitWindow<TfPit11>(2024);
        DialogScript script({2});
        ChooseTab(w, PrintTab);
        Press(w, QStringLiteral("Wydruk"));
        QCOMPARE(script.requests().size(), 1);
        // The exact text, including the leading CRLF and the two spaces, is what the empty-list
        // message must be.
        QCOMPARE(script.requests().first().text, QStringLiteral("\r\nBrak danych  !!!"));
        // After the template path is set to a three-character name, the window is moved back to
        // 2023, which has rows. The check below shows that a path this short still prints nothing.
        TemplateField(w)->setText(QStringLiteral("a.b"));
        TypeYear(w, QStringLiteral("2023"));
        ChooseTab(w, PrintTab);
        Press(w, QStringLiteral("Wydruk"));
        QVERIFY(t.previewed.isEmpty()); // a template path of three characters prints nothing
    }

    void printAndXmlPrintsThePersonsTheRunWrote()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        QTemporaryDir folder;
        // Unmarks everyone first. Each double-click then marks the current person, so exactly
        // persons 1 and 2 are marked.
        ChooseFromPopup(w, QStringLiteral("Cofnij zaznaczenie wszystkim"));
        for (int nrEto : {1, 2}) {
            GoToPerson(w, nrEto);
            DoubleClickCurrentRow(w);
        }
        ChooseTab(w, PrintTab);
        TemplateField(w)->setText(QDir(templates.path()).filePath(QStringLiteral("Pit_11.fr3")));
        FolderField(w)->setText(folder.path());
        // The log count taken before the press lets the test see that the run added exactly one
        // log row per marked person.
        const int logged = LogRows(t.demo, QStringLiteral("1=1"));
        Press(w, QStringLiteral("Wydruk+XML"));
        QCOMPARE(t.demo.errors, QStringList());
        QCOMPARE(LogRows(t.demo, QStringLiteral("1=1")), logged + 2);
        // Per-person files are named Pit11_<year>_<personnel number>.xml.
        QVERIFY(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("Pit11_2023_1.xml"))));
        QVERIFY(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("Pit11_2023_2.xml"))));
        QCOMPARE(t.previewed.size(), 1);
        // The preview must hold exactly two PIT-11 headings, so only the persons the run wrote are
        // printed.
        QCOMPARE(int(PreviewTexts(t.previewed.first()).count(QStringLiteral("PIT-11 za rok 2023"))), 2);
        // The run sets ReloadPending, so the persons tab reloads the next time it is shown.
        QCOMPARE(w->ReloadPending, 1);
    }

    void aCollectiveXmlRunReportsItsPersons()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        QTemporaryDir folder;
        ChooseTab(w, PrintTab);
        FolderField(w)->setText(folder.path());
        ChooseCollectiveFile(w);
        // Choosing the collective kind fills in the default name Pit11_<year>_Z. The test then
        // replaces it with a name that already ends in ".xml".
        QCOMPARE(CollectiveFileField(w)->text(), QStringLiteral("Pit11_2023_Z"));
        CollectiveFileField(w)->setText(QStringLiteral("zbiorczy.xml"));
        // The script answers the run's single closing message with 2.
        DialogScript script({2});
        Press(w, QStringLiteral("XML"));
        // the demo's contractor without a tax office is left out, the field named as the clerk knows it
        QCOMPARE(script.requests().size(), 1);
        QVERIFY(script.requests().first().text.startsWith(QStringLiteral("\r\nPlik XML zapisano bez niektórych osób.")));
        QVERIFY2(script.requests().first().text.contains(QStringLiteral(": Urząd skarbowy (nie podano)")),
                 qPrintable(script.requests().first().text));
        QVERIFY(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("zbiorczy.xml"))));
        QCOMPARE(t.previewed.size(), 1);
        const QString texts = PreviewTexts(t.previewed.first());
        QVERIFY(texts.contains(QStringLiteral("Wykaz osób zawartych w pliku")));
        QVERIFY(texts.contains(QStringLiteral("zbiorczy.xml    (")));
        QVERIFY(!texts.contains(QStringLiteral("zbiorczy.xml.xml")));
    }

    // The folder typed for a run is kept as soon as the run starts, not only
    // when the window closes, so that the next start finds what a run killed
    // there left: its copies go, the files its journal names are said, and
    // the journal goes.
    void theTypedFolderIsKeptWhenTheRunStarts()
    {
        TfPit11* w = OpenPitWindow<TfPit11>();
        QTemporaryDir folder;
        ChooseTab(w, PrintTab);
        FolderField(w)->setText(folder.path());
        ChooseCollectiveFile(w);
        DialogScript script({2});
        Press(w, QStringLiteral("XML"));
        // The folder is stored under WinPrefs\fPit11 with the key "<unit>_Katalog", and it must
        // already be there right after the run.
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fPit11"), QString::number(CurrentJK) + QStringLiteral("_Katalog")),
                 folder.path());
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("Pit11_2023_Z.xml"))));
        // Starts a process and waits for it to end, to get the id of a process that no longer
        // runs. The leftovers below carry this id, so the startup tasks take them for the remains
        // of a killed run.
        QProcess ended;
        ended.start(QStringLiteral("true"));
        QVERIFY(ended.waitForStarted());
        const QString pid = QString::number(ended.processId());
        QVERIFY(ended.waitForFinished());
        for (const auto& [name, bytes] : {std::pair{QStringLiteral("Pit11_2023_Z.xml.r27-%1-1.tmp"), QByteArray("<?xml")},
                                          std::pair{QStringLiteral(".r27-%1-1-1.journal"), QByteArray("{X}\tPit11_2023_Z.xml\n")}}) {
            QFile leftover(folder.filePath(name.arg(pid)));
            QVERIFY(leftover.open(QIODevice::WriteOnly));
            leftover.write(bytes);
        }
        // A fresh script collects what the startup tasks say. Declarations are registered first so
        // that their startup task is among those run.
        DialogScript start;
        RegisterDeclarations();
        RunStartupTasks();
        QCOMPARE(start.requests().size(), 1);
        QVERIFY2(start.requests().first().text.contains(QStringLiteral("pliki XML, które mogą nie mieć wpisów w bazie danych")
                                                        + QStringLiteral(". Tych plików nie wysyłaj, uruchom zapis ponownie:\r\nPit11_2023_Z.xml")),
                 qPrintable(start.requests().first().text));
        // QDir::Hidden is needed because the journal's name starts with a dot. Only the real file
        // may remain after the start.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Pit11_2023_Z.xml")});
    }

    void theXmlTabFilters_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("rows");
        // Each row gives the file to pick, the filter item, the tooltip the grid must then show
        // and the SQL condition for the rows it must keep. For example, item 3 keeps the rows with
        // Zbior='Pit11_2023_Z'.
        QTest::newRow("file") << "Pit11_2023_Z" << 3 << "wybrany plik" << "Zbior='Pit11_2023_Z'";
        QTest::newRow("person with an apostrophe") << "Pit11_2023_Z" << 2 << "wybrana osoba"
                                                   << "UID_tblPracownicy IN (SELECT UID FROM tblPracownicy WHERE JK=1 AND NrEto=1)";
        QTest::newRow("date") << "Pit11_stary" << 4 << "wybrana data" << "Aktualizacja LIKE '2023-02-10%'";
    }
    void theXmlTabFilters()
    {
        QFETCH(QString, file);
        QFETCH(int, item);
        QFETCH(QString, hint);
        QFETCH(QString, rows);
        // Gives person 1 a surname with an apostrophe (doubled in the SQL), so the person filter
        // must quote it correctly.
        t.demo.run(QStringLiteral("UPDATE tblPracownicy SET Nazwisko='O''Brien' WHERE JK=1 AND NrEto=1"));
        TfPit11* w = openXmlTab();
        const int all = Rows(w);
        // Before filtering, the grid shows every log row of the year.
        QCOMPARE(all, LogRows(t.demo, QStringLiteral("1=1")));
        // Item 2 filters by person, so that row is picked by the person column. The other rows are
        // picked by file name.
        QVERIFY(item == 2 ? ChooseRowShowing(w, QStringLiteral("Osoba"), QStringLiteral("O'Brien")) : LocateFile(w, file));
        const QString chosen = CurrentFileRow(w);
        // Indexes 0 and 1 are empty so that each row's item number is also its index into this
        // array.
        const QString filters[] = {{}, {}, QStringLiteral("Filtr - osoba"), QStringLiteral("Filtr - plik"), QStringLiteral("Filtr - data")};
        ChooseFromPopup(w, filters[item]);
        // The filter must keep exactly the rows of the row's condition, leave the chosen row
        // current and name the filter in the grid's tooltip.
        QCOMPARE(Rows(w), LogRows(t.demo, rows));
        QCOMPARE(CurrentFileRow(w), chosen);
        QCOMPARE(ShownGrid(w)->toolTip(), hint);
        // "Wszystko" removes the filter: every row comes back and the tooltip is cleared.
        ChooseFromPopup(w, QStringLiteral("Wszystko"));
        QCOMPARE(Rows(w), all);
        QCOMPARE(ShownGrid(w)->toolTip(), QString());
        QCOMPARE(t.demo.errors, QStringList());
    }

    // The tab shows its dates as the printouts and the rest of the program do.
    void theXmlTabShowsDatesInTheProgramsFormat()
    {
        TfPit11* w = openXmlTab();
        QVERIFY(LocateFile(w, QStringLiteral("Pit11_stary")));
        // The date column reads day-month-year with dashes, here 10-02-2023 for the old record.
        QCOMPARE(Current(w, QStringLiteral("Data")), QStringLiteral("10-02-2023"));
        SaveSnapshot(w, QStringLiteral("pit11_xml_tab"));
    }

    void anOldRecordIsNeitherFilteredNorPrinted()
    {
        TfPit11* w = openXmlTab();
        QVERIFY(LocateFile(w, QStringLiteral("Pit11_stary")));
        const int all = Rows(w);
        // Two scripted answers, one for each message that the old record raises.
        DialogScript script({2, 2});
        ChooseFromPopup(w, QStringLiteral("Filtr - plik"));
        // Both the file filter and the file report refuse an old record, each with its own
        // message.
        ChooseFromPopup(w, QStringLiteral("Wydruk - Wykaz osób w pliku"));
        QCOMPARE(script.requests().size(), 2);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nStary zapis - nie filtruje !!!"));
        QCOMPARE(script.requests()[1].text, QStringLiteral("\r\nStary zapis - nie drukuje !!!"));
        QCOMPARE(Rows(w), all); // not filtered
        QVERIFY(t.previewed.isEmpty());
    }

    void deletingAFilesLog_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        // Answer 6 is the "yes" of these rows and 7 the "no". An old record gets a question that
        // speaks of all its old information.
        QTest::newRow("by its key") << "Pit11_2023_Z" << 6 << "plik:Pit11_2023_Z\r\n Czy usunąć informacje o danym pliku ?";
        QTest::newRow("an old record") << "Pit11_stary" << 6
                                       << "plik:Pit11_stary\r\n Czy usunąć wszystkie STARE informacje o danym pliku ?";
        QTest::newRow("declined") << "Pit11_2023_Z" << 7 << "plik:Pit11_2023_Z\r\n Czy usunąć informacje o danym pliku ?";
    }
    void deletingAFilesLog()
    {
        QFETCH(QString, file);
        QFETCH(int, answer);
        QFETCH(QString, question);
        TfPit11* w = openXmlTab();
        const int all = Rows(w);
        // The file's log rows are counted first. A "yes" must remove exactly these rows from both
        // the database and the grid.
        const int ofFile = LogRows(t.demo, QStringLiteral("Zbior='%1'").arg(file));
        QVERIFY(ofFile > 0);
        QVERIFY(LocateFile(w, file));
        DialogScript script({answer});
        ChooseFromPopup(w, QStringLiteral("Kasowanie informacji o pliku"));
        QCOMPARE(script.requests().first().text, question);
        QCOMPARE(LogRows(t.demo, QStringLiteral("Zbior='%1'").arg(file)), answer == 6 ? 0 : ofFile);
        QCOMPARE(Rows(w), answer == 6 ? all - ofFile : all);
        // Deleting marks the persons tab for reloading. Showing that tab clears the mark again.
        QCOMPARE(w->ReloadPending, 1);
        ChooseTab(w, PersonsTab);
        QCOMPARE(w->ReloadPending, 0);
    }

    void theReportListsThePersonsOfTheFile()
    {
        TfPit11* w = openXmlTab();
        QVERIFY(LocateFile(w, QStringLiteral("Pit11_2023_Z")));
        SaveSnapshot(w, QStringLiteral("pit11_xml_tab"));
        ChooseFromPopup(w, QStringLiteral("Wydruk - Wykaz osób w pliku"));
        QCOMPARE(t.previewed.size(), 1);
        const QString texts = PreviewTexts(t.previewed.first());
        QVERIFY(texts.contains(QStringLiteral("Wykaz osób zawartych w pliku")));
        // The heading gives the file name with ".xml", four spaces and, in parentheses, the date
        // of its log rows.
        QVERIFY(texts.contains(QStringLiteral("Pit11_2023_Z.xml    (20-02-2024)")));
        QVERIFY(texts.contains(QStringLiteral("Pesel / NIP")));
        // Person 3's NIP must appear and their PESEL must not, so the report shows the NIP when a
        // person has one.
        const QString nip = t.demo.value(QStringLiteral("SELECT NIP FROM tblPracownicy WHERE JK=1 AND NrEto=3"));
        const QString pesel = t.demo.value(QStringLiteral("SELECT Pesel FROM tblPracownicy WHERE JK=1 AND NrEto=3"));
        QVERIFY2(texts.contains(nip), qPrintable(nip)); // files with the NIP
        QVERIFY(!texts.contains(pesel));
        const QString surname = t.demo.value(QStringLiteral("SELECT Nazwisko FROM tblPracownicy WHERE JK=1 AND NrEto=1"));
        QVERIFY(texts.contains(surname));
        SavePageSnapshot(t.previewed.first(), QStringLiteral("pit11_xml_report"));
    }

    void anEmptyFilePrintsItsHeadings()
    {
        // The report is built for unit 1 and an identifier that no log row of the demo carries, so
        // it has no person rows.
        PreviewReportForm([] { return std::make_unique<TrPIT11XML>(1, QStringLiteral("{00000000-0000-0000-0000-000000000001}")); });
        QCOMPARE(t.previewed.size(), 1);
        const QString texts = PreviewTexts(t.previewed.first());
        QVERIFY(texts.contains(QStringLiteral("Wykaz osób zawartych w pliku")));
        // The preview texts are joined with '|', so "|.xml|" is a line holding only the extension,
        // printed after an empty file name.
        QVERIFY(texts.contains(QStringLiteral("|.xml|")));
    }
};

// Provides main, which creates the application the window tests need and runs every private slot
// as a test.
QTEST_MAIN(TstPitPrinting)
#include "tst_pit_printing.moc"
