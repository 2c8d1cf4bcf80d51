// The collection of each report number: which shown controls go into which
// fields of ReportParams, in order, and what refuses the run.
#include "summaries/param_collector.h"

#include <algorithm>
#include <vector>

namespace {

using Dates = TParamCollector::DatesNeeded;

struct CollectionRow {
    std::vector<int> numbers;
    NumberCollection collect;
};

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

const std::vector<CollectionRow>& collectionRows()
{
    static const std::vector<CollectionRow> rows = {
        {{500, 501, 514, 515, 530, 547, 559}, [](TParamCollector& c, int) { return c.TemplateRule(); }},
        {{1, 5, 6, 8, 408, 516, 552},
         [](TParamCollector& c, int number) {
             c.ApprovedLists();
             const bool fromTemplate = number == 408 || number == 516 || number == 552;
             if ((fromTemplate && !c.TemplateRule()) || !c.OptionalStartPeriod() || !c.OptionalEndPeriod()
                 || !c.DateRange(Dates::FirstWhenLast))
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
             }
             return number != 516 || c.ShowsChoice("xSkl1");
         }},
        {{503, 553},
         [](TParamCollector& c, int) {
             if (!c.TemplateRule() || !c.PersonAccess(true))
                 return false;
             TReportParams& p = c.params();
             p.UIDs = c.KeyOf("xStanowiskoZ");
             if (p.UIDs.isEmpty())
                 return false;
             p.Text3 = c.ShowsChoice("xTypAbs") ? c.KeyOf("xTypAbs") : QString();
             p.Choice2 = c.Ticked("xZatw") ? 1 : 0;
             p.Choice3 = c.Ticked("xW") ? 1 : 0;
             p.Choice1 = c.Ticked("xTak") ? 1 : 0;
             return true;
         }},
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
