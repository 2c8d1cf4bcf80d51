// The Z-3 window on the demo database: the forty date fields typed through
// their mask, a new certificate and its fill.
#include "contracts/f_ZusZ3.h"
#include "contracts/tests/zus_window_test.h"
#include "contracts/zus_panel.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>

namespace {

// A date field as the user finds it: by the caption before it (the first, second...
// of the captions with that text, as the window reads top to bottom), with the
// certificate's column it holds.
struct DateField {
    QString caption;
    int occurrence;
    QString column;
};

// The forty date fields: the periods of the request (three lines), point 1,
// point 4's decision, the periods of points 6 and 7 (four lines each), the two
// certificates of point 8 and the leaves of point 10 (four lines).
QList<DateField> DateFieldsAsShown()
{
    const QString from = QStringLiteral("od dnia");
    const QString to = QStringLiteral("do dnia");
    QList<DateField> fields;
    for (int line = 1; line <= 3; ++line) {
        fields.append({QStringLiteral("za okres od dnia"), line - 1, QStringLiteral("A0_%1").arg(line) + u'1'});
        fields.append({to, line - 1, QStringLiteral("A0_%1").arg(line) + u'2'});
    }
    fields.append({QStringLiteral("1. Jest zatrudniony(a) od dnia"), 0, QStringLiteral("P1_1")});
    fields.append({to, 3, QStringLiteral("P1_2")});
    fields.append({from, 0, QStringLiteral("P1_4")});
    fields.append({QStringLiteral("z dnia"), 0, QStringLiteral("P4_2")});
    const struct {
        const char* point;
        int firstFrom; // which "od dnia" and "do dnia" captions begin the point's first line
        int firstTo;
    } periods[] = {{"P6_", 1, 4}, {"P7_", 5, 8}, {"P10_", 9, 12}};
    for (const auto& [point, firstFrom, firstTo] : periods) {
        for (int line = 0; line < 4; ++line) {
            const QString prefix = QLatin1String(point) + QString::number(line + 1);
            fields.append({from, firstFrom + line, prefix + u'1'});
            fields.append({to, firstTo + line, prefix + u'2'});
        }
    }
    for (int line = 1; line <= 4; ++line)
        fields.append({QStringLiteral("data wniosku"), line - 1, QStringLiteral("P10_%1").arg(line) + u'4'});
    fields.append({QStringLiteral("wpłyneło do płatnika składek w dniu"), 0, QStringLiteral("P8_12")});
    fields.append({QStringLiteral("wpłyneło do płatnika składek w dniu"), 1, QStringLiteral("P8_22")});
    return fields;
}

} // namespace

Q_DECLARE_METATYPE(DateField)

class TestZusZ3 : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;
    TfZusZ3* w = nullptr;

    QString certificate; // Kowalczyk's newest

    QLineEdit* dateEdit(const DateField& field) { return qobject_cast<QLineEdit*>(user::labelled(w, field.caption, field.occurrence)); }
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
    void storeDate(const DateField& field, const QString& typed)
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
        // the fields found by their captions are the window's masked date edits, one each
        QSet<QObject*> masked;
        for (DateTextEdit* edit : w->findChildren<DateTextEdit*>())
            masked.insert(edit);
        QSet<QObject*> found;
        QStringList columns;
        for (const DateField& field : DateFieldsAsShown()) {
            QLineEdit* edit = dateEdit(field);
            QVERIFY2(qobject_cast<DateTextEdit*>(edit), qPrintable(field.caption + u' ' + QString::number(field.occurrence)));
            found.insert(edit);
            columns << field.column;
        }
        QCOMPARE(found.size(), 40);
        QCOMPARE(found, masked);
        QStringList family = Z3DateFields();
        columns.sort();
        family.sort();
        QCOMPARE(columns, family);
        demo.mainWindow->resize(1100, 820);
        ChildFrame(w)->showMaximized();
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zus_z3_top"));
        user::find<QScrollArea>(w)->ensureWidgetVisible(
            user::labelled(w, QStringLiteral("11. Skladnik wynagrodzenia z okresy miesięczne")));
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zus_z3_wages"));
    }

    void dateFields_data()
    {
        QTest::addColumn<DateField>("field");
        QTest::addColumn<QString>("typed");    // "<Del>" presses Del
        QTest::addColumn<QString>("expected"); // what the field holds after leaving it
        QTest::addColumn<bool>("refused");
        const QList<DateField> fields = DateFieldsAsShown();
        QCOMPARE(fields.size(), 40);
        for (const DateField& field : fields) {
            const QByteArray f = field.column.toLatin1();
            QTest::addRow("%s eight digits", f.constData()) << field << "12052024" << "12-05-2024" << false;
            QTest::addRow("%s four digits", f.constData()) << field << "1205" << "" << true;
            QTest::addRow("%s nines", f.constData()) << field << "99999999" << "99-99-9999" << false;
            QTest::addRow("%s Del", f.constData()) << field << "<Del>" << "<null>" << false;
        }
    }
    void dateFields()
    {
        QFETCH(DateField, field);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(bool, refused);
        // a value to empty, so that Del has something to do
        storeDate(field, QStringLiteral("01012024"));
        QCOMPARE(stored(field.column), QStringLiteral("01-01-2024"));
        const QMap<QString, QString> before = storedFields();
        ClickNav(w, navbEDIT);
        QLineEdit* edit = dateEdit(field);
        QVERIFY(edit);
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
        QCOMPARE(after.take(field.column), expected);
        QMap<QString, QString> others = before;
        others.remove(field.column);
        QCOMPARE(after, others);
    }

    void untouchedEmptyFieldStaysEmpty()
    {
        const DateField decisionDate{QStringLiteral("z dnia"), 0, QStringLiteral("P4_2")};
        storeDate(decisionDate, QStringLiteral("<Del>"));
        QCOMPARE(stored(decisionDate.column), QStringLiteral("<null>"));
        ClickNav(w, navbEDIT);
        QLineEdit* edit = dateEdit(decisionDate);
        QVERIFY(edit);
        user::find<QScrollArea>(w)->ensureWidgetVisible(edit);
        edit->setFocus();
        user::labelled(w, QStringLiteral("Absencja od dnia"))->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(demo.errors.isEmpty());
        ClickNav(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(stored(decisionDate.column), QStringLiteral("<null>"));
        QCOMPARE(edit->text(), QString());
    }
};

QTEST_MAIN(TestZusZ3)
#include "tst_zus_z3.moc"
