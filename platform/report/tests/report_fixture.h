/*
 * Builds the shared test input: a grouped pay list laid out band by band over rows held in memory,
 * plus a helper that writes a rendered page to a PNG file. payRows fills a MemoryRowSource in
 * department, team, person order and leaves it on its first row. GroupedReport takes ownership of
 * that source and hands the report only a raw pointer to it. It keeps pointers to both groups and
 * all three sum items, so a test can attach handlers to their bands and read the sums during or
 * after a run.
 */
#pragma once
// Small reports over in-memory rows, shared by the engine, export and preview tests.

#include "platform/report/page_document.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report_model.h"
#include "platform/report/row_source.h"

#include <QtCore/QDir>
#include <QtCore/QProcessEnvironment>
#include <memory>

namespace fixture {

// Gives a fixed amount for row i: (i * 7919) % 100000 is scaled by 100, then (i % 4) * 2500 is
// added. So i = 0 gives 0, i = 1 gives 791900 + 2500 = 794400, and i = 5 gives 3959500 + 2500 =
// 3962000.
inline Currency amountOf(int i) {
    return Currency::fromScaled(qint64((i * 7919) % 100000) * 100 + (i % 4) * 2500);
}

// Rows Dzial, Zespol, Osoba, Kwota: departments "D1".., teams "T1".. per
// department, people per team.
inline std::unique_ptr<report::MemoryRowSource> payRows(int departments, int teams, int people) {
    // These four column names are the field names that the groups, fields and sums below refer to.
    auto rows = std::make_unique<report::MemoryRowSource>(
        QStringList{QStringLiteral("Dzial"), QStringLiteral("Zespol"), QStringLiteral("Osoba"), QStringLiteral("Kwota")});
    // i counts rows across all departments and teams. Each person's number (i + 1, from 1) and
    // amount (amountOf(i), from 0) are therefore unique in the whole list.
    int i = 0;
    // Team names start again at T1 in every department, so a team is told apart only by department
    // and team together.
    for (int d = 1; d <= departments; ++d)
        for (int t = 1; t <= teams; ++t)
            for (int p = 1; p <= people; ++p, ++i)
                rows->appendRow({QStringLiteral("D%1").arg(d), QStringLiteral("T%1").arg(t),
                                 QStringLiteral("Żółkiewski Łukasz %1").arg(i + 1), QVariant::fromValue(amountOf(i))});
    // Leaves the source on its first row. With zero departments, teams or people it holds no rows
    // at all.
    rows->first();
    return rows;
}

// The sums and amount fields format with this mask. With it, the empty report's zero total is
// expected to print as "-   ".
inline const QString MoneyMask = QStringLiteral("### ### ### ##0.00;;-   ");

// A two-level grouped pay list: departments and teams with sums in their
// footers and the summary, a page header, a column header and a page footer
// with "str. n z m".
struct GroupedReport {
    // Initialised in the constructor's body after rows, since it binds to the source that rows
    // owns.
    report::Report report;
    std::unique_ptr<report::MemoryRowSource> rows;
    // These point into report's own groups and items. They stay null only until the constructor
    // body runs.
    report::Group* department = nullptr;
    report::Group* team = nullptr;
    report::Item* teamSum = nullptr;
    report::Item* departmentSum = nullptr;
    report::Item* totalSum = nullptr;

    explicit GroupedReport(std::unique_ptr<report::MemoryRowSource> data) : rows(std::move(data)) {
        using namespace report;
        report.title = QStringLiteral("Lista testowa");
        report.printTime = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
        // The report keeps just this pointer; rows, a member of the same struct, owns the source.
        report.setData(rows.get());
        Band& header = report.pageHeader();
        header.height = 40;
        header.addLabel(QStringLiteral("LNazwaFirmy"), {0, 0, 400, 16}, QStringLiteral("Przedsiębiorstwo Testowe Sp. z o.o."));
        Item& title = header.addLabel(QStringLiteral("lTyt"), {0, 18, 718, 18}, QStringLiteral("Zestawienie wypłat"));
        title.font.setBold(true);
        title.font.setPointSize(12);
        title.alignment = Qt::AlignHCenter | Qt::AlignTop;

        Band& columns = report.columnHeader();
        columns.height = 22;
        columns.addLabel(QStringLiteral("hLp"), {0, 2, 40, 16}, QStringLiteral("Lp"));
        columns.addLabel(QStringLiteral("hOsoba"), {50, 2, 400, 16}, QStringLiteral("Nazwisko i imię"));
        // This right-aligned header spans 560..710, the same box as the detail amount and every
        // sum below. pagesBreakInsideNestedGroups looks for its text to find where the column
        // header ends.
        columns.addLabel(QStringLiteral("hKwota"), {560, 2, 150, 16}, QStringLiteral("Kwota")).alignment = Qt::AlignRight;
        columns.addHorizontalLine(QStringLiteral("hLinia"), {0, 19, 718, 2});

        // The department group breaks on Dzial. reprintOnNewPage repeats its header under the
        // column header on each page the group continues onto.
        department = &report.addGroup(QStringLiteral("GrDzial"), {QStringLiteral("Dzial")}, 20);
        department->reprintOnNewPage = true;
        department->header().addField(QStringLiteral("fDzial"), {0, 2, 300, 16}, QStringLiteral("Dzial")).font.setBold(true);
        Band& departmentFooter = department->addFooter(QStringLiteral("StopkaDzial"), 22);
        departmentFooter.addLabel(QStringLiteral("lRazemDzial"), {300, 2, 200, 16}, QStringLiteral("Razem dział"));
        // The department sum uses the shared amount box, so its text lines up with the detail
        // amounts and the other sums.
        departmentSum = &departmentFooter.addSum(QStringLiteral("sDzial"), {560, 2, 150, 16}, QStringLiteral("Kwota"), MoneyMask);
        departmentSum->alignment = Qt::AlignRight;
        departmentSum->font.setBold(true);

        // The team group keys on both fields because team names repeat in every department.
        team = &report.addGroup(QStringLiteral("GrZespol"), {QStringLiteral("Dzial"), QStringLiteral("Zespol")}, 18);
        team->header().addField(QStringLiteral("fZespol"), {20, 1, 300, 16}, QStringLiteral("Zespol"));
        Band& teamFooter = team->addFooter(QStringLiteral("StopkaZespol"), 20);
        // A dotted line of width 1 runs from x 400 to the right edge and sits above the team sum.
        teamFooter.addHorizontalLine(QStringLiteral("lnZespol"), {400, 0, 318, 2}, 1, Qt::DotLine);
        teamSum = &teamFooter.addSum(QStringLiteral("sZespol"), {560, 2, 150, 16}, QStringLiteral("Kwota"), MoneyMask);
        teamSum->alignment = Qt::AlignRight;

        Band& detail = report.detail();
        detail.height = 17;
        // DetailNumber prints the running number of the detail row. The last page's "150" in
        // pagesBreakInsideNestedGroups comes from this item.
        detail.addSystemData(QStringLiteral("lLp"), {0, 0, 40, 16}, SystemValue::DetailNumber);
        detail.addField(QStringLiteral("fOsoba"), {50, 0, 400, 16}, QStringLiteral("Osoba"));
        detail.addField(QStringLiteral("fKwota"), {560, 0, 150, 16}, QStringLiteral("Kwota"), MoneyMask).alignment = Qt::AlignRight;

        Band& summary = report.summary();
        summary.height = 24;
        summary.addHorizontalLine(QStringLiteral("lnSuma"), {0, 0, 718, 2}, 2);
        summary.addLabel(QStringLiteral("lRazem"), {300, 4, 200, 16}, QStringLiteral("Razem")).font.setBold(true);
        totalSum = &summary.addSum(QStringLiteral("sRazem"), {560, 4, 150, 16}, QStringLiteral("Kwota"), MoneyMask);
        totalSum->alignment = Qt::AlignRight;
        totalSum->font.setBold(true);

        // The page footer is 20 high. Its texts start 3 below its top, which
        // pagesBreakInsideNestedGroups checks for the page number.
        Band& footer = report.pageFooter();
        footer.height = 20;
        footer.addHorizontalLine(QStringLiteral("lnStopka"), {0, 0, 718, 2});
        footer.addSystemData(QStringLiteral("qDate"), {0, 3, 200, 14}, SystemValue::PrintDate, QStringLiteral("drukowano dn: ")).font.setPointSize(8);
        footer.addSystemData(QStringLiteral("qTime"), {200, 3, 120, 14}, SystemValue::PrintTime, QStringLiteral("o godz. ")).font.setPointSize(8);
        footer.addLabel(QStringLiteral("LVer"), {330, 3, 250, 14}, QStringLiteral("R27-Movitz v.1.0 / DB v.1")).font.setPointSize(8);
        // With the "str. " prefix this prints "str. n", and qPages below prints " z m" with m the
        // page count.
        Item& page = footer.addSystemData(QStringLiteral("qPage"), {600, 3, 60, 14}, SystemValue::PageNumber, QStringLiteral("str. "));
        page.font.setPointSize(8);
        page.alignment = Qt::AlignRight;
        footer.addSystemData(QStringLiteral("qPages"), {660, 3, 58, 14}, SystemValue::PageCount, QStringLiteral(" z ")).font.setPointSize(8);
    }
};

// Writes a page to $R27_SNAP_DIR as PNG when the variable is set.
inline void snap(const report::PageDocument& doc, int page, const QString& name) {
    // Reads the variable on every call. Nothing is written when it is unset or empty, or when page
    // is not below the page count.
    const QString dir = QProcessEnvironment::systemEnvironment().value(QStringLiteral("R27_SNAP_DIR"));
    if (dir.isEmpty() || page >= doc.pageCount())
        return;
    // mkpath also creates any missing parent folders.
    QDir().mkpath(dir);
    report::writePng(doc, page, QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace fixture
