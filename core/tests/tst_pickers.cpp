// The person pickers on the demo database: search, choice, refusal of locked
// persons, the routing of hand-backs to recording callers, the closing paths,
// the position picker's day and positions, and the multi-person picker's marks.
#include "core/windows/f_Harmonogram.h"
#include "core/f_WyborOsob.h"
#include "core/f_WyborOsobSt.h"
#include "core/f_WyborOsobW.h"
#include "core/f_dialog.h"
#include "core/R27_DBNav.h"
#include "core/u_Application.h"
#include "core/wheel_rule.h"
#include "demo_server_fixture.h"
#include "text_fit.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/radio_group.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>

namespace {

const QString kowalczyk = QStringLiteral("{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}");   // unit 1, no. 2
const QString nowak = QStringLiteral("{FEE2EBFF-C355-5EAF-B48E-81E4FF927996}");       // unit 1, no. 18
const QString zielinski = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}");   // unit 1, no. 3, two positions
const QString apostrophe = QStringLiteral("{0B1C2D3E-4F50-4617-8293-A4B5C6D7E8F9}");  // unit 1, no. 31, test row
const QString kaczmarczyk = QStringLiteral("{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}"); // unit 2, no. 3, locked for KADRY

// Every caller name of the general picker's routing table.
const QStringList generalCallers{
    "fListy", "fZlecenia", "fParZlecen", "fZestawienia", "fPit11", "fPit40", "fPracownicy", "fPraceS",
    "fRcpPar", "fWKU", "fNK", "fsListy", "fUzupKalInd", "fPrzWymAbs", "fPrzWym", "fDelGodziny", "fZmWym",
    "fPrzelCzasPracy", "fRcpAktKal", "fRcpAktZeg", "fPozyczki", "fPit8C"};

struct RecordedHandBack {
    QString caller;
    PickedPerson person;
};

} // namespace

class TestPickers : public QObject {
    Q_OBJECT

    DemoDatabase demo;
    QList<RecordedHandBack> handBacks;
    QList<PickedPosition> positions;
    QStringList personsPicked;

    void recordRoute(const QString& caller)
    {
        RegisterPersonPickedRoute(caller, [this, caller](const PickedPerson& person) { handBacks << RecordedHandBack{caller, person}; });
    }
    static QString uidOf(data::DataSet& list) { return list.field(QStringLiteral("UID")).asString(); }
    static void moveTo(data::DataSet& list, const QString& uid) { QVERIFY(list.locate(QStringLiteral("UID"), uid)); }
    QString markOf(const QString& uid) const
    {
        return demo.value(QStringLiteral("SELECT Tak FROM #Osoby WHERE UID='%1'").arg(uid)).toString();
    }
    static void clickItem(widgets::RadioGroup* group, int index) { group->item(index)->click(); }

private Q_SLOTS:
    void initTestCase()
    {
        demo.open();
        demo.execute(QStringLiteral("INSERT INTO tblPracownicy (UID,JK,NrEto,Nazwisko,Imie,Pracownik) "
                                    "VALUES ('%1',1,31,'D''Arco','Anna',1)").arg(apostrophe));
    }
    void cleanupTestCase()
    {
        demo.close();
    }
    void init()
    {
        CurrentJK = 1;
        RestrictedLogin.clear();
        PickerCaller.clear();
        handBacks.clear();
        positions.clear();
        personsPicked.clear();
        demo.handledErrors.clear();
    }
    void cleanup()
    {
        for (QWidget* picker : {static_cast<QWidget*>(fWyborOsob.data()), static_cast<QWidget*>(fWyborOsobSt.data()),
                                static_cast<QWidget*>(fWyborOsobW.data()), static_cast<QWidget*>(fHarmonogram.data())})
            if (picker)
                delete ChildFrame(picker);
        for (const QString& caller : generalCallers + QStringList{"fHarmonogram", "fParamPrac", "fNieznany"})
            UnregisterPickerRoutes(caller);
        QVERIFY2(demo.handledErrors.isEmpty(), qPrintable(demo.handledErrors.join(QStringLiteral("; "))));
    }

    // --- general picker: list and search ---------------------------------------

    void listShowsLocksOfRestrictedLogin_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("lock");
        QTest::newRow("restricted login: a bakery worker is locked") << "KADRY" << "V";
        QTest::newRow("unrestricted: nobody is locked") << "" << " ";
    }
    void listShowsLocksOfRestrictedLogin()
    {
        QFETCH(QString, login);
        QFETCH(QString, lock);
        CurrentJK = 2;
        RestrictedLogin = login;
        OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
        moveTo(*fWyborOsob->qWykaz, kaczmarczyk);
        QCOMPARE(fWyborOsob->qWykaz->field(QStringLiteral("OgrDostep")).asString(), lock);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        QTest::newRow("personal number") << "18" << nowak;
        QTest::newRow("surname alone: second try") << "Nowak" << nowak;
        QTest::newRow("star mask") << "Kowal*" << kowalczyk;
        QTest::newRow("question mark") << "?owak Krzysztof" << nowak;
        QTest::newRow("bracket class") << "Kowalczy[a-k]" << kowalczyk;
        QTest::newRow("apostrophe") << "D'Arco" << apostrophe;
        QTest::newRow("apostrophe with star") << "D'*Anna" << apostrophe;
        QTest::newRow("open bracket: nobody, no error") << "Now[" << QString();
        QTest::newRow("quote injection: nobody, no error") << "x') OR (1=1) --" << QString();
        QTest::newRow("number nobody has") << "999" << QString();
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QString, found);
        OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
        moveTo(*fWyborOsob->qWykaz, zielinski);
        fWyborOsob->xSzukaj->setText(text);
        fWyborOsob->SearchPerson();
        QCOMPARE(uidOf(*fWyborOsob->qWykaz), found.isEmpty() ? zielinski : found);
        QVERIFY(!fWyborOsob->qPom->active());
    }

    void numberSearchIgnoresFiltersButNeedsTheListedPerson_data()
    {
        QTest::addColumn<int>("who");
        QTest::addColumn<QString>("found");
        QTest::newRow("contractor no. 28 listed under everybody") << 0 << "{B4E3A22C-FC56-54CC-8BE7-A8E1BADDB543}";
        QTest::newRow("not listed under employees: the row stays") << 1 << zielinski;
    }
    void numberSearchIgnoresFiltersButNeedsTheListedPerson()
    {
        QFETCH(int, who);
        QFETCH(QString, found);
        OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
        clickItem(fWyborOsob->xCo, who);
        moveTo(*fWyborOsob->qWykaz, zielinski);
        fWyborOsob->xSzukaj->setText(QStringLiteral("28"));
        fWyborOsob->SearchPerson();
        QCOMPARE(uidOf(*fWyborOsob->qWykaz), found);
    }

    void filterChangeKeepsCurrentPerson()
    {
        OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
        const int employees = fWyborOsob->qWykaz->recordCount();
        moveTo(*fWyborOsob->qWykaz, nowak);
        clickItem(fWyborOsob->xCo, 0);
        QCOMPARE(fWyborOsob->Kto1, qint16(0));
        QVERIFY(fWyborOsob->qWykaz->recordCount() > employees);
        QCOMPARE(uidOf(*fWyborOsob->qWykaz), nowak);
        clickItem(fWyborOsob->xKolejnosc, 0);
        QCOMPARE(fWyborOsob->qWykaz->field(QStringLiteral("NrEto")).asInteger(), 18);
        fWyborOsob->qWykaz->first();
        QCOMPARE(fWyborOsob->qWykaz->field(QStringLiteral("NrEto")).asInteger(), 1);
    }

    // --- general picker: choice and routing ------------------------------------

    void routesEveryCallerName_data()
    {
        QTest::addColumn<QString>("caller");
        for (const QString& caller : generalCallers)
            QTest::newRow(qPrintable(caller)) << caller;
    }
    void routesEveryCallerName()
    {
        QFETCH(QString, caller);
        for (const QString& name : generalCallers)
            recordRoute(name);
        OpenPersonPicker(fWyborOsob, caller);
        moveTo(*fWyborOsob->qWykaz, nowak);
        fWyborOsob->ChoosePerson();
        QCOMPARE(handBacks.size(), 1);
        QCOMPARE(handBacks[0].caller, caller);
        QCOMPARE(handBacks[0].person.UID, nowak);
        QCOMPARE(handBacks[0].person.Osoba, QStringLiteral("Nowak Krzysztof"));
        QCOMPARE(handBacks[0].person.PersonText(), QStringLiteral("18 - Nowak Krzysztof"));
        QCOMPARE(handBacks[0].person.Jedn, QStringLiteral("HAND"));
        QCOMPARE(handBacks[0].person.Stanowisko, QStringLiteral("(1) Przedstawiciel handlowy"));
        QTRY_VERIFY(!fWyborOsob);
        QVERIFY(PickerCaller.isEmpty());
    }

    void callerNamesCompareExactly_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::newRow("unknown name") << "fNieznany";
        QTest::newRow("other case") << "flisty";
        QTest::newRow("empty") << "";
    }
    void callerNamesCompareExactly()
    {
        QFETCH(QString, caller);
        recordRoute(QStringLiteral("fListy"));
        OpenPersonPicker(fWyborOsob, caller);
        fWyborOsob->ChoosePerson();
        QVERIFY(handBacks.isEmpty());
        QTRY_VERIFY(!fWyborOsob);
        QVERIFY(PickerCaller.isEmpty());
    }

    void chooseAfterLastRowTakesLastPerson()
    {
        recordRoute(QStringLiteral("fListy"));
        OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
        data::DataSet& list = *fWyborOsob->qWykaz;
        list.last();
        const QString last = uidOf(list);
        list.next();
        QVERIFY(list.eof());
        fWyborOsob->ChoosePerson();
        QCOMPARE(handBacks.size(), 1);
        QCOMPARE(handBacks[0].person.UID, last);
    }

    void emptyListOnlyCloses()
    {
        recordRoute(QStringLiteral("fListy"));
        CurrentJK = 9;
        OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
        QVERIFY(fWyborOsob->qWykaz->isEmpty());
        fWyborOsob->ChoosePerson();
        QVERIFY(handBacks.isEmpty());
        QTRY_VERIFY(!fWyborOsob);
        QVERIFY(PickerCaller.isEmpty());
    }

    void lockedPersonIsRefused()
    {
        recordRoute(QStringLiteral("fListy"));
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
        moveTo(*fWyborOsob->qWykaz, kaczmarczyk);
        fWyborOsob->DBGrid1->setFocus();
        SaveSnapshot(ChildFrame(fWyborOsob), QStringLiteral("pickers_general_locked_row"));
        DialogScript script;
        fWyborOsob->klWybor->click();
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].caption, QStringLiteral("Uwaga!!!!"));
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika"));
        QCOMPARE(script.requests()[0].buttons, quint8(2));
        QVERIFY(script.requests()[0].modal);
        QVERIFY(handBacks.isEmpty());
        QVERIFY(fWyborOsob);
        QCOMPARE(PickerCaller, QStringLiteral("fListy"));
    }

    void pickersShowTheirTextsWhole_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::newRow("general") << "fWyborOsob";
        QTest::newRow("position") << "fWyborOsobSt";
        QTest::newRow("multi-person") << "fWyborOsobW";
    }
    void pickersShowTheirTextsWhole()
    {
        QFETCH(QString, picker);
        QWidget* form = nullptr;
        if (picker == QLatin1String("fWyborOsob")) {
            OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
            form = fWyborOsob;
        } else if (picker == QLatin1String("fWyborOsobSt")) {
            OpenPersonPicker(fWyborOsobSt, QStringLiteral("fZlecenia"));
            form = fWyborOsobSt;
        } else {
            createPersonsTable();
            OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
            form = fWyborOsobW;
        }
        demo.main->resize(1200, 800);
        demo.main->show();
        const QStringList cut = CutTexts(form);
        // A picker only reads: its navigator shows no editing button, not even a disabled one.
        auto* navigator = form->findChild<TR27_DBNav*>(QStringLiteral("R27_DBNav1"));
        QStringList editing;
        for (TR27NavBtn button : {navbADD, navbUPDATE, navbEDIT, navbCANCEL, navbDELETE})
            if (navigator->Frame()->Button(button)->isVisible())
                editing << navigator->Frame()->Button(button)->objectName();
        const bool exitShown = navigator->Frame()->Button(navbEXIT)->isVisible();
        demo.main->hide();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        QVERIFY2(editing.isEmpty(), qPrintable(editing.join(u',')));
        QVERIFY(exitShown);
    }

    // The refusal as the user sees it: its caption, its text and only "&Zamknij".
    void refusalDialogPicture()
    {
        fDialog = new TfDialog;
        QString caption;
        QString text;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            caption = fDialog->windowTitle();
            text = fDialog->TXT->toPlainText();
            for (const QPushButton* button : fDialog->findChildren<QPushButton*>())
                if (button->isVisible())
                    buttons << button->text();
            SaveSnapshot(fDialog, QStringLiteral("pickers_general_refusal_dialog"));
            fDialog->BitBtn6->click();
        });
        const int answer =
            ShowDialog(QStringLiteral("Uwaga!!!!"), QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika"), 2, true);
        delete fDialog;
        QCOMPARE(answer, 3);
        QCOMPARE(caption, QStringLiteral("Uwaga!!!!"));
        QCOMPARE(text.trimmed(), QStringLiteral("Masz ograniczony dostęp do danego pracownika"));
        QCOMPARE(buttons, QStringList{QStringLiteral("&Zamknij")});
    }

    void closedCallerGetsNothingSilently()
    {
        QPointer<QWidget> gone;
        RegisterPersonPickedRoute(QStringLiteral("fListy"), [&gone](const PickedPerson&) {
            if (!gone)
                throw EAccessViolation(QStringLiteral("Access violation"));
        });
        OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
        fWyborOsob->ChoosePerson();
        QTRY_VERIFY(!fWyborOsob);
        QVERIFY(demo.handledErrors.isEmpty());
        QVERIFY(PickerCaller.isEmpty());
    }

    void failedHandBackReachesErrorHandler()
    {
        RegisterPersonPickedRoute(QStringLiteral("fListy"), [](const PickedPerson&) {
            BazaDanych->SERWER->executeText(QStringLiteral("INSERT INTO tblPracownicy (UID,JK,NrEto,Nazwisko) VALUES (NULL,1,1,'X')"));
        });
        OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
        fWyborOsob->ChoosePerson();
        QCOMPARE(demo.handledErrors.size(), 1);
        demo.handledErrors.clear();
        QTRY_VERIFY(!fWyborOsob);
        QVERIFY(PickerCaller.isEmpty());
    }

    void everyClosePathEmptiesPickerCaller_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("navigator exit") << "exit";
        QTest::newRow("Esc in the grid") << "esc";
        QTest::newRow("Esc in the search field") << "esc in search";
        QTest::newRow("Enter in the grid") << "enter";
        QTest::newRow("double click") << "double";
    }
    void everyClosePathEmptiesPickerCaller()
    {
        QFETCH(QString, path);
        recordRoute(QStringLiteral("fZlecenia"));
        OpenPersonPicker(fWyborOsob, QStringLiteral("fZlecenia"));
        if (path == QLatin1String("exit"))
            fWyborOsob->R27_DBNav1->NavButtonClick(navbEXIT);
        else if (path == QLatin1String("esc"))
            QTest::keyClick(fWyborOsob->DBGrid1, Qt::Key_Escape);
        else if (path == QLatin1String("esc in search"))
            QTest::keyClick(fWyborOsob->xSzukaj, Qt::Key_Escape);
        else if (path == QLatin1String("enter"))
            QTest::keyClick(fWyborOsob->DBGrid1, Qt::Key_Return);
        else
            Q_EMIT fWyborOsob->DBGrid1->doubleClicked(fWyborOsob->DBGrid1->model()->index(0, 2));
        QTRY_VERIFY(!fWyborOsob);
        QVERIFY(PickerCaller.isEmpty());
        QCOMPARE(handBacks.size(), path == QLatin1String("enter") || path == QLatin1String("double") ? 1 : 0);
    }

    void closingOnePickerLeavesAnothersCaller()
    {
        OpenPersonPicker(fWyborOsob, QStringLiteral("fZlecenia"));
        demo.execute(QStringLiteral("IF OBJECT_ID('tempdb..#Osoby') IS NULL CREATE TABLE #Osoby (UID uniqueidentifier,"
                                    "NrEto int,Jedn varchar(15),Komorka varchar(10),Nazwisko nvarchar(50),Imie nvarchar(50),"
                                    "ImieDrugie nvarchar(30),OgrDostep varchar(1),Pracownik bit,DataZwolnienia datetime,Tak varchar(1))"));
        OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
        fWyborOsob->R27_DBNav1->NavButtonClick(navbEXIT);
        QTRY_VERIFY(!fWyborOsob);
        QCOMPARE(PickerCaller, QStringLiteral("fListy"));
        fWyborOsobW->R27_DBNav1->NavButtonClick(navbEXIT);
        QTRY_VERIFY(!fWyborOsobW);
        QVERIFY(PickerCaller.isEmpty());
    }

    void pickerAskedAgainServesTheNewCaller()
    {
        recordRoute(QStringLiteral("fParZlecen"));
        OpenPersonPicker(fWyborOsob, QStringLiteral("fZlecenia"));
        OpenPersonPicker(fWyborOsob, QStringLiteral("fParZlecen"));
        fWyborOsob->R27_DBNav1->NavButtonClick(navbEXIT);
        QTRY_VERIFY(!fWyborOsob);
        QVERIFY(PickerCaller.isEmpty());
    }

    void failedOpenLeavesNoCaller()
    {
        demo.execute(QStringLiteral("IF OBJECT_ID('tempdb..#Osoby') IS NOT NULL DROP TABLE #Osoby"));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy")));
        QVERIFY(!fWyborOsobW);
        QVERIFY(PickerCaller.isEmpty());
    }

    void pickersCarryTheWheelRule()
    {
        const int before = TWheelRule::carriers();
        OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
        OpenPersonPicker(fWyborOsobSt, QStringLiteral("fZlecenia"));
        QCOMPARE(TWheelRule::carriers(), before + 2);
        fWyborOsob->R27_DBNav1->NavButtonClick(navbEXIT);
        QTRY_COMPARE(TWheelRule::carriers(), before + 1);
    }

    void pickersOpenInTheirFormSizes_data()
    {
        QTest::addColumn<int>("picker"); // 0 general, 1 position, 2 multi-person
        QTest::addColumn<QSize>("size");
        QTest::newRow("general") << 0 << QSize(603, 351);
        QTest::newRow("position") << 1 << QSize(909, 351);
        QTest::newRow("multi-person") << 2 << QSize(667, 438);
    }
    void pickersOpenInTheirFormSizes()
    {
        QFETCH(int, picker);
        QFETCH(QSize, size);
        QWidget* form = nullptr;
        if (picker == 0) {
            OpenPersonPicker(fWyborOsob, QStringLiteral("fListy"));
            form = fWyborOsob;
        } else if (picker == 1) {
            OpenPersonPicker(fWyborOsobSt, QStringLiteral("fZlecenia"));
            form = fWyborOsobSt;
        } else {
            createPersonsTable();
            OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
            form = fWyborOsobW;
        }
        demo.main->resize(1200, 800);
        demo.main->show();
        QTRY_COMPARE(form->size(), size);
        demo.main->hide();
    }

    // --- position picker -----------------------------------------------------

    void positionPickerTakesCallersDay()
    {
        RegisterPickerDayRoute(QStringLiteral("fZlecenia"), [] { return QDate(2022, 3, 15); });
        OpenPersonPicker(fWyborOsobSt, QStringLiteral("fZlecenia"));
        QCOMPARE(fWyborOsobSt->Day(), QDate(2022, 3, 15));
        QCOMPARE(fWyborOsobSt->xData->date(), QDate(2022, 3, 15));
        data::DataSet& list = *fWyborOsobSt->qWykaz;
        // a position from 2023 is not valid on that day
        QVERIFY(!list.locate(QStringLiteral("UID"), QStringLiteral("{AD55303A-593A-514D-9110-2DED9ACB8BAD}")));
        for (list.first(); !list.eof(); list.next())
            QVERIFY(list.field(QStringLiteral("DataOd")).asDate() <= QDate(2022, 3, 15));
    }

    void positionPickerDay_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("failing");
        QTest::newRow("caller without a day route: today") << "fListy" << false;
        QTest::newRow("unreadable contract date: today") << "fZlecenia" << true;
    }
    void positionPickerDay()
    {
        QFETCH(QString, caller);
        QFETCH(bool, failing);
        RegisterPickerDayRoute(QStringLiteral("fZlecenia"), [failing]() -> QDate {
            if (failing)
                throw EAccessViolation(QStringLiteral("Access violation"));
            return QDate(2022, 3, 15);
        });
        OpenPersonPicker(fWyborOsobSt, caller);
        QCOMPARE(fWyborOsobSt->Day(), QDate::currentDate());
    }

    void secondPositionHandsItsOwnNumber_data()
    {
        QTest::addColumn<int>("nr");
        QTest::addColumn<QString>("kind");
        QTest::newRow("first position") << 1 << "PE";
        QTest::newRow("second position") << 2 << "NE";
    }
    void secondPositionHandsItsOwnNumber()
    {
        QFETCH(int, nr);
        QFETCH(QString, kind);
        RegisterPositionPickedRoute(QStringLiteral("fZlecenia"), [this](const PickedPosition& p) { positions << p; });
        RegisterPickerDayRoute(QStringLiteral("fZlecenia"), [] { return QDate(2024, 1, 15); });
        OpenPersonPicker(fWyborOsobSt, QStringLiteral("fZlecenia"));
        data::DataSet& list = *fWyborOsobSt->qWykaz;
        QVERIFY(list.locate(QStringLiteral("UID;Nr"), {zielinski, nr}));
        fWyborOsobSt->xSzukaj->setText(QStringLiteral("Zieliński"));
        if (nr == 2) {
            fWyborOsobSt->DBGrid1->setFocus();
            SaveSnapshot(ChildFrame(fWyborOsobSt), QStringLiteral("pickers_position_two_rows"));
        }
        fWyborOsobSt->ChoosePerson();
        QCOMPARE(positions.size(), 1);
        QCOMPARE(positions[0].UID, zielinski);
        QCOMPARE(positions[0].Nr, nr);
        QCOMPARE(positions[0].RodzajZatrudnienia, kind);
        QCOMPARE(positions[0].PersonText(), QStringLiteral("3 - Zieliński Marek"));
        QTRY_VERIFY(!fWyborOsobSt);
        QVERIFY(PickerCaller.isEmpty());
    }

    void positionPickerServesOnlyCallersWithAPositionRoute()
    {
        QList<PickedPerson> persons;
        RegisterPersonPickedRoute(QStringLiteral("fListy"), [&persons](const PickedPerson& p) { persons << p; });
        OpenPersonPicker(fWyborOsobSt, QStringLiteral("fListy"));
        fWyborOsobSt->ChoosePerson();
        QVERIFY(positions.isEmpty());
        QVERIFY(persons.isEmpty());
        QTRY_VERIFY(!fWyborOsobSt);
    }

    void positionPickerRefusesLockedPerson()
    {
        RegisterPositionPickedRoute(QStringLiteral("fZlecenia"), [this](const PickedPosition& p) { positions << p; });
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker(fWyborOsobSt, QStringLiteral("fZlecenia"));
        moveTo(*fWyborOsobSt->qWykaz, kaczmarczyk);
        DialogScript script;
        fWyborOsobSt->ChoosePerson();
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika (stanowiska)"));
        QVERIFY(positions.isEmpty());
        QVERIFY(fWyborOsobSt);
    }

    void changingTheDayReloads()
    {
        OpenPersonPicker(fWyborOsobSt, QStringLiteral("fZlecenia"));
        fWyborOsobSt->xData->setDate(QDate(2010, 1, 1));
        QCOMPARE(fWyborOsobSt->Day(), QDate(2010, 1, 1));
        data::DataSet& list = *fWyborOsobSt->qWykaz;
        for (list.first(); !list.eof(); list.next())
            QVERIFY(list.field(QStringLiteral("DataOd")).asDate() <= QDate(2010, 1, 1));
    }

    // --- multi-person picker -----------------------------------------------------

    void multiPickerCaption_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<bool>("scheduleOpen");
        QTest::addColumn<QString>("caption");
        QTest::newRow("payroll lists") << "fListy" << true << "Wybór osób do dopisania na listę płac";
        QTest::newRow("schedule") << "fHarmonogram" << true << "Wybór osób do dopisania do harmonogramu grupy G1";
        QTest::newRow("schedule gone") << "fHarmonogram" << false << "Wybór osób  do dopisania na listę płac";
        QTest::newRow("arrival time") << "fParamPrac" << true << "Wybór osób do przypisania czasu przyjścia ";
        QTest::newRow("other") << "fZlecenia" << true << "Wybór osób  do dopisania na listę płac";
    }
    // The caption comes from the caller's registered route, as the windows give it.
    void multiPickerCaption()
    {
        QFETCH(QString, caller);
        QFETCH(bool, scheduleOpen);
        QFETCH(QString, caption);
        RegisterCoreWindows();
        RegisterPersonsPickerCaption(QStringLiteral("fListy"),
                                     [] { return QStringLiteral("Wybór osób do dopisania na listę płac"); });
        createPersonsTable();
        if (scheduleOpen) {
            OpenChildWindow(fHarmonogram);
            fHarmonogram->GroupSymbol = QStringLiteral("G1");
        }
        OpenPersonPicker(fWyborOsobW, caller);
        QCOMPARE(fWyborOsobW->windowTitle(), caption);
    }

    void toggleTwiceMarksAndClears()
    {
        createPersonsTable();
        OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
        data::DataSet& list = *fWyborOsobW->qWykaz;
        moveTo(list, nowak);
        const int row = list.currentRow();
        const auto cell = [&] { return fWyborOsobW->DBGrid1->dataModel()->cellText(row, 0); };
        QCOMPARE(markOf(nowak), QStringLiteral(" "));
        Q_EMIT fWyborOsobW->DBGrid1->doubleClicked(fWyborOsobW->DBGrid1->model()->index(row, 0));
        QCOMPARE(cell(), QStringLiteral("V"));
        QCOMPARE(markOf(nowak), QStringLiteral("V"));
        moveTo(list, kowalczyk);
        QTest::keyClick(fWyborOsobW->DBGrid1, Qt::Key_Return);
        fWyborOsobW->DBGrid1->setFocus();
        SaveSnapshot(ChildFrame(fWyborOsobW), QStringLiteral("pickers_multi_two_marks"));
        moveTo(list, nowak);
        fWyborOsobW->ToggleMark();
        QCOMPARE(cell(), QStringLiteral(" "));
        QCOMPARE(markOf(nowak), QStringLiteral(" "));
        QCOMPARE(markOf(kowalczyk), QStringLiteral("V"));
    }

    void marksSurviveTheNextPicker()
    {
        createPersonsTable();
        OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
        moveTo(*fWyborOsobW->qWykaz, nowak);
        fWyborOsobW->ToggleMark();
        fWyborOsobW->R27_DBNav1->NavButtonClick(navbEXIT);
        QTRY_VERIFY(!fWyborOsobW);
        OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
        moveTo(*fWyborOsobW->qWykaz, nowak);
        QCOMPARE(fWyborOsobW->qWykaz->field(QStringLiteral("Tak")).asString(), QStringLiteral("V"));
    }

    void failedUpdateLeavesTheMark()
    {
        createPersonsTable();
        OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
        moveTo(*fWyborOsobW->qWykaz, nowak);
        demo.execute(QStringLiteral("DROP TABLE #Osoby"));
        Q_EMIT fWyborOsobW->DBGrid1->doubleClicked(fWyborOsobW->DBGrid1->model()->index(0, 0));
        QCOMPARE(demo.handledErrors.size(), 1);
        demo.handledErrors.clear();
        QCOMPARE(fWyborOsobW->qWykaz->field(QStringLiteral("Tak")).asString(), QStringLiteral(" "));
        QCOMPARE(fWyborOsobW->qWykaz->state(), data::DataSet::State::Browse);
    }

    void restrictedUserCannotMarkLockedPerson()
    {
        createPersonsTable();
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
        moveTo(*fWyborOsobW->qWykaz, kaczmarczyk);
        DialogScript script;
        fWyborOsobW->ToggleMark();
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].caption, QStringLiteral("Uwaga!!!!"));
        QCOMPARE(markOf(kaczmarczyk), QStringLiteral(" "));
        QCOMPARE(fWyborOsobW->qWykaz->field(QStringLiteral("Tak")).asString(), QStringLiteral(" "));
    }

    void onlyUnrestrictedListing_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("listed");
        QTest::newRow("ticked: locked persons left out") << true << false;
        QTest::newRow("unticked again: all listed") << false << true;
    }
    void onlyUnrestrictedListing()
    {
        QFETCH(bool, ticked);
        QFETCH(bool, listed);
        createPersonsTable();
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
        const QString shopAssistant = QStringLiteral("{3359CF59-D836-5334-BC55-50345012040A}");
        moveTo(*fWyborOsobW->qWykaz, shopAssistant);
        fWyborOsobW->xBez->click();
        if (!ticked)
            fWyborOsobW->xBez->click();
        QCOMPARE(fWyborOsobW->Bez, qint16(ticked ? 1 : 0));
        QCOMPARE(uidOf(*fWyborOsobW->qWykaz), shopAssistant);
        QCOMPARE(fWyborOsobW->qWykaz->locate(QStringLiteral("UID"), kaczmarczyk), listed);
    }

    void addWithoutMarksStillCallsBack()
    {
        createPersonsTable();
        RegisterPersonsPickedRoute(QStringLiteral("fListy"), [this] { personsPicked << PickerCaller; });
        OpenPersonPicker(fWyborOsobW, QStringLiteral("fListy"));
        QCOMPARE(fWyborOsobW->klWybor->text(), QStringLiteral("&Dopisz"));
        fWyborOsobW->klWybor->click();
        QCOMPARE(personsPicked, QStringList{QStringLiteral("fListy")});
        QTRY_VERIFY(!fWyborOsobW);
        QVERIFY(PickerCaller.isEmpty());
    }

private:
    void createPersonsTable()
    {
        data::Command command(BazaDanych->SERWER);
        CreatePersonsTable(command);
    }
};

int main(int argc, char* argv[])
{
    PrivateFolders folders;
    TApplication app(argc, argv);
    TestPickers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pickers.moc"
