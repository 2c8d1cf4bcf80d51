// The CSV file rules that every export follows: the code page, the line ends,
// quoting, decimal points for numbers, and a save that never leaves half a file.
#include "summaries/csv_writer.h"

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

} // namespace

class TestCsvWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void polishLettersInWindows1250()
    {
        CsvFile file(QStringLiteral(";"));
        file.AddLine(QStringLiteral("żółć ŻÓŁĆ ąęśńź"));
        QCOMPARE(file.Bytes(), QByteArray("\xBF\xF3\xB3\xE6 \xAF\xD3\xA3\xC6 \xB9\xEA\x9C\xF1\x9F\r\n"));
    }

    // Every character, also those the code page lacks and broken surrogate pairs,
    // comes out as Qt's Windows-1250 codec writes it.
    void everyCharacterAsTheCodecWritesIt()
    {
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
        QTest::newRow("separator") << ";" << "a;b" << "\"a;b\"";
        QTest::newRow("comma with ,") << "," << "Kowalski, Jan" << "\"Kowalski, Jan\"";
        QTest::newRow("quote") << ";" << "Firma \"Dąb\"" << "\"Firma \"\"Dąb\"\"\"";
        QTest::newRow("CR") << ";" << "a\rb" << "\"a\rb\"";
        QTest::newRow("LF") << ";" << "a\nb" << "\"a\nb\"";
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
    }
    void numbersTakeAPointOnlyWithCommaSeparator()
    {
        QFETCH(QString, separator);
        QFETCH(QString, number);
        QFETCH(QString, written);
        QCOMPARE(CsvFile(separator).Number(number), written);
    }

    void writersOwnQuotesDoubleInnerQuotes()
    {
        QCOMPARE(CsvFile::Quoted(QStringLiteral("razem Nowak")), QStringLiteral("\"razem Nowak\""));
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
        QVERIFY_THROWS_EXCEPTION(std::exception, file.Save(path));
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csv_writer.moc"
