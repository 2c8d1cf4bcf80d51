#pragma once
// What the declaration windows' tests share: the demo database behind a shown
// main window, the declaration windows registered, the computations recorded as
// they are called (and made to fail on demand), the previews recorded instead of
// shown, and the user's ways of typing, leaving fields and pressing buttons.

#include "core/f_WyborOsob.h"
#include "core/tests/demo_window_fixture.h"
#include "core/tests/picker_steps.h"
#include "core/tests/snapshot.h"
#include "declarations/declarations_registry.h"
#include "declarations/f_Pit11.h"
#include "declarations/f_Pit40.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report_printer.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

// The computations whose calls the tests read from the connection's #NalLog;
// each fails while #Fail holds a row.
inline const QStringList RecordedComputations = {"pl_Pit11_nal", "pl_Pit11_nalP", "pl_Pit40_nal"};

inline std::optional<QString> RecordingComputation(const QString& name)
{
    for (const QString& recorded : RecordedComputations) {
        if (recorded.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(QStringLiteral(":/workdb/procedures/%1.sql").arg(recorded));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        qsizetype body = 0;
        while (body < lines.size() && lines[body].startsWith(QLatin1String("--")))
            ++body;
        const QString dop = recorded.endsWith(QLatin1String("40_nal")) ? QStringLiteral("NULL") : QStringLiteral("@Dop");
        lines.insert(body, QStringLiteral("INSERT INTO temp.\"#NalLog\" (Nal, Dop, UIDp) VALUES ('%1', %2, @UIDp);\n"
                                          "INSERT INTO temp.\"#NalLog\" (Nal) SELECT NULL FROM temp.\"#Fail\";")
                               .arg(recorded, dop));
        return lines.join(u'\n');
    }
    return std::nullopt;
}

// Records what it is given to preview and returns as a closed preview does.
class RecordingPreview : public report::PreviewInterface {
public:
    explicit RecordingPreview(QList<report::PageDocument>& seen) : m_seen(seen) {}
    QWidget* Show(report::ReportPrinter* printer) override { return ShowModal(printer); }
    QWidget* ShowModal(report::ReportPrinter* printer) override
    {
        m_seen << printer->document();
        return nullptr;
    }

private:
    QList<report::PageDocument>& m_seen;
};

struct PitWindowTest {
    DemoWindowFixture demo;
    QList<report::PageDocument> previewed;

    void initTestCase()
    {
        data::sqlite::clearRegistries();
        data::sqlite::addProcedureProvider(RecordingComputation);
        workdb::registerStandInProcedures();
        RegisterDeclarations();
    }

    void init()
    {
        demo.start();
        CurrentJK = 1;
        RestrictedLogin.clear();
        demo.run(QStringLiteral("CREATE TABLE #NalLog (Nal varchar(30) NOT NULL, Dop int, UIDp varchar(40))"));
        demo.run(QStringLiteral("CREATE TABLE #Fail (X int)"));
        previewed.clear();
        report::registerPreviewInterface(std::make_unique<RecordingPreview>(previewed));
    }

    void cleanup()
    {
        report::registerPreviewInterface(nullptr);
        demo.stop();
    }

    // The computations called: "proc dop uid" lines in order (uid "-" for none).
    QStringList computations() const
    {
        data::DataSet q(demo.module->SERWER);
        q.setCommandText(QStringLiteral("SELECT Nal, Dop, UIDp FROM #NalLog"));
        q.open();
        QStringList calls;
        for (q.first(); !q.eof(); q.next())
            calls << QStringLiteral("%1 %2 %3").arg(q.field(0).asString(), q.field(1).isNull() ? QStringLiteral("-") : q.field(1).asString(),
                                                   q.field(2).isNull() ? QStringLiteral("-") : q.field(2).asString());
        return calls;
    }

    // A number the query answers (amounts come with the decimal comma).
    double number(const QString& sql) const { return demo.value(sql).replace(u',', u'.').toDouble(); }

    QString uidOf(int nrEto) const
    {
        return demo.value(QStringLiteral("SELECT UID FROM tblPracownicy WHERE JK=1 AND NrEto=%1").arg(nrEto));
    }

    // The key of the person's declaration row of the year.
    int idOf(int nrEto, int year = 2023) const
    {
        return demo.value(QStringLiteral("SELECT ID FROM kdtPity WHERE JK=1 AND Rok=%1 AND UID_tblPracownicy='%2'").arg(year).arg(uidOf(nrEto)))
            .toInt();
    }
};

// The year field beside "Rok".
inline QLineEdit* YearField(QWidget* w) { return user::labelled<QLineEdit>(w, QStringLiteral("Rok")); }

// Types the year and presses Enter, as the user does.
inline void TypeYear(QWidget* w, const QString& text)
{
    QLineEdit* year = YearField(w);
    QVERIFY(year);
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, text);
    QTest::keyClick(year, Qt::Key_Return);
}

template <class Form>
Form* OpenPitWindow(int year = 2023)
{
    Form* w = OpenChildWindow<Form>();
    if (year > 0)
        TypeYear(w, QString::number(year));
    return w;
}

// The tabs of every declaration window.
inline const QString PersonsTab = QStringLiteral("Wybór osób");
inline const QString PrintTab = QStringLiteral("Wydruk/XML");
inline const QString RulesTab = QStringLiteral("Algorytmy");
inline const QString FilesTab = QStringLiteral("Osoby w plikach XML");
inline const QString ProgressTab = QStringLiteral("Naliczanie");

inline void ChooseTab(QWidget* w, const QString& caption)
{
    QVERIFY(user::showTab(w, caption));
}

// The button of the navigator shown (each tab has its own).
inline TR27_DBNav* ShownNav(QWidget* w) { return user::find<TR27_DBNav>(w); }
inline void ClickNav(QWidget* w, TR27NavBtn button)
{
    TR27_DBNav* nav = ShownNav(w);
    QVERIFY(nav);
    nav->Frame()->Button(button)->click();
}

// The grid of the tab shown: the persons on "Wybór osób", the files' persons on
// "Osoby w plikach XML".
inline QTableView* ShownGrid(QWidget* w) { return user::find<QTableView>(w); }
inline int Rows(QWidget* w) { return ShownGrid(w)->model()->rowCount(); }
inline int CurrentRow(QWidget* w) { return ShownGrid(w)->currentIndex().row(); }
// The text of the current row under the column title.
inline QString Current(QWidget* w, const QString& columnTitle) { return user::cell(ShownGrid(w), CurrentRow(w), columnTitle); }
inline int CurrentNrEto(QWidget* w) { return Current(w, QStringLiteral("NrEto")).toInt(); }
// The person of the current row as the grid names them.
inline QString CurrentPerson(QWidget* w) { return Current(w, QStringLiteral("Osoba")); }
inline QString CurrentMark(QWidget* w) { return Current(w, QStringLiteral("tak")).trimmed(); }
// An amount the grid shows ("1 234,56", nothing for 0) as a number.
inline double ShownAmount(const QString& text)
{
    QString plain = text;
    plain.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
    return plain.toDouble();
}

// The grid row (from 0) that shows the person of the number, -1 when none.
inline int RowOf(QWidget* w, int nrEto)
{
    QTableView* grid = ShownGrid(w);
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (user::cell(grid, row, QStringLiteral("NrEto")) == QString::number(nrEto))
            return row;
    return -1;
}

// A click on the row of the grid shown.
inline void ChooseRow(QWidget* w, int row)
{
    QVERIFY(user::chooseRow(ShownGrid(w), row));
}

// Makes the person of the number current in the list.
inline void GoToPerson(QWidget* w, int nrEto)
{
    const int row = RowOf(w, nrEto);
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("no person %1 in the list").arg(nrEto)));
    ChooseRow(w, row);
}

// The item of the pop-up menu of the grid's current row (the first row of an empty grid).
inline void ChooseFromPopup(QWidget* w, const QString& caption)
{
    QVERIFY(user::chooseFromPopup(ShownGrid(w), std::max(0, CurrentRow(w)), caption));
}

// Adds the person of the number through the person picker.
inline void Pick(QWidget* w, int nrEto)
{
    ClickNav(w, navbADD);
    QVERIFY(FindForm<TfWyborOsob>());
    QVERIFY(picker_steps::standOn(CheckedForm<TfWyborOsob>(), QStringLiteral("Nr Eto"), QString::number(nrEto)));
    CheckedForm<TfWyborOsob>()->ChoosePerson();
}

// Double-clicks the current row of the person grid.
inline void DoubleClickCurrentRow(QWidget* w)
{
    QTableView* grid = ShownGrid(w);
    const QRect cell = grid->visualRect(grid->model()->index(CurrentRow(w), 2));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The column headings of an edit tab's table of incomes, and the caption of
// its first row, the same on every form.
inline const QString IncomeColumn = QStringLiteral("Przychód (P)");
inline const QString CostsColumn = QStringLiteral("Koszty uzyskania  (K)");
inline const QString GainColumn = QStringLiteral("Dochód (b-c)");
inline const QString AdvanceColumn = QStringLiteral("Zaliczka (Z)");
inline const QString EmploymentRow =
    QStringLiteral("1. Naleznosci ze stosunku: pracy, sluzbowego, spóldzielczego i z pracy nakladczej,...");

// A click on the visible button with the caption, enabled or not.
inline void Press(QWidget* w, const QString& caption)
{
    QAbstractButton* button = user::button(w, caption);
    QVERIFY2(button, qPrintable(caption));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The visible buttons with the captions are there, disabled.
inline void VerifyDisabled(QWidget* w, const QStringList& captions)
{
    for (const QString& caption : captions) {
        const QAbstractButton* button = user::button(w, caption);
        QVERIFY2(button && !button->isEnabled(), qPrintable(caption));
    }
}
// The menu items with the captions are there, disabled.
inline void VerifyItemsDisabled(QWidget* w, const QStringList& captions)
{
    for (const QString& caption : captions) {
        const QAction* item = user::action(w, caption);
        QVERIFY2(item && !item->isEnabled(), qPrintable(caption));
    }
}

// Types the text into the edit and leaves it with Tab.
inline void TypeAndLeave(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    edit->clearFocus();
}

inline QString PreviewTexts(const report::PageDocument& document)
{
    return document.allTexts().join(u'|');
}

inline void SavePageSnapshot(const report::PageDocument& document, const QString& name)
{
    const QString folder = qEnvironmentVariable("R27_SNAP_DIR");
    if (folder.isEmpty() || document.pageCount() == 0)
        return;
    QDir().mkpath(folder);
    report::renderPage(document, 0, 100).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
