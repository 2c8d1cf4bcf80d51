/*
 * Builds the overtime-settlement forms in two families (Standard and VersionB) and three layouts.
 * The constructor lays out the page header, with an italic note line lCo unless the layout is
 * Short. It then adds the description labels (7 for Standard, 5 otherwise) and the layout's column
 * header, groups and detail band. Last come the summary with the restricted note, the page footer
 * and the procedure parameters. Prepare sets the title and note captions, fills the procedure
 * parameters from ReportParams and adds the filter lines. DataOpened then sizes the title band to
 * the lines counted.
 */
#include "reports/overtime_form.h"

#include "core/report_params.h"

namespace {

constexpr qreal RowHeight = 15;
constexpr qreal EntryLeft = 72;  // right of the label "nadgodziny ->"

// The ten values of an entry: field, offset from the entry's left, width, alignment.
struct EntryValue {
    const char* field;
    qreal left;
    qreal width;
    Qt::Alignment alignment;
};

// Offsets are relative to an entry's left edge, which is 0 in General and EntryLeft (72) in
// Detailed, so DataNx lands at 72 in Detailed. They sit under EntryHeadings' labels; for example,
// kwota at 400 is under Kwota.
const EntryValue EntryColumns[] = {
    {"DataNx", 0, 66, Qt::AlignHCenter}, {"KodN", 70, 40, Qt::AlignLeft},    {"czNx", 112, 44, Qt::AlignRight},
    {"NapGN", 162, 90, Qt::AlignLeft},   {"czOx", 254, 40, Qt::AlignRight},  {"czPx", 298, 44, Qt::AlignRight},
    {"stawka", 346, 50, Qt::AlignRight}, {"kwota", 400, 70, Qt::AlignRight}, {"SklPrac", 474, 40, Qt::AlignRight},
    {"kwotaP", 518, 74, Qt::AlignRight},
};

// Only the two amounts get the money mask that blanks zeros; the other values print with no mask.
bool IsAmount(const QString& field)
{
    return field == QStringLiteral("kwota") || field == QStringLiteral("kwotaP");
}

// "<prefix> w dniu: <day>" when both texts are the same, else the period.
QString TitleFor(const QString& day, const QString& period)
{
    const QString& from = ReportParams.DataOdText;
    const QString& to = ReportParams.DataDoText;
    // Equal date texts give a one-day title (day prefix plus the date text). Otherwise the title
    // is the period prefix, the start, " - " and the end.
    return from == to ? QString(day + from) : QString(period + from + QStringLiteral(" - ") + to);
}

} // namespace

TOvertimeSettlementForm::TOvertimeSettlementForm(const QString& name, Family family, Layout layout)
    : TReportForm(name), m_family(family), m_layout(layout)
{
    qRep.title = QStringLiteral("Rozliczenie nadgodzin");
    report::Band& page = BuildPageHeader(QString(), Qt::AlignHCenter);
    // The note line goes directly under the header's current content, and the header grows by 16
    // to make room. Short has no note, so Prepare then finds no lCo.
    if (layout != Layout::Short) {
        Label(page, QStringLiteral("lCo"), {0, page.height, PageWidth(), 14}, {}, Qt::AlignHCenter).font.setItalic(true);
        page.height += 16;
    }
    // The count decides how many lOp labels the title band gets; DataOpened later sizes the band
    // to the lines actually counted.
    AddDescriptionLabels(qRep.titleBand(), {0, 0, PageWidth(), DescriptionLineHeight},
                         family == Family::Standard ? 7 : 5, false, 4, Qt::AlignLeft, QStringLiteral("lOp"));
    switch (layout) {
    case Layout::Detailed:
        BuildDetailed();
        break;
    case Layout::General:
        BuildGeneral();
        break;
    case Layout::Short:
        BuildShort();
        break;
    }
    BuildSummary();
    BuildPageFooter();
    DeclareParameters();
    m_closesWaitWindow = true;
}

void TOvertimeSettlementForm::DeclareParameters()
{
    using data::FieldType;
    // Standard calls plr_NadgRozlS;1, which takes four more parameters (@Sumowac, @TylkoN,
    // @TylkoO, @Jak) than VersionB's plr_NadgRozlSB;1; Prepare sets those four only for Standard.
    const QString procedure =
        m_family == Family::Standard ? QStringLiteral("plr_NadgRozlS;1") : QStringLiteral("plr_NadgRozlSB;1");
    // The code fields take the 250 characters the summaries window accepts.
    if (m_family == Family::Standard)
        DeclareProcedure(procedure, {{"@JK", FieldType::SmallInt},      {"@Kto", FieldType::TinyInt},
                                     {"@Co", FieldType::TinyInt},       {"@DataOd", FieldType::DateTime},
                                     {"@DataDo", FieldType::DateTime},  {"@UIDp", FieldType::Guid},
                                     {"@Listy", FieldType::Text, 50},   {"@Jedn", FieldType::Text, 15},
                                     {"@Komorka", FieldType::Text, 10}, {"@Sumowac", FieldType::TinyInt},
                                     {"@Uz", FieldType::Text, 20},      {"@Stawka2", FieldType::Text, 250},
                                     {"@Stawka05", FieldType::Text, 250}, {"@TylkoKodN", FieldType::Text, 250},
                                     {"@TypM", FieldType::TinyInt},     {"@TylkoN", FieldType::Text, 250},
                                     {"@TylkoO", FieldType::Text, 250}, {"@Jak", FieldType::TinyInt}});
    else
        DeclareProcedure(procedure, {{"@JK", FieldType::SmallInt},      {"@Kto", FieldType::TinyInt},
                                     {"@Co", FieldType::TinyInt},       {"@DataOd", FieldType::DateTime},
                                     {"@DataDo", FieldType::DateTime},  {"@UIDp", FieldType::Guid},
                                     {"@Listy", FieldType::Text, 50},   {"@Jedn", FieldType::Text, 15},
                                     {"@Komorka", FieldType::Text, 10}, {"@Uz", FieldType::Text, 20},
                                     {"@Stawka2", FieldType::Text, 250}, {"@Stawka05", FieldType::Text, 250},
                                     {"@TylkoKodN", FieldType::Text, 250}, {"@TypM", FieldType::TinyInt}});
}

report::Group& TOvertimeSettlementForm::AddPersonGroup()
{
    // Keyed on UIDx, with the person printed underlined across the page. Callers add any footer
    // themselves: General and Short add a ruled Bodb footer here, while Detailed puts Bodb on its
    // entry group.
    report::Group& person = qRep.addGroup(QStringLiteral("QRGroup1"), {QStringLiteral("UIDx")}, RowHeight + 4);
    Value(person.header(), QStringLiteral("Osoba"), {0, 2, PageWidth(), RowHeight}, QStringLiteral("Osoba"), {},
          Qt::AlignLeft)
        .setUnderline(true);
    return person;
}

void TOvertimeSettlementForm::EntryValues(report::Band& band, qreal left)
{
    // Adds all ten EntryColumns at the top of the band, each item named after its field.
    for (const EntryValue& value : EntryColumns) {
        const QString field = QString::fromLatin1(value.field);
        Value(band, field, {left + value.left, 0, value.width, RowHeight}, field,
              IsAmount(field) ? masks::MoneyBlankZero : QString(), value.alignment);
    }
}

void TOvertimeSettlementForm::EntryHeadings(report::Band& band, qreal left, bool timeOff)
{
    // Every label is 13 high at a top of 4, 17 or 30, which gives up to three heading rows in the
    // 48-high header.
    const auto at = [&](const char* name, qreal offset, qreal width, qreal top, const char* caption,
                        Qt::Alignment alignment = Qt::AlignHCenter) {
        Label(band, QString::fromLatin1(name), {left + offset, top, width, 13}, QString::fromUtf8(caption), alignment);
    };
    at("labNadg", 0, 156, 4, "N  A  D  G  O  D  Z  I  N  Y");
    // The time-off heading appears only in Detailed, where time-off rows print under each overtime
    // entry.
    if (timeOff)
        at("labOdbior", 0, 156, 17, "O D B I Ó R      G O D Z I N");
    at("labData", 0, 66, 30, "Data");
    at("labKod", 70, 40, 30, "Kod", Qt::AlignLeft);
    at("labGodziny", 112, 44, 30, "Godziny", Qt::AlignRight);
    at("labSuma", 162, 132, 17, "Suma godzin odebranych");
    at("labPozostalo", 294, 50, 30, "Pozostało", Qt::AlignRight);
    at("labStawka", 346, 50, 17, "Stawka", Qt::AlignRight);
    at("labGodz", 346, 50, 30, "godz.", Qt::AlignRight);
    // In VersionB with time off, the Pozostało block heading widens to the left over the rate
    // column (346, 124 wide) instead of 391, 88 wide, and the "ze składką" caption gets a trailing
    // space.
    const bool spansRate = m_family == Family::VersionB && timeOff;
    at("labPozostaloBlok", spansRate ? 346 : 391, spansRate ? 124 : 88, 4, "P O Z O ST A Ł O");
    at("labKwota", 400, 70, 30, "Kwota", Qt::AlignRight);
    at("labSkl", 474, 40, 17, "% skł.", Qt::AlignRight);
    at("labPracod", 474, 40, 30, "pracod.", Qt::AlignRight);
    at("labKwotaP", 518, 74, 17, "Kwota", Qt::AlignRight);
    at("labZeSkladka", 518, 74, 30, spansRate ? "ze składką " : "ze składką",
       Qt::AlignRight);
}

void TOvertimeSettlementForm::BuildDetailed()
{
    report::Band& header = qRep.columnHeader();
    header.height = 48;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    EntryHeadings(header, EntryLeft, true);
    Rule(header, QStringLiteral("RuleHeaderBottom"), 45);
    AddPersonGroup();

    // One header per overtime entry (person, date and code); the detail band prints the entry's
    // time-off lines beneath it.
    report::Group& entry = qRep.addGroup(
        QStringLiteral("QRGroup2"), {QStringLiteral("UIDx"), QStringLiteral("DataNx"), QStringLiteral("KodN")}, RowHeight + 1);
    report::Item& overtime = Label(entry.header(), QStringLiteral("labNadgodziny"), {0, 0, EntryLeft - 2, RowHeight},
                                   QStringLiteral("nadgodziny ->"));
    EntryValues(entry.header(), EntryLeft);
    // The sums of a person (row type 3) and the grand total (4) are no overtime entries.
    entry.header().beforePrint = [this, &overtime](report::Band&, bool&) {
        // Only the "nadgodziny ->" label hides for those rows; the entry's values still print.
        overtime.visible = Row().asInteger(QStringLiteral("Typ")) < 3;
    };
    Rule(entry.addFooter(QStringLiteral("Bodb"), 4), QStringLiteral("RuleBodb"), 1);

    report::Band& detail = qRep.detail();
    detail.height = RowHeight + 1;
    // Each entry header's afterPrint gives lOdb the row height, and each detail afterPrint sets it
    // back to 0. The label therefore shows on the first time-off line and disappears until the
    // next entry.
    report::Item& odbior = Label(detail, QStringLiteral("lOdb"), {0, 0, EntryLeft - 4, RowHeight},
                                 QStringLiteral("odbiór ->"));
    Value(detail, QStringLiteral("DataGOx"), {EntryLeft, 0, 66, RowHeight}, QStringLiteral("DataGOx"), {},
          Qt::AlignHCenter);
    Value(detail, QStringLiteral("czGO"), {EntryLeft + 70, 0, 86, RowHeight}, QStringLiteral("czGO"), {});
    Value(detail, QStringLiteral("NapGO"), {EntryLeft + 162, 0, 200, RowHeight}, QStringLiteral("NapGO"), {},
          Qt::AlignLeft);
    // "odbiór ->" stands on the first time-off line under an overtime line only.
    entry.header().afterPrint = [&odbior](report::Band&, bool) { odbior.setHeight(RowHeight); };
    detail.beforePrint = [this](report::Band&, bool& print) {
        // A row with no czGO (an entry without time off) prints no detail line. The condition is
        // and-ed with the incoming print, so a hide decided earlier still holds.
        print = print && !Row().asString(QStringLiteral("czGO")).isEmpty();
    };
    detail.afterPrint = [&odbior](report::Band&, bool) { odbior.setHeight(0); };
}

void TOvertimeSettlementForm::BuildGeneral()
{
    report::Band& header = qRep.columnHeader();
    header.height = 48;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    EntryHeadings(header, 0, false);
    Rule(header, QStringLiteral("RuleHeaderBottom"), 45);
    Rule(AddPersonGroup().addFooter(QStringLiteral("Bodb"), 4), QStringLiteral("RuleBodb"), 1);
    // General prints one line per row, with the entry values starting at 0 and no label column.
    qRep.detail().height = RowHeight + 1;
    EntryValues(qRep.detail(), 0);
}

void TOvertimeSettlementForm::BuildShort()
{
    report::Band& header = qRep.columnHeader();
    header.height = 22;
    Rule(header, QStringLiteral("RuleHeaderTop"), 1);
    Label(header, QStringLiteral("labData"), {0, 4, 70, 14}, QStringLiteral("Data"), Qt::AlignHCenter);
    Label(header, QStringLiteral("labKod"), {74, 4, 50, 14}, QStringLiteral("Kod"));
    Label(header, QStringLiteral("labGodziny"), {128, 4, 60, 14}, QStringLiteral("Godziny"), Qt::AlignRight);
    Rule(header, QStringLiteral("RuleHeaderBottom"), 20);
    Rule(AddPersonGroup().addFooter(QStringLiteral("Bodb"), 4), QStringLiteral("RuleBodb"), 1);
    report::Band& detail = qRep.detail();
    detail.height = RowHeight + 1;
    // Short shows the date, the code and czPx under the heading "Godziny", then the description
    // NapGN with no heading.
    Value(detail, QStringLiteral("DataNx"), {0, 0, 70, RowHeight}, QStringLiteral("DataNx"), {}, Qt::AlignHCenter);
    Value(detail, QStringLiteral("KodN"), {74, 0, 50, RowHeight}, QStringLiteral("KodN"), {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("czPx"), {128, 0, 60, RowHeight}, QStringLiteral("czPx"), {});
    Value(detail, QStringLiteral("NapGN"), {196, 0, 300, RowHeight}, QStringLiteral("NapGN"), {}, Qt::AlignLeft);
}

void TOvertimeSettlementForm::BuildSummary()
{
    report::Band& summary = qRep.summary();
    summary.height = 18;
    AddRestrictedNote(summary);
}

QString TOvertimeSettlementForm::Note() const
{
    // Detailed notes which entries have their hours left unsummed, worded by family. The other
    // layouts depend on Option: 1 and 2 have their own notes, and any other value gives none.
    if (m_layout == Layout::Detailed)
        return m_family == Family::Standard
                   ? QStringLiteral("pozycje: Brak nadg.,do odbioru dzień,cały dzień - godziny nie są sumowane")
                   : QStringLiteral("pozycje: Brak nadg. - godziny nie są sumowane");
    if (ReportParams.Option == 1)
        return QStringLiteral("nieuwzględnia odbioru godzin bez wcześniejszych nadgodzin");
    if (ReportParams.Option == 2)
        return QStringLiteral(
            "tylko pozycje z nadgodzinami do odbioru, nieuwzględnia odbioru godzin bez wcześniejszych nadgodzin");
    return {};
}

void TOvertimeSettlementForm::Prepare()
{
    // Short titles speak of overtime to be taken off, the others of the settlement, each in its
    // day or period form through TitleFor.
    qRep.findItem(QStringLiteral("lTyt"))->caption =
        m_layout == Layout::Short
            ? TitleFor(QStringLiteral("Nadgodziny do odbioru z dnia: "), QStringLiteral("Nadgodziny do odbioru z okresu: "))
            : TitleFor(QStringLiteral("Rozliczenie nadgodzin w dniu: "), QStringLiteral("Rozliczenie nadgodzin w okresie: "));
    if (report::Item* note = qRep.findItem(QStringLiteral("lCo")))
        note->caption = Note();
    SetParam(QStringLiteral("@Kto"), 0);
    // Short always sends @Co 2; the other layouts send the chosen Option.
    SetParam(QStringLiteral("@Co"), m_layout == Layout::Short ? 2 : ReportParams.Option);
    // An editor that shows no date sends none.
    if (!ReportParams.DataOdText.isEmpty())
        SetParam(QStringLiteral("@DataOd"), ReportParams.DataOd);
    if (!ReportParams.DataDoText.isEmpty())
        SetParam(QStringLiteral("@DataDo"), ReportParams.DataDo);
    SetTextParam(QStringLiteral("@Stawka2"), ReportParams.Text1);
    SetTextParam(QStringLiteral("@Stawka05"), ReportParams.Text5);
    SetTextParam(QStringLiteral("@TylkoKodN"), ReportParams.Text4);
    // Flag, Choice1 and Choice3 become 0 or 1, and only the value 1 sets them; for example, a
    // Choice1 of 2 sends @Sumowac 0.
    SetParam(QStringLiteral("@TypM"), ReportParams.Flag == 1 ? 1 : 0);
    if (m_family == Family::Standard) {
        SetParam(QStringLiteral("@Sumowac"), ReportParams.Choice1 == 1 ? 1 : 0);
        SetTextParam(QStringLiteral("@TylkoN"), ReportParams.Text2);
        SetTextParam(QStringLiteral("@TylkoO"), ReportParams.Text3);
        SetParam(QStringLiteral("@Jak"), ReportParams.Choice3 == 1 ? 1 : 0);
    }
    // The person goes to the procedure whether or not it is found; its line 1
    // is counted either way.
    if (!ReportParams.UIDp.isEmpty()) {
        SetParam(QStringLiteral("@UIDp"), ReportParams.UIDp);
        if (!PersonLine(ReportParams.UIDp))
            SetNextFilterLine(2);
    }
    PayrollListsLine(ReportParams.Listy);
    UnitLine(ReportParams.Jedn);
    CostCentreLine(ReportParams.Komorka);
    // Empty code lists add no line. Standard's two lists come before the shown-codes line, which
    // all families print.
    const auto codesLine = [this](const QString& prefix, const QString& codes) {
        if (!codes.isEmpty())
            AddFilterLine(prefix + codes);
    };
    if (m_family == Family::Standard) {
        codesLine(QStringLiteral("rozliczać tylko nadgodziny: "), ReportParams.Text2);
        codesLine(QStringLiteral("uwzględniać przy rozliczeniu tylko odbiory: "), ReportParams.Text3);
    }
    codesLine(QStringLiteral("pokazane tylko nadgodziny: "), ReportParams.Text4);
}

void TOvertimeSettlementForm::DataOpened()
{
    // The height is the line height times the lines counted, plus 4; for 3 lines of height h that
    // is 3h + 4. Unused lOp labels therefore take no room.
    qRep.titleBand().height = DescriptionLineHeight * LinesCounted() + 4;
}
