// The printed reports read a few controls of the summaries window by the names
// core/summaries_controls.h declares: a control renamed, retyped, dropped or
// named twice there would leave a report without its parameter (or with another
// control's) and nobody told. The real summaries window is opened and its
// controls are read from it by their object names: every declared name must be
// held by exactly one control, of the class the readers read it as.
#include "core/R27_ImprovedControls.h"
#include "core/summaries_controls.h"
#include "contracts/tests/contracts_demo_fixture.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/radio_group.h"
#include "summaries/summaries_hooks.h"
#include "summaries/tests/zestawienia_driver.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

using namespace zestawienia_test;

Q_DECLARE_METATYPE(const QMetaObject*)

class TestSummariesControls : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;
    // The summaries window's controls by their object names.
    QMultiHash<QString, QWidget*> controls;

private Q_SLOTS:
    void initTestCase()
    {
        RegisterSummariesWindowOfSubsystem();
        demo.start();
        CurrentJK = 1;
        QVERIFY(open(1));
        for (QWidget* widget : OpenSummariesWindow()->findChildren<QWidget*>())
            controls.insert(widget->objectName(), widget);
    }
    void cleanupTestCase()
    {
        closeWindow();
        demo.stop();
    }

    void everyControlReadByTheReportsIsThere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<const QMetaObject*>("readAs");
        ForEachSummariesControl([](auto control) {
            using ReadAs = typename decltype(control)::Control;
            QTest::newRow(control.name) << control.objectName() << &ReadAs::staticMetaObject;
        });
    }
    void everyControlReadByTheReportsIsThere()
    {
        QFETCH(QString, name);
        QFETCH(const QMetaObject*, readAs);
        const QList<QWidget*> named = controls.values(name);
        QVERIFY2(!named.isEmpty(), qPrintable(name + QStringLiteral(" is not in the summaries window")));
        QVERIFY2(named.size() == 1, qPrintable(QStringLiteral("%1 names %2 controls").arg(name).arg(named.size())));
        const QMetaObject* found = named.first()->metaObject();
        QVERIFY2(found->inherits(readAs),
                 qPrintable(QStringLiteral("%1 is a %2, read as a %3")
                                .arg(name, QLatin1String(found->className()), QLatin1String(readAs->className()))));
    }

    // The readers find the controls of the open window through the declared names.
    void theReadersFindTheWindowsControls()
    {
        const QWidget* edit = SummariesControl(summaries_controls::xMM);
        const QWidget* box = SummariesControl(summaries_controls::kZamknij);
        QVERIFY(edit && box);
        QCOMPARE(edit, controls.value(QStringLiteral("xMM")));
        QCOMPARE(box, controls.value(QStringLiteral("kZamknij")));
    }
};

QTEST_MAIN(TestSummariesControls)
#include "tst_summaries_controls.moc"
