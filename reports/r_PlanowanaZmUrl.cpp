/*
 * Builds the report of planned changes of nominal leave. The constructor lays out a row-numbered
 * table from the Columns list and declares the stored procedure. Prepare sends the year, the sort
 * order and the write mode, and decides whether this run writes. OpenData then either only reads
 * the rows, or reads them inside a transaction on the shared connection. When it writes, it
 * commits and logs the outcome through RunDescription.
 */
#include "reports/r_PlanowanaZmUrl.h"

#include "core/errors.h"
#include "core/f_dane.h"
#include "core/report_params.h"
#include "core/summaries_controls.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "platform/data/connection.h"
#include "platform/widgets/bound_controls.h"

namespace {

constexpr qreal RowHeight = 15;

// One table column: its two header lines, the field shown (empty for the row number), its width
// including a 6-unit gap, and its display mask.
struct Column {
    const char* top;
    const char* bottom;
    const char* field;
    qreal width;
    const char* mask;
};

// Lefts follow from the widths in order: 0, 35, 85, 335, 395, 485, 545.
const Column Columns[] = {
    {"", "Lp", "", 35, ""},
    {"", "nr ETO", "NrEto", 50, "###"},
    {"", "Nazwisko i imię", "Osoba", 250, ""},
    {"Wymiar", "akt.", "WymiarN", 60, "###"},
    {"", "Data zmiany", "DataZ", 90, ""},
    {"Wymiar", "nowy", "Wymiar", 60, ""},
    {"", "Data zw.", "Zw", 90, ""},
};

// The text of the log notes written by OpenData, carrying the year and the write mode.
QString RunDescription()
{
    return QStringLiteral("Planowana zmiana wymiarów urlopów: zapis dat zmiany w kartotece (rok %1, tryb %2)")
        .arg(ReportParams.RokOd)
        .arg(ReportParams.Option);
}

} // namespace

TrPlanowanaZmUrl::TrPlanowanaZmUrl() : TReportForm(QStringLiteral("rPlanowanaZmUrl"))
{
    qRep.title = QStringLiteral("lanowanaZmUrl");
    report::Band& page = BuildPageHeader(QStringLiteral("Planowana zmiana wymiarów nominalnych urlopów wypoczynkowych"));
    // Placed at the page header's current bottom, which then grows by 18 to hold it. Prepare fills
    // in its caption with the year.
    Label(page, QStringLiteral("lData"), {0, page.height, PageWidth(), 16}, {}, Qt::AlignRight).setBold(true);
    page.height += 18;
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight}, 5);

    report::Band& header = qRep.columnHeader();
    header.height = 36;
    report::Band& detail = qRep.detail();
    detail.height = RowHeight + 1;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    qreal left = 0;
    for (const Column& column : Columns) {
        const QString field = QString::fromLatin1(column.field);
        const QRectF cell{left, 0, column.width - 6, RowHeight};
        // Only the name column is left-aligned. Every other cell and its headings are
        // right-aligned.
        const Qt::Alignment alignment = field == QStringLiteral("Osoba") ? Qt::AlignLeft : Qt::AlignRight;
        // Label names carry the column's left offset (labG85, labD85), which differs for each
        // column, so the names are unique.
        Label(header, QStringLiteral("labG%1").arg(left), {left, 4, column.width - 6, 14}, QString::fromUtf8(column.top),
              alignment);
        Label(header, QStringLiteral("labD%1").arg(left), {left, 18, column.width - 6, 14},
              QString::fromUtf8(column.bottom), alignment);
        // A column without a field becomes the row number.
        if (field.isEmpty())
            RowNumberLabel(detail, cell);
        else
            Value(detail, field, cell, field, QString::fromLatin1(column.mask), alignment);
        left += column.width;
    }
    Rule(header, QStringLiteral("RuleHeaderBottom"), 34);
    // DataOpened resets m_lp to 0, so rows are numbered from 1 on each run.
    detail.beforePrint = [this](report::Band& band, bool&) {
        band.item(QStringLiteral("lLp"))->caption = QString::number(++m_lp);
    };
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("plr_ZmWymUrlP;1"), {{"@JK", data::FieldType::SmallInt},
                                                         {"@Rok", data::FieldType::SmallInt},
                                                         {"@WersjaKal", data::FieldType::SmallInt},
                                                         {"@Jedn", data::FieldType::Text, 15},
                                                         {"@Sortowanie", data::FieldType::Word},
                                                         {"@WpisacDate", data::FieldType::Word}});
}

void TrPlanowanaZmUrl::Prepare()
{
    qRep.findItem(QStringLiteral("lData"))->caption = QStringLiteral(" w roku ") + QString::number(ReportParams.RokOd);
    SetParam(QStringLiteral("@Rok"), ReportParams.RokOd);
    SetParam(QStringLiteral("@Sortowanie"), ReportParams.Sortowanie);
    SetParam(QStringLiteral("@WpisacDate"), ReportParams.Option);
    // Options 1 and 2 make OpenData wrap the read in a transaction. Any other value only reads.
    m_writes = ReportParams.Option == 1 || ReportParams.Option == 2;
    UnitLine(ReportParams.Jedn);
    if (!ReportParams.Text1.isEmpty()) {
        bool ok = false;
        // Surrounding blanks are dropped, so " 3 " gives 3. Text that is not an integer stops the
        // run with EConvertError before any data is read.
        const int version = ReportParams.Text1.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(ReportParams.Text1));
        SetParam(QStringLiteral("@WersjaKal"), version);
        const auto* look = SummariesControl(summaries_controls::xWersjaKal);
        // Shows the calendar version's text from the summaries window when that control exists,
        // else the raw value.
        AddFilterLine(QStringLiteral("Wersja kalendarza: ") + (look ? look->currentText() : ReportParams.Text1));
    }
}

void TrPlanowanaZmUrl::OpenData()
{
    // A read-only run needs no transaction and writes no log note.
    if (!m_writes) {
        TReportForm::OpenData();
        return;
    }
    Transaction transaction(SharedConnection());
    try {
        TReportForm::OpenData();
        transaction.commit();
    } catch (const std::exception& error) {
        LogInfoNote(RunDescription() + QStringLiteral(": wycofano, ") + QString::fromUtf8(error.what()));
        throw;
    }
    // Written only after a commit, with the number of rows read.
    LogInfoNote(RunDescription() + QStringLiteral(": zapisano, osób: ") + QString::number(qZest->recordCount()));
}
