#pragma once
// What the declaration windows' tests share: the demo database behind a shown
// main window, the declaration windows registered, the computations recorded as
// they are called (and made to fail on demand), the previews recorded instead of
// shown, and the user's ways of typing, leaving fields and pressing buttons.

#include "core/f_WyborOsob.h"
#include "core/tests/demo_window_fixture.h"
#include "core/tests/picker_steps.h"
#include "core/tests/snapshot.h"
#include "declarations/amount_tab.h"
#include "declarations/declarations_registry.h"
#include "declarations/f_Pit11.h"
#include "declarations/f_Pit40.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report_printer.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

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
};

// Types the year and presses Enter, as the user does.
inline void TypeYear(TDeclarationForm* w, const QString& text)
{
    w->wRok->setFocus();
    w->wRok->selectAll();
    QTest::keyClicks(w->wRok, text);
    QTest::keyClick(w->wRok, Qt::Key_Return);
}

template <class Form>
Form* OpenPitWindow(int year = 2023)
{
    Form* w = OpenChildWindow<Form>();
    if (year > 0)
        TypeYear(w, QString::number(year));
    return w;
}

inline void ChooseTab(TDeclarationForm* w, QWidget* tab)
{
    QTabBar* bar = w->PC->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(w->PC->indexOf(tab)).center());
}

inline void ClickNav(TR27_DBNav* nav, TR27NavBtn button)
{
    nav->Frame()->Button(button)->click();
}

// Makes the person of the number current in the list.
inline void GoToPerson(TDeclarationForm* w, int nrEto)
{
    QVERIFY(w->qPitw->locate(QStringLiteral("NrEto"), nrEto));
}

// Adds the person of the number through the person picker.
inline void Pick(TDeclarationForm* w, int nrEto)
{
    ClickNav(w->Nav0, navbADD);
    QVERIFY(FindForm<TfWyborOsob>());
    QVERIFY(picker_steps::standOn(CheckedForm<TfWyborOsob>(), QStringLiteral("Nr Eto"), QString::number(nrEto)));
    CheckedForm<TfWyborOsob>()->ChoosePerson();
}

// Double-clicks the current row of the person grid.
inline void DoubleClickCurrentRow(TDeclarationForm* w)
{
    const QRect cell = w->DBw->visualRect(w->DBw->model()->index(w->qPitw->currentRow(), 2));
    QTest::mousePress(w->DBw->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(w->DBw->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w->DBw->viewport(), Qt::LeftButton, {}, cell.center());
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

inline QString Amount(data::DataSet* rows, const char* field)
{
    return rows->field(QLatin1String(field)).asCurrency().toPlainString(2);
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
