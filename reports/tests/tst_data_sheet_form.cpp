// The employee data sheet: a page per person, its header repeated on continuation
// pages, the education bands, and the sections chosen by the row type.
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"
#include "reports/tests/page_rows.h"
#include "reportkit/tests/report_fixture.h"

using data::FieldType;

namespace {

QVariant At(int year, int month, int day)
{
    // Date values for the DateTime columns of the answered rows.
    return QDateTime(QDate(year, month, day), QTime());
}

// A row of the data sheet: the person's columns, then those of the row type.
QVariantList Row(const QString& uid, const QString& name, const QString& school, const QString& schoolInProgress, int type,
                 const QVariantList& own)
{
    // The first 12 values follow the person's columns in answer(): UID, Typ, Osoba, address,
    // education type, hire date, then the completed and the in-progress school, each with field
    // and date. An empty school name leaves its field and date null, and then its heading is not
    // printed. The own values fill the 9 columns of the row type.
    QVariantList row{uid, type, name, "ul. Długa 1, 31-001 Kraków", "wyższe", At(2015, 1, 1),
                     school, school.isEmpty() ? QVariant() : "informatyka", school.isEmpty() ? QVariant() : At(2010, 6, 30),
                     schoolInProgress, schoolInProgress.isEmpty() ? QVariant() : "zarządzanie",
                     schoolInProgress.isEmpty() ? QVariant() : At(2027, 6, 30)};
    return row + own;
}

}  // namespace

class TestDataSheetForm : public QObject {
    Q_OBJECT

    ReportFixture fx;

    // Every row given here must have exactly the 21 values of this column list, in this order: 12
    // from Row and 9 of the row type.
    void answer(const QList<QVariantList>& rows)
    {
        fx.answer("plr_ZestInfPrac",
                  {{"UID", FieldType::Text}, {"Typ", FieldType::Integer}, {"Osoba", FieldType::Text},
                   {"Adres", FieldType::Text}, {"TypWyksztalcenia", FieldType::Text},
                   {"DataZatrudnienia", FieldType::DateTime}, {"WyksztalcenieZ", FieldType::Text},
                   {"KierunekZ", FieldType::Text}, {"DataZ", FieldType::DateTime}, {"WyksztalcenieWT", FieldType::Text},
                   {"KierunekWT", FieldType::Text}, {"DataZWT", FieldType::DateTime}, {"DataOd", FieldType::DateTime},
                   {"DataDo", FieldType::DateTime}, {"Stanowisko", FieldType::Text}, {"Umowa", FieldType::Text},
                   {"Stawka", FieldType::Currency}, {"TypStawki", FieldType::Text}, {"ProcWzr", FieldType::Currency},
                   {"Nazwa1", FieldType::Text}, {"Nazwa2", FieldType::Text}},
                  rows);
    }

private Q_SLOTS:
    void initTestCase()
    {
        fx.open();
        // Registering the forms is what lets FindReportForm(55) find the data sheet form.
        RegisterReportForms();
    }
    void cleanupTestCase() { fx.close(); }
    void init()
    {
        // The fixture is reset and the unit set to 1 before every test, so the rows answered by
        // one test do not reach the next.
        fx.reset();
        CurrentJK = 1;
    }

    void aSheetPerPersonWithTheSectionsOfItsRows()
    {
        auto position = [](const char* name, QVariant to) {
            // The 9 values of a Typ 3 position row: from, to, position and contract, with the pay
            // columns left null.
            return QVariantList{At(2015, 1, 1), to, name, "Umowa o pracę", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
        };
        // The first person's rows have Typ 3, 3, 1 and 4, which the assertions show as positions,
        // pay rates and previous employers. The second person has a single Typ 2 award row. Two
        // persons give two pages.
        answer({Row("{1}", "Nowak Jan (1)", "", "AGH", 3, position("Stolarz", At(2019, 12, 31))),
                Row("{1}", "Nowak Jan (1)", "", "AGH", 3, position("Brygadzista", QVariant())),
                Row("{1}", "Nowak Jan (1)", "", "AGH", 1,
                    {At(2020, 1, 1), QVariant(), QVariant(), QVariant(), Money("7200"), "miesięczna", Money("0"), QVariant(), QVariant()}),
                Row("{1}", "Nowak Jan (1)", "", "AGH", 4,
                    {At(2010, 7, 1), At(2014, 12, 31), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "Tartak „Sosna”", "pomocnik"}),
                Row("{2}", "Lis Olga (2)", "Politechnika", "", 2,
                    {At(2024, 12, 10), QVariant(), QVariant(), QVariant(), Money("1500"), QVariant(), QVariant(), QVariant(), QVariant()})});
        ReportParams.Jedn = "A*";
        ReportParams.Text5 = "W009";
        std::unique_ptr<TReportForm> form = (*FindReportForm(55))();
        const report::PageDocument doc = fx.generate(*form);

        QCOMPARE(doc.pageCount(), 2);
        const QStringList first = doc.texts(0);
        QVERIFY(first.contains("Nowak Jan (1)"));
        QVERIFY(first.contains("Wyksztalcenie w toku"));
        QVERIFY(!first.contains("Szkoła ukończona:"));
        // The positions heading must appear once even though there are two Typ 3 rows.
        QCOMPARE(first.count("Stanowiska w zakładzie"), 1);
        QCOMPARE(RowWith(doc, "Stolarz"), (QStringList{"01-01-2015", "31-12-2019", "Stolarz", "Umowa o pracę"}));
        QVERIFY(first.contains("Stawki wynagodzenia"));
        // Money("7200") prints with a space between thousands and a decimal comma, as "7 200,00".
        QCOMPARE(RowWith(doc, "miesięczna"), (QStringList{"01-01-2020", "7 200,00", "miesięczna"}));
        QVERIFY(first.contains("Poprzednie zakłady pracy"));
        QCOMPARE(RowWith(doc, "Tartak „Sosna”"), (QStringList{"01-07-2010", "31-12-2014", "Tartak „Sosna”", "pomocnik"}));
        QVERIFY(!first.contains("Wypłacone nagrody"));

        const QStringList second = doc.texts(1);
        QVERIFY(second.contains("Lis Olga (2)"));
        QVERIFY(second.contains("Szkoła ukończona:"));
        QVERIFY(!second.contains("Wyksztalcenie w toku"));
        QVERIFY(second.contains("Wypłacone nagrody"));
        QCOMPARE(RowWith(doc, "1 500,00", 1), (QStringList{"10-12-2024", "1 500,00"}));

        // The unit mask goes out as typed, with the asterisk kept, and Text5 is sent as @Nagroda.
        // A person left unset is sent as a null @UIDp.
        QCOMPARE(fx.sent("plr_ZestInfPrac", "@Jedn").toString(), QStringLiteral("A*"));
        QCOMPARE(fx.sent("plr_ZestInfPrac", "@Nagroda").toString(), QStringLiteral("W009"));
        QVERIFY(fx.sentNull("plr_ZestInfPrac", "@UIDp"));
    }

    void theHeaderRepeatsOnContinuationPages()
    {
        QList<QVariantList> rows;
        // Eighty position rows of one person are more than one page holds, which forces
        // continuation pages. The year cycles through 2000 to 2019.
        for (int i = 0; i < 80; ++i)
            rows << Row("{1}", "Nowak Jan (1)", "", "", 3,
                        {At(2000 + i % 20, 1, 1), QVariant(), QStringLiteral("Stanowisko %1").arg(i), "Umowa", QVariant(),
                         QVariant(), QVariant(), QVariant(), QVariant()});
        answer(rows);
        std::unique_ptr<TReportForm> form = (*FindReportForm(55))();
        const report::PageDocument doc = fx.generate(*form);
        QVERIFY(doc.pageCount() >= 2);
        for (int page = 0; page < doc.pageCount(); ++page) {
            QVERIFY(doc.texts(page).contains("Nowak Jan (1)"));
            QVERIFY(doc.texts(page).contains("Adres zamieszkania:"));
        }
        // Finding the last position shows that no row was lost at a page break.
        QVERIFY(doc.allTexts().contains("Stanowisko 79"));
    }
};

QTEST_MAIN(TestDataSheetForm)
#include "tst_data_sheet_form.moc"
