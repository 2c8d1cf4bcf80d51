// The program's registrations as main() makes them: every main-window action
// that something is registered for is an action of the menu catalogue, every
// picker route names a window the program knows, and every known window is made
// under the form name it is registered with.
#include "app/subsystems.h"
#include "core/menu_catalogue.h"
#include "core/subsystem_hooks.h"

#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

namespace {

QStringList catalogueActions()
{
    QStringList names;
    for (const MenuRow& row : MainMenuCatalogue())
        if (row.action)
            names.append(QLatin1String(row.action));
    return names;
}

// What is registered but does not exist, one line each.
QStringList registrationFaults()
{
    QStringList faults;
    const QStringList actions = catalogueActions();
    for (const QString& action : RegisteredActionNames())
        if (!actions.contains(action))
            faults.append(QStringLiteral("action %1 is not in the menu catalogue").arg(action));
    for (const QString& caller : RegisteredPickerCallers())
        if (!FindWindow(caller))
            faults.append(QStringLiteral("picker route %1 names no window").arg(caller));
    return faults;
}

} // namespace

class TestRegistrations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RegisterSubsystems(); }

    void programRegistrationsAllExist()
    {
        QVERIFY(FindActionHandler(QStringLiteral("OgrDostep")));
        QVERIFY(FindActionHandler(QStringLiteral("InfMenu")));
        for (const char* summaries : {"ZlecZestUm", "ZlecZestRach", "ZlecRachL"})
            QVERIFY2(FindActionHandler(QLatin1String(summaries)), summaries);
        QVERIFY(RegisteredPickerCallers().contains(QStringLiteral("fHarmonogram")));
        QCOMPARE(registrationFaults(), QStringList());
    }

    void faultsAreFound_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("fault");
        QTest::newRow("action missing from the menu")
            << "OgrDostepu" << "" << "action OgrDostepu is not in the menu catalogue";
        QTest::newRow("action differing in case") << "ogrdostep" << "" << "action ogrdostep is not in the menu catalogue";
        QTest::newRow("route of an unknown window") << "" << "fNieznany" << "picker route fNieznany names no window";
    }
    void faultsAreFound()
    {
        QFETCH(QString, action);
        QFETCH(QString, caller);
        QFETCH(QString, fault);
        if (!action.isEmpty())
            RegisterActionHandler(action, [] {});
        if (!caller.isEmpty())
            RegisterPersonsPickedRoute(caller, [] {});
        const QStringList faults = registrationFaults();
        if (!action.isEmpty())
            RegisterActionHandler(action, {});
        if (!caller.isEmpty())
            UnregisterPickerRoutes(caller);
        QCOMPARE(faults, QStringList{fault});
    }

    void everyWindowIsMadeUnderItsName_data()
    {
        QTest::addColumn<QString>("formName");
        for (const WindowRegistration& window : RegisteredWindows())
            QTest::newRow(qPrintable(window.formName)) << window.formName;
    }
    void everyWindowIsMadeUnderItsName()
    {
        QFETCH(QString, formName);
        const std::unique_ptr<QWidget> form = FindWindow(formName)->create();
        QCOMPARE(form->objectName(), formName);
    }
};

QTEST_MAIN(TestRegistrations)
#include "tst_registrations.moc"
