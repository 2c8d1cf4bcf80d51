// The pop-up menus of the contracts and payroll-list windows, asked for as a
// user does (right-click, Menu key), and the work reached only through them.
#include "contracts/tests/listy_fixture.h"

#include "contracts/contracts_registry.h"
#include "contracts/f_Zlecenia.h"
#include "contracts/f_eLista.h"
#include "core/Frame_DBNav.h"
#include "core/R27_DBNav.h"
#include "core/f_WyborOsobW.h"
#include "core/person_pickers.h"
#include "platform/widgets/tests/popup_events.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>

using namespace listy_test;
using namespace popup_test;

namespace {

enum class Ask { RightClick, MenuKey };

} // namespace

Q_DECLARE_METATYPE(Ask)

class TestPopupMenus : public QObject {
    Q_OBJECT

    ListyFixture f;

    // The window, filling the main window so that every control can be clicked.
    QWidget* openWindow(const QString& window)
    {
        QWidget* form = nullptr;
        if (window == QLatin1String("Listy")) {
            form = f.openOn(f.list(12, 3), TfListy::PageLists);
        } else {
            LoginName = QStringLiteral("ADMIN");
            form = OpenChildWindow<TfZlecenia>();
        }
        f.demo.mainWindow->resize(1280, 900);
        ChildFrame(form)->showMaximized();
        QCoreApplication::processEvents();
        return form;
    }

    static void showPage(QWidget* window, const QString& page)
    {
        if (auto* listy = qobject_cast<TfListy*>(window)) {
            if (page != QLatin1String("lists"))
                listy->ShowPage(TfListy::PagePersons);
            if (page == QLatin1String("amounts"))
                listy->ShowPage(TfListy::PageAmounts);
        } else if (auto* contracts = qobject_cast<TfZlecenia*>(window)) {
            QVERIFY(user::showTab(contracts, page == QLatin1String("bills") ? QStringLiteral("Rachunki zlecenia")
                                                                            : QStringLiteral("Wykaz zleceń")));
        }
        QCoreApplication::processEvents();
    }

    static void ask(QWidget* control, Ask how)
    {
        if (how == Ask::RightClick)
            rightClick(control);
        else
            pressMenuKey(control);
    }

private Q_SLOTS:
    void initTestCase() { RegisterContracts(); }
    void init() { f.start(); }
    void cleanup()
    {
        closePopups();
        f.stop();
    }

    void everyPopupMenuOpens_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control"); // a grid's column title, or the navigator's status line
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QVariant>("how");
        const QString statusLine = QStringLiteral("<status line>");
        const struct {
            const char* window;
            const char* page;
            QString control;
            QStringList items;
        } places[] = {
            {"Listy", "lists", QStringLiteral("Zatw."),
             {QStringLiteral("Szukaj"), QStringLiteral("Wszystlie listy"), QStringLiteral("Tylko moje listy"),
              QStringLiteral("Zatwierdź"), QStringLiteral("Przestój  ekonomiczny / obniżenie czasu pracy")}},
            {"Listy", "persons", QStringLiteral("Nr Eto"), {QStringLiteral("Dopisz osoby na liste płac")}},
            {"Listy", "amounts", QStringLiteral("Składnik płac"),
             {QStringLiteral("Pokaż średnie urlopowe"), QStringLiteral("Stawki płac / Dodatki"),
              QStringLiteral("Absencje do wypłaty (funkcja:Abs)"), QStringLiteral("Przelicz składniki płac"),
              QStringLiteral("Przelicz podatki"), QStringLiteral("Dodatkowe naliczenia")}},
            {"Listy", "lists", statusLine, {QStringLiteral("Pobierz ilość pozycji w tabeli")}},
            {"Zlecenia", "contracts", QStringLiteral("Nr zlec."),
             {QStringLiteral("Wszystkie zlecenia"), QStringLiteral("Tylko aktualnego zleceniobiorcy"), QStringLiteral("Wydruk")}},
            {"Zlecenia", "bills", QStringLiteral("Data rach."), {QStringLiteral("Wydruk")}},
        };
        for (const auto& place : places) {
            for (const auto& [how, name] : {std::pair{Ask::RightClick, "right-click"}, std::pair{Ask::MenuKey, "Menu key"}}) {
                if (how == Ask::MenuKey && place.control == statusLine)
                    continue; // the navigator's status panel takes no focus: it has no keyboard
                QTest::addRow("%s %s %s", place.window, qPrintable(place.control), name)
                    << QString::fromLatin1(place.window) << QString::fromLatin1(place.page) << place.control << place.items
                    << QVariant::fromValue(how);
            }
        }
    }
    void everyPopupMenuOpens()
    {
        QFETCH(QString, window);
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(QStringList, items);
        QFETCH(QVariant, how);
        QWidget* form = openWindow(window);
        QVERIFY(form);
        showPage(form, page);
        // the status line: the message panel at the foot of the page's navigator
        QWidget* target = control == QLatin1String("<status line>")
                              ? static_cast<QWidget*>(user::find<QLabel>(shownNavigator(form)))
                              : user::gridWithColumn(form, control);
        QVERIFY2(target && target->isVisible(), qPrintable(control));
        ask(target, how.value<Ask>());
        QMenu* shown = openPopup();
        QVERIFY2(shown, "no pop-up menu appeared");
        QCOMPARE(captions(shown), items);
    }

    // What the lists window offers only through its pop-up menus.
    void listsWorkReachedThroughTheMenus_data()
    {
        QTest::addColumn<QString>("page"); // asked on the page's grid
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("how");
        QTest::newRow("downtime wizard, right-click") << "lists"
            << QStringLiteral("Przestój  ekonomiczny / obniżenie czasu pracy") << QVariant::fromValue(Ask::RightClick);
        QTest::newRow("downtime wizard, Menu key") << "lists"
            << QStringLiteral("Przestój  ekonomiczny / obniżenie czasu pracy") << QVariant::fromValue(Ask::MenuKey);
        QTest::newRow("persons added, right-click") << "persons"
            << QStringLiteral("Dopisz osoby na liste płac") << QVariant::fromValue(Ask::RightClick);
        QTest::newRow("persons added, Menu key") << "persons"
            << QStringLiteral("Dopisz osoby na liste płac") << QVariant::fromValue(Ask::MenuKey);
    }
    void listsWorkReachedThroughTheMenus()
    {
        QFETCH(QString, page);
        QFETCH(QString, item);
        QFETCH(QVariant, how);
        QWidget* form = openWindow(QStringLiteral("Listy"));
        showPage(form, page);
        ask(shownGrid(form), how.value<Ask>());
        QVERIFY(choose(item));
        QCoreApplication::processEvents();
        if (page == QLatin1String("lists")) {
            QVERIFY2(FindForm<TfeLista>(), "the downtime-list window did not open");
        } else {
            QVERIFY2(FindForm<TfWyborOsobW>(), "the picker of many persons did not open");
            QCOMPARE(PickerCaller, QStringLiteral("fListy"));
        }
    }

    void listsFilterThroughTheMenu()
    {
        f.demo.run(QStringLiteral("UPDATE kdtListy_wykaz SET Uzytkownik='PLACE' WHERE UID='%1'").arg(f.list(12, 2)));
        auto* w = qobject_cast<TfListy*>(openWindow(QStringLiteral("Listy")));
        QTableView* lists = shownGrid(w);
        const int all = lists->model()->rowCount();
        const int mine = f.demo.value(QStringLiteral("SELECT count(*) FROM kdtListy_wykaz WHERE JK=1 AND Uzytkownik='%1'")
                                          .arg(LoginName)).toInt();
        QCOMPARE(mine, all - 1);
        rightClick(lists);
        QVERIFY(choose(QStringLiteral("Tylko moje listy")));
        QCOMPARE(lists->model()->rowCount(), mine);
        QVERIFY(!lists->toolTip().isEmpty());
        pressMenuKey(lists);
        QVERIFY(choose(QStringLiteral("Wszystlie listy")));
        QCOMPARE(lists->model()->rowCount(), all);
        QVERIFY(lists->toolTip().isEmpty());
    }
};

QTEST_MAIN(TestPopupMenus)
#include "tst_popup_menus.moc"
