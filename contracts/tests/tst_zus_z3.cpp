// The Z-3 window on the demo database: the forty date fields typed through
// their mask, a new certificate and its fill.
#include "contracts/f_ZusZ3.h"
#include "contracts/tests/zus_window_test.h"
#include "contracts/zus_panel.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>

class TestZusZ3 : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;
    TfZusZ3* w = nullptr;

    QString certificate; // Kowalczyk's newest

    QLineEdit* dateEdit(const QString& field) { return w->findChild<QLineEdit*>(QStringLiteral("w") + field); }
    // The certificate's fields as stored (but when and by whom).
    QMap<QString, QString> storedFields() const
    {
        data::DataSet row(demo.module->SERWER);
        row.setCommandText(QStringLiteral("SELECT * FROM kdtZusZ3 WHERE UID = '%1'").arg(certificate));
        row.open();
        QMap<QString, QString> values;
        for (const auto& [name, type] : Z3Fields())
            if (name != QLatin1String("Aktualizacja") && name != QLatin1String("Uzytkownik"))
                values.insert(name, row.field(name).isNull() ? QStringLiteral("<null>") : row.field(name).asString());
        return values;
    }
    QString stored(const QString& field) const { return storedFields().value(field); }
    // Leaves the edit as the user does, for the certificate's first date.
    void leave()
    {
        user::labelled(w, QStringLiteral("Absencja od dnia"))->setFocus();
        QCoreApplication::processEvents();
    }
    static void typeDate(QLineEdit* edit, const QString& typed)
    {
        edit->setFocus();
        if (typed == QLatin1String("<Del>")) {
            QTest::keyClick(edit, Qt::Key_Delete);
            return;
        }
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, typed);
    }
    // Types into the field's edit, leaves it and saves the certificate.
    void storeDate(const QString& field, const QString& typed)
    {
        QLineEdit* edit = dateEdit(field);
        QVERIFY(edit);
        user::find<QScrollArea>(w)->ensureWidgetVisible(edit);
        typeDate(edit, typed);
        leave();
        ClickNav(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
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
        QCOMPARE(RowsShown(w), 2);
        QVERIFY(w->CurrentCertificate());
        certificate = w->CurrentCertificate()->key.toString();
    }
    void cleanupTestCase() { demo.stop(); }
    void init()
    {
        demo.errors.clear();
        QVERIFY(user::chooseRow(user::find<QTableView>(w), 0));
        QCOMPARE(w->CurrentCertificate()->key.toString(), certificate);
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
        data::DataSet table(demo.module->SERWER);
        table.setCommandText(QStringLiteral("SELECT * FROM kdtZusZ3"));
        table.open();
        QCOMPARE(std::size_t(table.fieldCount()), Z3Fields().size()); // the table holds no other columns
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
        user::find<QScrollArea>(w)->ensureWidgetVisible(
            user::labelled(w, QStringLiteral("11. Skladnik wynagrodzenia z okresy miesięczne")));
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
        storeDate(field, QStringLiteral("01012024"));
        QCOMPARE(stored(field), QStringLiteral("01-01-2024"));
        const QMap<QString, QString> before = storedFields();
        ClickNav(w, navbEDIT);
        QLineEdit* edit = dateEdit(field);
        user::find<QScrollArea>(w)->ensureWidgetVisible(edit);
        edit->setFocus();
        QCOMPARE(edit->inputMask(), DateTextEdit::Mask);
        typeDate(edit, typed);
        leave();
        if (refused) {
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->inputMask(), DateTextEdit::Mask);
            QCOMPARE(demo.errors.size(), 1);
            QTest::keyClick(edit, Qt::Key_Escape); // leaves the refused entry
            demo.errors.clear();
            ClickNav(w, navbUPDATE);
            QCOMPARE(storedFields(), before); // nothing of it stored
            return;
        }
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QVERIFY(edit->inputMask().isEmpty());
        QCOMPARE(edit->text(), expected == QLatin1String("<null>") ? QString() : expected);
        ClickNav(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QMap<QString, QString> after = storedFields();
        QCOMPARE(after.take(field), expected);
        QMap<QString, QString> others = before;
        others.remove(field);
        QCOMPARE(after, others);
    }

    void untouchedEmptyFieldStaysEmpty()
    {
        storeDate(QStringLiteral("P4_2"), QStringLiteral("<Del>"));
        QCOMPARE(stored(QStringLiteral("P4_2")), QStringLiteral("<null>"));
        ClickNav(w, navbEDIT);
        QLineEdit* edit = dateEdit(QStringLiteral("P4_2"));
        user::find<QScrollArea>(w)->ensureWidgetVisible(edit);
        edit->setFocus();
        user::labelled(w, QStringLiteral("Absencja od dnia"))->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(demo.errors.isEmpty());
        ClickNav(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(stored(QStringLiteral("P4_2")), QStringLiteral("<null>"));
        QCOMPARE(edit->text(), QString());
    }
};

QTEST_MAIN(TestZusZ3)
#include "tst_zus_z3.moc"
