// The routines of the windows that the pickers call back, on the demo database,
// reached through the pickers' routes.
#include "core/windows/f_Harmonogram.h"
#include "core/windows/f_NK.h"
#include "core/windows/f_ParamPrac.h"
#include "core/windows/f_PraceS.h"
#include "core/windows/f_Pracownicy.h"
#include "core/windows/f_RcpPar.h"
#include "core/windows/f_WKU.h"
#include "core/f_WyborOsob.h"
#include "core/f_WyborOsobW.h"
#include "core/f_dialog.h"
#include "core/windows/f_sListy.h"
#include "core/windows/core_windows.h"
#include "core/u_Application.h"
#include "core/tests/demo_server_fixture.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabWidget>

namespace {

const QString kowalczyk = QStringLiteral("{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}"); // no. 2
const QString zielinski = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}"); // no. 3, clock-card conditions
const QString galazka = QStringLiteral("{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}");   // no. 9, military record
const QString swiatek = QStringLiteral("{61972B7F-49DD-50C8-A133-D51AA0575076}");   // no. 10
const QString krawczyk = QStringLiteral("{2F14AED7-BC52-5D46-BA89-E74B268CD18B}");  // no. 12, settled by Nowak
const QString nowak = QStringLiteral("{FEE2EBFF-C355-5EAF-B48E-81E4FF927996}");     // no. 18
const QString worksList = QStringLiteral("{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9201}");

} // namespace

class TestPickedWindows : public QObject {
    Q_OBJECT

    DemoDatabase demo;

    int count(const QString& sql) const { return demo.value(sql).toInt(); }

    // The general picker, opened for the caller, hands the person back.
    void pick(const QString& caller, const QString& uid)
    {
        OpenPersonPicker<TfWyborOsob>(caller);
        clickAll();
        QVERIFY(CheckedForm<TfWyborOsob>()->qWykaz->locate(QStringLiteral("UID"), uid));
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
    }
    static void clickAll()
    {
        CheckedForm<TfWyborOsob>()->Kto1 = 0;
        CheckedForm<TfWyborOsob>()->Kto2 = 0;
        CheckedForm<TfWyborOsob>()->RefreshList();
    }
    void markPersons(const QStringList& uids)
    {
        data::Command command(CheckedForm<TBazaDanych>()->SERWER);
        CreatePersonsTable(command);
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        for (const QString& uid : uids) {
            QVERIFY(CheckedForm<TfWyborOsobW>()->qWykaz->locate(QStringLiteral("UID"), uid));
            CheckedForm<TfWyborOsobW>()->ToggleMark();
        }
        delete ChildFrame(FindForm<TfWyborOsobW>());
    }
    static void closeForm(QWidget* form)
    {
        if (form)
            delete ChildFrame(form);
    }

private Q_SLOTS:
    void initTestCase()
    {
        demo.open();
        RegisterCoreWindows();
    }
    void cleanupTestCase() { demo.close(); }
    void init()
    {
        CurrentJK = 1;
        RestrictedLogin.clear();
        PickerCaller.clear();
        demo.handledErrors.clear();
    }
    void cleanup()
    {
        closeForm(FindForm<TfPracownicy>());
        closeForm(FindForm<TfHarmonogram>());
        closeForm(FindForm<TfParamPrac>());
        closeForm(FindForm<TfRcpPar>());
        closeForm(FindForm<TfPraceS>());
        closeForm(FindForm<TfWKU>());
        closeForm(FindForm<TfNK>());
        closeForm(FindForm<TfsListy>());
        QVERIFY2(demo.handledErrors.isEmpty(), qPrintable(demo.handledErrors.join(QStringLiteral("; "))));
    }

    // --- employees: the settlement person ------------------------------------

    void settlementPerson_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("settledWith");
        QTest::newRow("the employee itself") << kowalczyk << kowalczyk << "\r\nTo musi być inna osoba !!!" << QString();
        QTest::newRow("a person settled by another") << kowalczyk << krawczyk
                                                     << "\r\nWybrana osoba nie może być przydzielona do innej osoby !!!" << QString();
        QTest::newRow("first settlement person: inserted") << kowalczyk << swiatek << QString() << swiatek;
        QTest::newRow("another settlement person: updated") << krawczyk << swiatek << QString() << swiatek;
    }
    void settlementPerson()
    {
        QFETCH(QString, current);
        QFETCH(QString, picked);
        QFETCH(QString, message);
        QFETCH(QString, settledWith);
        OpenChildWindow<TfPracownicy>();
        CheckedForm<TfPracownicy>()->Kto1 = 0;
        CheckedForm<TfPracownicy>()->RefreshList();
        QVERIFY(CheckedForm<TfPracownicy>()->qWykaz->locate(QStringLiteral("UID"), current));
        const QString before = demo.value(QStringLiteral("SELECT UID_tblPracownicy FROM kdtPracownicy_UID WHERE UID='%1'").arg(current)).toString();
        DialogScript script;
        pick(QStringLiteral("fPracownicy"), picked);
        const QString after = demo.value(QStringLiteral("SELECT UID_tblPracownicy FROM kdtPracownicy_UID WHERE UID='%1'").arg(current)).toString();
        if (message.isEmpty()) {
            QVERIFY(script.requests().isEmpty());
            QCOMPARE(after, settledWith);
            QCOMPARE(CheckedForm<TfPracownicy>()->qWykaz->field(QStringLiteral("UID")).asString(), current);
            QVERIFY(CheckedForm<TfPracownicy>()->qWykaz->field(QStringLiteral("OsobaG")).asString().startsWith(QStringLiteral("10 - ")));
        } else {
            QCOMPARE(script.requests().size(), 1);
            QCOMPARE(script.requests()[0].caption, QStringLiteral(" U W A G A !!!"));
            QCOMPARE(script.requests()[0].text, message);
            QCOMPARE(after, before);
        }
    }

    // --- schedule ------------------------------------------------------------

    void scheduleDayColumns_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QList<bool>>("shown"); // days 29, 30, 31
        QTest::newRow("February of a leap year") << 2024 << 2 << QList<bool>{true, false, false};
        QTest::newRow("February 2023") << 2023 << 2 << QList<bool>{false, false, false};
        QTest::newRow("April") << 2024 << 4 << QList<bool>{true, true, false};
        QTest::newRow("May") << 2024 << 5 << QList<bool>{true, true, true};
    }
    void scheduleDayColumns()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QList<bool>, shown);
        OpenChildWindow<TfHarmonogram>();
        CheckedForm<TfHarmonogram>()->Rok = qint16(year);
        CheckedForm<TfHarmonogram>()->Miesiac = qint16(month);
        CheckedForm<TfHarmonogram>()->RefreshList(0);
        QCOMPARE(CheckedForm<TfHarmonogram>()->DBg->model()->headerData(37, Qt::Horizontal).toString(), QStringLiteral("29"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(!CheckedForm<TfHarmonogram>()->DBg->isColumnHidden(37 + i), shown[i]);
    }

    void scheduleWithoutGroupStaysClosed()
    {
        OpenChildWindow<TfHarmonogram>();
        CheckedForm<TfHarmonogram>()->Rok = 2025;
        CheckedForm<TfHarmonogram>()->Miesiac = 4;
        CheckedForm<TfHarmonogram>()->RefreshList(0);
        QVERIFY(!CheckedForm<TfHarmonogram>()->qGrupa->active());
    }

    void scheduleTakesMarkedPersons_data()
    {
        QTest::addColumn<QString>("group");
        QTest::newRow("group G1") << QStringLiteral("G1");
        QTest::newRow("symbol with a quote") << QStringLiteral("G'1");
    }
    void scheduleTakesMarkedPersons()
    {
        QFETCH(QString, group);
        OpenChildWindow<TfHarmonogram>();
        CheckedForm<TfHarmonogram>()->Rok = 2025;
        CheckedForm<TfHarmonogram>()->Miesiac = 4;
        CheckedForm<TfHarmonogram>()->GroupSymbol = group;
        markPersons({nowak, swiatek});
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fHarmonogram"));
        QCOMPARE(CheckedForm<TfWyborOsobW>()->windowTitle(), QStringLiteral("Wybór osób do dopisania do harmonogramu grupy ") + group);
        SaveSnapshot(ChildFrame(FindForm<TfWyborOsobW>()), QStringLiteral("pickers_multi_for_schedule"));
        CheckedForm<TfWyborOsobW>()->ChoosePersons();
        QTRY_VERIFY(!FindForm<TfWyborOsobW>());
        QVERIFY(PickerCaller.isEmpty());
        // The database's procedure takes its arguments by position, whatever it names them.
        QCOMPARE(CheckedForm<TfHarmonogram>()->qZbH->commandText(), QStringLiteral("EXEC pl_HarmonogramDG :JK,:Rok,:Miesiac,:Grupa"));
        QCOMPARE(CheckedForm<TfHarmonogram>()->qGrupa->recordCount(), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdtHarmonogram WHERE Grupa='%1' AND Rok=2025 AND Miesiac=4")
                           .arg(QString(group).replace(QStringLiteral("'"), QStringLiteral("''")))),
                 2);
        QCOMPARE(CheckedForm<TfHarmonogram>()->PC->currentWidget(), CheckedForm<TfHarmonogram>()->Ts1);
    }

    // --- employee parameters: arrival time -----------------------------------

    void arrivalTime_data()
    {
        QTest::addColumn<QVariant>("hours");
        QTest::addColumn<int>("given");
        QTest::newRow("no hours: nothing") << QVariant() << 0;
        QTest::newRow("7:30 to the marked persons") << QVariant(7) << 2;
    }
    void arrivalTime()
    {
        QFETCH(QVariant, hours);
        QFETCH(int, given);
        demo.execute(QStringLiteral("DELETE FROM kdtPracownicy_Par"));
        demo.execute(QStringLiteral("INSERT INTO kdtPracownicy_Par (UID_tblPracownicy,Typ,CzasOdG,CzasOdM) VALUES ('%1',11,%2,30)")
                         .arg(nowak, hours.isNull() ? QStringLiteral("NULL") : hours.toString()));
        demo.execute(QStringLiteral("INSERT INTO kdtPracownicy_Par (UID_tblPracownicy,Typ,CzasOdG,CzasOdM) VALUES ('%1',11,6,0)").arg(swiatek));
        OpenChildWindow<TfParamPrac>();
        OpenWithParams(*CheckedForm<TfParamPrac>()->qPar2, CheckedForm<TfParamPrac>()->qPar2->commandText(), {{QStringLiteral("wUID"), nowak}});
        markPersons({swiatek, kowalczyk});
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fParamPrac"));
        CheckedForm<TfWyborOsobW>()->ChoosePersons();
        QTRY_VERIFY(!FindForm<TfWyborOsobW>());
        QVERIFY(PickerCaller.isEmpty());
        QCOMPARE(CheckedForm<TfParamPrac>()->CzasyPrzypisane, given ? 1 : 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdtPracownicy_Par WHERE Typ=11 AND CzasOdG=7 AND CzasOdM=30 "
                                      "AND UID_tblPracownicy IN ('%1','%2')").arg(swiatek, kowalczyk)),
                 given);
    }

    // --- clock-card conditions -------------------------------------------------

    void clockCardConditions_data()
    {
        QTest::addColumn<QString>("person");
        QTest::newRow("new conditions") << swiatek;
        QTest::newRow("existing conditions") << zielinski;
    }
    void clockCardConditions()
    {
        QFETCH(QString, person);
        OpenChildWindow<TfRcpPar>();
        pick(QStringLiteral("fRcpPar"), person);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdtRcpWar WHERE UID_tblPracownicy='%1'").arg(person)), 1);
        QCOMPARE(CheckedForm<TfRcpPar>()->qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString(), person);
        QCOMPARE(CheckedForm<TfRcpPar>()->PC->currentWidget(), CheckedForm<TfRcpPar>()->Ts3);
        QCOMPARE(CheckedForm<TfRcpPar>()->qWar->state(), data::DataSet::State::Edit);
        CheckedForm<TfRcpPar>()->qWar->cancel();
    }

    // --- public works ------------------------------------------------------------

    void publicWorks_data()
    {
        QTest::addColumn<bool>("onList");
        QTest::newRow("new on the list") << false;
        QTest::newRow("already on the list: labels emptied") << true;
    }
    void publicWorks()
    {
        QFETCH(bool, onList);
        demo.execute(QStringLiteral("DELETE FROM kdtPraceS1"));
        if (onList)
            demo.execute(QStringLiteral("INSERT INTO kdtPraceS1 (UID_kdtPraceS,UID_tblPracownicy) VALUES ('%1','%2')").arg(worksList, nowak));
        OpenChildWindow<TfPraceS>();
        CheckedForm<TfPraceS>()->qWykaz->param(QStringLiteral("@JK")).setValue(1);
        CheckedForm<TfPraceS>()->qWykaz->open();
        CheckedForm<TfPraceS>()->qWykazL->param(QStringLiteral("@UID")).setValue(worksList);
        CheckedForm<TfPraceS>()->qWykazL->open();
        CheckedForm<TfPraceS>()->qWykazL->append();
        CheckedForm<TfPraceS>()->qWykazL->field(QStringLiteral("UID_kdtPraceS")).setValue(worksList);
        pick(QStringLiteral("fPraceS"), nowak);
        QCOMPARE(CheckedForm<TfPraceS>()->wOsoba->text(), onList ? QString() : QStringLiteral("18 - Nowak Krzysztof"));
        QCOMPARE(CheckedForm<TfPraceS>()->wStanowisko->text(), onList ? QString() : QStringLiteral("(1) Przedstawiciel handlowy"));
        if (!onList)
            SaveSnapshot(ChildFrame(FindForm<TfPraceS>()), QStringLiteral("public_works_person_picked"));
        QCOMPARE(CheckedForm<TfPraceS>()->qWykazL->field(QStringLiteral("UID_tblPracownicy")).asString(), onList ? QString() : nowak);
        CheckedForm<TfPraceS>()->qWykazL->cancel();
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdtPraceS1")), onList ? 1 : 0);
    }

    // --- military records --------------------------------------------------------

    void militaryRecord_data()
    {
        QTest::addColumn<QString>("person");
        QTest::newRow("new record") << nowak;
        QTest::newRow("existing record") << galazka;
    }
    void militaryRecord()
    {
        QFETCH(QString, person);
        OpenChildWindow<TfWKU>();
        CheckedForm<TfWKU>()->qWykaz->param(QStringLiteral("@JK")).setValue(1);
        CheckedForm<TfWKU>()->qWykaz->open();
        pick(QStringLiteral("fWKU"), person);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM kdtWKU WHERE UID_tblPracownicy='%1'").arg(person)), 1);
        QCOMPARE(CheckedForm<TfWKU>()->qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString(), person);
        QCOMPARE(CheckedForm<TfWKU>()->qWykaz->state(), data::DataSet::State::Edit);
        CheckedForm<TfWKU>()->qWykaz->cancel();
    }

    // --- awards and penalties ------------------------------------------------------

    void newAward_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("awards shown") << 0;
        QTest::newRow("penalties shown: back to awards") << 1;
    }
    void newAward()
    {
        QFETCH(int, kind);
        OpenChildWindow<TfNK>();
        CheckedForm<TfNK>()->TypNK = kind;
        CheckedForm<TfNK>()->qWykaz->open();
        pick(QStringLiteral("fNK"), zielinski);
        QCOMPARE(CheckedForm<TfNK>()->TypNK, 0);
        QCOMPARE(CheckedForm<TfNK>()->qWykaz->state(), data::DataSet::State::Insert);
        QCOMPARE(CheckedForm<TfNK>()->qWykaz->field(QStringLiteral("UID_tblPracownicy")).asString(), zielinski);
        QCOMPARE(CheckedForm<TfNK>()->qWykaz->field(QStringLiteral("Data")).asDate(), QDate::currentDate());
        QCOMPARE(CheckedForm<TfNK>()->qWykaz->field(QStringLiteral("TypNK")).asInteger(), 0);
        QCOMPARE(CheckedForm<TfNK>()->lOsoba->text(), QStringLiteral("3 - Zieliński Marek "));
        QCOMPARE(CheckedForm<TfNK>()->lStanowisko->text(), QStringLiteral("(1) Lakiernik"));
        QVERIFY(!CheckedForm<TfNK>()->lOsoba->isHidden());
        QVERIFY(CheckedForm<TfNK>()->tOsoba->isHidden());
        if (kind != 0) {
            QVERIFY(CheckedForm<TfNK>()->qNK->active());
            QCOMPARE(CheckedForm<TfNK>()->qNK->field(QStringLiteral("TypN")).asString(), QStringLiteral("N"));
        }
        CheckedForm<TfNK>()->qWykaz->cancel();
    }

    // --- payroll-list numbers --------------------------------------------------------

    void personAddedToListNumber_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<int>("onList");
        QTest::newRow("new person") << swiatek << 2;
        QTest::newRow("already on the number: only shown") << nowak << 1;
    }
    void personAddedToListNumber()
    {
        QFETCH(QString, person);
        QFETCH(int, onList);
        demo.execute(QStringLiteral("DELETE FROM kdsOsobyListPlac WHERE UID_tblPracownicy='%1'").arg(swiatek));
        OpenChildWindow<TfsListy>();
        OpenWithParams(*CheckedForm<TfsListy>()->qZb, CheckedForm<TfsListy>()->qZb->commandText(), {{QStringLiteral("wJK"), 1}});
        OpenWithParams(*CheckedForm<TfsListy>()->qZbO, CheckedForm<TfsListy>()->qZbO->commandText(), {{QStringLiteral("wJK"), 1}, {QStringLiteral("wNumer"), 1}});
        pick(QStringLiteral("fsListy"), person);
        QCOMPARE(CheckedForm<TfsListy>()->qZbO->recordCount(), onList);
        QCOMPARE(CheckedForm<TfsListy>()->qZbO->field(QStringLiteral("UID_tblPracownicy")).asString(), person);
        QCOMPARE(CheckedForm<TfsListy>()->qZbO->state(), data::DataSet::State::Browse);
    }

    // --- closed windows ----------------------------------------------------------------

    void closedWindowGetsNothing_data()
    {
        QTest::addColumn<QString>("caller");
        for (const char* caller : {"fPracownicy", "fRcpPar", "fPraceS", "fWKU", "fNK", "fsListy"})
            QTest::newRow(caller) << QString::fromLatin1(caller);
    }
    void closedWindowGetsNothing()
    {
        QFETCH(QString, caller);
        pick(caller, nowak);
        QVERIFY(demo.handledErrors.isEmpty());
    }
};

int main(int argc, char* argv[])
{
    PrivateFolders folders;
    TApplication app(argc, argv);
    TestPickedWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picked_windows.moc"
