#include "summaries/csv_report_writers.h"

#include "core/R27_ImprovedControls.h"
#include "core/errors.h"
#include "core/formats.h"
#include "core/globals.h"
#include "core/report_params.h"
#include "core/text_routines.h"
#include "platform/data/dataset.h"
#include "platform/data/forward_reader.h"
#include "summaries/csv_writer.h"
#include "summaries/f_Zestawienia.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <map>
#include <vector>

namespace {

using ParamValues = ReportDataSetValues;
using Row = data::ForwardRow;

ReportDataSetPreparer& preparer()
{
    static ReportDataSetPreparer registered;
    return registered;
}

// The rows of the report data set, read once from first to last: the writers
// never move back, so no row is kept.
data::ForwardReader reportRows(const QString& name, const ParamValues& values)
{
    if (!preparer())
        throw AppError(QStringLiteral("Zbiór danych %1 nie jest dostępny.").arg(name));
    return data::ForwardReader(preparer()(name, values));
}

// --- parameters ---------------------------------------------------------------------------

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant dateOrNull(const QDateTime& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant maskOrNull(const QString& mask)
{
    return textOrNull(LikePatternOfMask(mask));
}

// "@JK" and "@Uz", which every writer gives.
ParamValues unitParams()
{
    return {{QStringLiteral("@JK"), CurrentJK}, {QStringLiteral("@Uz"), textOrNull(RestrictedLogin)}};
}

// The person of UIDp when the unit has that person, else Null.
QVariant personOfUnit(TfZestawienia& window)
{
    if (ReportParams.UIDp.isEmpty())
        return {};
    data::DataSet& scratch = window.Scratch();
    scratch.close();
    scratch.setCommandText(QStringLiteral("SELECT  * FROM  tblPracownicy WHERE (JK=") + QString::number(CurrentJK) +
                           QStringLiteral(") AND (UID=:UIDp)"));
    scratch.param(QStringLiteral("UIDp")).setValue(ReportParams.UIDp);
    scratch.open();
    const bool known = !scratch.isEmpty();
    scratch.close();
    return known ? QVariant(ReportParams.UIDp) : QVariant();
}

QVariant dateOfEditor(TfZestawienia& window, ParameterName name)
{
    auto* editor = window.Controls().Get<TR27_DateTime>(name);
    return editor->HasValue() ? QVariant(editor->Date().startOfDay()) : QVariant();
}

// --- values -------------------------------------------------------------------------------

// The fields a writer reads, named once for every row.
data::ForwardColumn column(data::ForwardReader& reader, const char* name)
{
    return reader.column(QString::fromLatin1(name));
}

QString text(const Row& rows, data::ForwardColumn field)
{
    return rows.field(field).asString();
}

QString periodLine()
{
    return CsvFile::Quoted(QStringLiteral("Okres od ") + FormatDate(ReportParams.DataOd.date()) +
                           QStringLiteral("  do ") + FormatDate(ReportParams.DataDo.date()));
}

// --- 215: absences in a period ------------------------------------------------------------

struct PersonSums {
    QString name;
    int workDays = 0;
    int calendarDays = 0;
};

void addSumLine(CsvFile& file, const QString& title, const PersonSums& sums)
{
    file.AddEmpty();
    file.AddValue(title, CsvFile::AlwaysQuoted);
    file.AddEmpty(7);
    file.AddNumber(sums.workDays);
    file.AddNumber(sums.calendarDays);
    file.EndLine();
}

void WriteCsv215(TfZestawienia& window, const QString& path, const QString&)
{
    CsvFile file(ReadCsvSeparator(window.Scratch()));
    file.AddLine(periodLine());
    file.AddFields({QStringLiteral("Lp"), CsvFile::Quoted(QStringLiteral("Nazwisko i imię")), QStringLiteral("Data od"),
                    QStringLiteral("Data do"), QStringLiteral("Typ absencji"), QStringLiteral("Kod wg ZUS"),
                    QStringLiteral("Dni robocze"), QStringLiteral("Dni kalendarzowe"), QStringLiteral("NZ"),
                    QStringLiteral("Dni robocze - suma"), QStringLiteral("Dni kalendarzowe - suma")});
    const TReportParams& p = ReportParams;
    data::ForwardReader reader = reportRows(
        QStringLiteral("qZestAbs"),
        unitParams() + ParamValues{{QStringLiteral("@Typ"), p.Option},
                                   {QStringLiteral("@DataOd"), dateOrNull(p.DataOd)},
                                   {QStringLiteral("@DataDo"), dateOrNull(p.DataDo)},
                                   {QStringLiteral("@TypAbsencji"), textOrNull(p.Text3)},
                                   {QStringLiteral("@KodZus"), textOrNull(p.Text4)},
                                   {QStringLiteral("@UIDp"), textOrNull(p.UIDp)},
                                   {QStringLiteral("@Listy"), textOrNull(p.Listy)},
                                   {QStringLiteral("@Jedn"), maskOrNull(p.Jedn)},
                                   {QStringLiteral("@Komorka"), maskOrNull(p.Komorka)},
                                   {QStringLiteral("@Co"), p.Choice3}});
    const data::ForwardColumn uidColumn = column(reader, "UIDx");
    const data::ForwardColumn personColumn = column(reader, "Osoba");
    const data::ForwardColumn from = column(reader, "DataOd");
    const data::ForwardColumn to = column(reader, "DataDo");
    const data::ForwardColumn type = column(reader, "TypAbsencji");
    const data::ForwardColumn zusCode = column(reader, "KodZus");
    const data::ForwardColumn workDays = column(reader, "DniRob");
    const data::ForwardColumn calendarDays = column(reader, "DniKal");
    const data::ForwardColumn dw1 = column(reader, "DW1");
    PersonSums person;
    PersonSums total;
    QString previousPerson;
    int personNumber = 1;
    reader.forEachRow([&](const Row& rows) {
        const QString uid = text(rows, uidColumn);
        const bool firstRow = rows.recNo() == 1;
        if (!firstRow && uid != previousPerson) {
            addSumLine(file, QStringLiteral("razem ") + person.name, person);
            total.workDays += person.workDays;
            total.calendarDays += person.calendarDays;
            person = {};
            ++personNumber;
        }
        const bool startsPerson = firstRow || uid != previousPerson;
        if (startsPerson)
            person.name = text(rows, personColumn).trimmed();
        previousPerson = uid;
        if (startsPerson)
            file.AddNumber(personNumber);
        else
            file.AddEmpty();
        file.AddValue(person.name, CsvFile::AlwaysQuoted);
        file.AddDate(rows.field(from).read());
        file.AddDate(rows.field(to).read());
        for (const data::ForwardColumn value : {type, zusCode, workDays, calendarDays, dw1})
            file.AddValue(rows.field(value).read());
        file.AddEmpty(2);
        file.EndLine();
        person.workDays += rows.field(workDays).asInteger();
        person.calendarDays += rows.field(calendarDays).asInteger();
    });
    addSumLine(file, QStringLiteral("razem ") + person.name, person);
    total.workDays += person.workDays;
    total.calendarDays += person.calendarDays;
    addSumLine(file, QStringLiteral("ogółem"), total);
    file.Save(path);
}

// --- 260: absences on a day ---------------------------------------------------------------

void WriteCsv260(TfZestawienia& window, const QString& path, const QString&)
{
    CsvFile file(ReadCsvSeparator(window.Scratch()));
    const TReportParams& p = ReportParams;
    file.AddLine(CsvFile::Quoted(QStringLiteral("Dzień ") + FormatDate(p.DataOd.date())));
    file.AddFields({QStringLiteral("Lp"), CsvFile::Quoted(QStringLiteral("Nazwisko i imię")), QStringLiteral("Data od"),
                    QStringLiteral("Data do"), QStringLiteral("Dni robocze"), QStringLiteral("Dni kalendarzowe")});
    data::ForwardReader reader = reportRows(
        QStringLiteral("qZestAbsD"),
        unitParams() + ParamValues{{QStringLiteral("@Data"), dateOrNull(p.DataOd)},
                                   {QStringLiteral("@TypAbsencji"), textOrNull(p.Text3)},
                                   {QStringLiteral("@KodZus"), textOrNull(p.Text4)},
                                   {QStringLiteral("@UIDp"), textOrNull(p.UIDp)},
                                   {QStringLiteral("@Listy"), textOrNull(p.Listy)},
                                   {QStringLiteral("@Jedn"), maskOrNull(p.Jedn)},
                                   {QStringLiteral("@Komorka"), maskOrNull(p.Komorka)},
                                   {QStringLiteral("@Co"), p.Choice3},
                                   {QStringLiteral("@Dni"), p.Option}});
    const data::ForwardColumn person = column(reader, "Osoba");
    const data::ForwardColumn from = column(reader, "DataOd");
    const data::ForwardColumn to = column(reader, "DataDo");
    const data::ForwardColumn workDays = column(reader, "DniRob");
    const data::ForwardColumn calendarDays = column(reader, "DniKal");
    reader.forEachRow([&](const Row& rows) {
        file.AddNumber(rows.recNo());
        file.AddValue(rows.field(person).read(), CsvFile::Trimmed | CsvFile::AlwaysQuoted);
        file.AddDate(rows.field(from).read());
        file.AddDate(rows.field(to).read());
        file.AddValue(rows.field(workDays).read(), CsvFile::Trimmed);
        file.AddValue(rows.field(calendarDays).read(), CsvFile::Trimmed);
        file.EndLine();
    });
    file.Save(path);
}

// --- 243: overtime settlement, version B --------------------------------------------------

// The fields of a line of 243, by their names in the result.
struct OvertimeColumns {
    explicit OvertimeColumns(data::ForwardReader& reader)
        : person(column(reader, "Osoba")), uid(column(reader, "UIDx")), type(column(reader, "Typ")),
          overtimeDate(column(reader, "DataNx")), overtimeCode(column(reader, "KodN")),
          overtimeHours(column(reader, "czNx")), takenDate(column(reader, "DataGOx")),
          takenHours(column(reader, "czGO")), takenNotes(column(reader, "napGO")),
          hoursTaken(column(reader, "czOx")), hoursLeft(column(reader, "czPx")), rate(column(reader, "Stawka")),
          amount(column(reader, "Kwota")), contributions(column(reader, "SklPrac")),
          amountWithContributions(column(reader, "KwotaP"))
    {
    }
    data::ForwardColumn person, uid, type, overtimeDate, overtimeCode, overtimeHours, takenDate, takenHours,
        takenNotes, hoursTaken, hoursLeft, rate, amount, contributions, amountWithContributions;
};

void addOvertimeLine(CsvFile& file, const Row& rows, const OvertimeColumns& columns, int type, bool startsEntry,
                     const QString& person)
{
    auto value = [&](data::ForwardColumn field) { file.AddValue(rows.field(field).read()); };
    auto number = [&](data::ForwardColumn field) { file.AddNumber(rows.field(field).read()); };
    file.AddValue(type == 3 ? QStringLiteral("razem ") + person : type == 4 ? QStringLiteral("Ogółem") : person,
                  CsvFile::AlwaysQuoted);
    if (type >= 3) {
        file.AddEmpty(12);
        value(columns.overtimeHours);
        value(columns.hoursTaken);
        value(columns.hoursLeft);
        number(columns.amount);
        number(columns.amountWithContributions);
        return file.EndLine();
    }
    if (startsEntry) {
        file.AddDate(rows.field(columns.overtimeDate).read());
        value(columns.overtimeCode);
        value(columns.overtimeHours);
    } else {
        file.AddEmpty(3);
    }
    file.AddDate(rows.field(columns.takenDate).read());
    value(columns.takenHours);
    value(columns.takenNotes);
    if (startsEntry) {
        value(columns.hoursTaken);
        value(columns.hoursLeft);
        for (const data::ForwardColumn field :
             {columns.rate, columns.amount, columns.contributions, columns.amountWithContributions})
            number(field);
    } else {
        file.AddEmpty(6);
    }
    file.AddEmpty(5);
    file.EndLine();
}

void WriteCsv243(TfZestawienia& window, const QString& path, const QString&)
{
    CsvFile file(ReadCsvSeparator(window.Scratch()));
    file.AddLine(periodLine());
    QStringList header{CsvFile::Quoted(QStringLiteral("Nazwisko i imię"))};
    for (const char* title : {"Nadg-data", "Nadg-kod", "Nadg-czas", "Odb-data", "Odb-czas", "Odb-uwagi",
                              "Godz odebrane", "Pozostało godz", "Stawka", "Kwota", "% skł.pracodawcy",
                              "Kwota ze składką", "Suma nadg.", "Suma godz.odebranych", "Suma pozostało",
                              "Suma kwota", "Suma kwota ze składkami"})
        header << QString::fromUtf8(title);
    file.AddFields(header);
    const TReportParams& p = ReportParams;
    const QVariant person = personOfUnit(window);
    data::ForwardReader reader = reportRows(
        QStringLiteral("qZestRN"),
        unitParams() + ParamValues{{QStringLiteral("@Kto"), 0},
                                   {QStringLiteral("@Co"), p.Option == 3 ? 2 : p.Option},
                                   {QStringLiteral("@DataOd"), dateOrNull(p.DataOd)},
                                   {QStringLiteral("@DataDo"), dateOrNull(p.DataDo)},
                                   {QStringLiteral("@Stawka2"), p.Text1},
                                   {QStringLiteral("@Stawka05"), p.Text5},
                                   {QStringLiteral("@TylkoKodN"), p.Text4},
                                   {QStringLiteral("@UIDp"), person},
                                   {QStringLiteral("@Listy"), textOrNull(p.Listy)},
                                   {QStringLiteral("@Jedn"), maskOrNull(p.Jedn)},
                                   {QStringLiteral("@Komorka"), maskOrNull(p.Komorka)}});
    const OvertimeColumns columns(reader);
    QStringList previousEntry;
    QString entryPerson;
    reader.forEachRow([&](const Row& rows) {
        const QStringList entry{text(rows, columns.uid).trimmed(), text(rows, columns.overtimeDate),
                                text(rows, columns.overtimeCode)};
        const bool startsEntry = rows.recNo() == 1 || entry != previousEntry;
        if (startsEntry)
            entryPerson = text(rows, columns.person).trimmed();
        previousEntry = entry;
        addOvertimeLine(file, rows, columns, rows.field(columns.type).asInteger(), startsEntry, entryPerson);
    });
    file.Save(path);
}

// --- 516: chosen pay components -----------------------------------------------------------

QString shownText(TfZestawienia& window, ParameterName name)
{
    return window.Controls().Get<QComboBox>(name)->currentText();
}

ParamValues componentParams(TfZestawienia& window)
{
    const ParameterName further[] = {"xSkl2", "xSkl3", "xSkl4", "xSkl5", "xSkl6"};
    ParamValues values{{QStringLiteral("@Skl1"), shownText(window, "xSkl1")}};
    for (int i = 2; i <= 6; ++i) {
        const QString shown = shownText(window, further[i - 2]);
        if (!shown.isEmpty())
            values.append({QStringLiteral("@Skl%1").arg(i), shown});
    }
    return values;
}

ParamValues periodParams516()
{
    TReportParams& p = ReportParams;
    ParamValues values;
    if (p.RokOd > 0) {
        values += {{QStringLiteral("@RokOd"), p.RokOd}, {QStringLiteral("@MiesOd"), p.MiesOd}};
        if (p.RokDo >= 1)
            values += {{QStringLiteral("@RokDo"), p.RokDo}, {QStringLiteral("@MiesDo"), p.MiesDo}};
    }
    if (!p.DataOdText.isEmpty() || !p.DataDoText.isEmpty())
        values.append({QStringLiteral("@DataWyplOd"), dateOrNull(p.DataOd)});
    if (!p.DataDoText.isEmpty())
        values.append({QStringLiteral("@DataWyplDo"), dateOrNull(p.DataDo)});
    return values;
}

// The masks of 516 are stored back converted.
QVariant convertedMask(QString& field)
{
    field = LikePatternOfMask(field);
    return textOrNull(field);
}

QVariant wholeNumberOrNull(const QString& text)
{
    if (text.isEmpty())
        return {};
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return number;
}

void WriteCsv516(TfZestawienia& window, const QString& path, const QString&)
{
    CsvFile file(ReadCsvSeparator(window.Scratch()));
    TReportParams& p = ReportParams;
    const QVariant person = personOfUnit(window);
    data::ForwardReader reader = reportRows(
        QStringLiteral("qWybrSkl"),
        unitParams() + periodParams516() + componentParams(window) +
            ParamValues{{QStringLiteral("@Zatw"), p.Flag == 1 ? 1 : 0},
                        {QStringLiteral("@UIDp"), person},
                        {QStringLiteral("@Jedn"), convertedMask(p.Jedn)},
                        {QStringLiteral("@Komorka"), convertedMask(p.Komorka)},
                        {QStringLiteral("@RZ"), convertedMask(p.RZ)},
                        {QStringLiteral("@SP"), wholeNumberOrNull(p.SP)},
                        {QStringLiteral("@Listy"), textOrNull(p.Listy)}});
    std::vector<data::ForwardColumn> descriptions, amounts;
    for (int i = 1; i <= 6; ++i) {
        descriptions.push_back(reader.column(QStringLiteral("Opis%1").arg(i)));
        amounts.push_back(reader.column(QStringLiteral("Kwota%1").arg(i)));
    }
    const std::vector<data::ForwardColumn> texts = {column(reader, "AktJedn"), column(reader, "NrEto"),
                                                    column(reader, "Osoba")};
    // The header names the components as the first row describes them.
    auto addHeader = [&](const Row* first) {
        for (const QString& title : {QStringLiteral("AktJedn"), QStringLiteral("NrEto"), QStringLiteral("Osoba")})
            file.AddText(title);
        for (const data::ForwardColumn description : descriptions) {
            if (first)
                file.AddValue(first->field(description).read());
            else
                file.AddEmpty();
        }
        file.EndLine();
    };
    const int rowCount = reader.forEachRow([&](const Row& rows) {
        if (rows.recNo() == 1)
            addHeader(&rows);
        for (const data::ForwardColumn field : texts)
            file.AddValue(rows.field(field).read());
        for (const data::ForwardColumn amount : amounts)
            file.AddNumber(rows.field(amount).read());
        file.EndLine();
    });
    if (rowCount == 0)
        addHeader(nullptr);
    file.Save(path);
}

// --- 533 and 534: the columns the user chose ----------------------------------------------

struct ChosenColumnsReport {
    const char* dataSet;
    const char* firstFrom;    // the parameters of xDaty1Od and xDaty1Do: "@DataOdB", "@DataDoB"
    const char* firstTo;
    const char* typeParam;    // "@TypBadania"
    QStringList dateColumns;
};

// The column list as the header gives it: trimmed, ended by the separator,
// with "," and ";" between the names turned into the separator.
QString columnList(const QString& columns, const QString& separator)
{
    QString list = columns.trimmed() + separator;
    if (separator == QLatin1String(";"))
        list.replace(u',', u';');
    else if (separator == QLatin1String(","))
        list.replace(u';', u',');
    return list;
}

// The value of a chosen column, or nothing when the result lacks it or it cannot be read.
template <typename Read>
QString chosenValue(const Row& rows, data::ForwardColumn column, Read read)
{
    if (rows.fieldIndex(column) < 0)
        return {};
    try {
        return read(rows.field(column));
    } catch (const std::exception&) {
        return {};
    }
}

void writeChosenColumns(TfZestawienia& window, const QString& path, const QString& columns,
                        const ChosenColumnsReport& report)
{
    CsvFile file(ReadCsvSeparator(window.Scratch()));
    const TReportParams& p = ReportParams;
    ParamValues values = unitParams() +
                         ParamValues{{QString::fromLatin1(report.firstFrom), dateOfEditor(window, "xDaty1Od")},
                                     {QString::fromLatin1(report.firstTo), dateOfEditor(window, "xDaty1Do")},
                                     {QStringLiteral("@DataOdW"), dateOfEditor(window, "xDaty2Od")},
                                     {QStringLiteral("@DataDoW"), dateOfEditor(window, "xDaty2Do")},
                                     {QStringLiteral("@UIDp"), textOrNull(p.UIDp)},
                                     {QStringLiteral("@Listy"), textOrNull(p.Listy)},
                                     {QStringLiteral("@Jedn"), textOrNull(p.Jedn)},
                                     {QStringLiteral("@Komorka"), textOrNull(p.Komorka)},
                                     {QString::fromLatin1(report.typeParam), textOrNull(p.Text3)},
                                     {QStringLiteral("@Sortowanie"), p.Sortowanie}};
    const QVariant absenceDay = dateOfEditor(window, "xDataOd");
    if (absenceDay.isValid()) {
        values.append({QStringLiteral("@DataA"), absenceDay});
        values.append({QStringLiteral("@TypAbsencji"),
                       textOrNull(window.Controls().Get<QLineEdit>("xTypyAbs")->text().trimmed())});
    }
    data::ForwardReader reader = reportRows(QString::fromLatin1(report.dataSet), values);
    const QString list = columnList(columns, file.Separator());
    file.AddLine(list);
    QStringList names = list.split(file.Separator());
    names.removeLast();
    std::vector<data::ForwardColumn> chosen;
    for (const QString& name : names)
        chosen.push_back(reader.column(name));
    auto date = [](const data::ForwardField& field) { return DateToDmyText(field.asDate()); };
    auto text = [](const data::ForwardField& field) { return field.asString(); };
    int number = 0;
    reader.forEachRow([&](const Row& rows) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString& name = names[i];
            if (name == QLatin1String("Lp"))
                file.AddNumber(++number);
            else if (report.dateColumns.contains(name))
                file.AddText(chosenValue(rows, chosen[std::size_t(i)], date));
            else
                file.AddValue(chosenValue(rows, chosen[std::size_t(i)], text),
                              name == QLatin1String("DataWT") ? CsvFile::AlwaysQuoted : CsvFile::AsItIs);
        }
        file.EndLine();
    });
    file.Save(path);
}

const ChosenColumnsReport Examinations = {"qBadania", "@DataOdB", "@DataDoB", "@TypBadania",
                                          {"DataB", "DataW", "DataUrodzenia", "DataA"}};
const ChosenColumnsReport Entitlements = {"qUprawnienia", "@DataOdZ", "@DataDoZ", "@TypUprawnienia",
                                          {"DataZ", "DataW", "DataUrodzenia", "DataA"}};

using ReportWriter = void (*)(TfZestawienia& window, const QString& path, const QString& columns);

const std::map<int, ReportWriter>& reportWriters()
{
    static const std::map<int, ReportWriter> byCode = {
        {215, WriteCsv215},
        {243, WriteCsv243},
        {260, WriteCsv260},
        {516, WriteCsv516},
        {533, [](TfZestawienia& w, const QString& path, const QString& c) { writeChosenColumns(w, path, c, Examinations); }},
        {534, [](TfZestawienia& w, const QString& path, const QString& c) { writeChosenColumns(w, path, c, Entitlements); }},
    };
    return byCode;
}

} // namespace

void RegisterReportDataSetPreparer(ReportDataSetPreparer preparer)
{
    ::preparer() = std::move(preparer);
}

void RegisterReportCsvWriters()
{
    for (const auto& [code, writer] : reportWriters())
        RegisterCsvWriter(code, [writer = writer](const QString& path, const QString& columns) {
            TfZestawienia* window = FindForm<TfZestawienia>();
            if (!window)
                throw AppError(QStringLiteral("Okno zestawień zostało zamknięte."));
            writer(*window, path, columns);
        });
}
