// The banded report engine against fetching the same rows from the embedded
// server through a data set (every field read), with raw sqlite3 stepping of
// the same query beside it for reference, and against Qt's QTextDocument
// printing an HTML table of the rows, all in one run; and the memory of a
// report of 1000 pages beside what the process held before. Each figure and its
// baseline are timed alike (bench::bestWarmMs).

#include "platform/data/dataset.h"
#include "platform/embedded/embedded_server.h"
#include "platform/embedded/tsql/tsql_translator.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report_generator.h"
#include "platform/report/row_source.h"
#include "timing.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

using namespace report;

namespace {

constexpr int Rows = 10000;
constexpr int Runs = 3;
constexpr int PdfRuns = 2; // a PDF of 200 pages each way

const QStringList Fields{QStringLiteral("Dzial"), QStringLiteral("Zespol"), QStringLiteral("Brygada"),
                         QStringLiteral("Osoba"), QStringLiteral("Kwota")};
const QString Mask = QStringLiteral("### ### ### ##0.00;;-   ");
const char* const Query = "SELECT Dzial, Zespol, Brygada, Osoba, Kwota FROM wyplaty ORDER BY ID";

void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::exit(1);
    }
}

void fillDatabase(sqlite3* db) {
    exec(db, "CREATE TABLE wyplaty (ID INT PRIMARY KEY, Dzial VARCHAR(20), Zespol VARCHAR(20), Brygada VARCHAR(20),"
             " Osoba VARCHAR(60), Kwota MONEY)");
    exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO wyplaty VALUES (?,?,?,?,?,?)", -1, &insert, nullptr);
    for (int i = 0; i < Rows; ++i) {
        const QByteArray d = QByteArray("Dział ") + QByteArray::number(i / 2500 + 1);
        const QByteArray z = QByteArray("Zespół ") + QByteArray::number(i / 500 % 5 + 1);
        const QByteArray b = QByteArray("Brygada ") + QByteArray::number(i / 50 % 10 + 1);
        const QByteArray o = QByteArray("Żółkiewski Łukasz ") + QByteArray::number(i + 1);
        sqlite3_bind_int(insert, 1, i);
        sqlite3_bind_text(insert, 2, d.constData(), int(d.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, z.constData(), int(z.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, o.constData(), int(o.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 6, (i * 7919 % 100000) / 100.0);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
}

// The rows as a report gets them: the data set opened on the embedded server,
// then every field of every row read through its typed accessor.
qint64 fetchThroughDataSet(data::DataSet& rows) {
    rows.close();
    rows.open();
    qint64 check = 0;
    const int fields = rows.fieldCount();
    for (rows.first(); !rows.eof(); rows.next()) {
        for (int c = 0; c < fields; ++c) {
            const data::Field field = rows.field(c);
            if (field.type() == data::FieldType::Currency)
                check += field.asCurrency().truncatedUnits();
            else
                check += field.asString().size();
        }
    }
    rows.first();
    return check;
}

// Raw stepping of the same translated query into an in-memory table.
std::unique_ptr<MemoryRowSource> fetchRaw(sqlite3* db, const QByteArray& sql) {
    auto rows = std::make_unique<MemoryRowSource>(Fields);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < 4; ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, c)), sqlite3_column_bytes(select, c));
        row << QVariant::fromValue(Currency::fromScaled(std::llround(sqlite3_column_double(select, 4) * Currency::Scale)));
        rows->appendRow(std::move(row));
    }
    sqlite3_finalize(select);
    return rows;
}

std::unique_ptr<MemoryRowSource> memoryRows(int count) {
    auto rows = std::make_unique<MemoryRowSource>(Fields);
    for (int i = 0; i < count; ++i)
        rows->appendRow({QStringLiteral("Dział %1").arg(i / 2500 + 1), QStringLiteral("Zespół %1").arg(i / 500 % 5 + 1),
                         QStringLiteral("Brygada %1").arg(i / 50 % 10 + 1), QStringLiteral("Żółkiewski Łukasz %1").arg(i + 1),
                         QVariant::fromValue(Currency::fromScaled(qint64(i * 7919 % 100000) * 100))});
    rows->first();
    return rows;
}

void buildReport(Report& report, RowSource* rows) {
    report.title = QStringLiteral("Wypłaty");
    report.setData(rows);
    Band& header = report.pageHeader();
    header.addLabel(QStringLiteral("LNazwaFirmy"), {0, 0, 400, 16}, QStringLiteral("Przedsiębiorstwo Testowe"));
    header.addLabel(QStringLiteral("lTyt"), {0, 0, 718, 16}, QStringLiteral("Zestawienie wypłat")).alignment = Qt::AlignRight;
    report.columnHeader().addLabel(QStringLiteral("hOsoba"), {40, 2, 300, 16}, QStringLiteral("Nazwisko i imię"));
    report.columnHeader().addHorizontalLine(QStringLiteral("hl"), {0, 18, 718, 2});
    const QStringList keys{QStringLiteral("Dzial"), QStringLiteral("Zespol"), QStringLiteral("Brygada")};
    for (int level = 0; level < 3; ++level) {
        Group& group = report.addGroup(QStringLiteral("QRGroup%1").arg(level + 1), keys.mid(0, level + 1), 18);
        group.header().addField(QStringLiteral("g%1").arg(level), {qreal(level * 15), 1, 300, 16}, keys[level]).font.setBold(true);
        Band& footer = group.addFooter(QStringLiteral("KG%1").arg(level + 1), 18);
        footer.addSum(QStringLiteral("s%1").arg(level), {560, 1, 150, 16}, QStringLiteral("Kwota"), Mask).alignment = Qt::AlignRight;
    }
    Band& detail = report.detail();
    detail.height = 16;
    detail.addSystemData(QStringLiteral("lLp"), {0, 0, 35, 16}, SystemValue::DetailNumber);
    detail.addField(QStringLiteral("fOsoba"), {40, 0, 300, 16}, QStringLiteral("Osoba"));
    detail.addField(QStringLiteral("fKwota"), {560, 0, 150, 16}, QStringLiteral("Kwota"), Mask).alignment = Qt::AlignRight;
    report.summary().addSum(QStringLiteral("sRazem"), {560, 1, 150, 16}, QStringLiteral("Kwota"), Mask).alignment = Qt::AlignRight;
    Band& footer = report.pageFooter();
    footer.addSystemData(QStringLiteral("qDate"), {0, 2, 200, 14}, SystemValue::PrintDate, QStringLiteral("drukowano dn: "));
    footer.addSystemData(QStringLiteral("qPage"), {600, 2, 118, 14}, SystemValue::PageNumber, QStringLiteral("str. "));
}

QString htmlTable(RowSource& rows) {
    QString html = QStringLiteral("<html><body><table border=\"1\" cellspacing=\"0\">");
    for (rows.first(); !rows.eof(); rows.next()) {
        html += QStringLiteral("<tr>");
        for (const QString& field : Fields)
            html += QStringLiteral("<td>") + rows.asString(field).toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table></body></html>");
}

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    QTemporaryDir dir;

    {
        // About 55 rows a page: 1000 pages.
        const double before = residentMegabytes();
        auto rows = memoryRows(55000);
        Report report;
        buildReport(report, rows.get());
        const PageDocument doc = generate(report);
        std::printf("report-1000-pages-rss-mb: %.1f (goal: 200)   [%d pages; the process held %.1f MB before]\n",
                    residentMegabytes(), doc.pageCount(), before);
    }

    const QString folder = dir.filePath(QStringLiteral("serwer"));
    data::sqlite::ServerFolder server(folder);
    server.create(QStringLiteral("BENCH"), QStringLiteral("bench"), true, data::sqlite::PasswordCost::Minimal);
    server.createDatabase(QStringLiteral("BENCHDB"), fillDatabase);
    data::Connection connection;
    data::ConnectionParams params;
    params.server = QString::fromLatin1(data::EmbeddedServerName);
    params.user = QStringLiteral("BENCH");
    params.password = QStringLiteral("bench");
    params.database = QStringLiteral("BENCHDB");
    connection.setParams(params);
    connection.open(data::sqlite::makeEmbeddedBackend({folder, -1}));

    data::DataSet dataSet(&connection);
    dataSet.setCommandText(QString::fromLatin1(Query));
    const QByteArray rawSql = data::sqlite::TsqlTranslator().translate(QString::fromLatin1(Query)).first().sql.toUtf8();
    sqlite3* raw = data::sqlite::nativeHandle(connection.backend());
    const double rawFetchMs = bench::bestWarmMs(Runs, [&] { fetchThroughDataSet(dataSet); }, [&] { fetchRaw(raw, rawSql); }).second;

    DataSetRows rows(dataSet);
    Report report;
    buildReport(report, &rows);
    PageDocument doc;
    const auto [generateMs, fetchMs] = bench::bestWarmMs(Runs, [&] { doc = generate(report); }, [&] { fetchThroughDataSet(dataSet); });

    // Both sides from the same rows in memory to a PDF file.
    const auto [reportPdfMs, textDocumentMs] = bench::bestWarmMs(
        PdfRuns,
        [&] {
            const PageDocument pages = generate(report);
            writePdf(pages, dir.filePath(QStringLiteral("report.pdf")));
        },
        [&] {
            QTextDocument text;
            text.setHtml(htmlTable(rows));
            QPdfWriter writer(dir.filePath(QStringLiteral("textdocument.pdf")));
            text.print(&writer);
        });

    std::printf("report-generate-vs-fetch: %.2f (goal: 3.0)   [generate %.1f ms, data set fetch %.1f ms;"
                " raw sqlite3 fetch %.1f ms (generate / raw %.2f); %d rows, %d pages]\n",
                generateMs / fetchMs, generateMs, fetchMs, rawFetchMs, generateMs / rawFetchMs, Rows, doc.pageCount());
    std::printf("report-pdf-vs-qtextdocument: %.2f (goal: 0.5)   [generate + PDF %.0f ms, QTextDocument %.0f ms]\n",
                reportPdfMs / textDocumentMs, reportPdfMs, textDocumentMs);
    return 0;
}
