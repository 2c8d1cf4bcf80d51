// The certificates of the Z-3, Rp-7 and ERP-7 windows on the demo database:
// new certificates, the fill, the wage rows, the wage-transfer rules and the
// ERP-7's own tabs and flags.
#include "contracts/f_ZusERP7.h"
#include "contracts/f_ZusRp7.h"
#include "contracts/f_ZusZ3.h"
#include "contracts/tests/zus_window_test.h"
#include "core/R27_ImprovedControls.h"
#include "core/f_dialog.h"
#include "platform/settings/settings.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <sqlite3.h>

// Drives the Z-3, Rp-7 and ERP-7 certificate windows through their widgets against the demo
// database, then checks both what the widgets show and what the SQL tables hold. QtTest calls init
// before each test and each data row, and cleanup after it; cleanup fails the test if any of the
// three windows is still open once the demo stops. The private helpers find widgets by their
// visible captions, labels, headings and tab names, so a changed caption in a window breaks the
// lookup, not the window. Most tests follow one order: open a window, choose a person by number,
// choose the certificates view, act through the navigator or a button, then query the stored rows.
class TestZusCertificates : public QObject {
    Q_OBJECT

    ContractsDemoFixture demo;

    // Any kind other than exactly "Rp7" opens the ERP-7 window, so data rows must spell "Rp7" to
    // reach the Rp-7 form; both forms come back as TZusWagesForm so the wage tests can share one
    // path.
    TZusWagesForm* openWages(const QString& kind)
    {
        if (kind == QLatin1String("Rp7"))
            return OpenZusWindow<TfZusRp7>();
        return OpenZusWindow<TfZusERP7>();
    }
    // The Rp-7 window's choice of the wages it fills the certificate from.
    static widgets::RadioGroup* wagesTakenFrom(QWidget* w)
    {
        return user::titled<widgets::RadioGroup>(w, QStringLiteral("Podstawianie danych - wypłaty"));
    }
    // Day-month-year with dashes, the shape the date edit shows and DataZasw starts with, which is
    // why the ERP-7 test compares only the first ten characters of that column.
    static QString today() { return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")); }
    // QFAIL marks the test failed but returns only from this helper, so the calling test goes on
    // to its next step; focus is set first so the typed keys land in this edit.
    static void typeInto(QWidget* edit, const QString& text)
    {
        if (!edit)
            QFAIL("no field to type into");
        edit->setFocus();
        TypeText(edit, text);
    }
    // Lists, in Skladnik order, the four-character component symbols stored for JK 1 under one
    // column (Typ) of a rules table; one-character rows are left out because kindTexts shows those
    // hold the column's kind text. Callers only use contains on the result.
    QString rules(const QString& table, int column)
    {
        return ColumnOf(demo, QStringLiteral("SELECT Skladnik FROM %1 WHERE JK = 1 AND Typ = %2 AND len(Skladnik) = 4 ORDER BY Skladnik")
                                  .arg(table)
                                  .arg(column));
    }
    // The option "Wyn.roczne (31) przypisywać do poprzedniego roku" above the certificates.
    static QCheckBox* annualToPreviousYear(QWidget* w)
    {
        // qobject_cast gives null when the button found by that caption is not a QCheckBox, and
        // the callers call isChecked on the result directly.
        return qobject_cast<QCheckBox*>(user::button(w, QStringLiteral("Wyn.roczne (31) przypisywać do poprzedniego roku")));
    }
    // The page of the tab shown.
    static QWidget* shownPage(QWidget* w) { return user::find<QTabWidget>(w)->currentWidget(); }
    // The grid of the rows tab shown.
    static widgets::DataGrid* rowsGrid(QWidget* w) { return user::find<widgets::DataGrid>(shownPage(w)); }
    // An amount as a grid shows it ("12 111,25"), written plainly ("12111.25").
    static QString plainAmount(QString shown)
    {
        shown.remove(QRegularExpression(QStringLiteral("\\s")));
        return shown.replace(u',', u'.');
    }
    // The grid's column with the title.
    static int columnTitled(const QAbstractItemView* grid, const QString& title)
    {
        // Compares the horizontal header text exactly and returns the first match, or -1 when no
        // title matches; annualPay checks the result is above 0 because column 0 holds the year.
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (grid->model()->headerData(column, Qt::Horizontal).toString() == title)
                return column;
        return -1;
    }
    // The year edit of the excess tab's row (0 the first), the tab shown.
    static QWidget* excessYear(QWidget* w, int row = 0)
    {
        // Null when the tab cannot be shown; row counts the edits under the "Rok" heading from
        // zero, so row 2 is the third edit, the one the excess test stores in PwR3.
        return user::showTab(w, QStringLiteral("Przekroczenie podstawy")) ? user::underHeading(w, QStringLiteral("Rok"), row)
                                                                         : nullptr;
    }
    static QWidget* excessMonth(QWidget* w, int row)
    {
        // Same search as excessYear under the "Miesiąc" heading; row 2 here is stored in PwM3.
        return user::showTab(w, QStringLiteral("Przekroczenie podstawy")) ? user::underHeading(w, QStringLiteral("Miesiąc"), row)
                                                                         : nullptr;
    }

    // The tab of the wage-transfer rules, shown.
    static QWidget* showRules(QWidget* w)
    {
        // The page is taken only after showTab succeeds, so the rules helpers below search inside
        // that tab's page alone; null means the tab could not be shown.
        return user::showTab(w, QStringLiteral("Zasady przenoszenia wynagrodzeń")) ? shownPage(w) : nullptr;
    }
    static QListWidgetItem* component(QWidget* rules, const QString& symbol)
    {
        // The entries carry more text after the symbol, so a match is by prefix; the first
        // matching entry wins, and null means the list offers no such component, as the B001 check
        // expects.
        const auto* list = user::find<QListWidget>(rules);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(symbol))
                return list->item(i);
        return nullptr;
    }
    // The first combo box on the rules page is the column chooser; its text is the column
    // currently shown.
    static QString shownColumn(QWidget* rules) { return user::find<QComboBox>(rules)->currentText(); }
    [[nodiscard]] static bool chooseColumn(QWidget* rules, int column)
    {
        // Column numbers start at 2, so the item index is column - 2: column 2 is item 0, column 3
        // item 1, column 7 item 5. nodiscard makes each caller check that the choice took.
        auto* columns = user::find<QComboBox>(rules);
        return user::choose(columns, columns->itemText(column - 2));
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so each starts from the demo as it is
    // set up.
    void init() { demo.start(); }
    void cleanup()
    {
        // The demo is stopped first; the check then fails a test that left any of the three
        // windows open, even when its own checks passed.
        demo.stop();
        QVERIFY(!FindForm<TfZusZ3>() && !FindForm<TfZusRp7>() && !FindForm<TfZusERP7>());
    }

    // --- memo fields ----------------------------------------------------------------------

    // Lines typed into a memo of a certificate are saved with their breaks and
    // come back as lines when the window is opened again.
    void memoFieldsKeepTheirLines_data()
    {
        // Each row names the window, the memo's table column, its on-screen label, the certificate
        // table, that table's key column and the person number.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("person"); // one with a certificate of the kind
        // The Z-3 memo of point 16 lives in column P17 and its table is keyed by UID, while the
        // ERP-7 rows below are keyed by ID.
        QTest::newRow("Z-3 point 16") << "Z3" << "P17" << "16. Uwagi" << "kdtZusZ3" << "UID" << 2;
        // Each ERP-7 memo gets its column name as the row name and its label exactly as the window
        // shows it, since the memo is found by that label.
        const std::pair<const char*, const char*> erp7Memos[] = {
            {"WynChor", "1. Wynagrodzenie za czas niezdolności do pracy na podstawie art. 92 Kodeksu pracy lub innych "
                        "odrębnych przepisów (podać okresy od-do)"},
            {"ZasChor", "2. Zasiłek chorobowy/opiekuńczy/ macierzyński wypłacony po 14 listopada 1991 r. (podać okresy od-do)"},
            {"Uwagi", "Dodatkowe informacje/ uwagi"},
            {"Pelnomocnik", "Informacje dotyczące pełnomocnika upoważnionego przez płatnika składek do wystawienia "
                            "zaświadczenia"},
            {"InfDok", "Informacja o dokumentach"}};
        // fromUtf8 keeps the Polish letters of the labels intact.
        for (const auto& [field, label] : erp7Memos)
            QTest::newRow(field) << "ERP7" << field << QString::fromUtf8(label) << "kdtZusERP7" << "ID" << 7;
    }
    void memoFieldsKeepTheirLines()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(int, person);
        // Used twice, so the second read of the memo comes from a window opened afresh after the
        // first was closed, not from the widgets just edited.
        auto open = [&]() -> TZusCertificateForm* {
            TZusCertificateForm* w = window == QLatin1String("Z3") ? static_cast<TZusCertificateForm*>(OpenZusWindow<TfZusZ3>())
                                                                   : OpenZusWindow<TfZusERP7>();
            ChoosePerson(w, person);
            ChooseCertificates(w);
            return w;
        };
        TZusCertificateForm* w = open();
        QVERIFY2(RowsShown(w) > 0, "the demo person has no certificate");
        QVERIFY(w->CurrentCertificate());
        // The key is kept as text to go into the SQL and to compare with the current certificate
        // after reopening.
        const QString certificate = w->CurrentCertificate()->key.toString();
        auto* memo = user::labelled<TR27_DBMemo>(w, label);
        QVERIFY(memo);
        // Edit mode comes first; the viewport click focuses the memo and Ctrl+A selects its old
        // text, so the typed lines replace it.
        ClickNav(w, navbEDIT);
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        TypeText(memo, QStringLiteral("od 01-02-2024"));
        // Return inside the memo starts the second line instead of leaving the field.
        QTest::keyClick(memo, Qt::Key_Return);
        TypeText(memo, QStringLiteral("do 29-02-2024"));
        ClickNav(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // The stored value has a CR LF pair between the lines, while the widget later shows a
        // single LF: the two compares check both forms of the same text.
        QCOMPARE(demo.value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'").arg(field, table, key, certificate)),
                 QStringLiteral("od 01-02-2024\r\ndo 29-02-2024"));
        ChildFrame(w)->close();
        // Processing events lets the close take effect before open() runs again.
        QCoreApplication::processEvents();
        w = open();
        QVERIFY(w->CurrentCertificate());
        // The reopened window must land on the same certificate, or the memo compared below would
        // belong to another one.
        QCOMPARE(w->CurrentCertificate()->key.toString(), certificate);
        memo = user::labelled<TR27_DBMemo>(w, label);
        QVERIFY(memo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("od 01-02-2024\ndo 29-02-2024"));
        SaveSnapshot(memo->parentWidget(), QStringLiteral("memo_") + window + u'_' + field);
    }

    // --- Z-3 ----------------------------------------------------------------------------

    void newZ3StartsTodayForThePerson()
    {
        TfZusZ3* w = OpenZusWindow<TfZusZ3>();
        ChoosePerson(w, 20);
        ChooseCertificates(w);
        // Adding puts the new certificate into edit with the absence-start edit focused, enabled
        // and prefilled with today.
        ClickNav(w, navbADD);
        QVERIFY(user::labelled(w, QStringLiteral("Absencja od dnia"))->hasFocus());
        QVERIFY(user::labelled(w, QStringLiteral("Absencja od dnia"))->isEnabled());
        QCOMPARE(user::labelled<QLineEdit>(w, QStringLiteral("Absencja od dnia"))->text(), today());
        // Saving with nothing else typed must pass; the row is then tied to the person through
        // UID_tblPracownicy, compared with the UID of employee 20 of JK 1.
        ClickNav(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        const std::optional<ZusCertificateRef> saved = w->CurrentCertificate();
        QVERIFY(saved);
        QCOMPARE(saved->date, QDate::currentDate());
        QCOMPARE(demo.value(QStringLiteral("SELECT UID_tblPracownicy FROM kdtZusZ3 WHERE UID = '%1'").arg(saved->key.toString())),
                 demo.value("SELECT UID FROM tblPracownicy WHERE JK = 1 AND NrEto = 20"));
    }

    // A certificate just added and saved is filled, and stays current, though
    // it is not the newest of the person's.
    void fillOfANewZ3ComesBackOnIt()
    {
        TfZusZ3* w = OpenZusWindow<TfZusZ3>();
        ChoosePerson(w, 2);
        ChooseCertificates(w);
        ClickNav(w, navbADD);
        auto* absenceFrom = user::labelled<QLineEdit>(w, QStringLiteral("Absencja od dnia"));
        QVERIFY(absenceFrom);
        absenceFrom->setFocus();
        // selectAll makes the typed date replace the prefilled one rather than join it.
        absenceFrom->selectAll();
        QTest::keyClicks(absenceFrom, QStringLiteral("04-01-2021"));
        ClickNav(w, navbUPDATE);
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // The person now has three certificates and the new one sits in row 2, the third.
        QCOMPARE(RowsShown(w), 3);
        QVERIFY(w->CurrentCertificate());
        const QString key = w->CurrentCertificate()->key.toString();
        QCOMPARE(user::find<QTableView>(w)->currentIndex().row(), 2);
        // The fill works on the current certificate; the key compared after it shows the fill came
        // back to this row and did not move to another.
        Press(w, QStringLiteral("Podstaw dane"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QVERIFY(w->CurrentCertificate());
        QCOMPARE(w->CurrentCertificate()->key.toString(), key);
        const auto stored = [&](const char* field) {
            return demo.value(QStringLiteral("SELECT %1 FROM kdtZusZ3 WHERE UID = '%2'").arg(QLatin1String(field), key));
        };
        QCOMPARE(stored("P1_1"), QStringLiteral("01-12-2015"));
        QCOMPARE(stored("P11"),
                 demo.value("SELECT KontoBankowe FROM tblPracownicy WHERE JK = 1 AND NrEto = 2").remove(u' '));
        // Only one Z-3 row has P1_1 set and an Aktualizacja after the threshold in the query, so
        // the fill wrote to this certificate alone.
        QCOMPARE(demo.value("SELECT count(*) FROM kdtZusZ3 WHERE P1_1 IS NOT NULL AND Aktualizacja > '2025-01-01'").toInt(), 1);
    }

    // A fill pressed while a new certificate is unsaved leaves it in edit with no current
    // certificate and stores nothing: the table keeps its count of five.
    void fillWhileEditingDoesNothing()
    {
        TfZusZ3* w = OpenZusWindow<TfZusZ3>();
        ChoosePerson(w, 20);
        ChooseCertificates(w);
        ClickNav(w, navbADD);
        Press(w, QStringLiteral("Podstaw dane"));
        QVERIFY(user::labelled(w, QStringLiteral("Absencja od dnia"))->isEnabled()); // the new one still edited
        QVERIFY(!w->CurrentCertificate());
        QCOMPARE(demo.value("SELECT count(*) FROM kdtZusZ3").toInt(), 5);
    }

    // --- Rp-7 --------------------------------------------------------------------------------

    void rp7WagesSumTheirColumns()
    {
        TfZusRp7* w = OpenZusWindow<TfZusRp7>();
        ChoosePerson(w, 20);
        ChooseCertificates(w);
        // Adding and saving at once gives a certificate dated today to hang the wage rows on.
        ClickNav(w, navbADD);
        ClickNav(w, navbUPDATE);
        QVERIFY(w->CurrentCertificate());
        QCOMPARE(w->CurrentCertificate()->date, QDate::currentDate());
        const QString certificate = w->CurrentCertificate()->key.toString();
        QVERIFY(user::showTab(w, QStringLiteral("3.Wynagrodzenia")));
        QCOMPARE(ShownTab(w), QStringLiteral("3.Wynagrodzenia"));
        // Dodaj on the wages tab starts a row; the year and two amounts go into their labelled
        // edits and Zapisz stores it in kdtZusRp7_w under the certificate's UID.
        QVERIFY(user::click(w, QStringLiteral("Dodaj")));
        typeInto(user::labelled(w, QStringLiteral("Rok")), QStringLiteral("2024"));
        typeInto(user::labelled(w, QStringLiteral("Stałe składniki  (2)")), QStringLiteral("1000"));
        // The amount is typed with a decimal comma as the edit takes it.
        typeInto(user::labelled(w, QStringLiteral("(6)")), QStringLiteral("200,50"));
        QVERIFY(user::click(w, QStringLiteral("Zapisz")));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(demo.value(QStringLiteral("SELECT W1 FROM kdtZusRp7_w WHERE UID_kdtZusRp7 = '%1'").arg(certificate)),
                 QStringLiteral("2024"));
        // Razem shows the sum of the typed components, 1000 + 200,50 = 1 200,50, with a space
        // grouping the thousands.
        QCOMPARE(user::cell(rowsGrid(w), 0, columnTitled(rowsGrid(w), QStringLiteral("Razem"))), QStringLiteral("1 200,50"));
        QVERIFY(user::showTab(w, QStringLiteral("Załączniki")));
        QVERIFY(user::click(w, QStringLiteral("Dodaj")));
        // A first attachment is numbered 1; Porzuć then drops it so nothing is stored.
        QCOMPARE(user::labelled<QLineEdit>(w, QStringLiteral("Numer zalącznika"))->text(), QStringLiteral("1"));
        QVERIFY(user::click(w, QStringLiteral("Porzuć")));
    }

    void rp7AttachmentTypes()
    {
        TfZusRp7* w = OpenZusWindow<TfZusRp7>();
        ChoosePerson(w, 11);
        ChooseCertificates(w);
        QVERIFY(user::showTab(w, QStringLiteral("Załączniki")));
        QCOMPARE(rowsGrid(w)->model()->rowCount(), 2);
        // The text compared keeps its leading space exactly as the grid gives it.
        QCOMPARE(user::cell(rowsGrid(w), 0, 1), QStringLiteral(" wynagrodzenie chorobowe"));
        // Both updates change the stored types straight in the database; choosing the certificates
        // again makes the window read them anew.
        demo.run("UPDATE kdtZusRp7_z SET Ztyp = 4 WHERE Ztyp = 1");
        demo.run("UPDATE kdtZusRp7_z SET Ztyp = 9 WHERE Ztyp = 5");
        ChooseCertificates(w);
        QVERIFY(user::showTab(w, QStringLiteral("Załączniki")));
        QCOMPARE(user::cell(rowsGrid(w), 0, 1), QStringLiteral("zasiłek rechabilitacyjny"));
        QCOMPARE(user::cell(rowsGrid(w), 1, 1), QStringLiteral("???"));
        // Sizing the main window and maximizing the frame gives the saved snapshot of the rules
        // tab a fixed size.
        demo.mainWindow->resize(1000, 700);
        ChildFrame(w)->showMaximized();
        QVERIFY(showRules(w));
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zus_rp7_rules"));
    }

    // Both fill options start off, are changed, used by the fill, written as settings under
    // WinPrefs\fZusRp7 on leaving and shown again on the next open, while a window opened with 2
    // starts with the tick off.
    void rp7FillTakesItsOptionsAndKeepsThem()
    {
        TfZusRp7* w = OpenZusWindow<TfZusRp7>();
        ChoosePerson(w, 11);
        ChooseCertificates(w);
        QVERIFY(!annualToPreviousYear(w)->isChecked());
        QCOMPARE(wagesTakenFrom(w)->itemIndex(), 0);
        // Space on the check box ticks it as a user would; press reports whether the key could be
        // sent.
        QVERIFY(user::press(annualToPreviousYear(w), Qt::Key_Space));
        // Item 1 of the wages choice, the one the data rows of the annual-pay test call
        // "podatkowo".
        ClickItem(wagesTakenFrom(w), 1);
        Press(w, QStringLiteral("Podstaw dane"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QVERIFY(w->CurrentCertificate());
        QCOMPARE(demo.value(QStringLiteral("SELECT P11 FROM kdtZusRp7 WHERE UID = '%1'").arg(w->CurrentCertificate()->key.toString())),
                 QStringLiteral("Dąbrowski Mateusz"));
        // The fill also changes the certificate's date, here to one from the demo data rather than
        // today.
        QCOMPARE(w->CurrentCertificate()->date, QDate(2024, 1, 15));
        // the 2024 lists by the unit's rules: fixed and variable components, with the kind of the variable ones
        QVERIFY(user::showTab(w, QStringLiteral("3.Wynagrodzenia")));
        // The row is found by its year in column 0, so the test does not rely on the grid's row
        // order.
        const int year = user::rowShowing(rowsGrid(w), 0, QStringLiteral("2024"));
        QVERIFY(year >= 0);
        QVERIFY(plainAmount(user::cell(rowsGrid(w), year, columnTitled(rowsGrid(w), QStringLiteral("Skł.stałe (2)")))).toDouble() > 10000);
        QCOMPARE(user::cell(rowsGrid(w), year, columnTitled(rowsGrid(w), QStringLiteral("Rodzaj (3)"))),
                 QStringLiteral("premie, nadgodziny"));
        ChooseCertificates(w);
        ClickNav(w, navbEXIT);
        // QTRY_VERIFY polls until the form is gone, since the exit closes it through the event
        // loop.
        QTRY_VERIFY(!FindForm<TfZusRp7>());
        // The settings are read only after the window is gone: 1 for the tick and 1 for item 1 of
        // the wages choice.
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fZusRp7"), QStringLiteral("1_Wyn31")), QStringLiteral("1"));
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fZusRp7"), QStringLiteral("1_Podatkowo")), QStringLiteral("1"));
        TfZusRp7* again = OpenZusWindow<TfZusRp7>();
        ChooseCertificates(again);
        QVERIFY(annualToPreviousYear(again)->isChecked());
        QCOMPARE(wagesTakenFrom(again)->itemIndex(), 1);
        // Closed before the window for 2 is opened, so FindForm cannot see the old one.
        CloseChildWindow(again);
        QTRY_VERIFY(!FindForm<TfZusRp7>());
        TfZusRp7* otherUnit = OpenZusWindow<TfZusRp7>(2);
        ChooseCertificates(otherUnit);
        // The tick saved under keys beginning with 1_ does not show in the window opened with 2.
        QVERIFY(!annualToPreviousYear(otherUnit)->isChecked());
    }

    // The annual pay of 2023 (component W031, "Premia roczna") paid on the demo's list
    // of February 2024: it counts in 2024, or with "Wyn.roczne (31) przypisywać do
    // poprzedniego roku" ticked in a row of 2023, the rest of 2024 staying where it
    // was; by the pay dates as by the accounting months. Rp-7: the bonus column of
    // Wróbel (3 100 of 12 111,25) and Górski (1 750 of 5 490); ERP-7: the pay column
    // of Jędrzejczak (3 600 of 108 144).
    void annualPayCountsInThePreviousYearWhenTicked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("person");
        QTest::addColumn<bool>("previousYear");
        QTest::addColumn<int>("payMonths"); // Rp-7: 0 "księgowo", 1 "podatkowo"
        QTest::addColumn<QString>("column"); // its title in the wages grid
        QTest::addColumn<QString>("years"); // year: the column's amount
        // Titles of the grid columns compared: the Rp-7 bonus column and the ERP-7 pay column.
        const char* bonus = "Skł.zm.(3)";
        const char* pay = "Wynagrodzenia  1 (2)";
        // With the tick off the whole 12111.25 stays in the year paid; ticked, the 3100 annual pay
        // gets a row of the year before and the year paid keeps 12111.25 - 3100 = 9011.25.
        QTest::newRow("Rp-7 in the year paid") << "Rp7" << 14 << false << 0 << bonus << "2024: 12111.25";
        QTest::newRow("Rp-7 in the year before") << "Rp7" << 14 << true << 0 << bonus << "2023: 3100.00|2024: 9011.25";
        // By pay dates the same split: 5490 - 1750 = 3740 stays in the year paid.
        QTest::newRow("Rp-7 by pay dates, the year paid") << "Rp7" << 8 << false << 1 << bonus << "2024: 5490.00";
        QTest::newRow("Rp-7 by pay dates, the year before") << "Rp7" << 8 << true << 1 << bonus << "2023: 1750.00|2024: 3740.00";
        // ERP-7 amounts are compared without decimals, as plainAmount leaves the grid text;
        // ticked, 108144 - 3600 = 104544, and the two older rows do not change.
        QTest::newRow("ERP-7 in the year paid") << "ERP7" << 7 << false << 0 << pay
                                                << "2021: 7015.68|2022: 7349.76|2024: 108144";
        QTest::newRow("ERP-7 in the year before") << "ERP7" << 7 << true << 0 << pay
                                                  << "2021: 7015.68|2022: 7349.76|2023: 3600|2024: 104544";
    }
    void annualPayCountsInThePreviousYearWhenTicked()
    {
        QFETCH(QString, kind);
        QFETCH(int, person);
        QFETCH(bool, previousYear);
        QFETCH(int, payMonths);
        QFETCH(QString, column);
        QFETCH(QString, years);
        TZusWagesForm* w = openWages(kind);
        ClickItem(PersonFilter(w, 1), 0); // everybody: two of them have left
        ChoosePerson(w, person);
        QCOMPARE(CurrentNrEto(w), person);
        ChooseCertificates(w);
        QVERIFY2(RowsShown(w) > 0, "the demo person has no certificate");
        // A press toggles the tick, so it is pressed only when its state differs from the row's.
        if (annualToPreviousYear(w)->isChecked() != previousYear)
            QVERIFY(user::press(annualToPreviousYear(w), Qt::Key_Space));
        // Only the Rp-7 window has the wages choice; for ERP-7 the payMonths value is not used.
        if (auto* rp7 = qobject_cast<TfZusRp7*>(w))
            ClickItem(wagesTakenFrom(rp7), payMonths);
        Press(w, QStringLiteral("Podstaw dane"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        // The two windows title their wages tab differently.
        QVERIFY(user::showTab(w, kind == QLatin1String("Rp7") ? QStringLiteral("3.Wynagrodzenia") : QStringLiteral("Wynagrodzenia")));
        const widgets::DataGrid* wages = rowsGrid(w);
        const int amounts = columnTitled(wages, column);
        // Column 0 holds the year, so a found amount column must be above it.
        QVERIFY(amounts > 0);
        QStringList shown;
        for (int row = 0; row < wages->model()->rowCount(); ++row)
            shown << user::cell(wages, row, 0) + QStringLiteral(": ") + plainAmount(user::cell(wages, row, amounts));
        // Sorting puts the "year: amount" pieces in year order whatever the grid's order, to match
        // the data rows written year by year.
        shown.sort();
        QCOMPARE(shown.join(u'|'), years);
    }

    // --- wage-transfer rules ------------------------------------------------------------------

    void rules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::newRow("Rp-7") << "Rp7" << "kdsZusRp7";
        QTest::newRow("ERP-7") << "ERP7" << "kdsZusERP7";
    }
    // Checks the first column shown, a save that moves a component into column 2 and drops
    // another, and how unsaved ticks fare when the column is switched.
    void rules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        TZusWagesForm* w = openWages(kind);
        QWidget* tab = showRules(w);
        QVERIFY(tab);
        QCOMPARE(shownColumn(tab), user::find<QComboBox>(tab)->itemText(0)); // column 2
        QCOMPARE(component(tab, "W001")->checkState(), Qt::Checked);
        // B001 is not offered in the list at all.
        QVERIFY(!component(tab, "B001"));
        // Counts JK 1 rows of every column but 2, before and after the save.
        const QString otherColumns = QStringLiteral("SELECT count(*) FROM %1 WHERE JK = 1 AND Typ <> 2").arg(table);
        const int othersBefore = demo.value(otherColumns).toInt();

        // a component saved under another column moves to column 2
        component(tab, "W007")->setCheckState(Qt::Checked);
        component(tab, "W001")->setCheckState(Qt::Unchecked);
        // One save writes both ticks: W007 comes into column 2 and W001 leaves it.
        QVERIFY(user::click(tab, QStringLiteral("Zapisz zmiany")));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(ColumnOf(demo, QStringLiteral("SELECT Typ FROM %1 WHERE Skladnik = 'W007' AND JK = 1").arg(table)), QStringLiteral("2"));
        QVERIFY(!rules(table, 2).contains(QStringLiteral("W001")));
        QVERIFY(rules(table, 2).contains(QStringLiteral("W002")));
        // W007 left another column, so those hold one row fewer; with the count down by exactly
        // one, the unticked W001 went to no other column.
        QCOMPARE(demo.value(otherColumns).toInt(), othersBefore - 1);
        // W007 only changed its Typ and W001 was removed, so JK 1 is one row down on its start;
        // the compare expects that to sit one below JK 2.
        QCOMPARE(demo.value(QStringLiteral("SELECT count(*) FROM %1 WHERE JK = 2").arg(table)).toInt(),
                 demo.value(QStringLiteral("SELECT count(*) FROM %1 WHERE JK = 1").arg(table)).toInt() + 1);

        // the column shown again keeps unsaved ticks; another column drops them
        component(tab, "W001")->setCheckState(Qt::Checked);
        // Back on column 2, whose tick is unsaved, W001 keeps it.
        QVERIFY(chooseColumn(tab, 2));
        QCOMPARE(component(tab, "W001")->checkState(), Qt::Checked);
        // Column 3 shows its own saved state, with neither component ticked; going back to 2 then
        // shows the saved state, W001 off and W007 on, so the unsaved tick is gone.
        QVERIFY(chooseColumn(tab, 3));
        QCOMPARE(component(tab, "W001")->checkState(), Qt::Unchecked);
        QCOMPARE(component(tab, "W007")->checkState(), Qt::Unchecked);
        QVERIFY(chooseColumn(tab, 2));
        QCOMPARE(component(tab, "W001")->checkState(), Qt::Unchecked);
        QCOMPARE(component(tab, "W007")->checkState(), Qt::Checked);
    }

    // Each row pairs a column with whether the rules tab offers a Rodzaj edit for it, and with
    // kindColumn, a column of the same window that offers one.
    void kindTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("hasKind");
        QTest::addColumn<int>("kindColumn"); // a column with a kind of the window
        QTest::newRow("Rp-7 fixed") << "Rp7" << "kdsZusRp7" << 2 << false << 3;
        QTest::newRow("Rp-7 variable") << "Rp7" << "kdsZusRp7" << 3 << true << 3;
        QTest::newRow("Rp-7 in kind") << "Rp7" << "kdsZusRp7" << 5 << true << 5;
        QTest::newRow("Rp-7 last") << "Rp7" << "kdsZusRp7" << 6 << false << 3;
        QTest::newRow("ERP-7 benefits") << "ERP7" << "kdsZusERP7" << 3 << false << 7;
        QTest::newRow("ERP-7 other") << "ERP7" << "kdsZusERP7" << 7 << true << 7;
    }
    // Checks that a kind text is stored once per column that has a kind, replaced rather than
    // added on a second save, and not stored for a column without one.
    void kindTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(bool, hasKind);
        QFETCH(int, kindColumn);
        // Clears the table's kind rows, those with a one-character Skladnik, so the count read
        // below starts at zero.
        demo.run(QStringLiteral("DELETE FROM %1 WHERE len(Skladnik) = 1").arg(table));
        TZusWagesForm* w = openWages(kind);
        QWidget* tab = showRules(w);
        QVERIFY(tab);
        QVERIFY(chooseColumn(tab, column));
        // A line edit exists on the page just when the chosen column has a kind.
        QCOMPARE(user::find<QLineEdit>(tab) != nullptr, hasKind);
        // The query joins the count and the text as "count:text", e.g. "1:premie" when one kind
        // row is stored and "0:" when none is.
        const QString labels = QStringLiteral("SELECT CAST(count(*) AS varchar(5)) + ':' + IsNull(max(Napis), '') FROM %1 "
                                              "WHERE JK = 1 AND Typ = %2 AND len(Skladnik) = 1")
                                   .arg(table)
                                   .arg(column);
        // Two rounds: the second text overwrites the first, so the count must stay at 1 rather
        // than grow to 2.
        for (const QString& text : {QStringLiteral("premie"), QStringLiteral("premie i nagrody")}) {
            // a column without a kind keeps the text typed for another one, hidden
            QVERIFY(chooseColumn(tab, kindColumn));
            QVERIFY(user::type(user::labelled(tab, QStringLiteral("Rodzaj")), text));
            QVERIFY(chooseColumn(tab, column));
            QVERIFY(user::click(tab, QStringLiteral("Zapisz zmiany")));
            // For a column without a kind, the text typed on kindColumn must not be stored under
            // this column.
            QCOMPARE(demo.value(labels), hasKind ? QStringLiteral("1:") + text : QStringLiteral("0:"));
        }
        if (hasKind) {
            auto* kindText = user::labelled<QLineEdit>(tab, QStringLiteral("Rodzaj"));
            // Typing and erasing leaves the edit empty; switching to column 2 and back must bring
            // the stored text back, the second one saved.
            QVERIFY(user::type(kindText, QStringLiteral("x")));
            QVERIFY(user::press(kindText, Qt::Key_Backspace));
            QCOMPARE(kindText->text(), QString());
            QVERIFY(chooseColumn(tab, 2));
            QVERIFY(chooseColumn(tab, column));
            QCOMPARE(user::labelled<QLineEdit>(tab, QStringLiteral("Rodzaj"))->text(), QStringLiteral("premie i nagrody"));
        }
    }

    // --- ERP-7 -----------------------------------------------------------------------------

    void erp7FillOfANewCertificate()
    {
        TfZusERP7* w = OpenZusWindow<TfZusERP7>();
        ChoosePerson(w, 20);
        ChooseCertificates(w);
        ClickNav(w, navbADD);
        // A new certificate is in edit, so the excess edits are enabled.
        QVERIFY(excessYear(w)->isEnabled());
        ChooseCertificates(w);
        // Filling an unsaved new certificate first stores it: the highest ID, above 3, gets
        // today's DataZasw and the employment start in Zatr.
        Press(w, QStringLiteral("Podstaw dane"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        const int key = demo.value("SELECT max(ID) FROM kdtZusERP7").toInt();
        QVERIFY(key > 3);
        // left(10) drops any time part so only the date is compared.
        QCOMPARE(demo.value(QStringLiteral("SELECT DataZasw FROM kdtZusERP7 WHERE ID = %1").arg(key)).left(10), today());
        QCOMPARE(demo.value(QStringLiteral("SELECT Zatr FROM kdtZusERP7 WHERE ID = %1").arg(key)), QStringLiteral("01-08-2008 - "));
        QVERIFY(excessYear(w)->isEnabled()); // edited again
        // While edited again no certificate is current; saving makes the stored one current under
        // the same ID and disables the excess edits.
        QVERIFY(!w->CurrentCertificate());
        ChooseCertificates(w);
        ClickNav(w, navbUPDATE);
        QVERIFY(w->CurrentCertificate());
        QCOMPARE(w->CurrentCertificate()->key.toInt(), key);
        QVERIFY(!excessYear(w)->isEnabled());
    }

    // Filling a saved, browsed certificate writes Zatr but leaves the window browsing, with
    // certificate 1 still current and the excess edits disabled.
    void erp7FillOfASavedCertificateStaysInBrowse()
    {
        TfZusERP7* w = OpenZusWindow<TfZusERP7>();
        ChoosePerson(w, 7);
        ChooseCertificates(w);
        Press(w, QStringLiteral("Podstaw dane"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QVERIFY(w->CurrentCertificate()); // browsed, not edited
        QVERIFY(!excessYear(w)->isEnabled());
        QCOMPARE(w->CurrentCertificate()->key.toInt(), 1);
        QCOMPARE(demo.value("SELECT Zatr FROM kdtZusERP7 WHERE ID = 1"), QStringLiteral("01-03-2008 - "));
    }

    // Text typed in edit mode is stored before the fill writes its fields, and the window returns
    // to edit; the query reads NKP and Zatr as "NKP|Zatr".
    void erp7EditedCertificateIsSavedBeforeTheFill()
    {
        TfZusERP7* w = OpenZusWindow<TfZusERP7>();
        ChoosePerson(w, 7);
        ChooseCertificates(w);
        ClickNav(w, navbEDIT);
        typeInto(user::labelled(w, QStringLiteral("Numer Konta Płatnika (NKP) przed 1999")), QStringLiteral("123"));
        Press(w, QStringLiteral("Podstaw dane"));
        QVERIFY(user::labelled(w, QStringLiteral("Numer Konta Płatnika (NKP) przed 1999"))->isEnabled()); // edited again
        QVERIFY(!w->CurrentCertificate());
        QCOMPARE(demo.value("SELECT NKP + '|' + Zatr FROM kdtZusERP7 WHERE ID = 1"), QStringLiteral("123|01-03-2008 - "));
    }

    // An insert that answers no key (a trigger wrote the last row elsewhere)
    // is reported and nothing is filled.
    void erp7NewCertificateWithoutAKey()
    {
        TfZusERP7* w = OpenZusWindow<TfZusERP7>();
        // The native SQLite handle lets the test create a TEMP table and trigger that exist only
        // on this connection.
        sqlite3* db = data::sqlite::nativeHandle(demo.module->SERWER->backend());
        // After each insert into kdtZusERP7 the trigger writes a row into zus_log; SQLITE_OK means
        // both statements ran.
        QCOMPARE(sqlite3_exec(db,
                              "CREATE TEMP TABLE zus_log (x); CREATE TEMP TRIGGER zus_log_t AFTER INSERT ON kdtZusERP7 "
                              "BEGIN INSERT INTO zus_log VALUES (NEW.ID); END",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        ChoosePerson(w, 20);
        ChooseCertificates(w);
        ClickNav(w, navbADD);
        // The script's requests are read after the press: exactly one message, with the caption
        // below and text starting with a line break.
        DialogScript script;
        Press(w, QStringLiteral("Podstaw dane"));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].caption, QStringLiteral(" U W A G A !!!"));
        QVERIFY(script.requests()[0].text.startsWith(QStringLiteral("\r\n")));
        // No ERP-7 row of the UID in the query has Zatr set, so nothing was filled, and the window
        // still lists one certificate.
        QCOMPARE(demo.value("SELECT count(*) FROM kdtZusERP7 WHERE Zatr IS NOT NULL AND UID_tblPracownicy = "
                            "'{0329B508-FBEC-5776-B132-F25B05087215}'"),
                 QStringLiteral("0"));
        QCOMPARE(RowsShown(w), 1);
    }

    // Zal on the certificate follows its attachment rows: 0 with none, 1 after one is saved, 0
    // again once it is deleted.
    void erp7AttachmentFlagFollowsItsRows()
    {
        TfZusERP7* w = OpenZusWindow<TfZusERP7>();
        ChoosePerson(w, 20);
        ChooseCertificates(w);
        ClickNav(w, navbADD);
        ClickNav(w, navbUPDATE);
        QVERIFY(w->CurrentCertificate());
        const int certificate = w->CurrentCertificate()->key.toInt();
        const QString attached = QStringLiteral("SELECT count(*) FROM kdtZusERP7 WHERE Zal = 1 AND ID = %1").arg(certificate);
        QCOMPARE(demo.value(attached), QStringLiteral("0"));
        QVERIFY(user::showTab(w, QStringLiteral("Załącznik")));
        QCOMPARE(ShownTab(w), QStringLiteral("Załącznik"));
        QVERIFY(user::click(w, QStringLiteral("Dodaj")));
        // A new attachment starts at the first absence type, stored as Ztyp 1 per the count below.
        QCOMPARE(user::titled<widgets::RadioGroup>(w, QStringLiteral("Typ nieobecności"))->itemIndex(), 0);
        typeInto(user::labelled(w, QStringLiteral("od dnia")), QStringLiteral("01-02-2024"));
        QVERIFY(user::click(w, QStringLiteral("Zapisz")));
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join("; ")));
        QCOMPARE(demo.value(QStringLiteral("SELECT count(*) FROM kdtZusERP7z WHERE Ztyp = 1 AND ID_kdtZusERP7 = %1").arg(certificate)),
                 QStringLiteral("1"));
        QCOMPARE(demo.value(attached), QStringLiteral("1"));
        // The responder answers yes to the delete confirmation and is reset straight after, so
        // later tests get no automatic answer.
        widgets::setConfirmResponder([](const widgets::ConfirmRequest&) { return true; });
        QVERIFY(user::click(w, QStringLiteral("Usuń")));
        widgets::setConfirmResponder({});
        QCOMPARE(demo.value(attached), QStringLiteral("0"));
        // Other certificates keep their flag: two rows still have Zal = 1.
        QCOMPARE(demo.value("SELECT count(*) FROM kdtZusERP7 WHERE Zal = 1"), QStringLiteral("2"));
    }

    // Excess edits are disabled while browsing and enabled in edit; the third row's year and month
    // are saved to PwR3 and PwM3, read back as "year month".
    void erp7ExcessMonthsOnlyWhileEdited()
    {
        TfZusERP7* w = OpenZusWindow<TfZusERP7>();
        ChoosePerson(w, 7);
        ChooseCertificates(w);
        QVERIFY(user::showTab(w, QStringLiteral("Przekroczenie podstawy")));
        QCOMPARE(ShownTab(w), QStringLiteral("Przekroczenie podstawy"));
        QVERIFY(!excessYear(w)->isEnabled());
        ChooseCertificates(w);
        ClickNav(w, navbEDIT);
        QVERIFY(user::showTab(w, QStringLiteral("Przekroczenie podstawy")));
        QVERIFY(excessYear(w)->isEnabled());
        // Row 2 counts from zero, so it is the third row of the excess tab.
        typeInto(excessYear(w, 2), QStringLiteral("2024"));
        typeInto(excessMonth(w, 2), QStringLiteral("październik"));
        ChooseCertificates(w);
        ClickNav(w, navbUPDATE);
        QVERIFY(!excessYear(w)->isEnabled());
        QCOMPARE(demo.value("SELECT CAST(PwR3 AS varchar(6)) + ' ' + PwM3 FROM kdtZusERP7 WHERE ID = 1"), QStringLiteral("2024 październik"));
        // Fixed window size and a maximized frame give the excess snapshot a stable size.
        demo.mainWindow->resize(1000, 700);
        ChildFrame(w)->showMaximized();
        QVERIFY(user::showTab(w, QStringLiteral("Przekroczenie podstawy")));
        SaveSnapshot(demo.mainWindow.get(), QStringLiteral("zus_erp7_excess"));
    }
};

// Builds main(), which creates the application object and runs each private slot of the class as a
// test.
QTEST_MAIN(TestZusCertificates)
#include "tst_zus_certificates.moc"
