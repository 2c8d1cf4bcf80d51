// The collection of each report number: which shown controls go into which
// fields of ReportParams, in order, and what refuses the run.
#include "summaries/param_collector.h"

#include "core/text_routines.h"
#include "platform/data/dataset.h"
#include "summaries/f_Zestawienia.h"
#include "summaries/summaries_hooks.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <algorithm>
#include <climits>
#include <vector>

namespace {

using Dates = TParamCollector::DatesNeeded;
constexpr int LastYear2999 = 2999;

struct CollectionRow {
    std::vector<int> numbers;
    NumberCollection collect;
};

bool among(int number, std::initializer_list<int> numbers)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

int ticked(const TParamCollector& c, ParameterName box)
{
    return c.Ticked(box) ? 1 : 0;
}

// "K" for women, "M" for men, empty for everybody.
QString sexOf(const TParamCollector& c)
{
    switch (c.Index("xGodz", 0, 2, 2)) {
    case 0:
        return QStringLiteral("K");
    case 1:
        return QStringLiteral("M");
    default:
        return {};
    }
}

QString keyWhenChosen(const TParamCollector& c, ParameterName lookup)
{
    return c.ShowsChoice(lookup) ? c.KeyOf(lookup) : QString();
}

// The value of an edit; a text that is not a whole number gives `fallback`,
// which the edit then shows.
int valueOr(TParamCollector& c, ParameterName edit, int fallback)
{
    bool ok = false;
    const int value = c.Text(edit).trimmed().toInt(&ok);
    if (ok)
        return value;
    c.control<QLineEdit>(edit)->setText(QString::number(fallback));
    return fallback;
}

// The payroll list typed in the list panel; refuses when there is none.
bool payrollList(TParamCollector& c)
{
    c.params().UIDl = c.window().FindPayrollList();
    return !c.params().UIDl.isEmpty();
}

// A person chosen from the list's positions must belong to the typed list.
bool positionOnTheList(TParamCollector& c)
{
    data::DataSet* positions = c.window().Lookups().set(QStringLiteral("qOsobyL"));
    return positions->active() && positions->locate(QStringLiteral("UID"), c.KeyOf("xOsoba"))
           && positions->field(QStringLiteral("UID_kdtListy_wykaz")).asString().compare(c.params().UIDl,
                                                                                       Qt::CaseInsensitive)
                  == 0;
}

QString personOfPosition(TParamCollector& c)
{
    data::DataSet* pom = &c.window().Scratch();
    pom->close();
    pom->setCommandText(QStringLiteral("SELECT UID_tblPracownicy FROM kdtListy_Pozycje WHERE UID=:wUID"));
    pom->param(QStringLiteral("wUID")).setValue(c.KeyOf("xOsoba"));
    pom->open();
    const QString person = pom->isEmpty() ? QString() : pom->field(QStringLiteral("UID_tblPracownicy")).asString();
    pom->close();
    return person;
}

// --- payroll, tax and statistical reports ------------------------------------------------

bool payOverPeriod(TParamCollector& c, int number)
{
    c.ApprovedLists();
    if ((among(number, {408, 409, 516, 552}) && !c.TemplateRule()) || !c.OptionalStartPeriod()
        || !c.OptionalEndPeriod() || !c.DateRange(Dates::FirstWhenLast))
        return false;
    c.UnitFilters();
    c.KindFilters();
    TReportParams& p = c.params();
    if (number == 1 || number == 552) {
        p.Text2 = c.Text("xTypyPod");
        p.Choice1 = c.Index("xOsoby", 0, 2, 0);
        if (number == 552 && c.Ticked("xTak"))
            p.Option = 1;
        p.Text1 = sexOf(c);
    } else if (number == 5) {
        p.Text2 = c.Text("xTypyPod");
        p.Option = c.Index("xCzas", 0, 3, 2);
    } else if (number == 6 || number == 8) {
        p.Option = c.Index("xCzas", 1, 1, 0);
    } else if (number == 409) {
        p.Option = c.Index("xCzas", 1, 1, 0);
        p.Choice2 = c.Index("xJak", 1, 1, 0);
    }
    return number != 516 || c.Chosen("xSkl1");
}

bool payOfYear(TParamCollector& c, int number)
{
    c.ApprovedLists();
    TReportParams& p = c.params();
    p.Option = c.Index(number == 544 ? ParameterName("xTypMM") : ParameterName("xTyp"), 1, 1, 0);
    if (!c.Year("xRR", p.RokOd))
        return false;
    if (number == 544
        && (!c.TemplateRule() || c.Text("xMM").isEmpty() || !c.Month("xMM", p.MiesOd) || !c.EndPeriodOrStart()))
        return false;
    c.UnitFilters();
    c.KindFilters();
    p.Text2 = c.Text("xTypyPod");
    return true;
}

bool payrollListReport(TParamCollector& c, int number)
{
    if (!payrollList(c))
        return false;
    if (number == 546)
        return c.TemplateRule();
    c.params().Option = c.Ticked("xZatw") ? 0 : 1;
    c.params().Choice1 = ticked(c, "xTak");
    return true;
}

bool cashAndTransfers(TParamCollector& c, int)
{
    if (!c.TemplateRule() || !payrollList(c))
        return false;
    c.params().Option = c.Index("xOsoby", INT_MIN, INT_MAX, 0);
    return true;
}

bool payslips(TParamCollector& c, int)
{
    if (!c.TemplateRule() || !payrollList(c))
        return false;
    TReportParams& p = c.params();
    p.UIDs.clear();
    if (c.ShowsChoice("xOsoba")) {
        if (!positionOnTheList(c))
            return false;
        p.UIDs = c.KeyOf("xOsoba");
    }
    p.Option = c.Index("xCzas", 0, 2, 1);
    p.Choice1 = ticked(c, "xZatw");
    p.Choice2 = ticked(c, "xTak");
    p.Choice3 = c.Index("xJak", 1, 1, 0);
    p.Choice4 = ticked(c, "xW");
    return true;
}

bool taxYear(TParamCollector& c, int)
{
    if (!c.Year("xRR", c.params().RokOd))
        return false;
    c.ApprovedLists();
    c.UnitFilters();
    c.KindFilters();
    return true;
}

bool healthFund(TParamCollector& c, int)
{
    c.params().SP = keyWhenChosen(c, "xNFZ");
    c.ApprovedLists();
    return c.StartPeriod() && c.EndPeriodOrStart();
}

bool listsOfMonth(TParamCollector& c, int)
{
    c.ApprovedLists();
    if (!c.StartPeriod())
        return false;
    c.params().Listy = c.Text("xListy");
    return true;
}

bool belowRate(TParamCollector& c, int number)
{
    if (!c.StartPeriod())
        return false;
    TReportParams& p = c.params();
    p.Option = c.Index("xTyp", 1, 1, 0);
    c.ApprovedLists();
    c.UnitFilters();
    c.KindFilters();
    if (number != 424)
        return true;
    p.Choice2 = c.Index("xGodz", 0, 2, 0);
    p.Choice3 = c.Index("xJak1", 1, 1, 0);
    const std::optional<Currency> amount = c.Amount();
    p.Kwota = amount.value_or(Currency());
    return amount.has_value();
}

bool contributions(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    if (!c.Year("xRR", p.RokOd, LastYear2999) || !c.Month("xMM", p.MiesOd))
        return false;
    p.Option = c.Index("xCzas", INT_MIN, INT_MAX, -1);
    return p.Option >= 0 && p.Option <= 10;
}

bool yearAndMonth(TParamCollector& c, int number)
{
    TReportParams& p = c.params();
    if (!c.Year("xRR", p.RokOd, LastYear2999))
        return false;
    if (number == 57) {
        p.Text1 = c.Text("xSkladniki");
        p.Text5 = c.Text("xInf1");
    }
    return number != 58 || c.Month("xMM", p.MiesOd);
}

bool stateOnDay(TParamCollector& c, int)
{
    c.params().DataOdText = c.DateText("xDataOd");
    return !c.params().DataOdText.isEmpty();
}

// Wages as at a date: 543 and 557.
bool wagesAtDate(TParamCollector& c, int number)
{
    if (!c.TemplateRule())
        return false;
    TReportParams& p = c.params();
    if (number == 543) {
        c.ReadDate("xDataOd", p.DataOdText, p.DataOd);
        if (p.DataOdText.isEmpty())
            return false;
        p.Option = valueOr(c, "xKwota", 168);
        p.Choice1 = c.Index("xOsoby", 0, 2, 0);
        c.UnitFilters();
        p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
        return true;
    }
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    p.Choice2 = c.Index("xGodz", 0, 2, 1);
    QString ignored;
    c.ReadDate("xDataOd", ignored, p.DataOd);
    c.UnitFilters();
    p.Kwota = c.Amount().value_or(Currency());
    p.Text1 = c.Text("xSkladniki").trimmed();
    p.RZ = c.Text("xSkladniki1").trimmed();
    if (!p.Text1.isEmpty() && !(c.StartPeriod() && c.EndPeriodOrStart()))
        return false;
    p.Sortowanie = c.Index("xSortowanie", 0, 5, 0);
    return true;
}

// --- working-time, absence and leave reports ------------------------------------------------

bool timeSheets(TParamCollector& c, int number)
{
    if (!c.StartPeriod())
        return false;
    c.UnitFilters();
    TReportParams& p = c.params();
    if (number == 12) {
        p.Option = ticked(c, "xTak");
        return true;
    }
    if (number == 17) {
        p.Text5 = c.Text("xUwagi");
        p.Choice1 = c.Index("xOsoby", 0, 2, 0);
        return !c.window().PrintsByTemplate() || c.TemplateRule();
    }
    if (!c.TemplateRule())
        return false;
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    if (number != 540)
        return true;
    if (c.window().Lookups().set(QStringLiteral("qZestCzasy"))->isEmpty())
        return false;
    p.Choice2 = c.Index("xGodz", 0, 2, 0);
    return true;
}

bool timeOfYear(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    if (!c.Year("xRR", p.RokOd))
        return false;
    c.UnitFilters();
    c.ApprovedLists();
    p.Option = ticked(c, "xTak");
    p.Choice1 = c.Index("xGodz", 0, 2, 0);
    return true;
}

bool overtime(TParamCollector& c, int number)
{
    if (!c.DateRange(Dates::Both))
        return false;
    c.UnitFilters();
    TReportParams& p = c.params();
    p.Option = c.Index("xCzas", INT_MIN, INT_MAX, 0);
    if (number == 14) {
        p.RZ = c.Text("xRZ");
        p.Text1 = sexOf(c);
    }
    if (number == 43) {
        p.Option = c.Index("xCzas", 1, 3, 0);
        p.Choice1 = ticked(c, "xTak");
        p.Choice2 = c.Index("xSortowanie", 1, 1, 0);
        p.Choice3 = ticked(c, "xCh");
        p.Text1 = c.Text("xInf2");
        p.Text5 = c.Text("xInf1");
        p.Text4 = c.Text("xInf3");
        p.Text2 = c.Text("xOkresW");
        p.Text3 = c.Text("xUwagi");
        p.Flag = ticked(c, "xZatw");
        return true;
    }
    if (p.Option != 0)
        p.Option = 1;
    return number != 526 || c.TemplateRule();
}

bool overtimeSummed(TParamCollector& c, int)
{
    if (!c.DateRange(Dates::Both))
        return false;
    c.UnitFilters();
    c.params().Choice1 = ticked(c, "xTak");
    return true;
}

bool sickLeave(TParamCollector& c, int)
{
    if (!c.PersonAccess(true) || !c.DateRange(Dates::Either))
        return false;
    TReportParams& p = c.params();
    bool isNumber = false;
    const int first = c.Text("xListy").trimmed().toInt(&isNumber);
    p.Option = isNumber ? first : 1;
    p.Text3 = keyWhenChosen(c, "xTypAbs");
    p.Text4 = keyWhenChosen(c, "xKodZus");
    return true;
}

bool absencesOverPeriod(TParamCollector& c, int)
{
    if (!c.DateRange(Dates::Either))
        return false;
    TReportParams& p = c.params();
    p.Text4 = keyWhenChosen(c, "xKodZus");
    c.UnitFilters();
    p.RZ = c.Text("xRZ");
    p.Option = c.Index("xJak1", 1, 1, 0);
    p.Choice3 = c.Index("xJak", 1, 2, 0);
    p.Text3 = c.Text("xTypyAbs");
    p.Choice1 = ticked(c, "xTak");
    return true;
}

bool benefitsPaid(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    c.DateRange(Dates::Nothing, "xDaty2Od", "xDaty2Do");
    c.ReadDate("xDaty3Od", p.DataWOdText, p.DataWOd);
    c.ReadDate("xDaty3Do", p.DataWDoText, p.DataWDo);
    c.ApprovedLists();
    p.Text4 = keyWhenChosen(c, "xKodZus");
    c.UnitFilters();
    p.Text3 = keyWhenChosen(c, "xTypAbs");
    return true;
}

bool absencesOnDay(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    c.ReadDate("xDataOd", p.DataOdText, p.DataOd);
    if (p.DataOdText.isEmpty())
        return false;
    p.Text3 = c.Text("xTypyAbs");
    p.Text4 = c.Text("xKodyZus");
    c.UnitFilters();
    p.Choice3 = c.Index("xJak", 1, 6, 0);
    p.Option = c.Text("xKwota").isEmpty() ? 0 : c.Value("xKwota");
    return true;
}

bool leaveEntitlements(TParamCollector& c, int number)
{
    TReportParams& p = c.params();
    if (number == 538) {
        if (!c.TemplateRule() || !c.Year("xRR", p.RokOd))
            return false;
    } else {
        p.RokOd = SummariesToday().year();
    }
    if (number != 31)
        p.Text4 = keyWhenChosen(c, "xKodZus");
    p.Flag = 0;
    if (number == 30 && c.Ticked("xZatw")) {
        p.Flag = 1;
        p.RokOd -= 1;
    }
    c.UnitFilters();
    p.Text3 = keyWhenChosen(c, "xTypAbs");
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

bool leaveReserves(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    c.ReadDate("xDataDo", p.DataDoText, p.DataDo);
    if (p.DataDoText.isEmpty())
        return c.Missing("xDataDo");
    if (!c.ShowsChoice("xTypU") && !c.ShowsChoice("xTypZ"))
        return c.Missing("xTypU");
    p.Choice4 = c.Index("xGodz", 0, 2, 2);
    p.RokOd = 0;
    if (c.Text("xRR1").isEmpty())
        return true;
    const int year = c.Value("xRR1");
    if (year >= 1900 && year <= LastYear2999)
        p.RokOd = year;
    else
        c.control<QLineEdit>("xRR1")->clear();
    return true;
}

bool leaveOnDay(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    if (c.DateText("xDataOd").isEmpty())
        return c.Missing("xDataOd");
    QString ignored;
    c.ReadDate("xDataOd", ignored, p.DataOd);
    p.Flag = 0;
    c.ApprovedLists();
    c.UnitFilters();
    p.Text3.clear();
    p.Text4.clear();
    if (!c.Chosen("xTypU"))
        return false;
    p.Text3 = c.KeyOf("xTypU");
    p.Text4 = keyWhenChosen(c, "xTypZ");
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

bool leavePlan(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    if (!c.Year("xRR", p.RokOd, LastYear2999))
        return false;
    p.Jedn = c.Text("xJedn");
    p.Text1 = keyWhenChosen(c, "xWersjaKal");
    p.Sortowanie = c.Index("xSortowanie", 1, 1, 0);
    p.Option = c.Index("xCzas", 0, 2, 0);
    return true;
}

bool presence(TParamCollector& c, int number)
{
    TReportParams& p = c.params();
    p.Choice2 = p.Choice3 = p.Choice4 = p.Option = 0;
    if (number == 42) {
        p.Choice1 = c.Index("xOsoby", 0, 2, 0);
        p.Choice4 = c.Index("xJak1", 1, 1, 0);
    }
    c.ReadDate("xDataOd", p.DataOdText, p.DataOd);
    if (p.DataOdText.isEmpty())
        return false;
    c.ReadDate("xDataDo", p.DataDoText, p.DataDo);
    if (number == 52 && p.DataDoText.isEmpty())
        return false;
    if (number != 52)
        p.DataDoText.clear();
    c.UnitFilters();
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

bool periodicSettlement(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    if (!c.Year("xRR", p.RokOd, LastYear2999) || !c.Month("xMM", p.MiesOd))
        return false;
    if (c.Text("xMM1").isEmpty() && c.Text("xRR1").isEmpty()) {
        p.MiesDo = p.MiesOd;
        p.RokDo = p.RokOd;
    } else if (!c.Year("xRR1", p.RokDo, LastYear2999) || !c.Month("xMM1", p.MiesDo)) {
        return false;
    }
    c.UnitFilters();
    p.Option = c.Index("xCo", 1, 1, 0);
    p.Choice1 = ticked(c, "xTak");
    p.Choice2 = ticked(c, "xZatw");
    return true;
}

// --- staff lists and HR reports -------------------------------------------------------------------

// The stated date of a list of persons; refuses without one.
bool stateDate(TParamCollector& c)
{
    TReportParams& p = c.params();
    c.ReadDate("xDataOd", p.DataOdText, p.DataOd);
    return !p.DataOdText.isEmpty();
}

bool personsWithPay(TParamCollector& c, int)
{
    c.ApprovedLists();
    TReportParams& p = c.params();
    p.Choice2 = p.Choice3 = p.Choice4 = p.Option = 0;
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    if (!stateDate(c))
        return false;
    p.Choice2 = ticked(c, "xW");
    if (c.Ticked("xS"))
        p.Choice2 = p.Choice3 = 1;
    p.Choice4 = ticked(c, "xN");
    if (c.Ticked("xCh")) {
        p.Option = p.Choice4 = 1;
        c.control<QCheckBox>("xN")->setChecked(true);
        if (p.Choice2 == 0) {
            p.Choice2 = p.Choice3 = 1;
            c.control<QCheckBox>("xS")->setChecked(true);
        }
    }
    c.UnitFilters();
    p.Kwota = c.Amount().value_or(Currency());
    p.Sortowanie = c.Index("xSortowanie", 0, 5, 0);
    return true;
}

bool personsOfContract(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    p.Choice2 = c.Index("xCo", 0, 2, 0);
    if (!stateDate(c))
        return false;
    p.Text3 = c.Text("xTypUmowy");
    const bool masked = p.Text3.contains(u'*') || p.Text3.contains(u'?');
    p.Option = !p.Text3.isEmpty() && !masked ? 0 : 1;
    c.UnitFilters();
    p.Text1 = c.Text("xStanowisko");
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

// One bound of a seniority range: a number when given, a month at most 12.
bool seniorityBound(TParamCollector& c, ParameterName edit, int& value, bool month)
{
    if (c.Text(edit).isEmpty())
        return true;
    bool ok = false;
    value = c.Text(edit).trimmed().toInt(&ok);
    return ok && (!month || value <= 12);
}

bool personsBySeniority(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    if (!stateDate(c))
        return false;
    c.UnitFilters();
    c.ApprovedLists();
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    const bool kindChosen = !c.control<QComboBox>("xCoStaz")->currentText().isEmpty();
    p.Option = kindChosen ? c.Index("xCoStaz", 0, 1, -1) + 1 : 0;
    if (p.Option == 0)
        return true;
    int yearFrom = -1, yearTo = -1, monthFrom = 13, monthTo = 13;
    if (!seniorityBound(c, "xLod", yearFrom, false) || !seniorityBound(c, "xLdo", yearTo, false)
        || !seniorityBound(c, "xMod", monthFrom, true) || !seniorityBound(c, "xMdo", monthTo, true))
        return false;
    p.RokOd = yearFrom;
    p.RokDo = yearTo;
    p.MiesOd = uint16_t(monthFrom);
    p.MiesDo = uint16_t(monthTo);
    if (yearFrom == -1 && yearTo == -1 && monthFrom == 13 && monthTo == 13)
        p.Option = 0;
    return true;
}

// An age typed in years: not a number gives 0, more than 100 gives 100.
uint16_t age(const TParamCollector& c, ParameterName edit)
{
    return std::min<uint16_t>(uint16_t(c.Value(edit)), 100);
}

bool personsByAge(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    p.DataOdText = c.DateText("xDataOd");
    if (p.DataOdText.isEmpty())
        return false;
    p.Text5 = c.Text("xInf1");
    if (p.Text5.isEmpty())
        return false;
    QString text;
    c.ReadDate("xDataOd", text, p.DataOd);
    c.UnitFilters();
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    p.Option = ticked(c, "xTak");
    p.Choice2 = ticked(c, "xZatw");
    p.MiesOd = c.Text("xOd").isEmpty() ? 0 : age(c, "xOd");
    p.MiesDo = c.Text("xDo").isEmpty() ? 0 : age(c, "xDo");
    p.Choice3 = c.Ticked("xOdDo") ? 0 : 1;
    return true;
}

bool awardComponents(TParamCollector& c, int)
{
    c.params().Choice1 = c.Index("xOsoby", 0, 2, 0);
    c.params().Text5 = c.Text("xInf1");
    c.UnitFilters();
    return true;
}

bool staffOfYear(TParamCollector& c, int)
{
    if (!c.TemplateRule() || !c.PersonAccess() || !c.Year("xRR", c.params().RokOd))
        return false;
    c.UnitFilters();
    c.params().Choice1 = c.Index("xOsoby", 0, 2, 0);
    return true;
}

// The two dates of the period panel, both required; `withDates` takes the dates too.
bool periodGiven(TParamCollector& c, bool withDates = true)
{
    TReportParams& p = c.params();
    if (withDates) {
        c.DateRange(Dates::Nothing, "xDaty1Od", "xDaty1Do");
    } else {
        p.DataOdText = c.DateText("xDaty1Od");
        p.DataDoText = c.DateText("xDaty1Do");
    }
    return !p.DataOdText.isEmpty() && !p.DataDoText.isEmpty();
}

bool hiredOrLeft(TParamCollector& c, int)
{
    if (!periodGiven(c, false))
        return false;
    TReportParams& p = c.params();
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    p.Sortowanie = c.Index("xSortowanie", 0, 4, 0);
    p.Choice2 = ticked(c, "xTak");
    return true;
}

bool familyMembers(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    p.DataOdText = c.DateText("xDaty1Od");
    p.DataDoText = c.DateText("xDaty1Do");
    p.Text3 = c.Displayed("xPokrew");
    c.UnitFilters();
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    p.Sortowanie = c.Index("xSortowanie", 0, 2, 0);
    return true;
}

bool personsOverPeriod(TParamCollector& c, int number)
{
    TReportParams& p = c.params();
    if (number == 39) {
        p.Choice1 = c.Index("xOsoby", 0, 2, 0);
        if (!periodGiven(c))
            return false;
        p.Sortowanie = c.Index("xSortowanie", 0, 2, 0);
        return true;
    }
    if (!periodGiven(c))
        return false;
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    p.Sortowanie = c.Index("xSortowanie", 0, 4, 0);
    p.Text3 = c.Text("xTypUmowy");
    c.UnitFilters();
    c.ApprovedLists();
    p.Choice2 = ticked(c, "xTak");
    return true;
}

bool loans(TParamCollector& c, int)
{
    if (!c.PersonAccess())
        return false;
    TReportParams& p = c.params();
    p.Text1 = keyWhenChosen(c, "xSkl");
    c.UnitFilters();
    p.Option = c.Index("xCo", 0, 2, 0);
    p.Sortowanie = c.Index("xSortowanie", 1, 1, 0);
    return true;
}

bool componentsOverPeriod(TParamCollector& c, int)
{
    c.ApprovedLists();
    c.DateRange(Dates::Nothing);
    TReportParams& p = c.params();
    p.Choice1 = c.Index("xCo", 0, 3, 0);
    c.UnitFilters();
    p.Text1 = c.Text("xSkladniki");
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

bool records(TParamCollector& c, int number)
{
    if (number != 32 && !c.TemplateRule())
        return false;
    c.UnitFilters();
    TReportParams& p = c.params();
    p.Text3 = c.Text(number == 534 ? ParameterName("xTypUprawnien") : ParameterName("xTypBadan"));
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

bool rewardsAndPenalties(TParamCollector& c, int)
{
    if (!c.TemplateRule() || !periodGiven(c))
        return false;
    TReportParams& p = c.params();
    p.Option = c.Index("xGodz", 0, 2, 2);
    p.Text3 = keyWhenChosen(c, "xTypNK");
    p.Sortowanie = c.Index("xSortowanie", 0, 2, 2);
    return true;
}

bool enteredBy(TParamCollector& c, int)
{
    if (!c.TemplateRule())
        return false;
    TReportParams& p = c.params();
    p.Choice1 = ticked(c, "xZatw");
    p.Text3 = c.Text("xInf1");
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

bool ageInPeriod(TParamCollector& c, int)
{
    if (!c.TemplateRule() || !periodGiven(c))
        return false;
    TReportParams& p = c.params();
    p.Option = valueOr(c, "xKwota", 50);
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    c.UnitFilters();
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

bool employedOrLeft(TParamCollector& c, int)
{
    if (!c.TemplateRule())
        return false;
    TReportParams& p = c.params();
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    p.Choice2 = c.Index("xGodz", 0, 2, 0);
    c.UnitFilters();
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

bool anniversaries(TParamCollector& c, int)
{
    TReportParams& p = c.params();
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    bool isNumber = false;
    const int year = c.Text("xRR").trimmed().toInt(&isNumber);
    if (!isNumber)
        return false;
    p.RokOd = year;
    c.UnitFilters();
    p.Choice3 = c.Index("xJak1", 0, 0, 1);
    c.ApprovedLists();
    p.Sortowanie = c.Index("xSortowanie", 0, 4, 0);
    if (c.Text("xInf2").isEmpty())
        return false;
    p.Text6 = c.Text("xInf2").trimmed();
    return true;
}

bool personsOnDay(TParamCollector& c, int number)
{
    if (!c.TemplateRule() || c.DateText("xDataOd").isEmpty())
        return false;
    TReportParams& p = c.params();
    if (number == 549) {
        p.Choice1 = c.Index("xOsoby", 0, 2, 0);
        c.UnitFilters();
        return true;
    }
    p.Choice1 = ticked(c, "xZatw");
    c.UnitFilters();
    p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

bool changesSince(TParamCollector& c, int)
{
    if (!c.TemplateRule() || !stateDate(c))
        return false;
    TReportParams& p = c.params();
    p.Choice1 = c.Index("xOsoby", 0, 2, 0);
    p.Sortowanie = c.Index("xSortowanie", 0, 2, 0);
    c.UnitFilters();
    c.ApprovedLists();
    return true;
}

bool workedDays(TParamCollector& c, int)
{
    if (!c.TemplateRule() || !c.DateRange(Dates::Either))
        return false;
    c.UnitFilters();
    c.params().Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    return true;
}

// --- personal documents, contracts and certificates --------------------------------------------------

// A document about one person's position: the person and the position required.
bool positionDocument(TParamCollector& c, int number)
{
    if (!c.TemplateRule() || !c.PersonAccess(true))
        return false;
    TReportParams& p = c.params();
    p.UIDs = c.KeyOf("xStanowiskoO");
    if (p.UIDs.isEmpty())
        return c.Missing("xStanowiskoO");
    if (number == 504) {
        const bool pay = c.Ticked("xW");
        const bool extras = c.Ticked("xN");
        p.Choice3 = ticked(c, "xZatw");
        p.Choice2 = pay && extras ? 1 : pay ? 2 : extras ? 3 : 0;
    }
    if ((number == 506 || number == 507) && c.DateText("xDataOd").isEmpty())
        return c.Missing("xDataOd");
    if (number != 507)
        return true;
    return (!c.Text("xInf1").isEmpty() || c.Missing("xInf1")) && (!c.Text("xInf2").isEmpty() || c.Missing("xInf2"));
}

bool workCertificate(TParamCollector& c, int)
{
    if (!c.TemplateRule() || !c.PersonAccess(true))
        return false;
    TReportParams& p = c.params();
    p.UIDs = c.KeyOf("xStanowiskoZ");
    if (p.UIDs.isEmpty())
        return c.Missing("xStanowiskoZ");
    p.Text3 = keyWhenChosen(c, "xTypAbs");
    p.Choice2 = ticked(c, "xZatw");
    p.Choice3 = ticked(c, "xW");
    p.Choice1 = ticked(c, "xTak");
    return true;
}

// 529 takes the tax types and the extra component as 509 does: the window shows them.
bool earningsCertificate(TParamCollector& c, int number)
{
    if (!c.TemplateRule())
        return false;
    c.ApprovedLists();
    if (!c.PersonAccess(true) || !c.StartPeriod() || !c.EndPeriodOrStart())
        return false;
    TReportParams& p = c.params();
    p.Listy = c.Text("xListy");
    p.Option = c.Index("xTypMM", 1, 1, 0);
    p.Choice2 = c.Index("xJak", 1, 1, 0);
    p.Choice3 = c.Index("xJak1", 1, 1, 0);
    if (p.MiesOd == p.MiesDo && p.RokOd == p.RokDo)
        p.Choice2 = p.Choice3 = 0;
    if (number == 509)
        p.Choice1 = c.Index("xCzas", 0, 3, 0);
    p.Text2 = c.Text("xTypyPod");
    p.Choice4 = ticked(c, "xN");
    p.Text1 = keyWhenChosen(c, "xSkl1");
    return true;
}

bool personFile(TParamCollector& c, int)
{
    if (!c.TemplateRule())
        return false;
    c.ApprovedLists();
    return c.PersonAccess(true);
}

bool contracts(TParamCollector& c, int number)
{
    if (!c.TemplateRule() || !c.PersonAccess())
        return false;
    TReportParams& p = c.params();
    p.Jedn = c.Text("xJedn");
    p.Komorka = c.Text("xKom");
    c.KindFilters();
    p.Text1 = c.Displayed("xTypZlec");
    if (number == 512) {
        p.Choice1 = c.Index("xGodz", 0, 2, 0);
        p.Sortowanie = c.Index("xSortowanie", 0, 3, 0);
    }
    return true;
}

// The first characters of a number typed with dashes and blanks.
QString digits(const TParamCollector& c, ParameterName edit, int length)
{
    return StripDashesAndSpaces(c.Text(edit)).left(length).trimmed();
}

bool insurerCertificate(TParamCollector& c, int)
{
    if (!c.TemplateRule())
        return false;
    TReportParams& p = c.params();
    p.RZ = digits(c, "xOkresW", 10);
    p.SP = digits(c, "xInf1", 14);
    p.Text1 = digits(c, "xInf2", 11);
    p.Text3 = digits(c, "xInf3", 13);
    return true;
}

bool usefulWork(TParamCollector& c, int number)
{
    if (!c.StartPeriod())
        return false;
    TReportParams& p = c.params();
    p.Option = c.Value("xKwota");
    if ((number == 522 || number == 524) && p.Option == 0)
        return c.Missing("xKwota");
    if (!c.TemplateRule())
        return false;
    if (number == 522)
        p.Sortowanie = c.Index("xSortowanie", 1, 1, 0);
    return true;
}

bool purposeCertificate(TParamCollector& c, int)
{
    return c.PersonAccess(true) && periodGiven(c) && c.TemplateRule();
}

bool payRise(TParamCollector& c, int)
{
    if (!c.TemplateRule() || !stateDate(c))
        return false;
    c.UnitFilters();
    c.params().Flag = ticked(c, "xZatw");
    return true;
}

bool overtimeLimits(TParamCollector& c, int)
{
    if (!c.TemplateRule() || !periodGiven(c))
        return false;
    c.params().Choice1 = c.Index("xCo", 1, 3, 0);
    c.UnitFilters();
    return true;
}

bool billsOfList(TParamCollector& c, int)
{
    if (!c.TemplateRule())
        return false;
    TReportParams& p = c.params();
    p.Text1 = c.KeyOf("xSkl1");
    if (p.Text1.isEmpty())
        return c.Missing("xSkl1");
    if (!payrollList(c))
        return false;
    p.UIDs.clear();
    if (!c.ShowsChoice("xOsoba"))
        return true;
    if (!positionOnTheList(c))
        return false;
    p.UIDs = personOfPosition(c);
    return true;
}

bool monthOfTemplate(TParamCollector& c, int)
{
    return c.TemplateRule() && c.StartPeriod();
}

const std::vector<CollectionRow>& collectionRows()
{
    static const std::vector<CollectionRow> rows = {
        {{500, 501, 514, 515, 530, 547, 559}, [](TParamCollector& c, int) { return c.TemplateRule(); }},
        {{1, 5, 6, 8, 408, 409, 516, 552}, payOverPeriod},
        {{4, 544}, payOfYear},
        {{7, 546}, payrollListReport},
        {{513}, cashAndTransfers},
        {{502}, payslips},
        {{22, 23}, taxYear},
        {{27}, healthFund},
        {{28}, listsOfMonth},
        {{29, 424}, belowRate},
        {{54}, contributions},
        {{57, 58, 59}, yearAndMonth},
        {{56}, stateOnDay},
        {{543, 557}, wagesAtDate},
        {{12, 17, 520, 521, 540}, timeSheets},
        {{13}, timeOfYear},
        {{14, 43, 526}, overtime},
        {{18}, overtimeSummed},
        {{10}, sickLeave},
        {{15}, absencesOverPeriod},
        {{16}, benefitsPaid},
        {{60}, absencesOnDay},
        {{30, 31, 538}, leaveEntitlements},
        {{44}, leaveReserves},
        {{45}, leaveOnDay},
        {{46}, leavePlan},
        {{42, 49, 50, 51, 52, 53}, presence},
        {{47}, periodicSettlement},
        {{558}, monthOfTemplate},
        {{531}, overtimeLimits},
        {{555}, workedDays},
        {{26}, personsWithPay},
        {{33}, personsOfContract},
        {{34}, personsBySeniority},
        {{48}, personsByAge},
        {{55}, awardComponents},
        {{519}, staffOfYear},
        {{36, 37, 541, 542}, hiredOrLeft},
        {{38}, familyMembers},
        {{39, 40}, personsOverPeriod},
        {{20}, loans},
        {{25}, componentsOverPeriod},
        {{32, 533, 534}, records},
        {{535}, rewardsAndPenalties},
        {{537}, enteredBy},
        {{539}, ageInPeriod},
        {{545}, employedOrLeft},
        {{548}, anniversaries},
        {{549, 550}, personsOnDay},
        {{551}, changesSince},
        {{504, 505, 506, 507, 508}, positionDocument},
        {{503, 553}, workCertificate},
        {{509, 529}, earningsCertificate},
        {{510}, personFile},
        {{511, 512}, contracts},
        {{517, 518}, insurerCertificate},
        {{522, 523, 524}, usefulWork},
        {{525}, purposeCertificate},
        {{528}, payRise},
        {{532}, billsOfList},
    };
    return rows;
}

} // namespace

const NumberCollection* FindNumberCollection(int number)
{
    for (const CollectionRow& row : collectionRows())
        if (std::find(row.numbers.begin(), row.numbers.end(), number) != row.numbers.end())
            return &row.collect;
    return nullptr;
}
