// The seniority and age lists: persons numbered per group and counted over the
// report, the seniority line, the age brackets from the typed limits and their
// validation.
#include "core/f_dialog.h"
#include "reports/r_Wiek.h"
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"
#include "reports/tests/page_rows.h"
#include "reportkit/tests/report_fixture.h"

using data::FieldType;

namespace {

const QString Day = QStringLiteral("03-06-2025");

// Sets the report date both as a value and as its typed text, parsed with the dd-MM-yyyy pattern,
// so the form gets a date and a heading text that agree.
void AsOf(const QString& text)
{
    ReportParams.DataOd = QDateTime(QDate::fromString(text, QStringLiteral("dd-MM-yyyy")), QTime());
    ReportParams.DataOdText = text;
}

}  // namespace

// Each test scripts the rows a stored procedure returns through the fixture, sets the shared
// ReportParams, builds form 34 (seniority) or the age form, then checks the rendered rows, the
// filter lines and the parameters sent to the procedure.
class TestSeniorityAgeForms : public QObject {
    Q_OBJECT

    ReportFixture fx;

    // Calls the factory registered for the report number; the lookup result is dereferenced
    // unchecked, so the number must have been registered by RegisterReportForms in initTestCase.
    std::unique_ptr<TReportForm> formOf(int number) { return (*FindReportForm(number))(); }

    // Every scripted row must give twelve values in this column order; Symbol and SymbolN identify
    // the group, and Lp1 tells the form whether a row starts a person.
    void answerSeniority(const QList<QVariantList>& rows)
    {
        fx.answer("plr_StazPracy",
                  {{"Symbol", FieldType::Text}, {"SymbolN", FieldType::Text}, {"Lp1", FieldType::Integer},
                   {"Osoba", FieldType::Text}, {"DataZatrudnienia", FieldType::DateTime}, {"StazAL", FieldType::Integer},
                   {"StazAM", FieldType::Integer}, {"StazAD", FieldType::Integer}, {"StazL", FieldType::Integer},
                   {"StazM", FieldType::Integer}, {"StazD", FieldType::Integer}, {"Tak", FieldType::Integer}},
                  rows);
    }
    // Five leading columns, the six text bracket columns RMD1 to RMD6, then Tak: twelve values per
    // row, as the rows in agesNumberedAndCounted have.
    void answerAges(const QList<QVariantList>& rows)
    {
        QList<std::pair<const char*, FieldType>> columns{{"Symbol", FieldType::Text}, {"Nazwa", FieldType::Text},
                                                         {"Lp1", FieldType::Integer}, {"Osoba", FieldType::Text},
                                                         {"DataUr", FieldType::DateTime}};
        for (const char* bracket : {"RMD1", "RMD2", "RMD3", "RMD4", "RMD5", "RMD6"})
            columns.append({bracket, FieldType::Text});
        columns.append({"Tak", FieldType::Integer});
        fx.answer("plr_Wiek", columns, rows);
    }

private Q_SLOTS:
    // Opened and registered once for the whole run; formOf and PrintReportForm depend on the
    // registration.
    void initTestCase()
    {
        fx.open();
        RegisterReportForms();
    }
    void cleanupTestCase() { fx.close(); }
    // Runs before every test function and every data row, so each starts from a reset fixture,
    // CurrentJK 1 and the fixed report date.
    void init()
    {
        fx.reset();
        CurrentJK = 1;
        AsOf(Day);
    }

    // Only rows with Lp1 1 get a number and are counted. Nowak is 1, his Lp1 2 row starts with the
    // name and has no number, Kowal is 2 in the same group, and Lis restarts at 1 in PROD. That
    // gives three persons in the total. Zero periods print as "-": Nowak's StazM and StazD,
    // Kowal's StazAL.
    void seniorityNumbersPersonsPerGroupAndCountsThemAll()
    {
        const QDateTime hired(QDate(2010, 4, 1), QTime());
        answerSeniority({{"ADM", "ADM - Administracja", 1, "Nowak Jan (1)", hired, 15, 2, 2, 20, 0, 0, 0},
                         {"ADM", "ADM - Administracja", 2, "Nowak Jan (1) - drugi etat", hired, 1, 0, 0, 0, 0, 0, 0},
                         {"ADM", "ADM - Administracja", 1, "Kowal Ewa (2)", hired, 0, 11, 0, 3, 1, 1, 0},
                         {"PROD", "PROD - Produkcja", 1, "Lis Olga (3)", hired, 2, 0, 5, 2, 0, 5, 1}});
        std::unique_ptr<TReportForm> form = formOf(34);
        const report::PageDocument doc = fx.generate(*form);
        QCOMPARE(RowWith(doc, "Nowak Jan (1)"),
                 (QStringList{"1", "Nowak Jan (1)", "01-04-2010", "15", "2", "2", "20", "-", "-"}));
        QCOMPARE(RowWith(doc, "Nowak Jan (1) - drugi etat").first(), QStringLiteral("Nowak Jan (1) - drugi etat"));
        QCOMPARE(RowWith(doc, "Kowal Ewa (2)").mid(0, 4), (QStringList{"2", "Kowal Ewa (2)", "01-04-2010", "-"}));
        QCOMPARE(RowWith(doc, "Lis Olga (3)").first(), QStringLiteral("1"));
        QVERIFY(doc.texts(0).contains("Ilość osób ogółem:  3"));
        QVERIFY(doc.texts(0).contains("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp"));
        QVERIFY(doc.texts(0).contains("Staż pracy"));
        QVERIFY(doc.texts(0).contains("stan na dzień  03-06-2025"));
    }

    // The rows show the convention for an absent limit: years -1 and months 13 are left out of the
    // line and sent as Null. For example, "upper months only" sends Null for @Lod, @Mod and @Ldo
    // and 3 for @Mdo. Kind 0 sends every limit as Null and prints no seniority line.
    void seniorityLineAndLimits_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fromYears");
        QTest::addColumn<int>("fromMonths");
        QTest::addColumn<int>("toYears");
        QTest::addColumn<int>("toMonths");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QVariantList>("sent");  // @JSt, @Lod, @Mod, @Ldo, @Mdo (invalid: Null)
        QTest::newRow("at the employer from 5 years")
            << 1 << 5 << 13 << -1 << 13 << "staż pracy w zakładzie od ->  lata:5" << QVariantList{1, 5, {}, {}, {}};
        QTest::newRow("in total, both limits")
            << 2 << 1 << 6 << 10 << 0 << "staż pracy ogółem od ->  lata:1 miesiące:6    do ->  lata:10 miesiące:0"
            << QVariantList{2, 1, 6, 10, 0};
        QTest::newRow("upper months only")
            << 2 << -1 << 13 << -1 << 3 << "staż pracy ogółem    do ->  miesiące:3" << QVariantList{2, {}, {}, {}, 3};
        QTest::newRow("no kind: no filter") << 0 << 5 << 13 << -1 << 13 << "" << QVariantList{0, {}, {}, {}, {}};
    }
    void seniorityLineAndLimits()
    {
        QFETCH(int, kind);
        QFETCH(int, fromYears);
        QFETCH(int, fromMonths);
        QFETCH(int, toYears);
        QFETCH(int, toMonths);
        QFETCH(QString, line);
        QFETCH(QVariantList, sent);
        answerSeniority({});
        // Option carries the kind, which is sent as @JSt. The months are stored as uint16_t, so
        // only values from 0 upward reach them here.
        ReportParams.Option = kind;
        ReportParams.RokOd = fromYears;
        ReportParams.MiesOd = uint16_t(fromMonths);
        ReportParams.RokDo = toYears;
        ReportParams.MiesDo = uint16_t(toMonths);
        // Flag 1 is sent as @BezWykszt 1, and it adds its own filter line, checked on the next
        // lines.
        ReportParams.Flag = 1;
        std::unique_ptr<TReportForm> form = formOf(34);
        fx.generate(*form);
        // When no seniority line is printed, the Flag line becomes the first filter line.
        QCOMPARE(form->FilterLine(1), line.isEmpty() ? QStringLiteral("nie doliczane wykształcenie") : line);
        const QStringList params{"@JSt", "@Lod", "@Mod", "@Ldo", "@Mdo"};
        // A valid expected value is compared as an int. An invalid one must have been sent as
        // Null, and QVERIFY2 names the parameter on failure.
        for (int i = 0; i < params.size(); ++i) {
            if (sent[i].isValid())
                QCOMPARE(fx.sent("plr_StazPracy", params[i]).toInt(), sent[i].toInt());
            else
                QVERIFY2(fx.sentNull("plr_StazPracy", params[i]), qPrintable(params[i]));
        }
        QCOMPARE(fx.sent("plr_StazPracy", "@BezWykszt").toInt(), 1);
    }

    // The rows expect one to five comma-separated whole numbers, each from 1 to 150, with blanks
    // around a number allowed. An empty part, a trailing comma, text, a fraction, 0, a negative
    // number, 151, a sixth limit or another separator is refused. An empty expected list marks a
    // refusal.
    void ageBracketValidation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("limits");  // empty: refused
        QTest::newRow("proposed") << "20,30,40,50,60" << QList<int>{20, 30, 40, 50, 60};
        QTest::newRow("blanks around") << " 25 , 45 " << QList<int>{25, 45};
        QTest::newRow("one limit") << "150" << QList<int>{150};
        QTest::newRow("empty") << "" << QList<int>{};
        QTest::newRow("empty part") << "20,,30" << QList<int>{};
        QTest::newRow("trailing comma") << "20,30," << QList<int>{};
        QTest::newRow("not a number") << "20,abc" << QList<int>{};
        QTest::newRow("a fraction") << "20,30.5" << QList<int>{};
        QTest::newRow("zero") << "0,20" << QList<int>{};
        QTest::newRow("negative") << "-5" << QList<int>{};
        QTest::newRow("above 150") << "20,151" << QList<int>{};
        QTest::newRow("six limits") << "10,20,30,40,50,60" << QList<int>{};
        QTest::newRow("semicolons") << "20;30" << QList<int>{};
    }
    // The parser and MakeAgeReport must agree. A refused text gives nullopt (compared here as an
    // empty list), no form and exactly one dialog request; an accepted text gives a form and no
    // dialog.
    void ageBracketValidation()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, limits);
        const std::optional<QList<int>> read = AgeBracketLimits(typed);
        QCOMPARE(read.value_or(QList<int>{}), limits);
        ReportParams.Text5 = typed;
        DialogScript dialogs;
        const std::unique_ptr<TReportForm> form = MakeAgeReport();
        QCOMPARE(form == nullptr, limits.isEmpty());
        QCOMPARE(dialogs.requests().size(), limits.isEmpty() ? 1 : 0);
    }

    // With a refused text, printing report 48 stops before the procedure is called. Nothing is
    // previewed, plr_Wiek is never called, one warning dialog with this caption is requested, and
    // no error reaches handledErrors.
    void invalidLimitsPrintNothing()
    {
        answerAges({});
        ReportParams.Text5 = "20,,30";
        DialogScript dialogs;
        PrintReportForm(48);
        QVERIFY(fx.previewed.isEmpty());
        QVERIFY(!fx.lastCall("plr_Wiek"));
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral(" U W A G A !!!"));
        QVERIFY(fx.handledErrors.isEmpty());
    }

    // Heading lP1 is "<" followed by the first limit. Each later limit gives ">=   <" followed by
    // that limit, the heading after the last limit is ">=", and the rest stay empty. For "25,45"
    // that is "<25", ">=   <45", ">=" and three blanks. The limits go to @P1 onward in order, and
    // unused ones are sent as Null.
    void ageHeadingsFromTheLimits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QVariantList>("sent");  // @P1 .. @P5
        QTest::newRow("five limits") << "20,30,40,50,60"
                                     << QStringList{"<20", ">=   <30", ">=   <40", ">=   <50", ">=   <60", ">="}
                                     << QVariantList{20, 30, 40, 50, 60};
        QTest::newRow("two limits") << "25,45" << QStringList{"<25", ">=   <45", ">=", "", "", ""}
                                    << QVariantList{25, 45, {}, {}, {}};
        QTest::newRow("one limit") << "30" << QStringList{"<30", ">=", "", "", "", ""} << QVariantList{30, {}, {}, {}, {}};
    }
    void ageHeadingsFromTheLimits()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, headings);
        QFETCH(QVariantList, sent);
        answerAges({});
        ReportParams.Text5 = typed;
        std::unique_ptr<TReportForm> form = MakeAgeReport();
        fx.generate(*form);
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(form->qRep.findItem(QStringLiteral("lP%1").arg(k))->caption, headings[k - 1]);
        for (int k = 1; k <= 5; ++k) {
            const QString param = QStringLiteral("@P%1").arg(k);
            if (sent[k - 1].isValid())
                QCOMPARE(fx.sent("plr_Wiek", param).toInt(), sent[k - 1].toInt());
            else
                QVERIFY(fx.sentNull("plr_Wiek", param));
        }
    }

    // Choice2 is sent unchanged as @Jak; with 1 the total person line is left out.
    void agesNumberedAndCounted_data()
    {
        QTest::addColumn<int>("summariesOnly");
        QTest::addColumn<bool>("countLine");
        QTest::newRow("persons") << 0 << true;
        QTest::newRow("summaries only") << 1 << false;
    }
    // The Lp1 2 row named "Liczba osób" has no birth date and prints only its name and bracket
    // value. The person row prints its number, name, date and the RMD3 text "45/2/0" as sent. Only
    // the person row counts toward the total of 1.
    void agesNumberedAndCounted()
    {
        QFETCH(int, summariesOnly);
        QFETCH(bool, countLine);
        const QDateTime born(QDate(1980, 4, 3), QTime());
        answerAges({{"", "", 1, "Nowak Jan (1)", born, "", "", "45/2/0", "", "", "", 0},
                    {"", "", 2, "Liczba osób", QVariant(), "", "", "1", "", "", "", 0}});
        ReportParams.Text5 = "30,40,50";
        ReportParams.Choice2 = summariesOnly;
        std::unique_ptr<TReportForm> form = MakeAgeReport();
        const report::PageDocument doc = fx.generate(*form);
        QCOMPARE(RowWith(doc, "Nowak Jan (1)"), (QStringList{"1", "Nowak Jan (1)", "03-04-1980", "45/2/0"}));
        QCOMPARE(RowWith(doc, "Liczba osób"), (QStringList{"Liczba osób", "1"}));
        QCOMPARE(doc.texts(0).contains("Ilość osób ogółem:  1"), countLine);
        QCOMPARE(fx.sent("plr_Wiek", "@Jak").toInt(), summariesOnly);
    }

    // MiesOd and MiesDo carry the lowest and highest age here. A 0 is left out of the line, and
    // both at 0 give an empty line.
    void ageLine_data()
    {
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<QString>("line");
        QTest::newRow("lowest") << 30 << 0 << "tylko osoby w wieku od: 30 lat";
        QTest::newRow("highest") << 0 << 50 << "tylko osoby w wieku do: 50 lat";
        QTest::newRow("both") << 30 << 50 << "tylko osoby w wieku od: 30   do:  50 lat";
        QTest::newRow("none") << 0 << 0 << "";
    }
    // Komorka 550 fills the first filter line with the code and its name, so the age line is the
    // second. @OdW and @DoW receive the values as typed, 0 included.
    void ageLine()
    {
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(QString, line);
        answerAges({});
        ReportParams.Text5 = "40";
        ReportParams.MiesOd = uint16_t(lowest);
        ReportParams.MiesDo = uint16_t(highest);
        ReportParams.Komorka = "550";
        std::unique_ptr<TReportForm> form = MakeAgeReport();
        fx.generate(*form);
        QCOMPARE(form->FilterLine(1), QStringLiteral("komórka: 550 - Koszty zarządu"));
        QCOMPARE(form->FilterLine(2), line);
        QCOMPARE(fx.sent("plr_Wiek", "@OdW").toInt(), lowest);
        QCOMPARE(fx.sent("plr_Wiek", "@DoW").toInt(), highest);
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSeniorityAgeForms)
#include "tst_seniority_age_forms.moc"
