// The template engine against the banded engine: the same 10,000-row list with
// a group and its sums, laid out and written to PDF by each in one run; and the
// time to load the largest of the real templates beside the time to read its bytes.
// Each figure and its baseline are timed alike (bench::bestWarmMs).

#include "platform/report/page_renderer.h"
#include "platform/report/report_generator.h"
#include "platform/report/row_source.h"
#include "platform/template/template_report.h"
#include "timing.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <cstdio>

namespace {

constexpr int Rows = 10000;
constexpr int Runs = 3;

report::MemoryRowSource listRows() {
    report::MemoryRowSource rows({QStringLiteral("Dzial"), QStringLiteral("Osoba"), QStringLiteral("Kwota")});
    for (int i = 0; i < Rows; ++i)
        rows.appendRow(QVariantList{QStringLiteral("Dział %1").arg(i / 500 + 1), QStringLiteral("Żółkiewski Łukasz %1").arg(i + 1),
                                    QVariant::fromValue(Currency::fromScaled((i * 7919LL % 100000) * 100))});
    return rows;
}

void bandedList(report::MemoryRowSource& rows, const QString& pdf) {
    report::Report r;
    r.setData(&rows);
    r.pageFooter().height = 20;
    r.pageFooter().addSystemData(QStringLiteral("Strona"), QRectF(0, 0, 300, 18), report::SystemValue::PageNumber, QStringLiteral("Strona "));
    report::Group& group = r.addGroup(QStringLiteral("Dzialy"), {QStringLiteral("Dzial")}, 20);
    group.header().addField(QStringLiteral("Dzial"), QRectF(0, 0, 300, 18), QStringLiteral("Dzial"));
    report::Band& footer = group.addFooter(QStringLiteral("Suma"), 20);
    footer.addSum(QStringLiteral("SumaKwot"), QRectF(400, 0, 120, 18), QStringLiteral("Kwota"), QStringLiteral("### ### ##0.00"));
    r.detail().height = 20;
    r.detail().addField(QStringLiteral("Osoba"), QRectF(0, 0, 300, 18), QStringLiteral("Osoba"));
    r.detail().addField(QStringLiteral("Kwota"), QRectF(400, 0, 120, 18), QStringLiteral("Kwota"), QStringLiteral("### ### ##0.00"));
    report::writePdf(report::generate(r), pdf);
}

const QByteArray ListTemplate =
    "<TfrxReport><TfrxReportPage Name=\"Page1\">"
    "<TfrxPageFooter Name=\"PF\" Top=\"500\" Height=\"20\"><TfrxMemoView Name=\"S\" Width=\"300\" Height=\"18\" Text=\"Strona [Page#]\"/></TfrxPageFooter>"
    "<TfrxGroupHeader Name=\"GH\" Top=\"100\" Height=\"20\" Condition=\"DS.&#34;Dzial&#34;\"><TfrxMemoView Name=\"D\" Width=\"300\" Height=\"18\" Text=\"[DS.&#34;Dzial&#34;]\"/></TfrxGroupHeader>"
    "<TfrxMasterData Name=\"MD\" Top=\"200\" Height=\"20\" DataSetName=\"DS\">"
    "<TfrxMemoView Name=\"O\" Width=\"300\" Height=\"18\" Text=\"[DS.&#34;Osoba&#34;]\"/>"
    "<TfrxMemoView Name=\"K\" Left=\"400\" Width=\"120\" Height=\"18\" HAlign=\"haRight\" Text=\"[DS.&#34;Kwota&#34;]\" DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"### ### ##0.00\"/></TfrxMasterData>"
    "<TfrxGroupFooter Name=\"GF\" Top=\"300\" Height=\"20\"><TfrxMemoView Name=\"Suma\" Left=\"400\" Width=\"120\" Height=\"18\" HAlign=\"haRight\" "
    "Text=\"[SUM(&#60;DS.&#34;Kwota&#34;&#62;,MD)]\" DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"### ### ##0.00\"/></TfrxGroupFooter>"
    "</TfrxReportPage></TfrxReport>";

void templateList(report::MemoryRowSource& rows, const QString& pdf) {
    templates::TemplateReport t;
    t.model() = templates::Template::fromBytes(ListTemplate);
    t.setDataSet(QStringLiteral("DS"), &rows);
    report::writePdf(t.prepare(), pdf);
}

QString largestRealTemplate() {
    const QString folder = qEnvironmentVariable("R27_FR3_DIR", QStringLiteral(R27_SOURCE_DIR "/../shared/testdata/fr3"));
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Size);
    return files.isEmpty() ? QString() : files.front().absoluteFilePath();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir folder;
    report::MemoryRowSource rows = listRows();
    const auto [templ, banded] = bench::bestWarmMs(
        Runs, [&] { templateList(rows, folder.filePath(QStringLiteral("template.pdf"))); },
        [&] { bandedList(rows, folder.filePath(QStringLiteral("banded.pdf"))); });
    std::printf("template-vs-banded: %.2f (goal: 1.15; template %.1f ms, banded %.1f ms)\n", templ / banded, templ, banded);
    const QString largest = largestRealTemplate();
    if (largest.isEmpty()) {
        std::printf("template-load-ms: no templates found (goal: 20)\n");
        return 0;
    }
    const auto [load, read] = bench::bestWarmMs(
        Runs, [&] { (void)templates::Template::fromFile(largest); },
        [&] {
            QFile file(largest);
            file.open(QIODevice::ReadOnly);
            (void)file.readAll();
        });
    std::printf("template-load-ms: %.1f (goal: 20; reading its %lld bytes takes %.1f)\n", load,
                static_cast<long long>(QFileInfo(largest).size()), read);
    return 0;
}
