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
#include "platform/widgets/tests/user_actions.h"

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

// The picker's check box with the caption (the picker need not be on screen).
QCheckBox* checkBox(QWidget* picker, const QString& caption)
{
    for (QCheckBox* box : picker->findChildren<QCheckBox*>())
        if (box->text() == caption)
            return box;
    qWarning().noquote() << "no check box" << caption;
    return nullptr;
}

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
        for (QWidget* picker : {static_cast<QWidget*>(FindForm<TfWyborOsob>()), static_cast<QWidget*>(FindForm<TfWyborOsobSt>()),
                                static_cast<QWidget*>(FindForm<TfWyborOsobW>()), static_cast<QWidget*>(FindForm<TfHarmonogram>())})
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
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        moveTo(*CheckedForm<TfWyborOsob>()->qWykaz, kaczmarczyk);
        QCOMPARE(CheckedForm<TfWyborOsob>()->qWykaz->field(QStringLiteral("OgrDostep")).asString(), lock);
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
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        moveTo(*CheckedForm<TfWyborOsob>()->qWykaz, zielinski);
        CheckedForm<TfWyborOsob>()->xSzukaj->setText(text);
        CheckedForm<TfWyborOsob>()->SearchPerson();
        QCOMPARE(uidOf(*CheckedForm<TfWyborOsob>()->qWykaz), found.isEmpty() ? zielinski : found);
        QVERIFY(!CheckedForm<TfWyborOsob>()->qPom->active());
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
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        clickItem(CheckedForm<TfWyborOsob>()->xCo, who);
        moveTo(*CheckedForm<TfWyborOsob>()->qWykaz, zielinski);
        CheckedForm<TfWyborOsob>()->xSzukaj->setText(QStringLiteral("28"));
        CheckedForm<TfWyborOsob>()->SearchPerson();
        QCOMPARE(uidOf(*CheckedForm<TfWyborOsob>()->qWykaz), found);
    }

    void filterChangeKeepsCurrentPerson()
    {
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        const int employees = CheckedForm<TfWyborOsob>()->qWykaz->recordCount();
        moveTo(*CheckedForm<TfWyborOsob>()->qWykaz, nowak);
        clickItem(CheckedForm<TfWyborOsob>()->xCo, 0);
        QCOMPARE(CheckedForm<TfWyborOsob>()->Kto1, qint16(0));
        QVERIFY(CheckedForm<TfWyborOsob>()->qWykaz->recordCount() > employees);
        QCOMPARE(uidOf(*CheckedForm<TfWyborOsob>()->qWykaz), nowak);
        clickItem(CheckedForm<TfWyborOsob>()->xKolejnosc, 0);
        QCOMPARE(CheckedForm<TfWyborOsob>()->qWykaz->field(QStringLiteral("NrEto")).asInteger(), 18);
        CheckedForm<TfWyborOsob>()->qWykaz->first();
        QCOMPARE(CheckedForm<TfWyborOsob>()->qWykaz->field(QStringLiteral("NrEto")).asInteger(), 1);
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
        OpenPersonPicker<TfWyborOsob>(caller);
        moveTo(*CheckedForm<TfWyborOsob>()->qWykaz, nowak);
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QCOMPARE(handBacks.size(), 1);
        QCOMPARE(handBacks[0].caller, caller);
        QCOMPARE(handBacks[0].person.UID, nowak);
        QCOMPARE(handBacks[0].person.Osoba, QStringLiteral("Nowak Krzysztof"));
        QCOMPARE(handBacks[0].person.PersonText(), QStringLiteral("18 - Nowak Krzysztof"));
        QCOMPARE(handBacks[0].person.Jedn, QStringLiteral("HAND"));
        QCOMPARE(handBacks[0].person.Stanowisko, QStringLiteral("(1) Przedstawiciel handlowy"));
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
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
        OpenPersonPicker<TfWyborOsob>(caller);
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QVERIFY(handBacks.isEmpty());
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void chooseAfterLastRowTakesLastPerson()
    {
        recordRoute(QStringLiteral("fListy"));
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        data::DataSet& list = *CheckedForm<TfWyborOsob>()->qWykaz;
        list.last();
        const QString last = uidOf(list);
        list.next();
        QVERIFY(list.eof());
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QCOMPARE(handBacks.size(), 1);
        QCOMPARE(handBacks[0].person.UID, last);
    }

    void emptyListOnlyCloses()
    {
        recordRoute(QStringLiteral("fListy"));
        CurrentJK = 9;
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        QVERIFY(CheckedForm<TfWyborOsob>()->qWykaz->isEmpty());
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QVERIFY(handBacks.isEmpty());
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void lockedPersonIsRefused()
    {
        recordRoute(QStringLiteral("fListy"));
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        moveTo(*CheckedForm<TfWyborOsob>()->qWykaz, kaczmarczyk);
        CheckedForm<TfWyborOsob>()->DBGrid1->setFocus();
        SaveSnapshot(ChildFrame(FindForm<TfWyborOsob>()), QStringLiteral("pickers_general_locked_row"));
        DialogScript script;
        CheckedForm<TfWyborOsob>()->klWybor->click();
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].caption, QStringLiteral("Uwaga!!!!"));
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika"));
        QCOMPARE(script.requests()[0].buttons, quint8(2));
        QVERIFY(script.requests()[0].modal);
        QVERIFY(handBacks.isEmpty());
        QVERIFY(FindForm<TfWyborOsob>());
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
            OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
            form = FindForm<TfWyborOsob>();
        } else if (picker == QLatin1String("fWyborOsobSt")) {
            OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
            form = FindForm<TfWyborOsobSt>();
        } else {
            createPersonsTable();
            OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
            form = FindForm<TfWyborOsobW>();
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
        RememberForm<TfDialog>(new TfDialog);
        QString caption;
        QString text;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            caption = CheckedForm<TfDialog>()->windowTitle();
            text = CheckedForm<TfDialog>()->findChild<QTextEdit*>()->toPlainText();
            for (const QPushButton* button : CheckedForm<TfDialog>()->findChildren<QPushButton*>())
                if (button->isVisible())
                    buttons << button->text();
            SaveSnapshot(FindForm<TfDialog>(), QStringLiteral("pickers_general_refusal_dialog"));
            QVERIFY(user::click(FindForm<TfDialog>(), QStringLiteral("Zamknij")));
        });
        const int answer =
            ShowDialog(QStringLiteral("Uwaga!!!!"), QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika"), 2, true);
        delete FindForm<TfDialog>();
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
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(demo.handledErrors.isEmpty());
        QVERIFY(PickerCaller.isEmpty());
    }

    void failedHandBackReachesErrorHandler()
    {
        RegisterPersonPickedRoute(QStringLiteral("fListy"), [](const PickedPerson&) {
            CheckedForm<TBazaDanych>()->SERWER->executeText(QStringLiteral("INSERT INTO tblPracownicy (UID,JK,NrEto,Nazwisko) VALUES (NULL,1,1,'X')"));
        });
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QCOMPARE(demo.handledErrors.size(), 1);
        demo.handledErrors.clear();
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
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
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fZlecenia"));
        if (path == QLatin1String("exit"))
            CheckedForm<TfWyborOsob>()->R27_DBNav1->NavButtonClick(navbEXIT);
        else if (path == QLatin1String("esc"))
            QTest::keyClick(CheckedForm<TfWyborOsob>()->DBGrid1, Qt::Key_Escape);
        else if (path == QLatin1String("esc in search"))
            QTest::keyClick(CheckedForm<TfWyborOsob>()->xSzukaj, Qt::Key_Escape);
        else if (path == QLatin1String("enter"))
            QTest::keyClick(CheckedForm<TfWyborOsob>()->DBGrid1, Qt::Key_Return);
        else
            Q_EMIT CheckedForm<TfWyborOsob>()->DBGrid1->doubleClicked(CheckedForm<TfWyborOsob>()->DBGrid1->model()->index(0, 2));
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
        QCOMPARE(handBacks.size(), path == QLatin1String("enter") || path == QLatin1String("double") ? 1 : 0);
    }

    void closingOnePickerLeavesAnothersCaller()
    {
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fZlecenia"));
        demo.execute(QStringLiteral("IF OBJECT_ID('tempdb..#Osoby') IS NULL CREATE TABLE #Osoby (UID uniqueidentifier,"
                                    "NrEto int,Jedn varchar(15),Komorka varchar(10),Nazwisko nvarchar(50),Imie nvarchar(50),"
                                    "ImieDrugie nvarchar(30),OgrDostep varchar(1),Pracownik bit,DataZwolnienia datetime,Tak varchar(1))"));
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        CheckedForm<TfWyborOsob>()->R27_DBNav1->NavButtonClick(navbEXIT);
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QCOMPARE(PickerCaller, QStringLiteral("fListy"));
        CheckedForm<TfWyborOsobW>()->R27_DBNav1->NavButtonClick(navbEXIT);
        QTRY_VERIFY(!FindForm<TfWyborOsobW>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void pickerAskedAgainServesTheNewCaller()
    {
        recordRoute(QStringLiteral("fParZlecen"));
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fZlecenia"));
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fParZlecen"));
        CheckedForm<TfWyborOsob>()->R27_DBNav1->NavButtonClick(navbEXIT);
        QTRY_VERIFY(!FindForm<TfWyborOsob>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void failedOpenLeavesNoCaller()
    {
        demo.execute(QStringLiteral("IF OBJECT_ID('tempdb..#Osoby') IS NOT NULL DROP TABLE #Osoby"));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy")));
        QVERIFY(!FindForm<TfWyborOsobW>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void pickersCarryTheWheelRule()
    {
        const int before = TWheelRule::carriers();
        OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        QCOMPARE(TWheelRule::carriers(), before + 2);
        CheckedForm<TfWyborOsob>()->R27_DBNav1->NavButtonClick(navbEXIT);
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
            OpenPersonPicker<TfWyborOsob>(QStringLiteral("fListy"));
            form = FindForm<TfWyborOsob>();
        } else if (picker == 1) {
            OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
            form = FindForm<TfWyborOsobSt>();
        } else {
            createPersonsTable();
            OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
            form = FindForm<TfWyborOsobW>();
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
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        QCOMPARE(CheckedForm<TfWyborOsobSt>()->Day(), QDate(2022, 3, 15));
        QCOMPARE(FindForm<TfWyborOsobSt>()->findChild<QDateEdit*>()->date(), QDate(2022, 3, 15));
        data::DataSet& list = *CheckedForm<TfWyborOsobSt>()->qWykaz;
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
        OpenPersonPicker<TfWyborOsobSt>(caller);
        QCOMPARE(CheckedForm<TfWyborOsobSt>()->Day(), QDate::currentDate());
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
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        data::DataSet& list = *CheckedForm<TfWyborOsobSt>()->qWykaz;
        QVERIFY(list.locate(QStringLiteral("UID;Nr"), {zielinski, nr}));
        CheckedForm<TfWyborOsobSt>()->xSzukaj->setText(QStringLiteral("Zieliński"));
        if (nr == 2) {
            CheckedForm<TfWyborOsobSt>()->DBGrid1->setFocus();
            SaveSnapshot(ChildFrame(FindForm<TfWyborOsobSt>()), QStringLiteral("pickers_position_two_rows"));
        }
        CheckedForm<TfWyborOsobSt>()->ChoosePerson();
        QCOMPARE(positions.size(), 1);
        QCOMPARE(positions[0].UID, zielinski);
        QCOMPARE(positions[0].Nr, nr);
        QCOMPARE(positions[0].RodzajZatrudnienia, kind);
        QCOMPARE(positions[0].PersonText(), QStringLiteral("3 - Zieliński Marek"));
        QTRY_VERIFY(!FindForm<TfWyborOsobSt>());
        QVERIFY(PickerCaller.isEmpty());
    }

    void positionPickerServesOnlyCallersWithAPositionRoute()
    {
        QList<PickedPerson> persons;
        RegisterPersonPickedRoute(QStringLiteral("fListy"), [&persons](const PickedPerson& p) { persons << p; });
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fListy"));
        CheckedForm<TfWyborOsobSt>()->ChoosePerson();
        QVERIFY(positions.isEmpty());
        QVERIFY(persons.isEmpty());
        QTRY_VERIFY(!FindForm<TfWyborOsobSt>());
    }

    void positionPickerRefusesLockedPerson()
    {
        RegisterPositionPickedRoute(QStringLiteral("fZlecenia"), [this](const PickedPosition& p) { positions << p; });
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        moveTo(*CheckedForm<TfWyborOsobSt>()->qWykaz, kaczmarczyk);
        DialogScript script;
        CheckedForm<TfWyborOsobSt>()->ChoosePerson();
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika (stanowiska)"));
        QVERIFY(positions.isEmpty());
        QVERIFY(FindForm<TfWyborOsobSt>());
    }

    void changingTheDayReloads()
    {
        OpenPersonPicker<TfWyborOsobSt>(QStringLiteral("fZlecenia"));
        FindForm<TfWyborOsobSt>()->findChild<QDateEdit*>()->setDate(QDate(2010, 1, 1));
        QCOMPARE(CheckedForm<TfWyborOsobSt>()->Day(), QDate(2010, 1, 1));
        data::DataSet& list = *CheckedForm<TfWyborOsobSt>()->qWykaz;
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
            OpenChildWindow<TfHarmonogram>();
            CheckedForm<TfHarmonogram>()->GroupSymbol = QStringLiteral("G1");
        }
        OpenPersonPicker<TfWyborOsobW>(caller);
        QCOMPARE(CheckedForm<TfWyborOsobW>()->windowTitle(), caption);
    }

    void toggleTwiceMarksAndClears()
    {
        createPersonsTable();
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        data::DataSet& list = *CheckedForm<TfWyborOsobW>()->qWykaz;
        moveTo(list, nowak);
        const int row = list.currentRow();
        const auto cell = [&] { return CheckedForm<TfWyborOsobW>()->DBGrid1->dataModel()->cellText(row, 0); };
        QCOMPARE(markOf(nowak), QStringLiteral(" "));
        Q_EMIT CheckedForm<TfWyborOsobW>()->DBGrid1->doubleClicked(CheckedForm<TfWyborOsobW>()->DBGrid1->model()->index(row, 0));
        QCOMPARE(cell(), QStringLiteral("V"));
        QCOMPARE(markOf(nowak), QStringLiteral("V"));
        moveTo(list, kowalczyk);
        QTest::keyClick(CheckedForm<TfWyborOsobW>()->DBGrid1, Qt::Key_Return);
        CheckedForm<TfWyborOsobW>()->DBGrid1->setFocus();
        SaveSnapshot(ChildFrame(FindForm<TfWyborOsobW>()), QStringLiteral("pickers_multi_two_marks"));
        moveTo(list, nowak);
        CheckedForm<TfWyborOsobW>()->ToggleMark();
        QCOMPARE(cell(), QStringLiteral(" "));
        QCOMPARE(markOf(nowak), QStringLiteral(" "));
        QCOMPARE(markOf(kowalczyk), QStringLiteral("V"));
    }

    void marksSurviveTheNextPicker()
    {
        createPersonsTable();
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        moveTo(*CheckedForm<TfWyborOsobW>()->qWykaz, nowak);
        CheckedForm<TfWyborOsobW>()->ToggleMark();
        CheckedForm<TfWyborOsobW>()->R27_DBNav1->NavButtonClick(navbEXIT);
        QTRY_VERIFY(!FindForm<TfWyborOsobW>());
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        moveTo(*CheckedForm<TfWyborOsobW>()->qWykaz, nowak);
        QCOMPARE(CheckedForm<TfWyborOsobW>()->qWykaz->field(QStringLiteral("Tak")).asString(), QStringLiteral("V"));
    }

    void failedUpdateLeavesTheMark()
    {
        createPersonsTable();
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        moveTo(*CheckedForm<TfWyborOsobW>()->qWykaz, nowak);
        demo.execute(QStringLiteral("DROP TABLE #Osoby"));
        Q_EMIT CheckedForm<TfWyborOsobW>()->DBGrid1->doubleClicked(CheckedForm<TfWyborOsobW>()->DBGrid1->model()->index(0, 0));
        QCOMPARE(demo.handledErrors.size(), 1);
        demo.handledErrors.clear();
        QCOMPARE(CheckedForm<TfWyborOsobW>()->qWykaz->field(QStringLiteral("Tak")).asString(), QStringLiteral(" "));
        QCOMPARE(CheckedForm<TfWyborOsobW>()->qWykaz->state(), data::DataSet::State::Browse);
    }

    void restrictedUserCannotMarkLockedPerson()
    {
        createPersonsTable();
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        moveTo(*CheckedForm<TfWyborOsobW>()->qWykaz, kaczmarczyk);
        DialogScript script;
        CheckedForm<TfWyborOsobW>()->ToggleMark();
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].caption, QStringLiteral("Uwaga!!!!"));
        QCOMPARE(markOf(kaczmarczyk), QStringLiteral(" "));
        QCOMPARE(CheckedForm<TfWyborOsobW>()->qWykaz->field(QStringLiteral("Tak")).asString(), QStringLiteral(" "));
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
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        const QString shopAssistant = QStringLiteral("{3359CF59-D836-5334-BC55-50345012040A}");
        moveTo(*CheckedForm<TfWyborOsobW>()->qWykaz, shopAssistant);
        QCheckBox* withoutRestrictions = checkBox(FindForm<TfWyborOsobW>(), QStringLiteral("Tylko bez ograniczeń"));
        withoutRestrictions->click();
        if (!ticked)
            withoutRestrictions->click();
        QCOMPARE(CheckedForm<TfWyborOsobW>()->Bez, qint16(ticked ? 1 : 0));
        QCOMPARE(uidOf(*CheckedForm<TfWyborOsobW>()->qWykaz), shopAssistant);
        QCOMPARE(CheckedForm<TfWyborOsobW>()->qWykaz->locate(QStringLiteral("UID"), kaczmarczyk), listed);
    }

    void addWithoutMarksStillCallsBack()
    {
        createPersonsTable();
        RegisterPersonsPickedRoute(QStringLiteral("fListy"), [this] { personsPicked << PickerCaller; });
        OpenPersonPicker<TfWyborOsobW>(QStringLiteral("fListy"));
        QCOMPARE(CheckedForm<TfWyborOsobW>()->klWybor->text(), QStringLiteral("&Dopisz"));
        CheckedForm<TfWyborOsobW>()->klWybor->click();
        QCOMPARE(personsPicked, QStringList{QStringLiteral("fListy")});
        QTRY_VERIFY(!FindForm<TfWyborOsobW>());
        QVERIFY(PickerCaller.isEmpty());
    }

private:
    void createPersonsTable()
    {
        data::Command command(CheckedForm<TBazaDanych>()->SERWER);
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
