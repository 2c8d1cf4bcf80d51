/*
 * Reads from the server the rates, limits and earlier totals that SqlBillRates hands out. Each
 * method runs its own query or stored procedure, binding values by placeholder name, and maps the
 * one result row into a value type. Lookups that can find nothing return an empty optional, an
 * empty string or a default value. The queries that sum or count earlier bills share one rule: a
 * bill counts when it is dated before the date, or on the same day with a smaller UID, but not
 * when it is the bill itself or a bill already on a list.
 */
#include "contracts/sql_bill_rates.h"

#include "core/text_routines.h"
#include "platform/data/dataset.h"

#include <memory>

namespace bill {

namespace {

// Every query and the procedure call get 600 seconds, ten minutes, before the command times out.
constexpr int RatesTimeoutSeconds = 600;

using Bindings = std::initializer_list<std::pair<const char*, QVariant>>;

// Binds each pair by its name without the SQL's colon, then opens the command. Errors from open
// reach the caller, who owns the returned data set.
std::unique_ptr<data::DataSet> openQuery(data::Connection* connection, const QString& sql, Bindings bindings)
{
    auto query = std::make_unique<data::DataSet>(connection);
    query->setCommandText(sql);
    query->setCommandTimeout(RatesTimeoutSeconds);
    for (const auto& [name, value] : bindings)
        query->param(QString::fromLatin1(name)).setValue(value);
    query->open();
    return query;
}

// Gives nothing both when no row was found and when the field is NULL, so callers cannot tell the
// two apart; otherwise it gives the field as Currency.
std::optional<Currency> nullableAmount(data::DataSet& row, const char* name)
{
    if (row.isEmpty())
        return std::nullopt;
    const data::Field field = row.field(QString::fromLatin1(name));
    return field.isNull() ? std::nullopt : std::optional(field.asCurrency());
}

// No row gives no PpkRow at all; a found row may still hold NULL in either amount, which becomes
// an empty optional inside the PpkRow.
std::optional<PpkRow> ppkRow(data::DataSet& row)
{
    if (row.isEmpty())
        return std::nullopt;
    return PpkRow{nullableAmount(row, "PPK"), nullableAmount(row, "PPKz")};
}

ListTotals listTotals(data::DataSet& row)
{
    return {row.field(QStringLiteral("PodstawaPod")).asCurrency(), row.field(QStringLiteral("NadwZal")).asCurrency()};
}

} // namespace

// A year without a row gives nothing rather than a table of zeros.
std::optional<TaxTable> SqlBillRates::taxTable(int year)
{
    const auto row = openQuery(m_connection, QStringLiteral("SELECT * FROM kdsTabelaPodatkowa WHERE Rok=:wRok"),
                               {{"wRok", year}});
    if (row->isEmpty())
        return std::nullopt;
    auto amount = [&](const char* name) { return row->field(QString::fromLatin1(name)).asCurrency(); };
    auto text = [&](const char* name) { return row->field(QString::fromLatin1(name)).asString(); };
    return TaxTable{row->field(QStringLiteral("Rok")).asInteger(), amount("Pr1"), amount("Ulga"), text("SklA"),
                    text("TypA"), amount("KwotaA")};
}

// Takes the latest row whose DataOd is on or before the date. For example, with rows from
// 2019-01-01 and 2022-07-01, the date 2022-03-31 picks the 2019 row. When no row holds yet, every
// amount is empty and contractReliefBarred is false. Only a BezUlgiZlecen of exactly 1 sets it.
LawOfDay SqlBillRates::lawOfDay(const QDate& date)
{
    const auto row = openQuery(m_connection,
                               QStringLiteral("SELECT TOP 1 Pr1, Ulga, LimitZwoln26, LimitChor, LimitNadwZal, SklZdrOdl, "
                                              "BezUlgiZlecen FROM kdsPrawoOdDnia WHERE DataOd<=:wData ORDER BY DataOd DESC"),
                               {{"wData", date}});
    const bool contractReliefBarred = !row->isEmpty() && row->field(QStringLiteral("BezUlgiZlecen")).asInteger() == 1;
    // The health end date comes from healthDeductibleUntil's own query, not from the row read
    // here.
    return LawOfDay{nullableAmount(*row, "Pr1"),       nullableAmount(*row, "Ulga"),
                    nullableAmount(*row, "LimitZwoln26"), nullableAmount(*row, "LimitChor"),
                    nullableAmount(*row, "LimitNadwZal"), nullableAmount(*row, "SklZdrOdl"),
                    contractReliefBarred,          healthDeductibleUntil(date)};
}

// The day before the first row of the law without a deductible health
// contribution that follows the last row with one, when that row holds on the date.
QDate SqlBillRates::healthDeductibleUntil(const QDate& date)
{
    // Example: SklZdrOdl is set on the row from 2019-01-01 and NULL on the row from 2022-01-01.
    // For 2022-06-01 the inner MAX is 2019-01-01 and the outer MIN is 2022-01-01, so the result is
    // 2021-12-31. For 2021-06-01 no NULL row follows, so MIN is NULL and an invalid QDate comes
    // back. The same happens when no set row exists by the date.
    const auto row = openQuery(m_connection,
                               QStringLiteral("SELECT MIN(n.DataOd) AS BezOdliczeniaOd FROM kdsPrawoOdDnia n "
                                              "WHERE n.SklZdrOdl IS NULL AND n.DataOd<=:wData AND n.DataOd>"
                                              "(SELECT MAX(d.DataOd) FROM kdsPrawoOdDnia d WHERE d.SklZdrOdl IS NOT NULL "
                                              "AND d.DataOd<=:wDataOdl)"),
                               {{"wData", date}, {"wDataOdl", date}});
    // MIN without GROUP BY still yields one row, so the usual case with no end date is the NULL
    // handled below.
    if (row->isEmpty())
        return QDate();
    const data::Field from = row->field(QStringLiteral("BezOdliczeniaOd"));
    return from.isNull() ? QDate() : from.asDateTime().date().addDays(-1);
}

// Passes unit, year and month as SmallInt parameters and maps the first row the procedure returns;
// no row gives nothing.
std::optional<InsuranceRates> SqlBillRates::insuranceRates(int jk, int year, int month)
{
    data::DataSet row(m_connection);
    row.setProcedure(QStringLiteral("pl_ParUbezp;1"));
    row.setCommandTimeout(RatesTimeoutSeconds);
    row.parameters().add(QStringLiteral("@JK"), data::FieldType::SmallInt).setValue(jk);
    row.parameters().add(QStringLiteral("@Rok"), data::FieldType::SmallInt).setValue(year);
    row.parameters().add(QStringLiteral("@Mies"), data::FieldType::SmallInt).setValue(month);
    row.open();
    if (row.isEmpty())
        return std::nullopt;
    auto rate = [&](const char* name) { return row.field(QString::fromLatin1(name)).asCurrency(); };
    return InsuranceRates{rate("SklEm"), rate("SklEm1"), rate("SklRe"), rate("SklRe1"), rate("SklCh"), rate("SklWy"),
                          rate("FP"),    rate("FG"),     rate("FEP"),   rate("SklZdr"), rate("SklZdr_p")};
}

// IsNull(DataDo, date) makes an open period cover any date from DataOd on, and the latest DataOd
// wins when periods overlap. For example, open periods from 2020-01-01 and 2023-01-01 give the
// 2023 row for 2023-05-10. The date is bound once per placeholder name.
std::optional<PpkRow> SqlBillRates::personPpk(const QString& person, const QDate& date)
{
    const auto row = openQuery(m_connection,
                               QStringLiteral("SELECT Top 1 PPK,PPKz FROM kdtPPK WHERE (UID_tblPracownicy=:wUID) AND "
                                              "(:wData BETWEEN DataOd AND IsNull(DataDo,:wDataDo)) ORDER BY DataOd DESC"),
                               {{"wUID", person}, {"wData", date}, {"wDataDo", date}});
    return ppkRow(*row);
}

// Uses the same covering and latest-start rule as personPpk, over the unit's rows instead of the
// person's.
std::optional<PpkRow> SqlBillRates::unitPpk(int jk, const QDate& date)
{
    const auto row = openQuery(m_connection,
                               QStringLiteral("SELECT Top 1 PPK,PPKz FROM kdsPPK WHERE (JK=:wJK) AND "
                                              "(:wData BETWEEN DataOd AND IsNull(DataDo,:wDataDo)) ORDER BY DataOd DESC"),
                               {{"wJK", jk}, {"wData", date}, {"wDataDo", date}});
    return ppkRow(*row);
}

// An unknown symbol gives an empty optional, which differs from a type whose TypPodatku is empty
// text.
std::optional<QString> SqlBillRates::contractTypeTaxType(const QString& symbol)
{
    const auto row = openQuery(m_connection, QStringLiteral("SELECT TypPodatku FROM kdsTypyZlecen WHERE Symbol=:wSymbol"),
                               {{"wSymbol", symbol}});
    if (row->isEmpty())
        return std::nullopt;
    return row->field(QStringLiteral("TypPodatku")).asString();
}

// An unknown person gives an empty string, and the year comes back as text, not as a number.
QString SqlBillRates::authorLimitYear(const QString& person)
{
    const auto row = openQuery(m_connection, QStringLiteral("SELECT PrzekrAut_Rok FROM tblPracownicy WHERE UID=:wUID"),
                               {{"wUID", person}});
    return row->isEmpty() ? QString() : row->field(QStringLiteral("PrzekrAut_Rok")).asString();
}

// The date goes as the eight-digit text the function has always been given.
Currency SqlBillRates::authorCostsUsed(const QDate& date, const QString& person, const QString& sklA,
                                       const QString& typA)
{
    // The scalar function's result is read from the one row this SELECT returns; the person, sklA
    // and typA go through unchanged.
    const auto row = openQuery(m_connection, QStringLiteral("SELECT kw=dbo.pl_KosztyA(:wData,:wUID,:wSklA,:wTypA)"),
                               {{"wData", DateToSqlText(date)}, {"wUID", person}, {"wSklA", sklA}, {"wTypA", typA}});
    return row->field(QStringLiteral("kw")).asCurrency();
}

// Takes one parameter row of type 3 for the person and year; when there is none, a
// default-constructed Currency is returned.
Currency SqlBillRates::authorCostsOther(const QString& person, int year)
{
    const auto row = openQuery(m_connection,
                               QStringLiteral("SELECT TOP 1 kw=Kwota FROM kdtPracownicy_Par WHERE "
                                              "(UID_tblPracownicy=:wUID) AND (Typ=3) AND (Rok=:wRok)"),
                               {{"wUID", person}, {"wRok", year}});
    return row->isEmpty() ? Currency() : row->field(QStringLiteral("kw")).asCurrency();
}

// True when either half of the UNION ALL yields a row. The first half matches a date from the
// birth date through the 26th birthday inclusive; the second matches a parameter of type 7, 8 or 9
// that covers the date. Example: for someone born 2000-03-15, 2026-03-15 still matches and
// 2026-03-16 does not, unless such a parameter covers it.
bool SqlBillRates::under26Eligible(const QString& person, const QDate& date)
{
    const auto rows = openQuery(
        m_connection,
        QStringLiteral("select UID from tblPracownicy where (UID=:wUID) AND "
                       "(:wData BETWEEN DataUrodzenia AND DateADD(year,26,DataUrodzenia)) "
                       "UNION ALL "
                       "SELECT UID_tblPracownicy AS UID FROM kdtPracownicy_Par where (UID_tblPracownicy=:wUIDp) "
                       "AND Typ IN (7,8,9) AND (:wDataP BETWEEN DataOd AND ISNULL(DataDo,:wDataDo))"),
        {{"wUID", person}, {"wData", date}, {"wUIDp", person}, {"wDataP", date}, {"wDataDo", date}});
    return !rows->isEmpty();
}

// Sums Zwoln26 from two sources in the date's year. The first is approved lists paid before the
// date. The second is bills on no list, other than `bill`, dated from 1 January, with same-day
// bills counted only when their UID sorts lower. Example: with bills A < B both on 2023-05-10, A
// is counted for B, but B is not counted for A. ISNULL turns an empty sum into 0.
Currency SqlBillRates::exemptionUsed(const QString& person, const QDate& date, const QString& bill)
{
    const auto row = openQuery(
        m_connection,
        QStringLiteral("SELECT Zwoln26 = ISNULL((SELECT SUM(p.Zwoln26) FROM kdtListy_wykaz w INNER JOIN "
                       "kdtListy_pozycje p ON w.UID=p.UID_kdtListy_wykaz WHERE (p.UID_tblPracownicy=:wUID) AND "
                       "(Year(w.DataWyplaty)=:wRok) AND (w.DataWyplaty<:wData) AND (w.DataZatw Is Not Null)),0) "
                       "+ ISNULL((SELECT SUM(r.Zwoln26) FROM kdtRachunki r INNER JOIN kdtZlecenia z ON "
                       "z.UID=r.UID_kdtZlecenia WHERE (z.UID_tblPracownicy=:wUIDr) AND (r.UID_kdtListy_wykaz Is Null) "
                       "AND (r.UID<>:wBill) AND (r.DataRach>=:wOd) AND ((r.DataRach<:wDataR) OR "
                       "((r.DataRach<:wNext) AND (r.UID<:wBillR)))),0)"),
        {{"wUID", person},
         {"wRok", date.year()},
         {"wData", date},
         {"wUIDr", person},
         {"wBill", bill},
         {"wOd", QDate(date.year(), 1, 1)},
         {"wDataR", date},
         {"wNext", date.addDays(1)},
         {"wBillR", bill}});
    return row->field(QStringLiteral("Zwoln26")).asCurrency();
}

// Works month-to-date within unit jk, starting on the 1st of the date's month (2023-05-01 for
// 2023-05-10). It adds two sums. The first is Kwota of bills with a nonzero SklCh, by the same-day
// UID rule. The second is PodstawaCH of 'ZL' list positions with a nonzero SklCh paid before the
// date. Unlike exemptionUsed, the lists need not be approved.
Currency SqlBillRates::sicknessBaseBefore(int jk, const QString& person, const QDate& date, const QString& bill)
{
    const auto row = openQuery(
        m_connection,
        QStringLiteral("SELECT Kwota = ISNULL((SELECT SUM(r.Kwota) FROM kdtRachunki r INNER JOIN kdtZlecenia z ON "
                       "z.UID=r.UID_kdtZlecenia WHERE (z.UID_tblPracownicy=:wUID) AND (z.JK=:wJK) AND (r.UID<>:wBill) "
                       "AND (r.UID_kdtListy_wykaz Is Null) "
                       "AND (ISNULL(r.SklCh,0)<>0) AND (r.DataRach>=:wOd) AND ((r.DataRach<:wData) OR "
                       "((r.DataRach<:wNext) AND (r.UID<:wBillR)))),0) "
                       "+ ISNULL((SELECT SUM(p.PodstawaCH) FROM kdtListy_wykaz w INNER JOIN kdtListy_pozycje p ON "
                       "w.UID=p.UID_kdtListy_wykaz WHERE (p.UID_tblPracownicy=:wUIDl) AND (w.JK=:wJKl) AND "
                       "(p.RodzajZatrudnienia='ZL') AND (ISNULL(p.SklCh,0)<>0) AND (w.DataWyplaty>=:wOdl) AND "
                       "(w.DataWyplaty<:wDatal)),0)"),
        {{"wUID", person},
         {"wJK", jk},
         {"wBill", bill},
         {"wOd", QDate(date.year(), date.month(), 1)},
         {"wData", date},
         {"wNext", date.addDays(1)},
         {"wBillR", bill},
         {"wUIDl", person},
         {"wJKl", jk},
         {"wOdl", QDate(date.year(), date.month(), 1)},
         {"wDatal", date}});
    return row->field(QStringLiteral("Kwota")).asCurrency();
}

// Uses the same unit and month-to-date window as sicknessBaseBefore, but counts bills and list
// positions with a positive Ulga; a single one makes the answer true.
bool SqlBillRates::reliefTakenBefore(int jk, const QString& person, const QDate& date, const QString& bill)
{
    const auto row = openQuery(
        m_connection,
        QStringLiteral("SELECT Il = (SELECT COUNT(*) FROM kdtRachunki r INNER JOIN kdtZlecenia z ON "
                       "z.UID=r.UID_kdtZlecenia WHERE (z.UID_tblPracownicy=:wUID) AND (z.JK=:wJK) AND (r.UID<>:wBill) "
                       "AND (r.UID_kdtListy_wykaz Is Null) AND (ISNULL(r.Ulga,0)>0) AND (r.DataRach>=:wOd) AND "
                       "((r.DataRach<:wData) OR ((r.DataRach<:wNext) AND (r.UID<:wBillR)))) "
                       "+ (SELECT COUNT(*) FROM kdtListy_wykaz w INNER JOIN kdtListy_pozycje p ON "
                       "w.UID=p.UID_kdtListy_wykaz WHERE (p.UID_tblPracownicy=:wUIDl) AND (w.JK=:wJKl) AND "
                       "(ISNULL(p.Ulga,0)>0) AND (w.DataWyplaty>=:wOdl) AND (w.DataWyplaty<:wDatal))"),
        {{"wUID", person},
         {"wJK", jk},
         {"wBill", bill},
         {"wOd", QDate(date.year(), date.month(), 1)},
         {"wData", date},
         {"wNext", date.addDays(1)},
         {"wBillR", bill},
         {"wUIDl", person},
         {"wJKl", jk},
         {"wOdl", QDate(date.year(), date.month(), 1)},
         {"wDatal", date}});
    return row->field(QStringLiteral("Il")).asInteger() > 0;
}

// The year's limit is empty both when no row exists and when Kwota is NULL.
std::optional<Currency> SqlBillRates::pensionBaseLimit(int year)
{
    const auto row = openQuery(m_connection, QStringLiteral("SELECT Kwota FROM kdsLimitZus WHERE Rok=:wRok"),
                               {{"wRok", year}});
    return nullableAmount(*row, "Kwota");
}

// Works year-to-date from 1 January across every unit, since no JK is bound. It adds bills with a
// nonzero SklEm, by the same-day UID rule, to PodstawaER of all list positions paid before the
// date, approved or not.
Currency SqlBillRates::pensionBaseBefore(const QString& person, const QDate& date, const QString& bill)
{
    const auto row = openQuery(
        m_connection,
        QStringLiteral("SELECT Kwota = ISNULL((SELECT SUM(r.Kwota) FROM kdtRachunki r INNER JOIN kdtZlecenia z ON "
                       "z.UID=r.UID_kdtZlecenia WHERE (z.UID_tblPracownicy=:wUID) AND (r.UID<>:wBill) "
                       "AND (r.UID_kdtListy_wykaz Is Null) AND (ISNULL(r.SklEm,0)<>0) AND (r.DataRach>=:wOd) AND "
                       "((r.DataRach<:wData) OR ((r.DataRach<:wNext) AND (r.UID<:wBillR)))),0) "
                       "+ ISNULL((SELECT SUM(p.PodstawaER) FROM kdtListy_wykaz w INNER JOIN kdtListy_pozycje p ON "
                       "w.UID=p.UID_kdtListy_wykaz WHERE (p.UID_tblPracownicy=:wUIDl) AND (w.DataWyplaty>=:wOdl) AND "
                       "(w.DataWyplaty<:wDatal)),0)"),
        {{"wUID", person},
         {"wBill", bill},
         {"wOd", QDate(date.year(), 1, 1)},
         {"wData", date},
         {"wNext", date.addDays(1)},
         {"wBillR", bill},
         {"wUIDl", person},
         {"wOdl", QDate(date.year(), 1, 1)},
         {"wDatal", date}});
    return row->field(QStringLiteral("Kwota")).asCurrency();
}

// Counts rows with Zatrudnienie=1 whose period covers the date, treating an open DataDo as
// reaching the date; one row is enough.
bool SqlBillRates::employedOn(const QString& person, const QDate& date)
{
    const auto row = openQuery(m_connection,
                               QStringLiteral("SELECT COUNT(*) AS Il FROM kdtStanowiska WHERE "
                                              "UID_tblPracownicy=:wUID AND Zatrudnienie=1 AND "
                                              ":wData BETWEEN DataOd AND ISNULL(DataDo,:wDataDo)"),
                               {{"wUID", person}, {"wData", date}, {"wDataDo", date}});
    return row->field(QStringLiteral("Il")).asInteger() > 0;
}

// Applies the same covering rule to parameter rows of the given type.
bool SqlBillRates::personParameterCovers(const QString& person, int type, const QDate& date)
{
    const auto row = openQuery(m_connection,
                               QStringLiteral("SELECT COUNT(*) AS Il FROM kdtPracownicy_Par WHERE "
                                              "UID_tblPracownicy=:wUID AND Typ=:wTyp AND "
                                              ":wData BETWEEN DataOd AND ISNULL(DataDo,:wDataDo)"),
                               {{"wUID", person}, {"wTyp", type}, {"wData", date}, {"wDataDo", date}});
    return row->field(QStringLiteral("Il")).asInteger() > 0;
}

// Totals the approved lists of the unit in `year` for months before `month`, only over the
// person's positions; month 1 finds no earlier list.
ListTotals SqlBillRates::listTotalsBefore(int jk, const QString& person, int year, int month)
{
    const auto row = openQuery(m_connection,
                               QStringLiteral("SELECT PodstawaPod = SUM(ISNULL(PodstawaPod,0)), "
                                              "NadwZal = SUM(ISNULL(NadwZal,0)) FROM kdtListy_wykaz w LEFT JOIN "
                                              "kdtListy_pozycje p ON p.UID_kdtListy_wykaz =w.UID WHERE w.JK=:wJK AND "
                                              "w.Rok=:wRok AND w.Miesiac<:wMies AND (p.UID_tblPracownicy=:wUID) AND "
                                              "(w.DataZatw Is Not Null)"),
                               {{"wJK", jk}, {"wRok", year}, {"wMies", month}, {"wUID", person}});
    return listTotals(*row);
}

// Totals the approved lists of the date's own month and year paid on or before the date; for
// 2023-05-10 these are the May 2023 lists paid by that day.
ListTotals SqlBillRates::listTotalsOfMonth(int jk, const QString& person, const QDate& date)
{
    const auto row = openQuery(m_connection,
                               QStringLiteral("SELECT PodstawaPod = SUM(ISNULL(PodstawaPod,0)), "
                                              "NadwZal = SUM(ISNULL(NadwZal,0)) FROM kdtListy_wykaz w LEFT JOIN "
                                              "kdtListy_pozycje p ON p.UID_kdtListy_wykaz =w.UID WHERE w.JK=:wJK AND "
                                              "w.DataWyplaty<=:wData AND w.Rok=:wRok AND w.Miesiac=:wMies AND "
                                              "(p.UID_tblPracownicy=:wUID) AND (w.DataZatw Is Not Null)"),
                               {{"wJK", jk},
                                {"wData", date},
                                {"wRok", date.year()},
                                {"wMies", date.month()},
                                {"wUID", person}});
    return listTotals(*row);
}

// An unknown person gives a default TaxExemption; otherwise both stored dates are read with
// asDate.
TaxExemption SqlBillRates::taxExemption(const QString& person)
{
    const auto row = openQuery(
        m_connection, QStringLiteral("SELECT ZwolnOdPodatkuOd, ZwolnOdPodatkuDo FROM tblPracownicy WHERE UID=:wUID"),
        {{"wUID", person}});
    if (row->isEmpty())
        return {};
    return {row->field(QStringLiteral("ZwolnOdPodatkuOd")).asDate(), row->field(QStringLiteral("ZwolnOdPodatkuDo")).asDate()};
}

} // namespace bill
