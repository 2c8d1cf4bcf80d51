// The CSV file rules that every export follows: the code page, the line ends,
// quoting, decimal points for numbers, and a save that never leaves half a file.
#include "summaries/csv_writer.h"

#include "core/formats.h"
#include "platform/data/cell_value.h"

#include <QtCore/QFile>
#include <QtCore/QStringEncoder>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A value stored as a backend stores it: a QByteArray as the raw bytes of a text
// (broken UTF-8 too), anything else converted to the type.
struct StoredValue {
    // store(1) is a single-column store. A byte array goes through setText with an explicit
    // length, so invalid UTF-8 reaches the store unchanged. Any other value is converted to the
    // given type.
    explicit StoredValue(const QVariant& value, data::FieldType type) : store(1), type(type)
    {
        data::Cell& cell = store.cell(store.appendRow(), 0);
        if (value.typeId() == QMetaType::QByteArray)
            store.setText(cell, value.toByteArray().constData(), std::size_t(value.toByteArray().size()));
        else
            store.setValue(cell, value, type);
    }
    // Reads cell (0, 0) as the stored field type.
    data::CellValue cell() const { return data::CellValue(store, store.cell(0, 0), type); }

    data::RowStore store;
    data::FieldType type;
};

} // namespace

// Lets FieldType be a column in the storedValuesAsTheirTexts data table.
Q_DECLARE_METATYPE(data::FieldType)

class TestCsvWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void polishLettersInWindows1250()
    {
        CsvFile file(QStringLiteral(";"));
        file.AddLine(QStringLiteral("żółć ŻÓŁĆ ąęśńź"));
        // AddLine encodes the text as Windows-1250, appends CRLF and adds no trailing separator.
        QCOMPARE(file.Bytes(), QByteArray("\xBF\xF3\xB3\xE6 \xAF\xD3\xA3\xC6 \xB9\xEA\x9C\xF1\x9F\r\n"));
    }

    // Every character, also those the code page lacks and broken surrogate pairs,
    // comes out as Qt's Windows-1250 codec writes it.
    void everyCharacterAsTheCodecWritesIt()
    {
        // Covers the characters 1 to 0x3000, then a pair beyond the first plane, the euro,
        // no-break space, en dash and U+FFFD, then a lone high surrogate followed by x. The
        // expected bytes come from QStringEncoder itself, so CsvFile must match it byte for byte.
        QString text;
        for (char32_t c = 1; c <= 0x3000; ++c)
            text += QChar(char16_t(c));
        text += QString::fromUcs4(U"\U0001F600 \u20AC \u00A0 \u2013 \uFFFD");
        text += QChar(char16_t(0xD800));
        text += QStringLiteral("x");
        CsvFile file(QStringLiteral(";"));
        file.AddLine(text);
        QCOMPARE(file.Bytes(), QByteArray(QStringEncoder("windows-1250").encode(text + QStringLiteral("\r\n"))));
    }

    void everyLineEndsWithCrLf()
    {
        CsvFile file(QStringLiteral(";"));
        // AddFields ends a line with the separator unless told not to. A file with nothing added
        // has no bytes at all.
        file.AddFields({QStringLiteral("a"), QStringLiteral("b")});
        file.AddFields({QStringLiteral("c"), QStringLiteral("d")}, false);
        QCOMPARE(file.Bytes(), QByteArray("a;b;\r\nc;d\r\n"));
        QCOMPARE(CsvFile(QStringLiteral(";")).Bytes(), QByteArray());
    }

    void valuesQuotedOnlyWhenTheyMustBe_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << ";" << "Kowalski Jan" << "Kowalski Jan";
        QTest::newRow("decimal comma with ;") << ";" << "12,5" << "12,5";
        // Quoting is needed for the separator, a double quote, CR or LF. A comma forces quoting
        // only when it is the separator.
        QTest::newRow("separator") << ";" << "a;b" << "\"a;b\"";
        QTest::newRow("comma with ,") << "," << "Kowalski, Jan" << "\"Kowalski, Jan\"";
        QTest::newRow("quote") << ";" << "Firma \"Dąb\"" << "\"Firma \"\"Dąb\"\"\"";
        QTest::newRow("CR") << ";" << "a\rb" << "\"a\rb\"";
        QTest::newRow("LF") << ";" << "a\nb" << "\"a\nb\"";
        // With a two-character separator, only the whole "||" forces quoting; a single "|" does
        // not.
        QTest::newRow("longer separator") << "||" << "a|b" << "a|b";
        QTest::newRow("longer separator inside") << "||" << "a||b" << "\"a||b\"";
        QTest::newRow("empty") << ";" << "" << "";
    }
    void valuesQuotedOnlyWhenTheyMustBe()
    {
        QFETCH(QString, separator);
        QFETCH(QString, value);
        QFETCH(QString, written);
        QCOMPARE(CsvFile(separator).Value(value), written);
    }

    void numbersTakeAPointOnlyWithCommaSeparator_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("written");
        QTest::newRow(", separator") << "," << "1234,56" << "1234.56";
        QTest::newRow("; separator") << ";" << "1234,56" << "1234,56";
        QTest::newRow("tab separator") << "\t" << "12,5" << "12,5";
        QTest::newRow("whole number") << "," << "17" << "17";
        // A spreadsheet reads "5 657,82" as text: the thousands go without a separator.
        QTest::newRow("thousands, ; separator") << ";" << "5 657,82" << "5657,82";
        // Spaces between thousands are removed and the comma becomes a point, giving -1235657.82.
        QTest::newRow("thousands, , separator") << "," << "-1 235 657,82" << "-1235657.82";
        // The no-break space is removed like an ordinary space.
        QTest::newRow("thousands with a no-break space") << ";" << QStringLiteral("12\u00A0345,00") << "12345,00";
    }
    void numbersTakeAPointOnlyWithCommaSeparator()
    {
        QFETCH(QString, separator);
        QFETCH(QString, number);
        QFETCH(QString, written);
        QCOMPARE(CsvFile(separator).Number(number), written);
    }

    // A stored value added field by field gives the bytes of its text through the
    // text helpers: the same trimming, quoting, numbers, dates and code page.
    void storedValuesAsTheirTexts_data()
    {
        using data::FieldType;
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<FieldType>("type");
        // Wraps UTF-8 text in a QByteArray, so StoredValue stores the raw bytes.
        auto text = [](const char* utf8) { return QVariant(QByteArray(utf8)); };
        QTest::newRow("plain") << ";" << text("Kowalski Jan") << FieldType::Text;
        QTest::newRow("Polish letters") << ";" << text("Łukaszewicz-Żółkiewska Ćma") << FieldType::Text;
        QTest::newRow("blanks at the ends") << ";" << text(" \t Nowak Anna \r\n") << FieldType::Text;
        QTest::newRow("no-break spaces at the ends") << ";" << text("\u00A0Nowak\u00A0") << FieldType::Text;
        QTest::newRow("a wide space at the end") << ";" << text("Nowak \u3000") << FieldType::Text;
        QTest::newRow("only blanks") << ";" << text(" \u00A0 ") << FieldType::Text;
        QTest::newRow("empty") << ";" << text("") << FieldType::Text;
        QTest::newRow("quotes") << ";" << text("Firma \"Dąb\" ") << FieldType::Text;
        QTest::newRow("the separator") << ";" << text("a;ż") << FieldType::Text;
        QTest::newRow("a longer separator") << "||" << text("ą|ę||ś") << FieldType::Text;
        QTest::newRow("a line break") << ";" << text("ą\r\nb") << FieldType::Text;
        QTest::newRow("outside the code page") << ";" << text("Zając → Żak ½") << FieldType::Text;
        QTest::newRow("beyond the first plane") << ";" << text("a \U0001F600 b") << FieldType::Text;
        // The broken UTF-8 rows below are not compared against fixed bytes. Whatever asString
        // makes of them, the field path and the text path must write the same bytes.
        QTest::newRow("a cut character") << ";" << text("Zaj\xC4") << FieldType::Text;
        QTest::newRow("a cut character at the start") << ";" << text("\xC4 a") << FieldType::Text;
        QTest::newRow("an overlong form") << ";" << text("a\xC0\xAF" "b") << FieldType::Text;
        QTest::newRow("an encoded surrogate") << ";" << text("a\xED\xA0\x80" "b") << FieldType::Text;
        QTest::newRow("a stray continuation byte") << ";" << text("a\x85" "b ") << FieldType::Text;
        QTest::newRow("a GUID as stored") << ";" << text("{6F1E2A3B-AAAA-BBBB-CCCC-444455556666}") << FieldType::Guid;
        QTest::newRow("a GUID rewritten") << ";" << text("6f1e2a3b-aaaa-bbbb-cccc-444455556666") << FieldType::Guid;
        QTest::newRow("a whole number") << ";" << QVariant(qlonglong(-17)) << FieldType::Integer;
        // The separator "-" also appears in -17, so the number and value paths must agree on
        // quoting.
        QTest::newRow("a whole number with - between") << "-" << QVariant(qlonglong(-17)) << FieldType::Integer;
        QTest::newRow("a flag") << ";" << QVariant(qlonglong(1)) << FieldType::Boolean;
        QTest::newRow("an amount with ; between") << ";" << QVariant(1234.5) << FieldType::Currency;
        QTest::newRow("an amount with , between") << "," << QVariant(-0.25) << FieldType::Currency;
        QTest::newRow("a float with , between") << "," << QVariant(3.125) << FieldType::Float;
        QTest::newRow("a date") << ";" << QVariant(QDateTime(QDate(2025, 3, 5), QTime(0, 0))) << FieldType::DateTime;
        QTest::newRow("a date before the year 1000") << ";" << QVariant(QDateTime(QDate(999, 6, 1), QTime(0, 0)))
                                                     << FieldType::DateTime;
        QTest::newRow("a date and time") << "-" << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)))
                                         << FieldType::DateTime;
        QTest::newRow("null") << ";" << QVariant() << FieldType::Text;
    }
    void storedValuesAsTheirTexts()
    {
        QFETCH(QString, separator);
        QFETCH(QVariant, value);
        QFETCH(data::FieldType, type);
        // The string that asString returns is the reference that the text helpers turn into the
        // expected bytes.
        const StoredValue stored(value, type);
        const data::CellValue cell = stored.cell();
        const QString text = cell.asString();
        CsvFile expected(separator);
        CsvFile added(separator);
        // Tries four forms: as is, trimmed, always quoted, and both. Trimmed matches
        // QString::trimmed. AlwaysQuoted matches Quoted, not the conditional Value.
        for (const unsigned form : {unsigned(CsvFile::AsItIs), unsigned(CsvFile::Trimmed),
                                    unsigned(CsvFile::AlwaysQuoted), CsvFile::Trimmed | CsvFile::AlwaysQuoted}) {
            const QString shown = form & CsvFile::Trimmed ? text.trimmed() : text;
            expected.AddFields({QStringLiteral("x"), form & CsvFile::AlwaysQuoted ? CsvFile::Quoted(shown)
                                                                                   : expected.Value(shown)});
            added.AddText(QStringLiteral("x"));
            added.AddValue(cell, form);
            added.EndLine();
        }
        // Only a null or date-time value goes through AddDate, compared with FormatDate of asDate.
        // Other values add an empty field.
        const bool dated = value.isNull() || value.typeId() == QMetaType::QDateTime;
        // The last line is ended without a trailing separator.
        expected.AddFields({expected.Number(text), dated ? FormatDate(cell.asDate()) : QString()}, false);
        added.AddNumber(cell);
        if (dated)
            added.AddDate(cell);
        else
            added.AddEmpty();
        added.EndLine(false);
        QCOMPARE(added.Bytes(), expected.Bytes());
    }

    void writersOwnQuotesDoubleInnerQuotes()
    {
        QCOMPARE(CsvFile::Quoted(QStringLiteral("razem Nowak")), QStringLiteral("\"razem Nowak\""));
        // Quoted always adds quotes and doubles inner ones, whatever the separator.
        QCOMPARE(CsvFile::Quoted(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    }

    void saveReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plik.csv"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("stary plik, dłuższy niż nowy\r\n");
        old.close();
        CsvFile file(QStringLiteral(";"));
        file.AddLine(QStringLiteral("nowy"));
        // The old file is longer than the new text, so exactly "nowy\r\n" shows the file was
        // replaced, not overwritten in place. Only plik.csv may remain, which also shows no
        // temporary file was left.
        file.Save(path);
        QCOMPARE(readAll(path), QByteArray("nowy\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plik.csv")});
    }

    void failedSaveThrowsAndLeavesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("katalog"));
        QVERIFY(QDir().mkpath(path));
        CsvFile file(QStringLiteral(";"));
        file.AddLine(QStringLiteral("wiersz"));
        // The target is a folder, so the save must fail. It must throw, leave the folder as it is,
        // and write no file beside it.
        QVERIFY_THROWS_EXCEPTION(std::exception, file.Save(path));
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

// The file rules need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csv_writer.moc"
