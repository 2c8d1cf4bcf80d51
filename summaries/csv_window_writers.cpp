#include "summaries/csv_window_writers.h"

#include "core/errors.h"
#include "core/globals.h"
#include "platform/data/dataset.h"
#include "platform/widgets/data_grid.h"
#include "summaries/csv_writer.h"

#include <QtWidgets/QHeaderView>
#include <map>
#include <vector>

namespace {

std::map<int, CsvWindowLookup>& windowLookups()
{
    static std::map<int, CsvWindowLookup> lookups;
    return lookups;
}

// Nothing is written because what the window shows is not there to write.
[[noreturn]] void nothingToWrite(const QString& why)
{
    throw AppError(QStringLiteral("Brak danych do zapisania: ") + why);
}

void requireOpen(const data::DataSet& rows)
{
    if (!rows.active())
        nothingToWrite(QStringLiteral("wykaz w oknie nie jest otwarty."));
}

// The text of a field of the current row, empty when it cannot be read.
QString readableText(data::DataSet& rows, const QString& field)
{
    if (rows.fieldIndex(field) < 0 || rows.currentRow() < 0)
        return {};
    return rows.field(field).asString();
}

// --- grid writers -------------------------------------------------------------------------

enum class GridHeader { Captions, FieldNames, None };

struct GridWriter {
    int grid;
    GridHeader header;
    bool openCheck;
};

void writeGrid(CsvSourceWindow& window, const QString& path, const GridWriter& writer)
{
    data::DataSet& rows = window.GridRows(writer.grid);
    if (writer.openCheck)
        requireOpen(rows);
    CsvFile file(ReadCsvSeparator(window.Scratch()));
    rows.first();
    const QList<CsvColumn> columns = window.GridColumns(writer.grid);
    if (writer.header != GridHeader::None) {
        QStringList header;
        for (const CsvColumn& column : columns)
            header << file.Value(writer.header == GridHeader::Captions ? column.title : column.field);
        file.AddFields(header);
    }
    for (; !rows.eof(); rows.next()) {
        QStringList values;
        for (const CsvColumn& column : columns)
            values << (rows.fieldIndex(column.field) < 0 ? QString() : file.FieldValue(rows.field(column.field)));
        file.AddFields(values);
    }
    rows.first();
    file.Save(path);
}

// --- fixed-column writers -----------------------------------------------------------------

struct FixedColumn {
    const char* field;
    bool numeric = false;
    bool emptyWhenUnreadable = false;
};

struct RowLayout {
    QString tag;                 // first field of every row (":R"), or none
    bool numbered = false;       // a running number from 1 first
    std::vector<FixedColumn> columns;
    bool trailing = true;
};

QStringList rowFields(const CsvFile& file, data::DataSet& rows, const RowLayout& layout, int number)
{
    QStringList fields;
    if (!layout.tag.isEmpty())
        fields << layout.tag;
    if (layout.numbered)
        fields << QString::number(number);
    for (const FixedColumn& column : layout.columns) {
        const QString field = QString::fromLatin1(column.field);
        const QString text = column.emptyWhenUnreadable ? readableText(rows, field) : rows.field(field).asString();
        fields << (column.numeric ? file.Number(text) : file.Value(text));
    }
    return fields;
}

void addRows(CsvFile& file, data::DataSet& rows, const RowLayout& layout)
{
    rows.first();
    for (int number = 1; !rows.eof(); rows.next(), ++number)
        file.AddFields(rowFields(file, rows, layout, number), layout.trailing);
    rows.first();
}

struct FixedWriter {
    const char* dataSet;
    bool openCheck;
    QString firstLine;       // the definition files' tag line, or none
    QStringList header;      // the writer's own titles, or none
    RowLayout rows;
};

void writeFixed(CsvSourceWindow& window, const QString& path, const FixedWriter& writer)
{
    data::DataSet& rows = window.DataSetNamed(QString::fromLatin1(writer.dataSet));
    if (writer.openCheck)
        requireOpen(rows);
    CsvFile file(ReadCsvSeparator(window.Scratch()));
    if (!writer.firstLine.isEmpty())
        file.AddLine(writer.firstLine);
    if (!writer.header.isEmpty())
        file.AddFields(writer.header, writer.rows.trailing);
    addRows(file, rows, writer.rows);
    file.Save(path);
}

QStringList texts(std::initializer_list<const char*> utf8)
{
    QStringList list;
    for (const char* text : utf8)
        list << QString::fromUtf8(text);
    return list;
}

const std::vector<FixedColumn> RozdzColumns = {{"Typ"}, {"Lp"}, {"Komorka"}, {"Algorytm"}, {"Konto"}, {"Strona"}, {"Opis"}};

FixedWriter definitions(const char* firstLine, const char* tag, std::vector<FixedColumn> columns)
{
    return {"qAlg", false, QString::fromLatin1(firstLine), {}, {QString::fromLatin1(tag), false, std::move(columns)}};
}

// --- statistics (codes 2, 3, 4) ----------------------------------------------------------

struct Statistic {
    FixedWriter writer;
    const char* list;  // the page's list of statistics
    // Whether the result's period parameters are the page's controls.
    std::function<bool(data::DataSet& result, CsvSourceWindow& window)> samePeriod;
};

bool sameDate(data::DataSet& result, const char* parameter, const QVariant& control)
{
    return result.param(QString::fromLatin1(parameter)).value.toDate() == control.toDate();
}

bool sameNumber(data::DataSet& result, const char* parameter, const QVariant& control)
{
    bool isNumber = false;
    const int number = control.toString().trimmed().toInt(&isNumber);
    return isNumber && result.param(QString::fromLatin1(parameter)).value.toInt() == number;
}

void writeStatistic(CsvSourceWindow& window, const QString& path, const Statistic& statistic)
{
    data::DataSet& result = window.DataSetNamed(QString::fromLatin1(statistic.writer.dataSet));
    data::DataSet& list = window.DataSetNamed(QString::fromLatin1(statistic.list));
    const bool current = result.active() && list.currentRow() >= 0 &&
                         result.param(QStringLiteral("@ID_kdsStatystyka")).value.toString() ==
                             list.field(QStringLiteral("ID")).asString() &&
                         statistic.samePeriod(result, window);
    if (!current)
        nothingToWrite(QStringLiteral("wyniki nie należą do wybranej statystyki i okresu - przelicz je."));
    writeFixed(window, path, statistic.writer);
}

const QStringList StatisticHeader = texts({"Lp", "Nazwa", "Kobiety", "Mężczyźni", "Osoby ogółem"});
const RowLayout StatisticRows = {{}, true, {{"Nazwa"}, {"IloscK"}, {"IloscM"}, {"Ilosc"}}, false};

const Statistic Statistic2 = {{"qZest", true, {}, StatisticHeader, StatisticRows}, "qWykaz",
                              [](data::DataSet& result, CsvSourceWindow& window) {
                                  return sameDate(result, "@Data", window.State(QStringLiteral("xData")));
                              }};
const Statistic Statistic3 = {{"qZest1", true, {}, texts({"Lp", "Nazwa", "Srednia"}),
                               {{}, true, {{"Nazwa"}, {"Ilosc", true}}, false}},
                              "qWykaz1",
                              [](data::DataSet& result, CsvSourceWindow& window) {
                                  return sameNumber(result, "@Rok", window.State(QStringLiteral("xRR"))) &&
                                         sameNumber(result, "@Miesiac", window.State(QStringLiteral("xMM")));
                              }};
const Statistic Statistic4 = {{"qZest2", true, {}, StatisticHeader, StatisticRows}, "qWykaz2",
                              [](data::DataSet& result, CsvSourceWindow& window) {
                                  return sameDate(result, "@DataOd", window.State(QStringLiteral("xDataOd"))) &&
                                         sameDate(result, "@DataDo", window.State(QStringLiteral("xDataDo")));
                              }};

// --- writers with a layout of their own --------------------------------------------------

// Code 6: the current bank-transfer format and its field definitions.
void writeBankFormat(CsvSourceWindow& window, const QString& path)
{
    data::DataSet& format = window.DataSetNamed(QStringLiteral("qWykaz"));
    data::DataSet& definitions = window.DataSetNamed(QStringLiteral("qFormat"));
    CsvFile file(ReadCsvSeparator(window.Scratch()));
    file.AddLine(QStringLiteral(":TrBank"));
    file.AddFields(rowFields(file, format,
                             {QStringLiteral(":F"), false,
                              {{"Format"}, {"BankF"}, {"KontoF"}, {"NapisF"}, {"FormatDaty"}, {"PolskieZnaki"}}},
                             1));
    const QVariant id = format.field(QStringLiteral("ID")).value();
    if (!definitions.active() || definitions.param(QStringLiteral("wID")).value != id) {
        definitions.close();
        definitions.param(QStringLiteral("wID")).setValue(id);
        definitions.open();
    }
    addRows(file, definitions,
            {QStringLiteral(":S"),
             false,
             {{"Typ"}, {"Lp"}, {"Lp1"}, {"Przed"}, {"Po"}, {"Pole"}, {"OdZn"}, {"IloscZn"}, {"Znak"}, {"Jak"}}});
    file.Save(path);
}

// Code 18: long- and short-term absences; the titles of the other view come from the first row.
void writeLongAbsences(CsvSourceWindow& window, const QString& path)
{
    data::DataSet& rows = window.DataSetNamed(QStringLiteral("qZest"));
    requireOpen(rows);
    CsvFile file(ReadCsvSeparator(window.Scratch()));
    const bool byDays = window.State(QStringLiteral("ViewMode")).toInt() == 1;
    RowLayout layout{{}, false, {{"Lp"}, {"Nazwa"}, {"K1", true}, {"K2", true}, {"K3", true}}};
    QStringList header = texts({"Lp", "Nazwa"});
    if (byDays) {
        header << texts({"Dni kalendarzowe", "Dni robocze", "Ilość osób"});
    } else {
        layout.columns.insert(layout.columns.end(), {{"K4", true}, {"K5", true}});
        rows.first();
        for (const char* title : {"N1", "N2", "N3", "N4", "N5"})
            header << file.Value(rows.field(QString::fromLatin1(title)).asString());
    }
    file.AddFields(header);
    addRows(file, rows, layout);
    file.Save(path);
}

// Code 23: staff turnover; the month's titles carry the first row's month.
void writeTurnover(CsvSourceWindow& window, const QString& path)
{
    data::DataSet& rows = window.DataSetNamed(QStringLiteral("qZest"));
    requireOpen(rows);
    CsvFile file(ReadCsvSeparator(window.Scratch()));
    rows.first();
    const QString month = readableText(rows, QStringLiteral("Miesiac"));
    QStringList header = texts({"Wiersz", ".."});
    for (const QString& title : texts({"Procent-", "Ilość zatr-", "Etaty zatr-", "Ilość zw-", "Etaty zw-"}))
        header << file.Value(title + month);
    header << texts({"Procent-rok", "Ilość zatr-rok", "Etaty zatr-rok", "Ilość zw-rok", "Etaty zw-rok"});
    file.AddFields(header);
    RowLayout layout{{}, false, {{"Nazwa"}, {"Nazwa1"}}};
    for (const char* number : {"ProcentM", "IloscZatrM", "EtatyZatrM", "IloscZwM", "EtatyZwM", "Procent", "IloscZatr",
                               "EtatyZatr", "IloscZw", "EtatyZw"})
        layout.columns.push_back({number, true, true});
    addRows(file, rows, layout);
    file.Save(path);
}

// --- code 25: the schedule of a month in the layout of a time-clock import --------------

QString sqlLiteral(const QString& text)
{
    return u'\'' + QString(text).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
}

QString scheduleSql(CsvSourceWindow& window)
{
    const QString year = QString::number(window.State(QStringLiteral("Rok")).toInt());
    const QString month = QString::number(window.State(QStringLiteral("Miesiac")).toInt());
    const QString select = QStringLiteral(
        "select p.NrEto,k.Data,k.NumerZmiany,k.KodDnia  FROM kdsHarmonogramCz h "
        " INNER JOIN tblPracownicy p ON h.UID_tblPracownicy=p.UID "
        " INNER JOIN kdtKalendarzIndywidualny k ON (h.UID_tblPracownicy=k.UID_tblPracownicy) ");
    const QString period = QStringLiteral(" AND (h.Rok=") + year + QStringLiteral(") AND (h.Miesiac=") + month +
                           QStringLiteral(")") + QStringLiteral(" ORDER BY p.NrEto,k.Data");
    const QString unit = QStringLiteral(" WHERE (p.JK=") + QString::number(CurrentJK) + u')';
    if (window.State(QStringLiteral("wGrupy")).toBool())
        return select + QStringLiteral(" INNER JOIN (SELECT Symbol\tFROM #GrupyW WHERE (UID=") +
               sqlLiteral(window.State(QStringLiteral("GroupSetUid")).toString()) +
               QStringLiteral(") AND (Tak='V')) g ON h.Grupa=g.Symbol") +
               QStringLiteral(" AND (h.Rok=year(k.Data)) AND (h.Miesiac=month(k.Data)) ") + unit + period;
    return select + QStringLiteral(" AND (h.Rok=year(k.Data)) AND (h.Miesiac=month(k.Data)) ") + unit +
           QStringLiteral(" AND (h.Grupa=") + sqlLiteral(window.State(QStringLiteral("GroupSymbol")).toString()) +
           u')' + period;
}

// The starts of the four shifts ("0600"), from the unit's open kdsParametry row.
QStringList shiftProfiles(data::DataSet& unitParameters)
{
    auto twoDigits = [&](const QString& field) {
        return QString::number(unitParameters.field(field).asInteger()).rightJustified(2, u'0');
    };
    QStringList profiles;
    for (int shift = 1; shift <= 4; ++shift) {
        const QString prefix = QStringLiteral("CzZm") + QString::number(shift);
        profiles << twoDigits(prefix + u'G') + twoDigits(prefix + u'M');
    }
    return profiles;
}

QString dayProfile(data::DataSet& days, const QStringList& profiles)
{
    const QString dayCode = days.field(QStringLiteral("KodDnia")).asString().trimmed();
    if (dayCode == QLatin1String("W") || dayCode == QLatin1String("S"))
        return QStringLiteral("WOLNE");
    const int shift = days.field(QStringLiteral("NumerZmiany")).asInteger();
    return shift >= 1 && shift <= 4 ? profiles[shift - 1] : QStringLiteral("0000");
}

void writeSchedule(CsvSourceWindow& window, const QString& path)
{
    requireOpen(window.DataSetNamed(QStringLiteral("qGrupa")));
    data::DataSet& scratch = window.Scratch();
    OpenUnitParameters(scratch);
    CsvFile file(SeparatorOfUnit(scratch));
    const QStringList profiles = scratch.isEmpty() ? QStringList(4, QStringLiteral("0000")) : shiftProfiles(scratch);
    scratch.close();
    scratch.setCommandText(scheduleSql(window));
    scratch.open();
    file.AddLine(QStringLiteral("Data;Profil;Numer;Typ relacji") + file.Separator());
    for (; !scratch.eof(); scratch.next())
        file.AddFields({scratch.field(QStringLiteral("Data")).asDate().toString(QStringLiteral("yyyy-MM-dd")),
                        dayProfile(scratch, profiles), file.Value(scratch.field(QStringLiteral("NrEto")).asString()),
                        QStringLiteral("2")},
                       false);
    scratch.close();
    file.Save(path);
}

// --- the writers by code ----------------------------------------------------------------

using Writer = std::function<void(CsvSourceWindow& window, const QString& path)>;

Writer grid(int index, GridHeader header, bool openCheck)
{
    return [=](CsvSourceWindow& window, const QString& path) { writeGrid(window, path, {index, header, openCheck}); };
}

Writer fixed(FixedWriter writer)
{
    return [writer = std::move(writer)](CsvSourceWindow& window, const QString& path) {
        writeFixed(window, path, writer);
    };
}

Writer statistic(const Statistic& which)
{
    return [&which](CsvSourceWindow& window, const QString& path) { writeStatistic(window, path, which); };
}

const std::map<int, Writer>& writers()
{
    using H = GridHeader;
    static const std::map<int, Writer> byCode = {
        {1, grid(0, H::Captions, true)},
        {2, statistic(Statistic2)},
        {3, statistic(Statistic3)},
        {4, statistic(Statistic4)},
        {5, grid(0, H::Captions, true)},
        {6, writeBankFormat},
        {7, fixed(definitions(":TrRozdz", ":R", RozdzColumns))},
        {8, fixed(definitions(":TrAlg", ":A",
                              {{"Typ"}, {"Lp"}, {"SkladnikPlac"}, {"Algorytm"}, {"Jedn"}, {"Komorka"},
                               {"RodzajZatrudnienia"}, {"SystemPlac"}, {"NrListy"}}))},
        {9, grid(0, H::None, true)},
        {10, grid(0, H::None, true)},
        {11, grid(1, H::FieldNames, false)},
        {12, grid(1, H::FieldNames, false)},
        {13, fixed(definitions(":TrRezUN", ":R", RozdzColumns))},
        {14, fixed(definitions(":TrZ12", ":Z12", {{"Typ"}, {"Lp"}, {"Nazwa"}, {"Algorytm"}, {"RM"}, {"Zaokr"}}))},
        // The DG-1 definitions begin with the same tag line as the Z-12 ones.
        {17, fixed(definitions(":TrZ12", ":DG1", {{"Typ"}, {"Lp"}, {"Zaokr"}, {"Nazwa"}, {"Algorytm"}}))},
        {15, fixed({"qZest", true, {}, texts({"Lp", "Nazwa", "Typ absencji", "Osoby", "Dni", "CzasG", "Czas"}),
                    {{}, false, {{"Lp"}, {"Nazwa"}, {"TypAbsencjiN"}, {"Osoby"}, {"Dni"}, {"CzasG", true}, {"CzasX"}}}})},
        {16, fixed({"qZest1", false, {}, texts({"Nr ETO", "Osoba", "Jedn", "Komórak", "Dni", "CzasG", "Czas"}),
                    {{}, false, {{"NrEto"}, {"Osoba"}, {"Jedn"}, {"Komorka"}, {"Dni"}, {"CzasG", true}, {"CzasX"}}}})},
        {18, writeLongAbsences},
        {19, grid(1, H::Captions, false)},
        {20, grid(0, H::Captions, true)},
        {21, grid(2, H::Captions, false)},
        {22, grid(0, H::Captions, true)},
        {23, writeTurnover},
        {24, grid(0, H::Captions, true)},
        {25, writeSchedule},
    };
    return byCode;
}

} // namespace

QList<CsvColumn> VisibleColumns(const widgets::DataGrid& grid)
{
    const widgets::GridColumns& columns = grid.dataModel()->columns();
    const QHeaderView* header = grid.horizontalHeader();
    QList<CsvColumn> visible;
    for (int shown = 0; shown < header->count(); ++shown) {
        const int column = header->logicalIndex(shown);
        if (grid.isColumnHidden(column))
            continue;
        const QString title = grid.dataModel()->headerData(column, Qt::Horizontal).toString();
        visible.append({columns[std::size_t(column)].field, title});
    }
    return visible;
}

void RegisterCsvWindow(int code, CsvWindowLookup lookup)
{
    windowLookups()[code] = std::move(lookup);
}

void RegisterWindowCsvWriters()
{
    for (const auto& [code, writer] : writers())
        RegisterCsvWriter(code, [code = code, writer = writer](const QString& path, const QString&) {
            const auto lookup = windowLookups().find(code);
            CsvSourceWindow* window = lookup == windowLookups().end() || !lookup->second ? nullptr : lookup->second();
            if (!window)
                throw AppError(QStringLiteral("Okno, którego dane mają być zapisane, zostało zamknięte."));
            writer(*window, path);
        });
}
