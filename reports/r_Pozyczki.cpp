#include "reports/r_Pozyczki.h"

#include "core/R27_ImprovedControls.h"
#include "core/report_params.h"

namespace {

// Detail lines are 16 apart. The three amounts start at 418 and are 100 wide each.
constexpr qreal LineHeight = 15;
constexpr qreal SecondLine = 16;
constexpr qreal AmountWidth = 100;
constexpr qreal NameLeft = 30;
constexpr qreal DateLeft = 290;
constexpr qreal AmountsLeft = 418;

// The repayment captions use the same text for one day and for a period. They add "od " or "do "
// only when a single end is given.
TrPozyczki::RangeCaptions RepaymentCaptions(const QString& prefix)
{
    return {prefix, prefix, prefix + QStringLiteral("od "), prefix + QStringLiteral("do ")};
}

// Columns 0, 1 and 2 start at 418, 518 and 618.
qreal AmountLeft(int column)
{
    return AmountsLeft + column * AmountWidth;
}

}  // namespace

TrPozyczki::TrPozyczki() : TReportForm(QStringLiteral("rPozyczki"))
{
    qRep.title = QStringLiteral("Zestawienie pożyczek");
    report::Band& header = BuildPageHeader(QStringLiteral("Zestawienie pożyczek"));
    // The page header's title is enlarged to 16 pt, and the band grows to 46 to fit it.
    report::Item& title = *header.item(QStringLiteral("lTyt"));
    title.font.setPointSize(16);
    title.setHeight(26);
    header.height = 46;
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight}, 9);
    qRep.findItem(QStringLiteral("l1"))->setBold(true);
    BuildColumns();
    BuildSummary();
    BuildPageFooter();
    DeclareProcedure(QStringLiteral("plr_WykazPozyczek;1"),
                     {{"@JK", data::FieldType::SmallInt}, {"@Typ", data::FieldType::Word},
                      {"@DataOd", data::FieldType::DateTime}, {"@DataDo", data::FieldType::DateTime},
                      {"@DataPOd", data::FieldType::DateTime}, {"@DataPDo", data::FieldType::DateTime},
                      {"@DataKOd", data::FieldType::DateTime}, {"@DataKDo", data::FieldType::DateTime},
                      {"@SkladnikPlac", data::FieldType::Text, 4}, {"@UIDp", data::FieldType::Guid},
                      {"@Listy", data::FieldType::Text, 50}, {"@Jedn", data::FieldType::Text, 15},
                      {"@Komorka", data::FieldType::Text, 10}, {"@Uz", data::FieldType::Text, 20},
                      {"@Sortowanie", data::FieldType::Word}});
}

void TrPozyczki::BuildColumns()
{
    report::Band& header = qRep.columnHeader();
    header.height = 40;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    Label(header, QStringLiteral("labLp"), {0, 4, NameLeft - 4, LineHeight}, QStringLiteral("Lp"), Qt::AlignRight);
    Label(header, QStringLiteral("labOsoba"), {NameLeft, 4, DateLeft - NameLeft, LineHeight},
          QStringLiteral("Nazwisko i imię (nr ETO)"));
    Label(header, QStringLiteral("labStanowisko"), {AmountsLeft, 4, PageWidth() - AmountsLeft, LineHeight},
          QStringLiteral("Stanowisko"));
    Label(header, QStringLiteral("labNazwaP"), {NameLeft, 4 + SecondLine, DateLeft - NameLeft, LineHeight},
          QStringLiteral("Nazwa pożyczki"));
    Label(header, QStringLiteral("labDataP"), {DateLeft, 4 + SecondLine, 120, LineHeight}, QStringLiteral("Data pożyczki"));
    const QString amounts[] = {QStringLiteral("Kwota"), QStringLiteral("Spłacone"), QStringLiteral("Saldo")};
    for (int i = 0; i < 3; ++i)
        Label(header, QStringLiteral("labKwota%1").arg(i + 1), {AmountLeft(i), 4 + SecondLine, AmountWidth - 4, LineHeight},
              amounts[i], Qt::AlignRight);
    Rule(header, QStringLiteral("RuleHeaderBottom"), header.height - 2);

    report::Band& detail = qRep.detail();
    // Two lines plus room for the dotted rule: 2 * 16 + 4 = 36, with the rule drawn at 34.
    detail.height = 2 * SecondLine + 4;
    // The row number comes from the report's own detail count, so no counter needs resetting.
    report::Item& lp = detail.addSystemData(QStringLiteral("lLp"), {0, 0, NameLeft - 4, LineHeight},
                                            report::SystemValue::DetailNumber);
    lp.font = qRep.defaultFont;
    lp.alignment = Qt::AlignRight | Qt::AlignTop;
    // The name spans up to the amounts column (418 - 30 - 4 = 384 wide); the position is printed
    // there on the same line.
    Value(detail, QStringLiteral("Osoba"), {NameLeft, 0, AmountsLeft - NameLeft - 4, LineHeight}, QStringLiteral("Osoba"),
          {}, Qt::AlignLeft)
        .setBold(true);
    Value(detail, QStringLiteral("Stanowisko"), {AmountsLeft, 0, PageWidth() - AmountsLeft, LineHeight},
          QStringLiteral("Stanowisko"), {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("NazwaP"), {NameLeft, SecondLine, DateLeft - NameLeft - 4, LineHeight},
          QStringLiteral("NazwaP"), {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("DataP"), {DateLeft, SecondLine, 64, LineHeight}, QStringLiteral("DataP"), {},
          Qt::AlignLeft);
    // Ogr fills the gap from the end of the 64-unit date (290 + 64 = 354) up to the amounts at
    // 418.
    Value(detail, QStringLiteral("Ogr"), {DateLeft + 64, SecondLine, AmountsLeft - DateLeft - 64, LineHeight},
          QStringLiteral("Ogr"), {}, Qt::AlignLeft);
    const QString fields[] = {QStringLiteral("Kw"), QStringLiteral("Spl"), QStringLiteral("Saldo")};
    for (int i = 0; i < 3; ++i)
        Value(detail, fields[i], {AmountLeft(i), SecondLine, AmountWidth - 4, LineHeight}, fields[i],
              masks::MoneyBlankZero);
    Rule(detail, QStringLiteral("RuleLoan"), detail.height - 2, 0, -1, Qt::DotLine);
}

void TrPozyczki::BuildSummary()
{
    report::Band& summary = qRep.summary();
    summary.height = 22;
    // The rule covers only the amounts columns.
    Rule(summary, QStringLiteral("RuleSummary"), 1, AmountsLeft);
    const QString fields[] = {QStringLiteral("Kw"), QStringLiteral("Spl"), QStringLiteral("Saldo")};
    for (int i = 0; i < 3; ++i)
        Total(summary, QStringLiteral("Suma") + fields[i], {AmountLeft(i), 4, AmountWidth - 4, LineHeight}, fields[i],
              masks::MoneyBlankZero);
}

void TrPozyczki::Prepare()
{
    const TReportParams& p = ReportParams;
    SetParam(QStringLiteral("@Typ"), p.Option);
    SetParam(QStringLiteral("@Sortowanie"), p.Sortowanie);
    // Line 1 is the person's, whether or not a person is given.
    if (!PersonLine(p.UIDp))
        SetFilterLine(1, {});
    SetNextFilterLine(2);
    RangeLine(DateRange(summaries_controls::xDaty1Od, summaries_controls::xDaty1Do, QStringLiteral("@DataOd"),
                        QStringLiteral("@DataDo")),
              {QStringLiteral("data pożyczki: "), QStringLiteral("daty pożyczek (od - do): "),
               QStringLiteral("pożyczki od dnia: "), QStringLiteral("pożyczki do dnia: ")});
    // The repayment's start and end, which the summaries window offers too.
    RangeLine(DateRange(summaries_controls::xDaty2Od, summaries_controls::xDaty2Do, QStringLiteral("@DataPOd"),
                        QStringLiteral("@DataPDo")),
              RepaymentCaptions(QStringLiteral("początek spłaty: ")));
    RangeLine(DateRange(summaries_controls::xDaty3Od, summaries_controls::xDaty3Do, QStringLiteral("@DataKOd"),
                        QStringLiteral("@DataKDo")),
              RepaymentCaptions(QStringLiteral("koniec spłaty: ")));
    UnitLine(p.Jedn);
    CostCentreLine(p.Komorka);
    PayrollListsLine(p.Listy);
    ComponentLine(p.Text1);
}

// Each end is taken only when its editor exists and shows text. That end's parameter is sent as
// the date at midnight, and its text is kept for the line. An end without text leaves its
// parameter unset and its text empty.
TrPozyczki::Range TrPozyczki::DateRange(SummariesControlName<TR27_DateTime> fromEditor,
                                        SummariesControlName<TR27_DateTime> toEditor, const QString& fromParam,
                                        const QString& toParam)
{
    Range range;
    if (const auto* from = SummariesControl(fromEditor); from && !from->ValueAsString().isEmpty()) {
        range.from = from->ValueAsString();
        SetParam(fromParam, QDateTime(from->Date(), QTime()));
    }
    if (const auto* to = SummariesControl(toEditor); to && !to->ValueAsString().isEmpty()) {
        range.to = to->ValueAsString();
        SetParam(toParam, QDateTime(to->Date(), QTime()));
    }
    return range;
}

void TrPozyczki::RangeLine(const Range& range, const RangeCaptions& captions)
{
    // The order of the tests matters: equal non-empty ends count as one day before the period case
    // is tried. With the loan captions, both ends D give "data pożyczki: D"; A to B gives "daty
    // pożyczek (od - do): A  -  B"; only B gives "pożyczki do dnia: B"; no ends give no line.
    if (!range.from.isEmpty() && range.from == range.to)
        AddFilterLine(captions.oneDay + range.from);
    else if (!range.from.isEmpty() && !range.to.isEmpty())
        AddFilterLine(captions.period + range.from + QStringLiteral("  -  ") + range.to);
    else if (!range.from.isEmpty())
        AddFilterLine(captions.fromOnly + range.from);
    else if (!range.to.isEmpty())
        AddFilterLine(captions.toOnly + range.to);
}

void TrPozyczki::ComponentLine(const QString& symbol)
{
    // With no symbol, neither the parameter nor the line is set.
    if (symbol.isEmpty())
        return;
    SetParam(QStringLiteral("@SkladnikPlac"), symbol);
    QString line = QStringLiteral("składnik płac: ") + symbol;
    // The name is appended only when the lookup finds one.
    if (const QString name = LookUpName(QStringLiteral("kdsSkladnikiPlac"), symbol, true); !name.isEmpty())
        line += QStringLiteral(" - ") + name;
    AddFilterLine(line);
}
