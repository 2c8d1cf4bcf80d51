// The PIT-40 window on the demo database: a worked return entered through the
// edits and saved, what leaving each field recomputes, the year's tax scale,
// and moving persons back to PIT-11 as one unit.

#include "declarations/tests/pit_window_test.h"

namespace {

// A field of the return as the edit tab shows it: where a row of the table
// of incomes meets a column, or the control on the line of a caption below it
// (the first, or the amount after the typed kind).
struct Field {
    const char* name; // the return's field, for the messages
    QString line;
    QString column; // empty below the table
    // Picks which control on the caption's line is meant: 0 is the first, and 1 is the amount
    // after the typed kind.
    int onLine = 0;
};

// Controls are found by the text they show, so these captions must match the window exactly.
const QString TotalRow = QStringLiteral("8. RAZEM");
const QString OtherDeductions = QStringLiteral("Inne odlicznia od dochodu  -  Podać rodzaj");

// Entries with no column are found by their caption line. onLine defaults to the first control.
const Field Fields[] = {
    {"P1", EmploymentRow, IncomeColumn},
    {"K1", EmploymentRow, CostsColumn},
    {"Z1", EmploymentRow, AdvanceColumn},
    {"P8", TotalRow, IncomeColumn},
    {"K8", TotalRow, CostsColumn},
    {"Z8", TotalRow, AdvanceColumn},
    {"SklSpol", QStringLiteral("Składki na ubezpieczenia społeczne podlegające odliczniu od dochodu"), {}},
    {"odlD2", OtherDeductions, {}, 1},
    {"dochPoOdl", QStringLiteral("Podstawa obliczenia podatku (po zaokrągleniu do pełnych złotych)"), {}},
    {"dolP", QStringLiteral("Doliczenie do podatku"), {}},
    {"pod", QStringLiteral("Obliczony podatek"), {}},
    {"SklZdr", QStringLiteral("Składki na ubezpiecznie zdrowotne"), {}},
    {"SklZdr_odl", QStringLiteral("Kwota skladki zdrowotnej możliwa do odlicznia"), {}},
    {"podN", QStringLiteral("Podatek nalezny"), {}},
    {"DoZaplaty", QStringLiteral("DO ZAPŁATY"), {}},
    {"Nadplata", QStringLiteral("NADPŁATA"), {}},
};

// Searches the table by name. The qobject_cast gives null when the control found is not a
// QLineEdit. An unknown name logs a warning and returns null.
QLineEdit* Edit(QWidget* w, const char* name)
{
    for (const Field& field : Fields)
        if (qstrcmp(field.name, name) == 0)
            return qobject_cast<QLineEdit*>(field.column.isEmpty() ? user::onLineOf(w, field.line, field.onLine)
                                                                   : user::at(w, field.line, field.column));
    qWarning("no field %s in the test's list", name);
    return nullptr;
}
// Serves names that come from QString columns of the test data.
QLineEdit* Edit(QWidget* w, const QString& name) { return Edit(w, qPrintable(name)); }

// The computed fields of the return.
const char* const Computed[] = {"P8", "K8", "Z8", "dochPoOdl", "pod", "SklZdr_odl", "podN", "DoZaplaty", "Nadplata"};

// The computed fields as the edit tab shows them.
QStringList ComputedValues(QWidget* w)
{
    QStringList values;
    for (const char* field : Computed) {
        const QLineEdit* edit = Edit(w, field);
        values << QLatin1String(field) + QLatin1Char('=') + (edit ? edit->text() : QStringLiteral("<none>"));
    }
    return values;
}

// The fields whose values differ between two snapshots.
QStringList Changed(const QStringList& before, const QStringList& after)
{
    QStringList changed;
    // Expects two snapshots from ComputedValues, with the same length and order. It returns the
    // part before '=' of each entry that differs.
    for (qsizetype i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed << before[i].section(u'=', 0, 0);
    return changed;
}

// Popup item captions, matched by their shown text.
const QString UnmarkAll = QStringLiteral("Cofnij zaznaczenie wszystkim");
const QString MoveToPit11 = QStringLiteral("Przypisz osobie Pit-11");
const QString MoveMarkedToPit11 = QStringLiteral("Przypisz zaznaczonym osobom Pit-11");

} // namespace

// Drives the PIT-40 window on the demo database. The fixture steps go to PitWindowTest t before
// and after each slot.
class TstPit40Window : public QObject {
    Q_OBJECT
    PitWindowTest t;

    // Opens the window, stands on the person with the given nrEto and switches to editing.
    TfPit40* openReturnOf(int nrEto)
    {
        TfPit40* w = OpenPitWindow<TfPit40>();
        GoToPerson(w, nrEto);
        ClickNav(w, navbEDIT);
        return w;
    }
    // The same, with the focus left in the year field: no edit of the return has
    // it, so none is left (and none recomputes) until the test leaves one.
    TfPit40* openReturnFromTheYearField(int nrEto)
    {
        TfPit40* w = OpenPitWindow<TfPit40>();
        GoToPerson(w, nrEto);
        YearField(w)->setFocus();
        ClickNav(w, navbEDIT);
        return w;
    }

private Q_SLOTS:
    void initTestCase() { t.initTestCase(); }
    void init() { t.init(); }
    void cleanup() { t.cleanup(); }

    void listsThePit40PersonsOfTheYear()
    {
        TfPit40* w = OpenPitWindow<TfPit40>();
        QCOMPARE(w->windowTitle(), QStringLiteral("PIT - 40"));
        // The list must hold exactly the type-40 returns of 2023 for JK 1. The next check keeps
        // the test from passing on an empty list.
        QCOMPARE(Rows(w), t.demo.value(QStringLiteral("SELECT COUNT(*) FROM kdtPity WHERE JK=1 AND Rok=2023 AND Typ='40'")).toInt());
        QVERIFY(Rows(w) > 0);
        // The grid with the "Do zaplaty" column must be the one shown.
        QCOMPARE(user::gridWithColumn(w, QStringLiteral("Do zaplaty")), ShownGrid(w)); // the returns' figures
        SaveSnapshot(w, QStringLiteral("pit40_window"));
    }

    // 100 000 income, 3 000 costs, 13 710 social contributions: the base 83 290,
    // 12 % of it 9 994,80 less the year's relief 3 600 is 6 394,80; from 2022 the
    // health contribution 7 765 is not deducted: due 6 395; advances 9 000 overpay 2 605.
    void aWorkedReturnEnteredThroughTheEditsIsSaved()
    {
        TfPit40* w = openReturnOf(5);
        // Editing shows the tab named Ts5.
        QCOMPARE(user::shownTab(w), QStringLiteral("Ts5"));
        const int id = t.idOf(5);
        TypeAndLeave(Edit(w, "P1"), QStringLiteral("100000"));
        TypeAndLeave(Edit(w, "K1"), QStringLiteral("3000"));
        TypeAndLeave(Edit(w, "Z1"), QStringLiteral("9000"));
        TypeAndLeave(Edit(w, "SklSpol"), QStringLiteral("13710"));
        TypeAndLeave(Edit(w, "SklZdr"), QStringLiteral("7765"));
        // The gain 100 000 − 3 000 is shown with a space as the thousands separator and a decimal
        // comma.
        QCOMPARE(user::shownAt(w, EmploymentRow, GainColumn), QStringLiteral("97 000,00"));
        // The tax is already shown before saving, so leaving the edits has computed it.
        QCOMPARE(user::shownBeside(w, QStringLiteral("Podatek")), QStringLiteral("6 394,80"));
        SaveSnapshot(w, QStringLiteral("pit40_edit_tab"));
        // Saving returns to the persons tab. Only then are the stored columns read.
        Press(w, QStringLiteral("Zapisz"));
        QCOMPARE(user::shownTab(w), PersonsTab);
        auto stored = [&](const char* field) {
            // Reads one stored column of the return as a number and formats it with two decimals,
            // so the checks compare text.
            return QString::number(t.number(QStringLiteral("SELECT %1 FROM kdtPity WHERE ID=%2").arg(QLatin1String(field)).arg(id)), 'f', 2);
        };
        QCOMPARE(stored("P8"), QStringLiteral("100000.00"));
        QCOMPARE(stored("K8"), QStringLiteral("3000.00"));
        QCOMPARE(stored("dochPoOdl"), QStringLiteral("83290.00"));
        QCOMPARE(stored("pod"), QStringLiteral("6394.80"));
        QCOMPARE(stored("SklZdr_odl"), QStringLiteral("0.00"));
        QCOMPARE(stored("podN"), QStringLiteral("6395.00"));
        QCOMPARE(stored("Z8"), QStringLiteral("9000.00"));
        QCOMPARE(stored("DoZaplaty"), QStringLiteral("0.00"));
        QCOMPARE(stored("Nadplata"), QStringLiteral("2605.00"));
    }

    // Each row names the edit to type into, the computed fields that must change and the fields
    // that must not. Fields in neither list are not checked.
    void leavingAFieldRecomputesOnlyItsStages_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("stays");
        QTest::newRow("an income") << "P1" << "120000" << QStringList{"P8", "dochPoOdl", "pod"} << QStringList{};
        // Only Z8 changes, because an advance does not reach the tax due.
        QTest::newRow("an advance") << "Z1" << "1" << QStringList{"Z8"} << QStringList{"P8", "dochPoOdl", "pod", "podN"};
        QTest::newRow("social contributions") << "SklSpol" << "20000" << QStringList{"dochPoOdl", "pod"}
                                              << QStringList{"P8", "Z8"};
        QTest::newRow("the second deduction") << "odlD2" << "20000" << QStringList{"dochPoOdl", "pod"} << QStringList{"P8", "Z8"};
        QTest::newRow("the addition to the tax") << "dolP" << "500" << QStringList{"podN"}
                                                 << QStringList{"P8", "Z8", "dochPoOdl", "pod", "SklZdr_odl"};
        // from 2022 the health contribution is not deducted from the tax
        QTest::newRow("health contributions") << "SklZdr" << "100" << QStringList{"podN"}
                                              << QStringList{"P8", "Z8", "dochPoOdl", "pod", "SklZdr_odl"};
    }
    void leavingAFieldRecomputesOnlyItsStages()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, stays);
        // stale results, so that each stage shows in the fields it computes
        t.demo.run(QStringLiteral("UPDATE kdtPity SET P8=100000, K8=0, Z8=7, dochPoOdl=0, pod=1000, SklZdr_odl=0, podN=0, SklZdr=0, "
                                  "dolP=0 WHERE ID=%1")
                       .arg(t.idOf(5)));
        // The focus starts in the year field, so only leaving the typed edit can trigger a
        // recomputation.
        TfPit40* w = openReturnFromTheYearField(5);
        const QStringList before = ComputedValues(w);
        TypeAndLeave(Edit(w, edit), typed);
        // Lists the computed fields whose shown text differs after leaving the edit.
        const QStringList changed = Changed(before, ComputedValues(w));
        for (const QString& field : changes)
            QVERIFY2(changed.contains(field), qPrintable(field));
        for (const QString& field : stays)
            QVERIFY2(!changed.contains(field), qPrintable(field));
    }

    // A computed return opened and a field left unchanged, by Tab or by a click
    // elsewhere, keeps the figures the server computed, shown and stored.
    void leavingAFieldUnchangedKeepsTheComputedReturn_data()
    {
        // Each row gives the year, the edit to leave and whether it is left by Tab or by a click
        // on odlD2.
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("byTab");
        QTest::newRow("2024 income by Tab") << 2024 << "P1" << true;
        QTest::newRow("2024 income by a click") << 2024 << "P1" << false;
        QTest::newRow("2024 social contributions") << 2024 << "SklSpol" << true;
        QTest::newRow("2024 health contributions") << 2024 << "SklZdr" << false;
        QTest::newRow("2021 income, health deducted") << 2021 << "P1" << true;
        QTest::newRow("2023 demo return") << 2023 << "P1" << true;
    }
    void leavingAFieldUnchangedKeepsTheComputedReturn()
    {
        QFETCH(int, year);
        QFETCH(QString, edit);
        QFETCH(bool, byTab);
        // Person 20's return is used in every year of the table.
        constexpr int Person = 20;
        TfPit40* w = OpenPitWindow<TfPit40>(year);
        if (RowOf(w, Person) < 0)
            Pick(w, Person); // the server computes the person's return from the year's pay
        GoToPerson(w, Person);
        const int id = t.idOf(Person, year);
        // Reads podN, DoZaplaty and Nadplata of the return from the database, each with two
        // decimals.
        auto storedFigures = [&] {
            QStringList figures;
            for (const char* column : {"podN", "DoZaplaty", "Nadplata"})
                figures << QString::number(t.number(QStringLiteral("SELECT %1 FROM kdtPity WHERE ID=%2").arg(QLatin1String(column)).arg(id)), 'f', 2);
            return figures;
        };
        // Taken before editing, so the final check can compare the stored figures to what the
        // server computed.
        const QStringList computed = storedFigures();
        // A return with no income would pass trivially, so P1 must be above zero.
        QVERIFY2(t.number(QStringLiteral("SELECT P1 FROM kdtPity WHERE ID=%1").arg(id)) > 0, "the return has an income");
        ClickNav(w, navbEDIT);
        const QStringList before = ComputedValues(w);
        // The three texts are joined with '|' so that an empty field still counts. "||" would mean
        // nothing is shown.
        const QString shownBefore = Edit(w, "podN")->text() + '|' + Edit(w, "Nadplata")->text() + '|' + Edit(w, "DoZaplaty")->text();
        QVERIFY2(shownBefore != "||", "the figures are shown");

        QLineEdit* field = Edit(w, edit);
        // The click must give the field focus, or leaving it would test nothing.
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->hasFocus());
        if (byTab)
            QTest::keyClick(field, Qt::Key_Tab);
        else
            QTest::mouseClick(Edit(w, "odlD2"), Qt::LeftButton);
        QVERIFY(!field->hasFocus());
        // No computed field may change when the text is left as it was.
        QCOMPARE(ComputedValues(w), before);
        QCOMPARE(Edit(w, "podN")->text() + '|' + Edit(w, "Nadplata")->text() + '|' + Edit(w, "DoZaplaty")->text(), shownBefore);
        SaveSnapshot(w, QStringLiteral("pit40_unchanged_%1").arg(year));

        // Saving must leave the stored figures as computed and report no server error.
        Press(w, QStringLiteral("Zapisz"));
        QCOMPARE(user::shownTab(w), PersonsTab);
        QCOMPARE(storedFigures(), computed);
        QCOMPARE(t.demo.errors, QStringList());
    }

    // The window starts with the 12 %/120 000 scale. Typing 2016 loads 18 %/85 528, and 1999
    // leaves TaxScale null.
    void aYearChangeReadsItsTaxScale()
    {
        TfPit40* w = OpenPitWindow<TfPit40>();
        QVERIFY(w->TaxScale);
        QCOMPARE(w->TaxScale->ratesPercent[0], Currency::fromUnits(12));
        QCOMPARE(w->TaxScale->upperLimits[0], Currency::fromUnits(120000));
        TypeYear(w, QStringLiteral("2016"));
        QCOMPARE(w->TaxScale->ratesPercent[0], Currency::fromUnits(18));
        QCOMPARE(w->TaxScale->upperLimits[0], Currency::fromUnits(85528));
        TypeYear(w, QStringLiteral("1999"));
        QVERIFY(!w->TaxScale);
    }

    // The PIT-11 window stays open, so the test can check that both lists reload after the move.
    void aPersonMovesToPit11WithTheYearsComputation()
    {
        TfPit11* pit11 = OpenPitWindow<TfPit11>();
        const int pit11Persons = Rows(pit11);
        TfPit40* w = OpenPitWindow<TfPit40>();
        const int count = Rows(w);
        GoToPerson(w, 5);
        ChooseFromPopup(w, MoveToPit11);
        QCOMPARE(t.demo.value(QStringLiteral("SELECT Typ FROM kdtPity WHERE JK=1 AND Rok=2023 AND UID_tblPracownicy='%1'").arg(t.uidOf(5))),
                 QStringLiteral("11"));
        // The move asks the server for exactly one computation, pl_Pit11_nalP, with 0 and the
        // person's uid.
        QCOMPARE(t.computations(), QStringList{QStringLiteral("pl_Pit11_nalP 0 ") + t.uidOf(5)});
        QCOMPARE(Rows(w), count - 1);
        QCOMPARE(Rows(pit11), pit11Persons + 1);
    }

    // Moving a person from PIT-11 here reloads the PIT-11 list behind this window
    // with the marks its user set, and this window stays in front.
    void aPersonTakenFromPit11KeepsThePit11MarksAndWindowOrder()
    {
        // The PIT-11 list needs at least four persons: two to mark and at least one unmarked to
        // move.
        TfPit11* pit11 = OpenPitWindow<TfPit11>();
        QVERIFY(Rows(pit11) >= 4);
        // Every mark is cleared first, so only rows 0 and 2 are marked. Each is marked by a double
        // click.
        ChooseFromPopup(pit11, UnmarkAll);
        QStringList marked;
        for (int row : {0, 2}) {
            ChooseRow(pit11, row);
            DoubleClickCurrentRow(pit11);
            marked << CurrentPerson(pit11);
        }
        const int pit11Persons = Rows(pit11);
        QList<int> unmarked;
        // Collects the NrEto of every unmarked row as a candidate for the move.
        for (int row = 0; row < pit11Persons; ++row)
            if (row != 0 && row != 2)
                unmarked << user::cell(ShownGrid(pit11), row, QStringLiteral("NrEto")).toInt();

        TfPit40* w = OpenPitWindow<TfPit40>();
        ClickNav(w, navbADD);
        QVERIFY(FindForm<TfWyborOsob>());
        // The person moved: an unmarked one of the PIT-11 list that the picker offers.
        int moved = 0;
        // Takes the first unmarked person that the picker can stand on.
        for (int nrEto : std::as_const(unmarked))
            if (!moved && picker_steps::standOn(CheckedForm<TfWyborOsob>(), QStringLiteral("Nr Eto"), QString::number(nrEto)))
                moved = nrEto;
        QVERIFY(moved != 0);
        // Scripts the answer to the one question that the choice raises.
        DialogScript script({6});
        CheckedForm<TfWyborOsob>()->ChoosePerson();
        QCOMPARE(script.requests().size(), 1);
        QVERIFY(script.requests()[0].text.contains(QStringLiteral("Czy zmienić na Pit-40")));
        QVERIFY(RowOf(w, moved) >= 0);

        // The PIT-11 list loses the moved person but keeps the marks on rows 0 and 2. The PIT-40
        // window must stay the active subwindow.
        QCOMPARE(Rows(pit11), pit11Persons - 1);
        QStringList stillMarked;
        for (int row = 0; row < Rows(pit11); ++row)
            if (user::cell(ShownGrid(pit11), row, QStringLiteral("tak")).trimmed() == QLatin1String("tak"))
                stillMarked << user::cell(ShownGrid(pit11), row, QStringLiteral("Osoba"));
        QCOMPARE(stillMarked, marked);
        QCOMPARE(t.demo.mainWindow->mdiArea()->activeSubWindow(), ChildFrame(w));
    }

    // Computing for everyone calls pl_Pit40_nal with "- -" once and reports it in one message.
    void naliczAllSaysItIsDone()
    {
        TfPit40* w = OpenPitWindow<TfPit40>();
        DialogScript script;
        Press(w, QStringLiteral("Nalicz"));
        QCOMPARE(t.computations(), QStringList{QStringLiteral("pl_Pit40_nal - -")});
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nNaliczono PIT-40  !!!"));
    }

    void aFailedMoveLeavesThePersonWhereTheyWere()
    {
        TfPit40* w = OpenPitWindow<TfPit40>();
        const int count = Rows(w);
        GoToPerson(w, 5);
        // With a row in #Fail, the move must report exactly one error. The person stays type 40,
        // and #Osoby40 still counts the listed rows.
        t.demo.run(QStringLiteral("INSERT INTO #Fail (X) VALUES (1)"));
        ChooseFromPopup(w, MoveToPit11);
        QCOMPARE(t.demo.errors.size(), 1);
        QCOMPARE(t.demo.value(QStringLiteral("SELECT Typ FROM kdtPity WHERE JK=1 AND Rok=2023 AND UID_tblPracownicy='%1'").arg(t.uidOf(5))),
                 QStringLiteral("40"));
        QCOMPARE(t.demo.value(QStringLiteral("SELECT COUNT(*) FROM #Osoby40")).toInt(), count);
    }

    void readOnlyAccessOffersNoMoving()
    {
        // Tag 2 applies only while the window opens. Setting it back to 1 right after still leaves
        // this window read-only.
        t.demo.mainWindow->Action(QStringLiteral("Pit40"))->Tag = 2;
        TfPit40* w = OpenPitWindow<TfPit40>();
        t.demo.mainWindow->Action(QStringLiteral("Pit40"))->Tag = 1;
        VerifyItemsDisabled(w, {MoveToPit11, MoveMarkedToPit11, QStringLiteral("Przelicz  osobę"),
                                QStringLiteral("Kasowanie informacji o pliku")});
        VerifyDisabled(w, {QStringLiteral("Nalicz")});
        QVERIFY(!ShownNav(w)->Buttons().contains(navbEDIT));
        ChooseTab(w, PrintTab);
        VerifyDisabled(w, {QStringLiteral("Wydruk"), QStringLiteral("Wydruk+XML"), QStringLiteral("XML"), QStringLiteral("Edycja wydruku")});
    }

    // Clears every mark, marks row 0 and stands on unmarked row 1. Moving the marked persons
    // removes one row, keeps the current person and runs one computation.
    void theMarkedPersonsMoveToPit11()
    {
        TfPit40* w = OpenPitWindow<TfPit40>();
        const int count = Rows(w);
        QVERIFY(count >= 2);
        ChooseFromPopup(w, UnmarkAll);
        ChooseRow(w, 0);
        DoubleClickCurrentRow(w);
        ChooseRow(w, 1);
        const QString unmarked = CurrentPerson(w);
        ChooseFromPopup(w, MoveMarkedToPit11);
        QCOMPARE(Rows(w), count - 1);
        QCOMPARE(CurrentPerson(w), unmarked);
        QCOMPARE(t.computations().size(), 1);
    }
};

// Runs under a full application, because the tests drive widgets.
QTEST_MAIN(TstPit40Window)
#include "tst_pit40_window.moc"
