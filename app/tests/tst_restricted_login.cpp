// The restricted demo login (KADRY: in the bakery, unit 2, only the shops'
// persons) works the windows as a clerk does, and nothing of a person locked for
// it reaches the screen: a person list, look-up or print either leaves a locked
// person out, or marks the row "V" and shows only who the person is; what the
// windows count and delete is only what the login may see.
#include "app/data_access.h"
#include "core/tests/login_steps.h"
#include "app/subsystems.h"
#include "contracts/f_Listy.h"
#include "contracts/f_Zlecenia.h"
#include "contracts/zus_frame.h"
#include "core/R27_DBNav.h"
#include "core/delay.h"
#include "core/dialog_texts.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/f_glowny.h"
#include "core/f_login.h"
#include "core/f_start.h"
#include "core/globals.h"
#include "core/person_picker_form.h"
#include "core/startup.h"
#include "core/u_Application.h"
#include "declarations/declaration_window.h"
#include "platform/data/dataset.h"
#include "platform/data/tests/row_texts.h"
#include "platform/report/page_document.h"
#include "platform/report/report_printer.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/grid_model.h"
#include "platform/widgets/tests/popup_events.h"
#include "platform/widgets/tests/user_actions.h"
#include "core/tests/main_window_steps.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// What a row of a locked person may show: who the person is and the mark.
const QStringList WhoThePersonIs{"OgrDostep", "NrEto",   "Osoba",   "Nazwisko", "Imie",       "ImieDrugie",
                                 "Stanowisko", "Jedn", "Komorka", "NrListy",  "NapisDostep"};

// A collective PIT-11 file of the bakery that the administrator wrote, every
// person of the year in it.
const char* const BakeryFile = "{00000000-0000-0000-0000-0000000000F1}";

struct LockedPerson {
    QString surname;
    QString firstName;
    QString pesel;
};

// A way through the windows: what it showed or did of locked persons, each
// finding a line; none when nothing locked was reachable.
struct Path {
    std::function<QStringList()> walk;
};

// Records the previews instead of showing them.
class RecordingPreview : public report::PreviewInterface {
public:
    explicit RecordingPreview(QStringList& texts) : m_texts(texts) {}
    QWidget* Show(report::ReportPrinter* printer) override { return ShowModal(printer); }
    QWidget* ShowModal(report::ReportPrinter* printer) override
    {
        m_texts << printer->document().allTexts().join(u'|');
        return nullptr;
    }

private:
    QStringList& m_texts;
};

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Clicks the first row whose cell under the column shows the text.
bool chooseRowWith(QTableView* grid, const QString& columnTitle, const QString& text)
{
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (user::cell(grid, row, columnTitle).trimmed() == text)
            return user::chooseRow(grid, row);
    return false;
}

void clickTab(QTabWidget* pages, QWidget* page)
{
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(pages->indexOf(page)).center());
}

} // namespace

Q_DECLARE_METATYPE(Path)

class TestRestrictedLogin : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    std::unique_ptr<ManualTickClock> clock;
    std::unique_ptr<ScopedTickClock> useClock;
    std::unique_ptr<DialogScript> quietDialogs;
    QList<LockedPerson> locked;
    QStringList previews;
    int pitYear = 0;

    static QList<QStringList> rows(const QString& sql)
    {
        data::DataSet query(SharedConnection());
        query.setCommandText(sql);
        query.open();
        return data_test::RowTexts(query);
    }
    static int number(const QString& sql) { return rows(sql).value(0).value(0).toInt(); }

    // The locked person a text names, or nullptr.
    const LockedPerson* lockedIn(const QString& text) const
    {
        for (const LockedPerson& person : locked)
            if ((text.contains(person.surname) && text.contains(person.firstName))
                || (!person.pesel.isEmpty() && text.contains(person.pesel)))
                return &person;
        return nullptr;
    }

    // The rows of a grid naming a locked person: each must be marked and show
    // nothing beyond who the person is (and the columns `alsoShown`).
    QStringList lockedDataIn(widgets::DataGrid* grid, const QStringList& alsoShown) const
    {
        QStringList found;
        const widgets::DataSetModel* model = grid->dataModel();
        const widgets::GridColumns& columns = model->columns();
        for (int row = 0; row < model->rowCount(); ++row) {
            QString rowText;
            for (int c = 0; c < model->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    rowText += model->index(row, c).data().toString() + u'|';
            const LockedPerson* person = lockedIn(rowText);
            if (!person)
                continue;
            for (int c = 0; c < model->columnCount(); ++c) {
                const QString& field = columns[std::size_t(c)].field;
                const QString value = model->index(row, c).data().toString().trimmed();
                const bool marked = field == QLatin1String("OgrDostep") && value == QLatin1String("V");
                if (field == QLatin1String("OgrDostep") && !marked)
                    found << QStringLiteral("%1: %2 %3 unmarked").arg(grid->objectName(), person->surname, person->firstName);
                else if (!grid->isColumnHidden(c) && !value.isEmpty() && !WhoThePersonIs.contains(field) && !alsoShown.contains(field))
                    found << QStringLiteral("%1: %2 of %3 %4").arg(grid->objectName(), field, person->surname, person->firstName);
            }
            const bool hasMark = std::any_of(columns.begin(), columns.end(),
                                             [](const widgets::GridColumn& column) { return column.field == QLatin1String("OgrDostep"); });
            if (!hasMark)
                found << QStringLiteral("%1: %2 %3 listed").arg(grid->objectName(), person->surname, person->firstName);
        }
        return found;
    }

    // Every grid of the window whose data are open.
    QStringList lockedDataIn(QWidget* window, const QStringList& alsoShown = {}) const
    {
        QStringList found;
        for (widgets::DataGrid* grid : window->findChildren<widgets::DataGrid*>())
            if (grid->dataModel()->dataSet() && grid->dataModel()->dataSet()->active())
                found << lockedDataIn(grid, alsoShown);
        return found;
    }

    template <class Form>
    Form* openByAction(const char* action)
    {
        QAction* item = CheckedForm<TfGlowny>()->Action(QLatin1String(action));
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        const QList<QMdiSubWindow*> frames = CheckedForm<TfGlowny>()->mdiArea()->subWindowList();
        return frames.size() == 1 ? qobject_cast<Form*>(frames[0]->widget()) : nullptr;
    }

    static void closeWindows()
    {
        for (QMdiSubWindow* frame : CheckedForm<TfGlowny>()->mdiArea()->subWindowList())
            frame->close();
        settle();
    }

    // The action's window, its person list as it opens.
    QStringList listOf(const char* action, const QStringList& alsoShown = {})
    {
        auto* w = openByAction<QWidget>(action);
        if (!w)
            return {QStringLiteral("%1 did not open").arg(QLatin1String(action))};
        const QStringList found = lockedDataIn(w, alsoShown);
        closeWindows();
        return found;
    }

    TDeclarationForm* openPit(const char* action)
    {
        auto* w = openByAction<TDeclarationForm>(action);
        if (!w)
            return nullptr;
        auto* year = user::labelled<QLineEdit>(w, QStringLiteral("Rok"));
        if (!year)
            return nullptr;
        year->setFocus();
        year->selectAll();
        QTest::keyClicks(year, QString::number(pitYear));
        QTest::keyClick(year, Qt::Key_Return);
        return w;
    }

    // The bakery's file written anew, with every PIT-11 person of the year.
    void writeBakeryFile()
    {
        SharedConnection()->executeText(QStringLiteral("DELETE FROM kdtPityZ WHERE UID = '%1'").arg(QLatin1String(BakeryFile)));
        SharedConnection()->executeText(
            QStringLiteral("INSERT INTO kdtPityZ (Typ, JK, Rok, UID_tblPracownicy, Zbior, UID, Aktualizacja, Uzytkownik) "
                           "SELECT 1, JK, Rok, UID_tblPracownicy, 'Pit11_%1_piekarnia', '%2', '%1-02-20 10:00:00.000', 'ADMIN' "
                           "FROM kdtPity WHERE JK = 2 AND Rok = %1 AND Typ = '11'")
                .arg(pitYear)
                .arg(QLatin1String(BakeryFile)));
    }

    // The XML files tab on the bakery's file, its pop-up menu's item chosen.
    bool chooseOnBakeryFile(TDeclarationForm* w, const QString& item)
    {
        if (!user::showTab(w, QStringLiteral("Osoby w plikach XML")))
            return false;
        QTableView* files = user::find<QTableView>(w);
        const QString file = QStringLiteral("Pit11_%1_piekarnia").arg(pitYear);
        for (int row = 0; row < files->model()->rowCount(); ++row)
            if (user::cell(files, row, QStringLiteral("nazwa pliku XML")) == file)
                return user::chooseFromPopup(files, row, item);
        return false;
    }

    QStringList printedFile()
    {
        writeBakeryFile();
        TDeclarationForm* w = openPit("Pit11");
        if (!w)
            return {QStringLiteral("PIT-11 did not open")};
        previews.clear();
        if (!chooseOnBakeryFile(w, QStringLiteral("Wydruk - Wykaz osób w pliku")) || previews.size() != 1)
            return {QStringLiteral("no print of the file")};
        QStringList found;
        if (const LockedPerson* person = lockedIn(previews[0]))
            found << QStringLiteral("printed %1 %2").arg(person->surname, person->firstName);
        closeWindows();
        return found;
    }

    QStringList deletedFile()
    {
        writeBakeryFile();
        const QString rowsOfFile = QStringLiteral("SELECT count(*) FROM kdtPityZ WHERE UID = '%1'").arg(QLatin1String(BakeryFile));
        const int before = number(rowsOfFile);
        TDeclarationForm* w = openPit("Pit11");
        if (!w)
            return {QStringLiteral("PIT-11 did not open")};
        QStringList found;
        {
            const DialogScript dialogs({dialog::AnswerYes, dialog::AnswerYes});
            if (!chooseOnBakeryFile(w, QStringLiteral("Kasowanie informacji o pliku")))
                return {QStringLiteral("no delete of the file")};
            const int after = number(rowsOfFile);
            if (after != before)
                found << QStringLiteral("%1 of the file's %2 log rows deleted").arg(before - after).arg(before);
            const QString told = dialogs.requests().isEmpty() ? QString() : dialogs.requests().last().text;
            if (!told.contains(QStringLiteral("ograniczony dostęp")))
                found << QStringLiteral("no refusal that says why: ") + told.trimmed();
        }
        closeWindows();
        return found;
    }

    QStringList computedAndAdded()
    {
        TDeclarationForm* w = openPit("Pit11");
        if (!w)
            return {QStringLiteral("PIT-11 did not open")};
        if (!user::showTab(w, QStringLiteral("Wybór osób")))
            return {QStringLiteral("no person list")};
        QString told;
        {
            const DialogScript dialogs;
            if (!user::click(w, QStringLiteral("Nalicz i dopisz")))
                return {QStringLiteral("no \"Nalicz i dopisz\"")};
            told = dialogs.requests().isEmpty() ? QString() : dialogs.requests().last().text;
        }
        QStringList found;
        const int persons = user::find<QTableView>(w)->model()->rowCount();
        const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("osób: (\\d+)")).match(told);
        if (count.captured(1).toInt() != persons)
            found << QStringLiteral("told \"%1\" of a list of %2").arg(told.trimmed()).arg(persons);
        found << lockedDataIn(w);
        closeWindows();
        return found;
    }

    QStringList personsOfAPayrollList()
    {
        auto* w = openByAction<TfListy>("aListy");
        if (!w)
            return {QStringLiteral("aListy did not open")};
        const QString list = rows(QStringLiteral("SELECT max(p.UID_kdtListy_wykaz) FROM kdtListy_pozycje p "
                                                 "JOIN kdvOgrDostepLoginow l ON l.UID = p.UID_tblPracownicy WHERE l.Uz = 'KADRY'"))
                                 .value(0)
                                 .value(0);
        if (!w->GoToList(list))
            return {QStringLiteral("no list with a locked person")};
        w->ShowPage(TfListy::PagePersons);
        QStringList found = lockedDataIn(w);
        // A locked person's amounts page: the note, no amounts.
        if (!chooseRowWith(user::find<QTableView>(w), QStringLiteral("Ogr"), QStringLiteral("V")))
            return found << QStringLiteral("no locked person on the list");
        auto* pages = user::find<QTabWidget>(w);
        clickTab(pages, pages->widget(TfListy::PageAmounts));
        for (widgets::DataGrid* grid : pages->widget(TfListy::PageAmounts)->findChildren<widgets::DataGrid*>())
            if (grid->dataModel()->rowCount() > 0)
                found << QStringLiteral("%1: %2 rows of a locked person").arg(grid->objectName()).arg(grid->dataModel()->rowCount());
        closeWindows();
        return found;
    }

    // The path walked while the program takes its login for another one
    // (`RestrictedLogin` empty: unrestricted, or another login's name): the
    // server still knows the login of the connection, and its answer decides.
    static QStringList asClient(const QString& login, const std::function<QStringList()>& walk)
    {
        const QString known = RestrictedLogin;
        RestrictedLogin = login;
        const QStringList found = walk();
        RestrictedLogin = known;
        return found;
    }

    // The picker that the window's control opens, its list as it opens.
    QStringList pickerOf(QWidget* window, const std::function<void()>& ask)
    {
        ask();
        QStringList found{QStringLiteral("no picker opened")};
        for (QMdiSubWindow* frame : CheckedForm<TfGlowny>()->mdiArea()->subWindowList())
            if (frame->widget() != window && qobject_cast<TPersonPickerForm*>(frame->widget()))
                found = lockedDataIn(frame->widget());
        return found;
    }

    QStringList positionPickerOfContracts()
    {
        SharedConnection()->executeText(QStringLiteral("UPDATE kdsParametry SET ZleceniaP = 1 WHERE JK = 2"));
        auto* w = openByAction<TfZlecenia>("Zlecenia");
        if (!w)
            return {QStringLiteral("Zlecenia did not open")};
        if (!user::click(w, QStringLiteral("Dodaj")))
            return {QStringLiteral("Zlecenia has no Dodaj")};
        const QStringList found = pickerOf(w, [w] { QVERIFY(user::click(w, QStringLiteral("Szukaj"))); });
        for (QMdiSubWindow* frame : CheckedForm<TfGlowny>()->mdiArea()->subWindowList())
            if (frame->widget() != w)
                frame->close();
        [w] { QVERIFY(user::click(w, QStringLiteral("Porzuć"))); }();
        closeWindows();
        SharedConnection()->executeText(QStringLiteral("UPDATE kdsParametry SET ZleceniaP = 0 WHERE JK = 2"));
        return found;
    }

    QStringList personsPickerOfAPayrollList()
    {
        auto* w = openByAction<TfListy>("aListy");
        if (!w)
            return {QStringLiteral("aListy did not open")};
        QTableView* lists = user::find<QTableView>(w);
        int row = 0;
        for (; row < lists->model()->rowCount(); ++row) {
            if (!user::chooseRow(lists, row))
                return {QStringLiteral("the lists' row %1 could not be chosen").arg(row)};
            if (!w->ListApproved())
                break;
        }
        if (row == lists->model()->rowCount())
            return {QStringLiteral("no open list")};
        w->ShowPage(TfListy::PagePersons);
        const QStringList found = pickerOf(w, [w] {
            popup_test::rightClick(user::find<QTableView>(w));
            popup_test::choose(QStringLiteral("Dopisz osoby na liste płac"));
        });
        closeWindows();
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        RegisterSubsystems();
        const QDir folder(home.path());
        qputenv("R27_EMBEDDED_DIR", folder.filePath(QStringLiteral("serwer")).toLocal8Bit());
        qputenv("R27_CONFIG_DIR", folder.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("R27_PROGRAM_DIR", folder.filePath(QStringLiteral("program")).toLocal8Bit());
        clock = std::make_unique<ManualTickClock>();
        useClock = std::make_unique<ScopedTickClock>(*clock);
        quietDialogs = std::make_unique<DialogScript>();
        QVERIFY(SetUpDataAccess());
        QTimer::singleShot(0, [] {
            if (FindForm<TfStart>())
                QTest::keyClick(FindForm<TfStart>(), Qt::Key_Space);
        });
        QVERIFY(StartProgram(*qApp));
        login_steps::logIn(CheckedForm<TfServerLogin>(), QStringLiteral("(wbudowany)"), QStringLiteral("kadry"), QStringLiteral("kadry27"));
        const int database = main_window_steps::databaseChoice(CheckedForm<TfGlowny>())->findText(QStringLiteral("KADRY_DEMO"));
        main_window_steps::databaseChoice(CheckedForm<TfGlowny>())->setCurrentIndex(database);
        Q_EMIT main_window_steps::databaseChoice(CheckedForm<TfGlowny>())->activated(database);
        const int bakery = main_window_steps::unitChoice(CheckedForm<TfGlowny>())->findText(QStringLiteral("ZŁOTY KŁOS"));
        main_window_steps::unitChoice(CheckedForm<TfGlowny>())->setCurrentIndex(bakery);
        Q_EMIT main_window_steps::unitChoice(CheckedForm<TfGlowny>())->activated(bakery);
        QCOMPARE(CurrentJK, 2);
        QCOMPARE(RestrictedLogin, QStringLiteral("KADRY"));
        closeWindows();
        report::registerPreviewInterface(std::make_unique<RecordingPreview>(previews));

        for (const QStringList& row : rows(QStringLiteral("SELECT p.Nazwisko, p.Imie, p.Pesel FROM kdvOgrDostepLoginow l "
                                                          "JOIN tblPracownicy p ON p.UID = l.UID WHERE l.Uz = 'KADRY'")))
            locked << LockedPerson{row[0], row[1], row[2]};
        QVERIFY2(locked.size() >= 10, "the demo locks the bakery's persons outside the shops for KADRY");
        pitYear = number(QStringLiteral("SELECT max(Rok) FROM kdtPity WHERE JK = 2 AND Typ = '11'"));
        QVERIFY(pitYear >= 2019);
    }

    void cleanupTestCase()
    {
        report::registerPreviewInterface(nullptr);
        EndProgram();
        quietDialogs.reset();
        useClock.reset();
        clock.reset();
    }

    void nothingLockedReachable_data()
    {
        QTest::addColumn<Path>("path");
        QTest::newRow("PIT-11 XML files: print of a file's persons") << Path{[this] { return printedFile(); }};
        QTest::newRow("PIT-11 XML files: deleting a file's log") << Path{[this] { return deletedFile(); }};
        QTest::newRow("PIT-11: compute and add") << Path{[this] { return computedAndAdded(); }};
        QTest::newRow("PIT-11 XML files: print of a file's persons, the program taking the login for unrestricted")
            << Path{[this] { return asClient(QString(), [this] { return printedFile(); }); }};
        QTest::newRow("PIT-11 XML files: deleting a file's log, the program taking the login for unrestricted")
            << Path{[this] { return asClient(QString(), [this] { return deletedFile(); }); }};
        QTest::newRow("PIT-11: compute and add, the program taking the login for unrestricted")
            << Path{[this] { return asClient(QString(), [this] { return computedAndAdded(); }); }};
        QTest::newRow("PIT-11 persons, the program taking the login for ADMIN")
            << Path{[this] { return asClient(QStringLiteral("ADMIN"), [this] { return listOf("Pit11"); }); }};
        QTest::newRow("ERP-7 persons, the program taking the login for ADMIN")
            << Path{[this] { return asClient(QStringLiteral("ADMIN"), [this] { return listOf("ZusERP7"); }); }};
        QTest::newRow("payroll list persons, the program taking the login for ADMIN")
            << Path{[this] { return asClient(QStringLiteral("ADMIN"), [this] { return personsOfAPayrollList(); }); }};
        QTest::newRow("PIT-11 persons") << Path{[this] { return listOf("Pit11"); }};
        QTest::newRow("PIT-40 persons") << Path{[this] { return listOf("Pit40"); }};
        QTest::newRow("ERP-7 persons") << Path{[this] { return listOf("ZusERP7"); }};
        QTest::newRow("Rp-7 persons") << Path{[this] { return listOf("ZusRp7"); }};
        QTest::newRow("Z-3 persons") << Path{[this] { return listOf("ZusZ3"); }};
        // The contracts' list shows a locked person's contract by its number,
        // dates and content; its amount and bills stay hidden.
        QTest::newRow("contracts")
            << Path{[this] {
                   return listOf("Zlecenia", {"NrZlec", "Rok", "DataZlec", "TypZlecenia", "Tresc", "DataOd", "DataDo", "Rach",
                                              "RodzajZatrudnienia", "SystemPlac"});
               }};
        QTest::newRow("contract parameters") << Path{[this] { return listOf("ZlecPar"); }};
        QTest::newRow("payroll list persons") << Path{[this] { return personsOfAPayrollList(); }};
        QTest::newRow("position picker") << Path{[this] { return positionPickerOfContracts(); }};
        QTest::newRow("persons picker") << Path{[this] { return personsPickerOfAPayrollList(); }};
    }

    void nothingLockedReachable()
    {
        QFETCH(Path, path);
        const QStringList found = path.walk();
        settle();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }
};

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TestRestrictedLogin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_restricted_login.moc"
