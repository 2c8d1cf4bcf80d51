// The overtime settlement (report 43, six forms) and the overtime list (report
// 18) on rows of their own: the form each choice makes, the parameters sent, the
// description lines and the page texts.
#include "reports/tests/page_rows.h"
#include "reportkit/tests/report_fixture.h"

#include "reports/r_NadgRozl.h"
#include "reports/r_NadgRozlS.h"
#include "reports/r_NadgRozlSB.h"
#include "reports/r_NadgRozlSB2.h"
#include "reportkit/report_dispatcher.h"
#include "reports/reports_registry.h"

#include <QtTest/QtTest>

using data::FieldType;

namespace {

const QString PersonA = QStringLiteral("{00000000-0000-4000-8000-00000000000A}");
// An identifier that none of the answered rows carries. It is sent as @UIDp unchanged even though
// nothing matches it.
const QString Missing = QStringLiteral("{00000000-0000-4000-8000-0000000000FF}");

// The 16 columns of the settlement answer. Entry returns its values in this same order.
const QList<std::pair<const char*, FieldType>> SettlementColumns{
    {"UIDx", FieldType::Text},     {"Osoba", FieldType::Text},    {"DataNx", FieldType::DateTime},
    {"KodN", FieldType::Text},     {"czNx", FieldType::Text},     {"NapGN", FieldType::Text},
    {"czOx", FieldType::Text},     {"czPx", FieldType::Text},     {"stawka", FieldType::Currency},
    {"kwota", FieldType::Currency}, {"SklPrac", FieldType::Currency}, {"kwotaP", FieldType::Currency},
    {"DataGOx", FieldType::DateTime}, {"czGO", FieldType::Text},  {"NapGO", FieldType::Text},
    {"Tak", FieldType::Integer}};

// One 2:00 entry at 50% in March 2025. left is the hours still to settle, and amount fills both
// kwota and kwotaP. An offDay of 0 leaves the time-off date null, and empty offHours leaves the
// time-off description empty.
QVariantList Entry(int day, const QString& left, const char* amount, int offDay, const QString& offHours)
{
    return {PersonA, "Adamska Ewa (3)", QDateTime(QDate(2025, 3, day), QTime()), "N50", "2:00", "nadgodziny 50%",
            "2:00", left, Money("40"), Money(amount), Money("20.48"), Money(amount),
            offDay ? QVariant(QDateTime(QDate(2025, 3, offDay), QTime())) : QVariant(), offHours,
            offHours.isEmpty() ? QString() : QStringLiteral("odbiór na wniosek pracownika"), 0};
}

// The texts are what the titles print. The dates are parsed from the same texts in dd-MM-yyyy
// format, so a text in another format gives an invalid date.
void Period(const QString& from, const QString& to)
{
    ReportParams.DataOdText = from;
    ReportParams.DataDoText = to;
    ReportParams.DataOd = QDateTime(QDate::fromString(from, QStringLiteral("dd-MM-yyyy")), QTime());
    ReportParams.DataDo = QDateTime(QDate::fromString(to, QStringLiteral("dd-MM-yyyy")), QTime());
}

} // namespace

class TestOvertimeForms : public QObject {
    Q_OBJECT
    ReportFixture m_fx;

private Q_SLOTS:
    void initTestCase()
    {
        m_fx.open();
        // Registering the forms is what lets FindReportForm(43) build the settlement form from the
        // chosen version and option.
        RegisterReportForms();
    }
    void cleanupTestCase() { m_fx.close(); }
    void init()
    {
        // Resetting before every test keeps the answers and the sent parameters of one test out of
        // the next.
        m_fx.reset();
        CurrentJK = 1;
    }

    void settlementFormByChoice_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("co");
        QTest::addColumn<QString>("note");
        const QString detailed = QStringLiteral("pozycje: Brak nadg.,do odbioru dzień,cały dzień - godziny nie są sumowane");
        const QString general = QStringLiteral("nieuwzględnia odbioru godzin bez wcześniejszych nadgodzin");
        // Choice2 picks the version and Option picks the form. Options 2 and 3 both send @Co 2,
        // and option 2 adds the to-take-off note to the general form. The short forms have no lCo
        // item, so their expected note is empty.
        QTest::newRow("standard detailed") << 0 << 0 << "rNadgRozlS" << 0 << detailed;
        QTest::newRow("standard general") << 0 << 1 << "rNadgRozlS1" << 1 << general;
        QTest::newRow("standard general, to take off")
            << 0 << 2 << "rNadgRozlS1" << 2 << QStringLiteral("tylko pozycje z nadgodzinami do odbioru, ") + general;
        QTest::newRow("standard short") << 0 << 3 << "rNadgRozlS2" << 2 << QString();
        QTest::newRow("B detailed") << 1 << 0 << "rNadgRozlSB" << 0
                                    << QStringLiteral("pozycje: Brak nadg. - godziny nie są sumowane");
        QTest::newRow("B general") << 1 << 1 << "rNadgRozlSB1" << 1 << general;
        QTest::newRow("B short") << 1 << 3 << "rNadgRozlSB2" << 2 << QString();
    }
    void settlementFormByChoice()
    {
        QFETCH(int, version);
        QFETCH(int, option);
        QFETCH(QString, form);
        QFETCH(int, co);
        QFETCH(QString, note);
        const QString procedure = version ? QStringLiteral("plr_NadgRozlSB") : QStringLiteral("plr_NadgRozlS");
        m_fx.answer(procedure, SettlementColumns, {});
        ReportParams.Choice2 = version;
        ReportParams.Option = option;
        Period(QStringLiteral("01-03-2025"), QStringLiteral("31-03-2025"));
        std::unique_ptr<TReportForm> made = (*FindReportForm(43))();
        QCOMPARE(made->objectName(), form);
        const QStringList texts = m_fx.pageTexts(*made);
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Co")).toInt(), co);
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Kto")).toInt(), 0);
        // findItem returns no item on the short forms, and the ternary turns that into an empty
        // caption.
        const report::Item* noteItem = made->qRep.findItem(QStringLiteral("lCo"));
        QCOMPARE(noteItem ? noteItem->caption : QString(), note);
        // Only the short form, option 3, titles the period as hours to take off.
        QVERIFY(texts.contains(option == 3 ? QStringLiteral("Nadgodziny do odbioru z okresu: 01-03-2025 - 31-03-2025")
                                           : QStringLiteral("Rozliczenie nadgodzin w okresie: 01-03-2025 - 31-03-2025")));
        // "Wersja B" takes neither the summing nor the standard family's code lists.
        for (const char* parameter : {"@Sumowac", "@TylkoN", "@TylkoO", "@Jak"})
            QCOMPARE(m_fx.sent(procedure, QString::fromLatin1(parameter)).isValid(), version == 0);
    }

    void detailedSettlementShowsTheTimeOffLabelOnceAnEntry()
    {
        // Two time-off rows belong to the same 3 March entry. The "odbiór ->" label is printed
        // only on the first of them, while each overtime entry prints its own "nadgodziny ->". The
        // zero amounts of that entry are left blank, so its line has two cells fewer than the 5
        // March line.
        m_fx.answer(QStringLiteral("plr_NadgRozlS"), SettlementColumns,
                    {Entry(3, "0:00", "0", 10, "1:00"), Entry(3, "0:00", "0", 12, "1:00"),
                     Entry(5, "2:00", "120", 0, QString())});
        Period(QStringLiteral("01-03-2025"), QStringLiteral("31-03-2025"));
        TrNadgRozlS form;
        const report::PageDocument doc = m_fx.generate(form);
        QCOMPARE(RowsBetween(doc, QStringLiteral("Adamska Ewa (3)"), QStringLiteral("str. 1")),
                 (QList<QStringList>{{"Adamska Ewa (3)"},
                                     {"nadgodziny ->", "03-03-2025", "N50", "2:00", "nadgodziny 50%", "2:00", "0:00",
                                      "40", "20,48"},
                                     {"odbiór ->", "10-03-2025", "1:00", "odbiór na wniosek pracownika"},
                                     {"12-03-2025", "1:00", "odbiór na wniosek pracownika"},
                                     {"nadgodziny ->", "05-03-2025", "N50", "2:00", "nadgodziny 50%", "2:00", "2:00",
                                      "40", "120,00", "20,48", "120,00"}}));
    }

    void detailedSettlementPrintsTheSumsWithoutTheOvertimeLabel()
    {
        QList<std::pair<const char*, FieldType>> columns = SettlementColumns;
        // The extra Typ column marks the row kind: 1 for an entry, 3 for a person's total and 4
        // for the grand total.
        columns.append({"Typ", FieldType::Integer});
        const auto sums = [](const QVariant& person, const char* name, const char* text) {
            return QVariantList{person, name, QVariant(), QVariant(), "4:00", text, "2:00", "2:00", QVariant(),
                                Money("120"), QVariant(), Money("144.58"), QVariant(), QString(), QVariant(), 0};
        };
        m_fx.answer(QStringLiteral("plr_NadgRozlSB"), columns,
                    {Entry(3, "0:00", "0", 10, "2:00") << 1, Entry(5, "2:00", "120", 0, QString()) << 1,
                     sums(PersonA, "Adamska Ewa (3)", "razem") << 3, sums(QVariant(), "Ogółem", "ogółem") << 4});
        Period(QStringLiteral("01-03-2025"), QStringLiteral("31-03-2025"));
        TrNadgRozlSB form;
        const report::PageDocument doc = m_fx.generate(form);
        // The total lines print without the overtime label. The grand total line is preceded by
        // its own "Ogółem" heading line.
        QCOMPARE(RowsBetween(doc, QStringLiteral("Adamska Ewa (3)"), QStringLiteral("str. 1")),
                 (QList<QStringList>{{"Adamska Ewa (3)"},
                                     {"nadgodziny ->", "03-03-2025", "N50", "2:00", "nadgodziny 50%", "2:00", "0:00",
                                      "40", "20,48"},
                                     {"odbiór ->", "10-03-2025", "2:00", "odbiór na wniosek pracownika"},
                                     {"nadgodziny ->", "05-03-2025", "N50", "2:00", "nadgodziny 50%", "2:00", "2:00",
                                      "40", "120,00", "20,48", "120,00"},
                                     {"4:00", "razem", "2:00", "2:00", "120,00", "144,58"},
                                     {"Ogółem"},
                                     {"4:00", "ogółem", "2:00", "2:00", "120,00", "144,58"}}));
    }

    void settlementSendsTextsAsTypedAndThePersonAlways()
    {
        m_fx.answer(QStringLiteral("plr_NadgRozlS"), SettlementColumns, {});
        // The same date at both ends makes the title read "w dniu" with one date instead of a
        // range.
        Period(QStringLiteral("03-03-2025"), QStringLiteral("03-03-2025"));
        ReportParams.UIDp = Missing;
        ReportParams.Listy = QStringLiteral("1,2");
        ReportParams.Jedn = QStringLiteral("PR*");
        const QString codes = QString(250, u'N');
        ReportParams.Text2 = codes;
        TrNadgRozlS form;
        QVERIFY(m_fx.pageTexts(form).contains(QStringLiteral("Rozliczenie nadgodzin w dniu: 03-03-2025")));
        const QString procedure = QStringLiteral("plr_NadgRozlS");
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@UIDp")).toString(), Missing);
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@TylkoN")).toString(), codes);  // all 250 characters
        // An unset rate is sent as an empty string, not as null.
        QVERIFY(!m_fx.sentNull(procedure, QStringLiteral("@Stawka2")));
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Stawka2")).toString(), QString());
        QCOMPARE(m_fx.sent(procedure, QStringLiteral("@Jedn")).toString(), QStringLiteral("PR%"));
        QCOMPARE(form.FilterLine(1), QString());
        QCOMPARE(form.FilterLine(2), QStringLiteral("listy płac: 1,2"));
        QCOMPARE(form.FilterLine(3), QStringLiteral("jednostka: PR*"));
        QCOMPARE(form.FilterLine(4), QStringLiteral("rozliczać tylko nadgodziny: ") + codes);
        // The title band grows by one description line for each filter line up to the last one
        // used, plus 4: four lines here, two in the overtime list and only 4 in the short form,
        // which has no filters.
        QCOMPARE(form.qRep.titleBand().height, 4 * TReportForm::DescriptionLineHeight + 4);
    }

    void shortSettlementPrintsWhatIsLeft()
    {
        m_fx.answer(QStringLiteral("plr_NadgRozlSB"), SettlementColumns, {Entry(5, "2:00", "120", 0, QString())});
        Period(QStringLiteral("01-03-2025"), QStringLiteral("31-03-2025"));
        TrNadgRozlSB2 form;
        const report::PageDocument doc = m_fx.generate(form);
        // The short B form prints only the date, code, hours and description of what is still
        // left.
        QCOMPARE(RowWith(doc, QStringLiteral("05-03-2025")), (QStringList{"05-03-2025", "N50", "2:00", "nadgodziny 50%"}));
        QCOMPARE(form.qRep.titleBand().height, 4.);
    }

    void overtimeListNumbersRowsOfTypeOne()
    {
        QList<std::pair<const char*, FieldType>> columns{{"Typ", FieldType::Integer}, {"Osoba", FieldType::Text}};
        for (const char* field : {"nx3", "nx0", "nx2", "nd2", "nx", "ox0", "ox1", "ox2", "od2", "ox", "px", "pd"})
            columns.append({field, FieldType::Text});
        columns.append({"Tak", FieldType::Integer});
        // Each row holds Typ, the name, twelve times from 0:00 to 11:00 and Tak 1. The Tak value
        // is what makes the form print the notice on restricted access.
        const auto row = [](int typ, const char* name) {
            QVariantList values{typ, QString::fromUtf8(name)};
            for (int i = 0; i < 12; ++i)
                values << QStringLiteral("%1:00").arg(i);
            return values << 1;
        };
        m_fx.answer(QStringLiteral("plr_NadgRozl"), columns,
                    {row(1, "Adamska Ewa (3)"), row(1, "Bąk Jan (4)"), row(2, "Razem"), row(1, "Cieślak Ola (5)")});
        Period(QStringLiteral("01-03-2025"), QStringLiteral("31-03-2025"));
        ReportParams.Komorka = QStringLiteral("501");
        TrNadgRozl form;
        const report::PageDocument doc = m_fx.generate(form);
        QVERIFY(PageHas(doc, QStringLiteral("Wykaz nadgodzin w okresie: 01-03-2025 - 31-03-2025")));
        // Only Typ 1 rows are numbered. The Typ 2 total is printed without a number, and numbering
        // starts again at 1 after it.
        QCOMPARE(RowWith(doc, QStringLiteral("Bąk Jan (4)")), (QStringList{"2", "Bąk Jan (4)"}));
        QCOMPARE(RowWith(doc, QStringLiteral("Razem")), QStringList{"Razem"});
        QCOMPARE(RowWith(doc, QStringLiteral("Cieślak Ola (5)")), (QStringList{"1", "Cieślak Ola (5)"}));
        QCOMPARE(form.FilterLine(1), QString());
        // The cost centre filter line shows the code followed by its name.
        QCOMPARE(form.FilterLine(2), QStringLiteral("komórka: 501 - Koszty wydziałowe produkcji"));
        QCOMPARE(form.qRep.titleBand().height, 2 * TReportForm::DescriptionLineHeight + 4);
        QVERIFY(PageHas(doc, QStringLiteral("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp")));
        QVERIFY(m_fx.sentNull(QStringLiteral("plr_NadgRozl"), QStringLiteral("@UIDp")));
    }

private:
    // Only the first page is searched, so a text that falls on a later page is not found.
    static bool PageHas(const report::PageDocument& doc, const QString& text) { return doc.texts(0).contains(text); }
};

QTEST_MAIN(TestOvertimeForms)
#include "tst_overtime_forms.moc"
