// The Z-3 window on the demo database: the forty date fields typed through
// their mask, a new certificate and its fill.
#include "contracts/f_ZusZ3.h"
#include "contracts/tests/zus_window_test.h"
#include "contracts/zus_panel.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QScrollArea>

class TestZusZ3 : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;
    TfZusZ3* w = nullptr;

    QLineEdit* dateEdit(const QString& field) { return w->findChild<QLineEdit*>(QStringLiteral("w") + field); }
    QString stored(const QString& field) { return w->qZasw->field(field).isNull() ? QStringLiteral("<null>") : w->qZasw->field(field).asString(); }
    QStringList allFields()
    {
        QStringList values;
        for (const auto& [name, type] : Z3Fields())
            values << name + u'=' + stored(name);
        return values;
    }

private Q_SLOTS:
    // One window for the whole family: each row edits one field of Kowalczyk's
    // newest certificate and cancels the edit.
    void initTestCase()
    {
        demo.start();
        w = OpenZusWindow<TfZusZ3>();
        ChoosePerson(w, 2);
        ChooseCertificates(w);
        QCOMPARE(w->qZasw->recordCount(), 2);
    }
    void cleanupTestCase() { demo.stop(); }
    void init()
    {
        demo.errors.clear();
        w->qZasw->first();
        ClickNav(w, navbEDIT);
    }
    void cleanup()
    {
        if (QWidget* focused = QApplication::focusWidget())
            QTest::keyClick(focused, Qt::Key_Escape); // leaves a refused entry
        ClickNav(w, navbCANCEL);
    }

    void shows()
    {
        QCOMPARE(user::cell(user::find<widgets::DataGrid>(w), 0, 0), QStringLiteral("11-03-2024"));
        QCOMPARE(user::cell(user::find<widgets::DataGrid>(w), 0, 1), QStringLiteral("ZC"));
        QCOMPARE(user::labelled<widgets::LookupCombo>(w, QStringLiteral("Okres podstawy"))->currentText(), QStringLiteral("03.2023 - 02.2024"));
        QCOMPARE(std::size_t(w->qZasw->fieldCount()), Z3Fields().size()); // the table holds no other columns
        QStringList masked;
        for (const DateTextEdit* edit : w->findChildren<DateTextEdit*>())
            masked << edit->objectName().mid(1);
        QStringList family = Z3DateFields();
        masked.sort();
        family.sort();
        QCOMPARE(masked, family);
        demo.mainWindow->resize(1100, 820);
        ChildFrame(w)->showMaximized();
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zus_z3_top"));
        user::find<QScrollArea>(w)->ensureWidgetVisible(w->findChild<QWidget*>(QStringLiteral("tabP12")));
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zus_z3_wages"));
    }

    void dateFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");    // "<Del>" presses Del
        QTest::addColumn<QString>("expected"); // what the field holds after leaving it
        QTest::addColumn<bool>("refused");
        const QStringList fields = Z3DateFields();
        QCOMPARE(fields.size(), 40);
        QCOMPARE(QSet<QString>(fields.begin(), fields.end()).size(), 40);
        for (const QString& field : fields) {
            const QByteArray f = field.toLatin1();
            QTest::addRow("%s eight digits", f.constData()) << field << "12052024" << "12-05-2024" << false;
            QTest::addRow("%s four digits", f.constData()) << field << "1205" << "" << true;
            QTest::addRow("%s nines", f.constData()) << field << "99999999" << "99-99-9999" << false;
            QTest::addRow("%s Del", f.constData()) << field << "<Del>" << "<null>" << false;
        }
    }
    void dateFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, refused);
        // a value to empty, so that Del has something to do
        w->qZasw->field(field).setValue(QStringLiteral("01-01-2024"));
        const QStringList before = allFields();
        QLineEdit* edit = dateEdit(field);
        QVERIFY(edit);
        user::find<QScrollArea>(w)->ensureWidgetVisible(edit);
        edit->setFocus();
        QCOMPARE(edit->inputMask(), DateTextEdit::Mask);
        if (typed == QLatin1String("<Del>")) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            edit->setCursorPosition(0);
            QTest::keyClicks(edit, typed);
        }
        user::labelled(w, QStringLiteral("Absencja od dnia"))->setFocus();
        QCoreApplication::processEvents();
        if (refused) {
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->inputMask(), DateTextEdit::Mask);
            QCOMPARE(demo.errors.size(), 1);
            QCOMPARE(stored(field), QStringLiteral("01-01-2024"));
            return;
        }
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QVERIFY(edit->inputMask().isEmpty());
        QCOMPARE(stored(field), expected);
        QCOMPARE(edit->text(), expected == QLatin1String("<null>") ? QString() : expected);
        QStringList after = allFields();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i)
            if (!before[i].startsWith(field + u'='))
                QCOMPARE(after[i], before[i]);
    }

    void untouchedEmptyFieldStaysEmpty()
    {
        w->qZasw->field(QStringLiteral("P4_2")).clear();
        QLineEdit* edit = dateEdit(QStringLiteral("P4_2"));
        user::find<QScrollArea>(w)->ensureWidgetVisible(edit);
        edit->setFocus();
        user::labelled(w, QStringLiteral("Absencja od dnia"))->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(demo.errors.isEmpty());
        QCOMPARE(stored(QStringLiteral("P4_2")), QStringLiteral("<null>"));
        QCOMPARE(edit->text(), QString());
    }
};

QTEST_MAIN(TestZusZ3)
#include "tst_zus_z3.moc"
