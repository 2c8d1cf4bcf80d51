/*
 * Gives report forms a common base: the constructor sets up the report and two shared data sets,
 * qZest for the report's own procedure and qPom for single-value lookups. Create then runs a fixed
 * sequence: it fills the version and employer labels, resets the parameters and calls Prepare. It
 * opens the data either fully buffered or forward-only, sizes the description band and calls
 * DataOpened. The line helpers give a procedure parameter its value and append a readable line to
 * the description labels, so AddDescriptionLabels must have made those labels first. The layout
 * helpers build bands and items that take the report's default font.
 */
#include "reportkit/report_form.h"

#include "core/errors.h"
#include "core/f_Czekaj.h"
#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "core/text_routines.h"

namespace {

// Only qZest gets this timeout; qPom keeps the data set's default.
constexpr int ProcedureTimeoutSeconds = 6000;
const QString RestrictedNoteText =
    QStringLiteral("Nie są uwzglednione dane osób, do których drukujący ma ograniczony dostęp");

// A mask counts as wildcarded when turning it into a LIKE pattern changes it; such a mask can
// match many symbols, so no single name is looked up for it.
bool HasWildcard(const QString& mask) {
    return LikePatternOfMask(mask) != mask;
}

}  // namespace

// The report is bound to the buffered rows over qZest until OpenData switches it to forward-only
// rows.
TReportForm::TReportForm(const QString& name, report::Orientation orientation)
    : qZest(NewSharedDataSet(this, QStringLiteral("qZest"), {}, ProcedureTimeoutSeconds)),
      qPom(NewSharedDataSet(this, QStringLiteral("qPom"), {}, data::DataSet::DefaultTimeoutSeconds)), m_rows(*qZest) {
    setObjectName(name);
    qRep.page.orientation = orientation;
    qRep.defaultFont = QFont(QStringLiteral("Arial"), 8);
    qRep.setData(&m_rows);
}

TReportForm::~TReportForm() = default;

void TReportForm::Create() {
    if (report::Item* version = qRep.findItem(QStringLiteral("LVer")))
        version->caption = VersionText();
    for (report::Item* label : m_descriptionLabels)
        label->caption.clear();
    m_nextLine = 1;
    m_lastLine = 0;
    FillEmployerName();
    ResetParameters();
    Prepare();
    try {
        OpenData();
        if (m_descriptionBand)
            m_descriptionBand->height = DescriptionLineHeight * m_lastLine + m_descriptionExtra;
        // The wait window is closed once the data has been fetched, before DataOpened runs.
        if (m_closesWaitWindow)
            CloseWaitWindowIfOpen();
        DataOpened();
    } catch (...) {
        if (m_forwardReader)  // the connection is free for the error handler
            m_forwardReader->close();
        throw;
    }
}

void TReportForm::OpenData() {
    if (!m_readsForward) {
        UseRows(m_rows);
        qZest->open();
        return;
    }
    // The old rows hold a reference to the old reader, so they are dropped before assigning the
    // new reader destroys it.
    m_forwardRows.reset();
    m_forwardReader = std::make_unique<data::ForwardReader>(*qZest);  // with the parameters as now
    m_forwardRows = std::make_unique<report::ForwardRows>(*m_forwardReader);
    UseRows(*m_forwardRows);
    m_forwardRows->first();
}

// m_source and the report's data are always switched together, so both read the same rows.
void TReportForm::UseRows(report::RowSource& rows) {
    m_source = &rows;
    qRep.setData(&rows);
}

QString TReportForm::FilterLine(int n) const {
    // Lines are 1-based; a number outside the labels gives a null string.
    return n >= 1 && n <= int(m_descriptionLabels.size()) ? m_descriptionLabels[std::size_t(n - 1)]->caption
                                                           : QString();
}

// ---- preparation ---------------------------------------------------------------

void TReportForm::FillEmployerName() {
    // The query joins the postal code with the city, and the street with the house number and a
    // "/flat" suffix when one is set; only NazwaF is read.
    const QString sql = QStringLiteral(
        "SELECT NazwaF=NazwaFirmy, MiastoF=IsNull(Kod,'')+' '+IsNull(Miasto,''),UlicaF= "
        "Rtrim(IsNull(Ulica,''))+' '+Rtrim(IsNull(NrDomu,''))+CASE WHEN Len(IsNull(NrLokalu,''))>0 THEN "
        "'/'+Rtrim(NrLokalu) ELSE '' END  FROM kdsParametry WHERE JK=") + QString::number(CurrentJK);
    const QString name = LookUpText(*qPom, sql, {}, QStringLiteral("NazwaF"));
    // Only forms that built the page header have this label; the others skip it.
    if (report::Item* label = qRep.findItem(QStringLiteral("LNazwaFirmy")))
        label->caption = name;
}

void TReportForm::ResetParameters() {
    // The data set is closed before its parameter values are cleared.
    qZest->close();
    qZest->parameters().clearValues();
    if (HasParam(QStringLiteral("@JK")))  // one procedure takes no calculation unit
        SetParam(QStringLiteral("@JK"), CurrentJK);
    if (HasParam(QStringLiteral("@Uz")))
        SetParam(QStringLiteral("@Uz"), RestrictedLogin.isNull() ? QStringLiteral("") : RestrictedLogin);
}

void CloseWaitWindowIfOpen() {
    // The wait window is closed only when it exists and is open as a child window.
    if (TfCzekaj* wait = FindForm<TfCzekaj>(); wait && IsChildWindowOpen<TfCzekaj>())
        CloseChildWindow(wait);
}

void TReportForm::DeclareProcedure(const QString& procedure, std::initializer_list<ParameterDeclaration> parameters) {
    qZest->setProcedure(procedure);
    data::Parameters& list = qZest->parameters();
    // Any earlier declaration is dropped; @RETURN_VALUE always comes first, before the declared
    // parameters.
    list.clear();
    list.add(QStringLiteral("@RETURN_VALUE"), data::FieldType::Integer);
    for (const ParameterDeclaration& parameter : parameters)
        list.add(QString::fromLatin1(parameter.name), parameter.type, parameter.size);
}

void TReportForm::SetParam(const QString& name, const QVariant& value) {
    qZest->parameters().setValue(name, value);
}

void TReportForm::SetTextParam(const QString& name, const QString& text) {
    // A null text is sent as an empty string.
    SetParam(name, text.isNull() ? QStringLiteral("") : text);
}

bool TReportForm::HasParam(const QString& name) const {
    return qZest->parameters().find(name) != nullptr;
}

// ---- description lines ------------------------------------------------------------

void TReportForm::SetFilterLine(int n, const QString& text) {
    if (n < 1 || n > int(m_descriptionLabels.size()))
        return;
    m_descriptionLabels[std::size_t(n - 1)]->caption = text;
    m_lastLine = std::max(m_lastLine, n);
}

int TReportForm::AddFilterLine(const QString& text) {
    // The number advances even when the line is dropped for lack of labels.
    const int n = m_nextLine++;
    SetFilterLine(n, text);
    return n;
}

QVariant TReportForm::LookUp(const QString& sql, const QVariantMap& parameters, const QString& field) {
    const QVariant value = LookUpValue(*qPom, sql, parameters, field);
    // A valid answer is turned into text; an invalid one is passed on as it is, and its toString()
    // later gives an empty name.
    return value.isValid() ? QVariant(value.toString()) : value;
}

// For example, table kdsJednostki with perUnit gives "SELECT Nazwa FROM kdsJednostki WHERE
// (JK=:JK) AND (Symbol=:Symbol)", with JK the current unit.
QString TReportForm::LookUpName(const QString& table, const QString& symbol, bool perUnit) {
    QString sql = QStringLiteral("SELECT Nazwa FROM ") + table + QStringLiteral(" WHERE ");
    QVariantMap parameters{{QStringLiteral("Symbol"), symbol}};
    if (perUnit) {
        sql += QStringLiteral("(JK=:JK) AND ");
        parameters.insert(QStringLiteral("JK"), CurrentJK);
    }
    sql += QStringLiteral("(Symbol=:Symbol)");
    return LookUp(sql, parameters, QStringLiteral("Nazwa")).toString();
}

bool TReportForm::PersonLine(const QString& uid, const QString& param) {
    // With no uid, or no matching employee, neither the parameter nor a line is set.
    if (uid.isEmpty())
        return false;
    const QVariant person = LookUp(
        QStringLiteral("SELECT  Osoba=Rtrim(IsNull(Nazwisko,''))+' '+Rtrim(IsNull(Imie,''))+' '+"
                       "Rtrim(IsNull(ImieDrugie,''))+' ('+convert(varchar(10),IsNull(NrEto,0))+')' FROM  "
                       "tblPracownicy WHERE (JK=:JK) AND (UID=:UID)"),
        {{QStringLiteral("JK"), CurrentJK}, {QStringLiteral("UID"), uid}}, QStringLiteral("Osoba"));
    if (!person.isValid())
        return false;
    SetParam(param, uid);
    AddFilterLine(person.toString());
    return true;
}

// The parameter always takes the LIKE pattern. The name is added only for a mask without
// wildcards, and it is looked up by that pattern, which then equals the mask. For example, mask
// "01" with prefix "jednostka: " gives "jednostka: 01 - " followed by the found name.
void TReportForm::MaskLine(const QString& mask, const QString& param, const QString& prefix, const QString& table,
                           bool perUnit) {
    if (mask.isEmpty())
        return;
    const QString pattern = LikePatternOfMask(mask);
    SetParam(param, pattern);
    QString line = prefix + mask;
    if (!HasWildcard(mask))
        if (const QString name = LookUpName(table, pattern, perUnit); !name.isEmpty())
            line += QStringLiteral(" - ") + name;
    AddFilterLine(line);
}

void TReportForm::UnitLine(const QString& mask, const QString& param) {
    MaskLine(mask, param, QStringLiteral("jednostka: "), QStringLiteral("kdsJednostki"), true);
}

void TReportForm::CostCentreLine(const QString& mask, const QString& param) {
    MaskLine(mask, param, QStringLiteral("komórka: "), QStringLiteral("kdsKomorkiKosztow"), true);
}

void TReportForm::EmploymentKindLine(const QString& mask, const QString& param, const QString& prefix) {
    MaskLine(mask, param, prefix, QStringLiteral("kdsRodzajeZatrudnienia"), false);
}

void TReportForm::PaySystemLine(const QString& code, const QString& param) {
    if (code.isEmpty())
        return;
    bool ok = false;
    // The code is trimmed before conversion; text that is not a number throws, and the exception
    // leaves Create through its caller. The name lookup uses the untrimmed code.
    const int number = code.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(code));
    SetParam(param, number);
    QString line = QStringLiteral("system płac: ") + code;
    if (const QString name = LookUpName(QStringLiteral("kdsSystemyPlac"), code, false); !name.isEmpty())
        line += QStringLiteral(" - ") + name;
    AddFilterLine(line);
}

void TReportForm::PayrollListsLine(const QString& lists, const QString& param) {
    if (lists.isEmpty())
        return;
    SetParam(param, lists);
    AddFilterLine(QStringLiteral("listy płac: ") + lists);
}

void TReportForm::ApprovedOnlyLine(int flag, const QString& param) {
    // Only flag 1 adds the condition; any other value leaves the parameter unset.
    if (flag != 1)
        return;
    SetParam(param, 1);
    AddFilterLine(QStringLiteral("tylko listy zatwierdzone"));
}

void TReportForm::DictionaryLine(const QString& value, const QString& param, const QString& prefix,
                                 const QString& table) {
    if (value.isEmpty())
        return;
    SetParam(param, value);
    QString line = prefix + value;
    if (const QString name = LookUpName(table, value, false); !name.isEmpty())
        line += QStringLiteral(" - ") + name;
    AddFilterLine(line);
}

// ---- layout -------------------------------------------------------------------------

qreal TReportForm::PageWidth() const {
    // Width of the printable body, used as the default width of page-wide items.
    return qRep.page.bodyRect().width();
}

report::Item& TReportForm::Label(report::Band& band, const QString& name, const QRectF& rect, const QString& caption,
                                 Qt::Alignment alignment) {
    report::Item& item = band.addLabel(name, rect, caption);
    item.font = qRep.defaultFont;
    // AlignTop is always added to the alignment that is passed in.
    item.alignment = alignment | Qt::AlignTop;
    return item;
}

report::Item& TReportForm::RowNumberLabel(report::Band& band, const QRectF& rect) {
    report::Item& item = Label(band, QStringLiteral("lLp"), rect, {}, Qt::AlignRight);
    item.numberCaption = true;
    return item;
}

report::Item& TReportForm::Value(report::Band& band, const QString& name, const QRectF& rect, const QString& field,
                                 const QString& mask, Qt::Alignment alignment) {
    report::Item& item = band.addField(name, rect, field, mask);
    item.font = qRep.defaultFont;
    item.alignment = alignment | Qt::AlignTop;
    return item;
}

report::Item& TReportForm::Total(report::Band& band, const QString& name, const QRectF& rect, const QString& field,
                                 const QString& mask) {
    report::Item& item = band.addSum(name, rect, field, mask);
    item.font = qRep.defaultFont;
    item.alignment = Qt::AlignRight | Qt::AlignTop;
    return item;
}

report::Item& TReportForm::Rule(report::Band& band, const QString& name, qreal top, qreal left, qreal width,
                                Qt::PenStyle style) {
    // A negative width stretches the rule from left to the body's right edge; for example, left 20
    // gives a width of PageWidth() - 20.
    return band.addHorizontalLine(name, {left, top, width < 0 ? PageWidth() - left : width, 1}, 1.0, style);
}

report::Band& TReportForm::BuildPageHeader(const QString& title, Qt::Alignment titleAlignment) {
    report::Band& header = qRep.pageHeader();
    // The 40-unit band holds the company name at 0 to 16 and the bold 12-point title at 18 to 38.
    // The name LNazwaFirmy is what FillEmployerName looks for.
    header.height = 40;
    Label(header, QStringLiteral("LNazwaFirmy"), {0, 0, PageWidth(), 16}, {});
    report::Item& lTyt = Label(header, QStringLiteral("lTyt"), {0, 18, PageWidth(), 20}, title, titleAlignment);
    lTyt.font.setPointSize(12);
    lTyt.font.setBold(true);
    return header;
}

report::Band& TReportForm::BuildPageFooter(bool pageNumber) {
    report::Band& footer = qRep.pageFooter();
    footer.height = 20;
    // The footer spans the whole width: the date takes 0 to 140, the time 140 to 250 and the
    // version 250 to width - 80, which leaves the last 80 units for the page number.
    const qreal width = PageWidth();
    Rule(footer, QStringLiteral("FooterRule"), 0);
    auto system = [&](const QString& name, const QRectF& rect, report::SystemValue value, const QString& prefix) {
        report::Item& item = footer.addSystemData(name, rect, value, prefix);
        item.font = qRep.defaultFont;
        item.font.setPointSize(7);
        return &item;
    };
    system(QStringLiteral("qrDataWydruku"), {0, 4, 140, 14}, report::SystemValue::PrintDate, QStringLiteral("drukowano dn: "));
    system(QStringLiteral("qrCzasWydruku"), {140, 4, 110, 14}, report::SystemValue::PrintTime, QStringLiteral("o godz. "));
    // Create fills this label with VersionText().
    report::Item& version = Label(footer, QStringLiteral("LVer"), {250, 4, width - 330, 14}, {}, Qt::AlignHCenter);
    version.font.setPointSize(7);
    if (pageNumber)
        system(QStringLiteral("qrStrona"), {width - 80, 4, 80, 14}, report::SystemValue::PageNumber, QStringLiteral("str. "))
            ->alignment = Qt::AlignRight | Qt::AlignTop;
    return footer;
}

void TReportForm::AddDescriptionLabels(report::Band& band, const QRectF& first, int count, bool shrink, qreal extra,
                                       Qt::Alignment alignment, const QString& prefix) {
    // Each label sits DescriptionLineHeight below the one before it. Names restart at prefix+1 on
    // every call, but the labels are appended, so a second call continues the line numbering.
    for (int n = 1; n <= count; ++n) {
        const QRectF rect = first.translated(0, (n - 1) * DescriptionLineHeight);
        m_descriptionLabels.push_back(&Label(band, prefix + QString::number(n), rect, {}, alignment));
    }
    // Only one band is remembered for shrinking; a later shrinking call replaces it.
    if (shrink) {
        m_descriptionBand = &band;
        m_descriptionExtra = extra;
    }
}

report::Item& TReportForm::AddRestrictedNote(report::Band& band, qreal top, bool anyNonZero) {
    report::Item& note = Label(band, QStringLiteral("lOgrDostep"), {0, top, PageWidth(), 14}, RestrictedNoteText);
    note.font.setItalic(true);
    // The band prints only if it would already print and the row's Tak field qualifies: any
    // non-zero value when anyNonZero is set, otherwise exactly 1.
    band.beforePrint = [this, anyNonZero](report::Band&, bool& print) {
        const qint64 tak = Row().asInteger(QStringLiteral("Tak"));
        print = print && (anyNonZero ? tak != 0 : tak == 1);
    };
    return note;
}
