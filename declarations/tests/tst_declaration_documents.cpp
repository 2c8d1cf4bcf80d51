/*
 * Checks the documents the declaration builder makes from payer and person rows. The tests cover
 * byte comparison with golden files, validation of variant 27 with xmllint under every set of
 * common types, escaping, and refusals that name a column or describe a field. They also cover
 * payer-name limits, how a row answers its columns, amount text, collective atomicity and the
 * positions each form writes. Fixtures are hash rows that build on one another, the second person
 * and the PIT-40 person starting from the first, and rowOf turns them into DeclarationRow.
 * refusedColumn reduces an InvalidDeclarationData to the column it names, so most tests compare a
 * column name or an empty string.
 */
#include "declarations/declaration_documents.h"
#include "schema_check.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStringDecoder>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QtTest>

namespace {

QString dataDir() { return qEnvironmentVariable("R27_TEST_SOURCE_DIR") + QStringLiteral("/declarations/tests/data"); }

// The blanks around the name and the Regon, the characters &, < and >, and the Polish letters
// exercise trimming, escaping and upper case. RodzajPl1 X gives the OsobaNiefizyczna payer that
// the collective test reads.
QVariantHash legalEntityPayer()
{
    return {{"RodzajPl1", "X"}, {"NIP", "526-000-12-46"}, {"NazwaFirmy", "  Stolarnia A & B <C> Dębowy Wiór"},
            {"Imie", ""}, {"Nazwisko", ""}, {"DataUr", ""}, {"Regon", " 012345678 "}};
}

// The same columns, with RodzajPl1 empty and the person's names and birth date filled in.
QVariantHash naturalPersonPayer()
{
    return {{"RodzajPl1", ""}, {"NIP", "7751001234"}, {"NazwaFirmy", "Piekarnia"}, {"Imie", " Józef"},
            {"Nazwisko", "Żółtowski"}, {"DataUr", "1960-04-12"}, {"Regon", ""}};
}

// A PIT-11 person whose only income is in row 1.
QVariantHash pit11Person()
{
    // The row-1 income adds up: 52345.5 less costs of 3000 is 49345.5. The advance 4120.49 is
    // written whole, as P_33=4120 in pit11Positions.
    QVariantHash row{{"KodU", "1435"}, {"Pesel", "85010112345"}, {"NazwaPeselNIP", "Numer PESEL"},
                     {"NIP", ""}, {"Imie", " Łucja "}, {"Nazwisko", "Gęślarz-Renée"}, {"DataUr", "1985-01-01"},
                     {"ZNIP", ""}, {"ZDok", ""}, {"ZIDKraju", ""}, {"IDKraju", "pl"}, {"Wojewodztwo", "mazowieckie"},
                     {"Powiat", "warszawski zachodni"}, {"Gmina", "Łomianki"}, {"Ulica", "Kościelna – boczna"},
                     {"NrDomu", "12a"}, {"NrLokalu", ""}, {"Miasto", "Łomianki"}, {"Kod", "05-092"},
                     {"RO2", ""}, {"Koszt", "1"}};
    // Every amount column is present but null, so the row holds each column it may be asked for; a
    // null amount reads as 0.00.
    for (const char* column :
         {"P1", "K1", "D1", "Pz1", "Z1", "P1a", "K1a", "P2", "K2", "D2", "Pz2", "Z2", "P2a", "K2a", "P3", "D3", "Pz3", "Z3",
          "P4", "K4", "D4", "Z4", "P5", "K5", "D5", "Z5", "P6", "K6", "D6", "Z6", "P7b", "D7", "Z7", "P7", "K7", "P8", "K8",
          "D8", "Pz8", "Z8", "P9", "D9", "Z9", "P10", "K10", "D10", "Pz10", "Z10", "SklSpol", "SklSpol26", "SklSpol26zw",
          "SklZdr", "SklZdr26", "SklZdr26zw", "Pi_K0", "Pi_K1", "Pi_K2", "Pi_K3", "Pi_K", "P_zw0", "P_zw1", "P_zw2",
          "P_zw3", "P_zw4", "P_zw5", "P_zw8"})
        row.insert(column, QVariant());
    row.insert("Pi_N1", "");
    row.insert("Pi_N2", "");
    row.insert("Pi_N3", "");
    row.insert("P1", "52345.5");
    row.insert("K1", "3000");
    row.insert("D1", "49345.5");
    row.insert("Z1", "4120.49");
    row.insert("SklSpol", "7176.56");
    row.insert("SklZdr", "4056.77");
    return row;
}

// A second person identified by NIP, with a foreign identity document, several
// income rows and a group-10 advance without income.
QVariantHash pit11SecondPerson()
{
    // Changes the identity to NIP as the kind, with a foreign document issued in IE. Sets cost
    // code 2 and RO2 with blanks, and adds a group-5 row, the group-10 advance, one named
    // deduction and an exempt amount.
    QVariantHash row = pit11Person();
    row.insert("KodU", "2206");
    row.insert("NazwaPeselNIP", "NIP");
    row.insert("NIP", "123-456-32-18");
    row.insert("Imie", "Anna");
    row.insert("Nazwisko", "O'Brien");
    row.insert("ZNIP", " X1234567 ");
    row.insert("ZDok", "2");
    row.insert("ZIDKraju", "IE");
    row.insert("NrLokalu", "3");
    row.insert("Koszt", "2");
    row.insert("RO2", " X ");
    row.insert("P5", "1200");
    row.insert("K5", "240");
    row.insert("D5", "960");
    row.insert("Z5", "115.5");
    row.insert("Z10", "37");
    row.insert("Pi_K1", "100");
    row.insert("Pi_N1", "Składki PPK");
    row.insert("Pi_K", "100");
    row.insert("P_zw4", "250");
    return row;
}

QVariantHash pit40Person()
{
    // The PIT-40 result agrees with the row-8 figures: pod 7034.40 less SklZdr_odl 4056.77 is
    // 2977.63, written 2978, and the advance 4120 less 2978 is the overpayment 1142.
    QVariantHash row = pit11Person();
    row.insert("Poczta", "Łomianki");
    for (const char* column : {"P6b", "SklSpol_z", "odlD1", "odlD2", "dochPoOdl", "pod", "dolP", "SklZdr_z",
                               "SklZdr_odl", "odlP", "podN", "DoZaplaty", "Nadplata"})
        row.insert(column, QVariant());
    row.insert("nazD2", "");
    row.insert("nazP", "");
    row.insert("P8", "52345.5");
    row.insert("K8", "3000");
    row.insert("D8", "49345.5");
    row.insert("Z8", "4120");
    row.insert("dochPoOdl", "42169");
    row.insert("pod", "7034.40");
    row.insert("SklZdr_odl", "4056.77");
    row.insert("podN", "2978");
    row.insert("Nadplata", "1142");
    return row;
}

DeclarationRow rowOf(const QVariantHash& values) { return DeclarationRow::fromHash(values); }

// Lists the name and value of each PozycjeSzczegolowe child in document order, as in "P_11=1
// P_28=1 …". The document must have that child.
QString positionsOf(const XmlElement& document)
{
    const XmlElement* positions = document.child("PozycjeSzczegolowe");
    QStringList names;
    for (const XmlElement& p : positions->children())
        names.append(p.name() + "=" + p.value());
    return names.join(' ');
}

// The temporary folder lives until the return, after xmllint has run synchronously on the file
// inside it.
QString xmllintSchemaCheck(const QByteArray& text)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("doc.xml"));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    return schema_check::errors(file.fileName());
}

// A document must be UTF-8 without a byte-order mark, end in CR LF and parse as XML to its end.
void verifyWellFormedUtf8(const QByteArray& text)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(text);
    QVERIFY2(!decoder.hasError(), "not valid UTF-8");
    QVERIFY(!text.startsWith("\xEF\xBB\xBF"));
    QVERIFY(text.endsWith("\r\n"));
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

// Returns empty when the build completes; exceptions of any other type pass through to the test.
QString refusedColumn(const std::function<void()>& build)
{
    try {
        build();
    } catch (const InvalidDeclarationData& refusal) {
        return refusal.column();
    }
    return QString();
}

} // namespace

class TestDeclarationDocuments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Years 2019 to 2021 map to variants 25 to 27, so rows and files get names such as pit11_27
    // and pit11z_27. Each PIT-11 is a correction from the natural payer for the second person, and
    // each PIT-11Z holds both persons under the entity payer.
    void documentsMatchTheirGoldenFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        const DeclarationRow entity = rowOf(legalEntityPayer());
        const DeclarationRow natural = rowOf(naturalPersonPayer());
        const DeclarationRow first = rowOf(pit11Person());
        const DeclarationRow second = rowOf(pit11SecondPerson());
        for (int year : {2019, 2020, 2021}) {
            const QString variant = QString::number(Pit11VariantForYear(year));
            QTest::newRow(qPrintable("PIT-11 " + variant))
                << "pit11_" + variant << BuildPit11Document(year, DeclarationPurpose::Correction, natural, second).fileText();
            CollectiveDeclaration collective(CollectiveDeclaration::Form::Pit11Z, year, entity);
            collective.addPerson(first);
            collective.addPerson(second);
            QTest::newRow(qPrintable("PIT-11Z " + variant)) << "pit11z_" + variant << collective.document().fileText();
        }
        // The owing person replaces the overpayment with an amount to pay and adds dolP with its
        // name nazP and odlP, so the two PIT-40 documents cover both outcomes.
        QVariantHash owing = pit40Person();
        owing.insert("Nadplata", "0");
        owing.insert("DoZaplaty", "1");
        owing.insert("dolP", "12.5");
        owing.insert("nazP", "Ulga prorodzinna");
        owing.insert("odlP", "100");
        QTest::newRow("PIT-40") << "pit40_22"
                                << BuildPit40Document(2018, DeclarationPurpose::Submission, entity, rowOf(owing)).fileText();
        CollectiveDeclaration collective(CollectiveDeclaration::Form::Pit40Z, 2018, natural);
        collective.addPerson(rowOf(pit40Person()));
        collective.addPerson(rowOf(owing));
        QTest::newRow("PIT-40Z") << "pit40z_22" << collective.document().fileText();
    }
    void documentsMatchTheirGoldenFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        verifyWellFormedUtf8(text);
        const QString path = dataDir() + "/golden/" + name + ".xml";
        // With R27_UPDATE_GOLDEN set, the text becomes the golden file and the row is skipped
        // instead of compared.
        if (qEnvironmentVariableIsSet("R27_UPDATE_GOLDEN")) {
            QDir().mkpath(dataDir() + "/golden");
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text);
            QSKIP("golden file rewritten"); // a run that rewrote golden files never shows as passed
        }
        QFile golden(path);
        QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(path));
        // The comparison is byte for byte, line ends included.
        QCOMPARE(text, golden.readAll());
    }

    void variant27DocumentsValidateAgainstTheSchema_data()
    {
        QTest::addColumn<QVariantHash>("payer");
        QTest::addColumn<QVariantHash>("person");
        QTest::newRow("row 1 only, legal entity") << legalEntityPayer() << pit11Person();
        QTest::newRow("NIP person, natural payer") << naturalPersonPayer() << pit11SecondPerson();
        // Each null or invalid value becomes n % 90 + 10 followed by .25: the 1st is 11.25, the
        // 89th 99.25 and the 90th 10.25. Which column gets which value depends on the hash's
        // order.
        QVariantHash every = pit11SecondPerson();
        int n = 1;
        for (auto it = every.begin(); it != every.end(); ++it)
            if (!it.value().isValid() || it.value().isNull())
                it.value() = QString(QString::number(n++ % 90 + 10) + ".25");
        // 3800 is the highest P_zw0 the refusal tests accept (3800.01 is refused). The deductions
        // filled by the loop need names, because Pi_N1 with an empty name is refused.
        every.insert("P_zw0", "3800");
        every.insert("Pi_N2", "Ulga B");
        every.insert("Pi_N3", "Ulga C");
        QTest::newRow("every group") << legalEntityPayer() << every;
        QVariantHash blanks = pit11SecondPerson();
        // 1 + 48 + 1 makes 50 characters, the longest foreign identifier the refusal tests accept.
        // The surname carries a control character between its words.
        blanks.insert("ZNIP", QString("A" + QString(48, ' ') + "B"));
        blanks.insert("Nazwisko", "Nowak\x01  Kowalska");
        QTest::newRow("foreign identifier of 50 with blanks") << naturalPersonPayer() << blanks;
    }
    void variant27DocumentsValidateAgainstTheSchema()
    {
        QFETCH(QVariantHash, payer);
        QFETCH(QVariantHash, person);
        // Every row is built as a 2021 submission, the year of variant 27, which the schema
        // describes.
        const QByteArray text = BuildPit11Document(2021, DeclarationPurpose::Submission, rowOf(payer), rowOf(person)).fileText();
        const QString errors = xmllintSchemaCheck(text);
        // On failure the message carries xmllint's complaints followed by the whole document.
        QVERIFY2(errors.isEmpty(), qPrintable(errors + "\n" + QString::fromUtf8(text)));
    }

    void valuesAreEscapedAndEncoded()
    {
        const QByteArray text =
            BuildPit11Document(2021, DeclarationPurpose::Submission, rowOf(legalEntityPayer()), rowOf(pit11Person())).fileText();
        // The single document keeps the leading blanks of the payer's name while upper-casing and
        // escaping it. The text is compared as UTF-8 bytes.
        QVERIFY(text.contains("<PelnaNazwa>  STOLARNIA A &amp; B &lt;C&gt; DĘBOWY WIÓR</PelnaNazwa>"));
        QVERIFY(text.contains(QString("<etd:Nazwisko>GĘŚLARZ-RENÉE</etd:Nazwisko>").toUtf8()));
        QVERIFY(text.contains(QString("<Ulica poz=\"P_23\">KOŚCIELNA – BOCZNA</Ulica>").toUtf8()));
        // Both U+0001 and the noncharacter U+FFFE are dropped, leaving "ab".
        QCOMPARE(XmlEscapedValue(QString("a\x01" "b") + QChar(0xFFFE)), QString("ab"));
    }

    void refusedPersonsNameTheColumn_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refused");
        QTest::newRow("no birth date") << "DataUr" << QVariant() << "DataUr";
        QTest::newRow("negative amount") << "K1" << QVariant("-10") << "K1";
        QTest::newRow("negative advance") << "Z1" << QVariant("-3") << "Z1";
        QTest::newRow("cost code outside 1 to 4") << "Koszt" << QVariant("5") << "Koszt";
        QTest::newRow("scholarship over its limit") << "P_zw0" << QVariant("3800.01") << "P_zw0";
        QTest::newRow("identity document kind") << "ZDok" << QVariant("7") << "ZDok";
        QTest::newRow("tax number too short") << "NIP" << QVariant("12345") << "NIP";
        QTest::newRow("tax number beginning with 0") << "NIP" << QVariant("0234563218") << "NIP";
        QTest::newRow("tax number with 00 after its first digit") << "NIP" << QVariant("1004563218") << "NIP";
        QTest::newRow("no town") << "Miasto" << QVariant(" ") << "Miasto";
        QTest::newRow("deduction without name") << "Pi_N1" << QVariant("") << "Pi_N1";
        // An empty refused column means the build went through: 3800 itself is accepted.
        QTest::newRow("scholarship at its limit") << "P_zw0" << QVariant("3800") << "";
        // What the tax authority's own types refuse: office and country lists,
        // values of nothing but control characters, lengths with blanks counted.
        QTest::newRow("no tax office") << "KodU" << QVariant("0000") << "KodU";
        QTest::newRow("empty tax office") << "KodU" << QVariant("") << "KodU";
        QTest::newRow("specialised tax office") << "KodU" << QVariant("0271") << "KodU";
        QTest::newRow("unknown tax office") << "KodU" << QVariant("9999") << "KodU";
        QTest::newRow("tax office with a blank") << "KodU" << QVariant("2206 ") << "KodU";
        QTest::newRow("identifier issued in Poland") << "ZIDKraju" << QVariant("PL") << "ZIDKraju";
        QTest::newRow("issuing country in lower case") << "ZIDKraju" << QVariant("ie") << "ZIDKraju";
        QTest::newRow("no such issuing country") << "ZIDKraju" << QVariant("QQ") << "ZIDKraju";
        QTest::newRow("no issuing country") << "ZIDKraju" << QVariant("") << "ZIDKraju";
        QTest::newRow("no such country of address") << "IDKraju" << QVariant("QQ") << "IDKraju";
        QTest::newRow("surname of control characters") << "Nazwisko" << QVariant("\x01\x02\x1f") << "Nazwisko";
        QTest::newRow("first name of control characters and a tab") << "Imie" << QVariant("\x01\t\x02") << "Imie";
        // 1 + 49 + 1 is 51 characters counting the blanks, and is refused; the 50-character row
        // below passes.
        QTest::newRow("foreign identifier of 51 with blanks")
            << "ZNIP" << QVariant(QString("A" + QString(49, ' ') + "B")) << "ZNIP";
        QTest::newRow("foreign identifier of 50 with blanks") << "ZNIP" << QVariant(QString("A" + QString(48, ' ') + "B")) << "";
        QTest::newRow("birth date beyond the older types") << "DataUr" << QVariant("2031-01-01") << "DataUr";
    }
    void refusedPersonsNameTheColumn()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, refused);
        // Each row changes one column of the second person, who is otherwise accepted, so any
        // refusal comes from that column.
        QVariantHash person = pit11SecondPerson();
        person.insert(column, value);
        QCOMPARE(refusedColumn([&] {
                     BuildPit11Document(2021, DeclarationPurpose::Submission, rowOf(legalEntityPayer()), rowOf(person));
                 }),
                 refused);
    }

    // What the clerk is told names the field as the clerk knows it, never by
    // the column's code.
    void refusalNamesTheFieldAsTheClerkKnowsIt_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("told");
        // The office text tells a missing code apart from an unknown one and names the code given,
        // here 9999.
        QTest::newRow("no tax office") << "KodU" << QVariant("") << "Urząd skarbowy (nie podano)";
        QTest::newRow("unknown tax office") << "KodU" << QVariant("9999") << "Urząd skarbowy (nie ma urzędu o kodzie 9999)";
        QTest::newRow("no birth date") << "DataUr" << QVariant() << "Data urodzenia";
        QTest::newRow("identity document kind") << "ZDok" << QVariant("7") << "Rodzaj dokumentu tożsamości";
        QTest::newRow("no town") << "Miasto" << QVariant(" ") << "Miejscowość";
    }
    void refusalNamesTheFieldAsTheClerkKnowsIt()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, told);
        QVariantHash person = pit11SecondPerson();
        person.insert(column, value);
        try {
            BuildPit11Document(2021, DeclarationPurpose::Submission, rowOf(legalEntityPayer()), rowOf(person));
            QFAIL("the person was not refused");
        } catch (const InvalidDeclarationData& refusal) {
            QCOMPARE(refusal.described(), told);
        }
    }

    // A payer's value no document could hold is named with its limit, per
    // person and collective alike.
    void payerBeyondTheLimitsIsNamed_data()
    {
        QTest::addColumn<bool>("collective");
        QTest::newRow("per person") << false;
        QTest::newRow("collective") << true;
    }
    void payerBeyondTheLimitsIsNamed()
    {
        QFETCH(bool, collective);
        QVariantHash payer = legalEntityPayer();
        // The unchanged payer must pass first, so the refusal below comes from the 241-character
        // name alone.
        CheckDeclarationPayer(DeclarationForm::Pit11, 2023, collective, rowOf(payer));
        payer.insert("NazwaFirmy", QString(241, u'Ż'));
        try {
            CheckDeclarationPayer(DeclarationForm::Pit11, 2023, collective, rowOf(payer));
            QFAIL("a payer's name of 241 was let through");
        } catch (const InvalidDeclarationData& refusal) {
            QCOMPARE(refusal.described(), QString("Nazwa firmy (najwyżej 240 znaków)"));
        }
    }

    // The schema counts a name's characters after dropping control characters
    // and collapsing blanks, a character beyond the BMP once.
    void payerNamesAreCountedAsTheSchemaReadsThem_data()
    {
        // The counts: "  " + 240 + " " is 240 after trimming. 119 + double blank + 120 is 240 once
        // the blanks collapse to one, while 120 + 1 + 120 is 241. 120 + tab + two controls + 119
        // is 240. U+1D49C takes two UTF-16 units but counts once, so 240 of them pass.
        const QString letters120(120, u'Ż');
        const QString beyondTheBmp = QString::fromUcs4(U"\U0001D49C");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("240 between blanks") << "  " + QString(240, u'Ż') + " " << false;
        QTest::newRow("240 with a double blank") << letters120.left(119) + "  " + letters120 << false;
        QTest::newRow("241 with a double blank") << letters120 + "  " + letters120 << true;
        QTest::newRow("240 with a tab and control characters") << letters120 + "\t\x01\x02" + letters120.left(119) << false;
        QTest::newRow("240 beyond the BMP") << beyondTheBmp.repeated(240) << false;
        QTest::newRow("241 beyond the BMP") << beyondTheBmp.repeated(241) << true;
        // Nothing is left once the blanks and control characters go, and that name is refused.
        QTest::newRow("blanks and control characters only") << " \x01  " << true;
    }
    void payerNamesAreCountedAsTheSchemaReadsThem()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QVariantHash payer = legalEntityPayer();
        payer.insert("NazwaFirmy", name);
        // The name is checked on its own, for a per-person PIT-11 of 2023; a refusal must name
        // NazwaFirmy.
        QCOMPARE(refusedColumn([&] { CheckDeclarationPayer(DeclarationForm::Pit11, 2023, false, rowOf(payer)); }),
                 refused ? QString("NazwaFirmy") : QString());
    }

    // A row keeps what it has read; another row, with other columns, answers its
    // own values, names the column it lacks and refuses an amount that is none,
    // each time it is asked.
    void rowsAnswerTheirOwnColumns()
    {
        // The second row holds K1 only as a null lower-case k1, yet it answers 0.00 for K1. Its P1
        // holds a word rather than a number.
        const DeclarationRow first = rowOf({{"K1", "12.5"}, {"Imie", "Ala"}});
        const DeclarationRow second = rowOf({{"k1", QVariant()}, {"P1", "dwanaście"}});
        QCOMPARE(first.amount("K1"), QString("12.50"));
        QCOMPARE(second.amount("K1"), QString("0.00"));
        QCOMPARE(first.text("Imie"), QString("Ala"));
        // Asking twice shows that a missing column or a refused amount leaves the row answering
        // the same way the next time.
        for (int asked = 0; asked < 2; ++asked) {
            try {
                second.text("Imie");
                QFAIL("a column the row lacks was answered");
            } catch (const std::runtime_error& missing) {
                QCOMPARE(QString::fromStdString(missing.what()), QString("Brak kolumny Imie"));
            }
            // A bad amount is refused through InvalidDeclarationData naming P1, while a missing
            // column is a runtime_error reading "Brak kolumny".
            QCOMPARE(refusedColumn([&] { second.money("P1"); }), QString("P1"));
        }
    }

    // Amounts are written with two decimals, halves away from zero, as the
    // currency's own plain text has them.
    void amountsAreWrittenAsTheCurrencysPlainText_data()
    {
        QTest::addColumn<qint64>("scaled");
        // Values on both sides of the middle cases, with both signs, plus both ends of qint64, so
        // AmountText must agree with toPlainString(2) across the whole range.
        for (const qint64 scaled : {qint64(0), qint64(1), qint64(49), qint64(50), qint64(-49), qint64(-50), qint64(-51),
                                    qint64(9999), qint64(10000), qint64(-10000), qint64(99950), qint64(-99950),
                                    qint64(123456789), qint64(-123456789), std::numeric_limits<qint64>::max(),
                                    std::numeric_limits<qint64>::min()})
            QTest::newRow(QByteArray::number(scaled)) << scaled;
    }
    void amountsAreWrittenAsTheCurrencysPlainText()
    {
        QFETCH(qint64, scaled);
        const Currency amount = Currency::fromScaled(scaled);
        QCOMPARE(DeclarationRow::AmountText(amount), amount.toPlainString(2));
    }

    void aRefusedPersonLeavesTheCollectiveUnchanged()
    {
        CollectiveDeclaration collective(CollectiveDeclaration::Form::Pit11Z, 2021, rowOf(legalEntityPayer()));
        collective.addPerson(rowOf(pit11Person()));
        // The bytes are taken before the refused person is offered; afterwards both the text and
        // the count must be as they were.
        const QByteArray before = collective.document().fileText();
        QVariantHash broken = pit11SecondPerson();
        broken.insert("DataUr", QVariant());
        QCOMPARE(refusedColumn([&] { collective.addPerson(rowOf(broken)); }), QString("DataUr"));
        QCOMPARE(collective.document().fileText(), before);
        QCOMPARE(collective.personCount(), 1);
    }

    void pit11Positions_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QVariantHash>("changes");
        QTest::addColumn<QString>("expected");
        // Koszt 1 gives P_28=1 and an empty RO2 gives P_11=1. The advance 4120.49 is written 4120,
        // and SklSpol and SklZdr go to P_75 and P_78. Each 2021 list here ends with P_96=2.
        QTest::newRow("row 1 only, cost code 1")
            << 2021 << QVariantHash{}
            << "P_11=1 P_28=1 P_29=52345.50 P_30=3000.00 P_31=49345.50 P_33=4120 P_75=7176.56 P_78=4056.77 P_96=2";
        // A null K1 drops P_30 altogether rather than writing 0.00.
        QTest::newRow("cost code 2 is written 3, X with blanks is 2")
            << 2021 << QVariantHash{{"Koszt", "2"}, {"RO2", " X "}, {"K1", QVariant()}}
            << "P_11=2 P_28=3 P_29=52345.50 P_31=49345.50 P_33=4120 P_75=7176.56 P_78=4056.77 P_96=2";
        // Cost code 0 writes no P_28, and a lower-case x counts as no mark, so P_11 stays 1.
        QTest::newRow("lower-case x and cost 0")
            << 2021 << QVariantHash{{"Koszt", "0"}, {"RO2", "x"}, {"K1", QVariant()}, {"SklSpol", QVariant()}, {"SklZdr", QVariant()}}
            << "P_11=1 P_29=52345.50 P_31=49345.50 P_33=4120 P_96=2";
        // The lone advance Z10 of 37 brings P_70 and P_72 as 0.00 ahead of P_74.
        QTest::newRow("group 10 advance without income")
            << 2021 << QVariantHash{{"Koszt", "0"}, {"K1", QVariant()}, {"SklSpol", QVariant()}, {"SklZdr", QVariant()}, {"Z10", "37"}}
            << "P_11=1 P_29=52345.50 P_31=49345.50 P_33=4120 P_70=0.00 P_72=0.00 P_74=37 P_96=2";
        // Neither Pz2 0.4 nor D2 5 produces any position.
        QTest::newRow("a small exempt amount opens no group")
            << 2021 << QVariantHash{{"Koszt", "0"}, {"K1", QVariant()}, {"SklSpol", QVariant()}, {"SklZdr", QVariant()}, {"Pz2", "0.4"}, {"D2", "5"}}
            << "P_11=1 P_29=52345.50 P_31=49345.50 P_33=4120 P_96=2";
        // D1 0.125 rounds half away from zero to 0.13, while the advance 2.5 rounds half to even,
        // giving 2.
        QTest::newRow("amounts round to the grosz, advances to even")
            << 2021 << QVariantHash{{"Koszt", "0"}, {"K1", QVariant()}, {"SklSpol", QVariant()}, {"SklZdr", QVariant()},
                                    {"P1", "1234.5"}, {"D1", "0.125"}, {"Z1", "2.5"}}
            << "P_11=1 P_29=1234.50 P_31=0.13 P_33=2 P_96=2";
        // P_zw5 of 10 is written P_94=10.00, preceded by P_92=0.00.
        QTest::newRow("trailing exemption brings its leading position")
            << 2021 << QVariantHash{{"Koszt", "0"}, {"K1", QVariant()}, {"SklSpol", QVariant()}, {"SklZdr", QVariant()}, {"P_zw5", "10"}}
            << "P_11=1 P_29=52345.50 P_31=49345.50 P_33=4120 P_92=0.00 P_94=10.00 P_96=2";
        // Year 2020 is variant 26, whose numbering differs: SklSpol lands at P_69, SklZdr at P_72
        // and P_zw0 at P_83, and the list ends at P_89=2.
        QTest::newRow("variants 25 and 26 end at P_89")
            << 2020 << QVariantHash{{"Koszt", "0"}, {"K1", QVariant()}, {"Pz8", "3"}, {"P_zw0", "5"}}
            << "P_11=1 P_29=52345.50 P_31=49345.50 P_33=4120 P_64=0.00 P_66=0.00 P_67=3.00 P_68=0 P_69=7176.56 "
               "P_72=4056.77 P_83=5.00 P_89=2";
    }
    void pit11Positions()
    {
        QFETCH(int, year);
        QFETCH(QVariantHash, changes);
        QFETCH(QString, expected);
        QVariantHash person = pit11Person();
        // Each change overrides the first person's column; a null QVariant empties it.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            person.insert(it.key(), it.value());
        const XmlElement doc = BuildPit11Document(year, DeclarationPurpose::Submission, rowOf(legalEntityPayer()), rowOf(person));
        QCOMPARE(positionsOf(doc), expected);
    }

    void theTaxpayerIsIdentifiedByPeselOnlyWhenTheListSaysSo_data()
    {
        QTest::addColumn<bool>("pit40");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("expected");
        // PIT-11 writes the identifier in the etd namespace and PIT-40 without a prefix. The
        // NazwaPeselNIP text decides which is written, even when a PESEL is known.
        QTest::newRow("PIT-11 by NIP") << false << "NIP" << "etd:NIP" << "1234563218";
        QTest::newRow("PIT-11 by PESEL") << false << "Numer PESEL" << "etd:PESEL" << "85010112345";
        QTest::newRow("PIT-40 by NIP although the PESEL is known") << true << "NIP" << "NIP" << "1234563218";
        QTest::newRow("PIT-40 by PESEL") << true << "Numer PESEL" << "PESEL" << "85010112345";
    }
    void theTaxpayerIsIdentifiedByPeselOnlyWhenTheListSaysSo()
    {
        QFETCH(bool, pit40);
        QFETCH(QString, kind);
        QFETCH(QString, element);
        QFETCH(QString, expected);
        QVariantHash person = pit40 ? pit40Person() : pit11Person();
        person.insert("NazwaPeselNIP", kind);
        person.insert("NIP", "1234563218");
        // Both builders take the same arguments, so either can be picked as a value.
        const auto build = pit40 ? BuildPit40Document : BuildPit11Document;
        const XmlElement doc = build(2021, DeclarationPurpose::Submission, rowOf(legalEntityPayer()), rowOf(person));
        const XmlElement* identity = doc.child("Podmiot2")->child("OsobaFizyczna");
        QCOMPARE(identity->childValue(element), expected);
        // The other identifier's element, in the same namespace form (etd:NIP gives etd:PESEL),
        // must be absent.
        const QString other = element.contains("PESEL") ? QString(element).replace("PESEL", "NIP") : QString(element).replace("NIP", "PESEL");
        QVERIFY2(!identity->child(other), qPrintable(other));
    }

    void pit40Positions_data()
    {
        QTest::addColumn<QVariantHash>("changes");
        QTest::addColumn<QString>("expected");
        // Row 8 fills P_57 to P_60 next to row 1's P_29 to P_32. With nothing else added, P_69
        // equals P_67 (7034.40), and the result is the overpayment P_77=1142.
        QTest::newRow("overpayment")
            << QVariantHash{}
            << "P_9=1 P_28=1 P_29=52345.50 P_30=3000.00 P_31=49345.50 P_32=4120 P_57=52345.50 P_58=3000.00 "
               "P_59=49345.50 P_60=4120 P_61=7176.56 P_66=42169 P_67=7034.40 P_69=7034.40 P_70=4056.77 P_72=4056.77 "
               "P_75=2978 P_77=1142";
        // Emptying row 1 still writes P_29 and P_31 as 0.00 and P_32=0. The negative SklSpol and
        // K8 write nothing, while odlD1 of -2 is kept as P_63. P_69 adds pod 1000 and dolP 12.5 to
        // make 1012.50, and with Nadplata 0 the result is P_76=15.
        QTest::newRow("cost code with no row-1 amounts, to pay")
            << QVariantHash{{"P1", QVariant()}, {"K1", QVariant()}, {"D1", QVariant()}, {"Z1", QVariant()}, {"SklSpol", "-5"},
                            {"K8", "-1"}, {"odlD1", "-2"}, {"SklZdr", QVariant()}, {"SklZdr_z", "9"}, {"Nadplata", "0"},
                            {"DoZaplaty", "15"}, {"dolP", "12.5"}, {"pod", "1000"}, {"odlD2", "50"}}
            << "P_9=1 P_28=1 P_29=0.00 P_31=0.00 P_32=0 P_57=52345.50 P_59=49345.50 P_60=4120 P_63=-2.00 P_65=50.00 "
               "P_66=42169 P_67=1000.00 P_68=12.50 P_69=1012.50 P_75=2978 P_76=15";
    }
    void pit40ResultPosition_data()
    {
        QTest::addColumn<QString>("overpayment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("overpayment 1") << "1" << "P_77=1";
        // The overpayment is rounded to whole units before the choice, so 0.5 becomes 0 and the
        // amount to pay, 7, is written instead.
        QTest::newRow("overpayment 0.5 rounds to 0") << "0.5" << "P_76=7";
        QTest::newRow("overpayment 0") << "0" << "P_76=7";
        QTest::newRow("negative overpayment") << "-3" << "P_76=7";
    }
    void pit40ResultPosition()
    {
        QFETCH(QString, overpayment);
        QFETCH(QString, expected);
        QVariantHash person = pit40Person();
        person.insert("Nadplata", overpayment);
        person.insert("DoZaplaty", "7");
        const XmlElement doc = BuildPit40Document(2018, DeclarationPurpose::Submission, rowOf(legalEntityPayer()), rowOf(person));
        // Only the last position, the result, is compared.
        QCOMPARE(positionsOf(doc).section(' ', -1), expected);
    }

    void pit40Positions()
    {
        QFETCH(QVariantHash, changes);
        QFETCH(QString, expected);
        QVariantHash person = pit40Person();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            person.insert(it.key(), it.value());
        // Every PIT-40 row here is built for 2018.
        const XmlElement doc = BuildPit40Document(2018, DeclarationPurpose::Submission, rowOf(legalEntityPayer()), rowOf(person));
        QCOMPARE(positionsOf(doc), expected);
    }

    void collectiveDocumentsArePurpose1WithOfficePerItem()
    {
        CollectiveDeclaration collective(CollectiveDeclaration::Form::Pit11Z, 2021, rowOf(legalEntityPayer()));
        collective.addPerson(rowOf(pit11Person()));
        collective.addPerson(rowOf(pit11SecondPerson()));
        const XmlElement doc = collective.document();
        // The collective header carries purpose 1 and office 0000 whatever the persons' offices
        // are. Each Pozycja carries its own person's KodU, in the order the persons were added.
        QCOMPARE(doc.child("Naglowek")->childValue("CelZlozenia"), QString("1"));
        QCOMPARE(doc.child("Naglowek")->childValue("KodUrzedu"), QString("0000"));
        QStringList offices;
        for (const XmlElement& item : doc.children())
            if (item.name() == "Pozycja")
                offices.append(item.childValue("KodUrzeduP"));
        QCOMPARE(offices, QStringList({"1435", "2206"}));
        // The collective trims the payer's name, while the single document below keeps its leading
        // blanks.
        QCOMPARE(doc.child("Podmiot1")->child("OsobaNiefizyczna")->childValue("PelnaNazwa"),
                 QString("STOLARNIA A & B <C> DĘBOWY WIÓR"));
        const XmlElement single = BuildPit11Document(2021, DeclarationPurpose::Submission, rowOf(legalEntityPayer()), rowOf(pit11Person()));
        QCOMPARE(single.child("Podmiot1")->child("OsobaNiefizyczna")->childValue("PelnaNazwa"),
                 QString("  STOLARNIA A & B <C> DĘBOWY WIÓR"));
    }

    void variantFollowsTheYear()
    {
        QCOMPARE(Pit11VariantForYear(2019), 25);
        QCOMPARE(Pit11VariantForYear(2020), 26);
        QCOMPARE(Pit11VariantForYear(2021), 27);
        // 2018 is refused for PIT-11, although the PIT-40 documents above are built for 2018.
        QVERIFY(!Pit11YearSupported(2018));
        QVERIFY(Pit11YearSupported(2019));
    }
};

QTEST_GUILESS_MAIN(TestDeclarationDocuments)
#include "tst_declaration_documents.moc"
