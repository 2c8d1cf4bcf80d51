// The choices that a report number puts back from the values saved when its
// window was last closed for the same calculation unit.
#include "summaries/report_panels.h"

#include "platform/widgets/bound_controls.h"
#include "platform/widgets/radio_group.h"
#include "summaries/f_Zestawienia.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

enum class Into {
    Tick,   // "1" ticks the box
    Untick, // "0" unticks the box
    Text,   // the edit takes the value
    Key,    // the look-up box chooses the item of that key
    Index,  // a whole number within lo..hi chooses that item
};

constexpr int Keep = INT_MIN; // a value that is not a whole number leaves the default
constexpr int Any = INT_MAX;

struct SavedChoice {
    std::vector<int> numbers;
    const char* name; // "%1" stands for the report number
    ParameterName control;
    Into into;
    int lo = 0;
    int hi = 0;
    int notNumber = Keep; // the item a value that is not a whole number chooses
};

const std::vector<SavedChoice>& savedChoices()
{
    static const std::vector<SavedChoice> choices = {
        // payroll, tax and statistical reports
        {{1, 552}, "Osoby1", "xOsoby", Into::Index, 0, 2, 1},
        {{4}, "Jak4", "xJak1", Into::Index, 1, 1},
        {{7}, "Kasa", "xZatw", Into::Tick},
        {{502}, "EMAIL", "xW", Into::Tick},
        {{502}, "Czas2", "xCzas", Into::Index, 0, 2, 1},
        {{502}, "DniA2", "xJak", Into::Index, 1, 1},
        {{502}, "Pozyczki2", "xZatw", Into::Tick},
        {{502}, "Ucinac", "xTak", Into::Tick},
        {{424}, "Kwota424", "xKwota", Into::Text},
        {{424}, "Jak424", "xGodz", Into::Index, 1, 2},
        {{424}, "Jak1424", "xJak1", Into::Index, 1, 1},
        {{543}, "GodzNom543", "xKwota", Into::Text},
        {{543, 557}, "Sort%1", "xSortowanie", Into::Index, -Any, Any},
        {{557}, "GodzNom557", "xKwota", Into::Text},
        {{557}, "Skl557", "xSkladniki", Into::Text},
        {{557}, "Skl1557", "xSkladniki1", Into::Text},
        {{557}, "PPK557", "xZatw", Into::Tick},
        {{57}, "Odszk57", "xSkladniki", Into::Text},
        {{57}, "OdszkW57", "xInf1", Into::Text},
        // working-time, absence and leave reports
        {{17}, "Uwagi17", "xUwagi", Into::Text},
        {{17}, "TakWz17", "xWgWzorca", Into::Tick},
        {{43}, "Sort43", "xSortowanie", Into::Index, 1, 1},
        {{43}, "Stawka143", "xInf1", Into::Text},
        {{43}, "Stawka243", "xInf2", Into::Text},
        {{43}, "Mies43", "xZatw", Into::Tick},
        {{43}, "Inf343", "xInf3", Into::Text},
        {{43}, "InfN43", "xOkresW", Into::Text},
        {{43}, "InfO43", "xUwagi", Into::Text},
        {{43}, "OdbNadg", "xCh", Into::Tick},
        {{44, 45}, "Url", "xTypU", Into::Key},
        {{44, 45}, "UrlZ", "xTypZ", Into::Key},
        {{44}, "Podzial", "xZatw", Into::Untick},
        {{44}, "Tak", "xTak", Into::Tick},
        {{44}, "TypStawki", "xGodz", Into::Index, 0, 1},
        {{45}, "TylkoZal", "xZatw", Into::Tick},
        {{46, 20, 512, 522}, "Sort%1", "xSortowanie", Into::Index, 1, 1},
        // staff lists and HR reports
        {{26}, "PPK26", "xZatw", Into::Tick},
        {{34, 48}, "Sort%1", "xSortowanie", Into::Index, 1, 3},
        {{48}, "PrzLat48", "xInf1", Into::Text},
        {{48}, "Srednia48", "xTak", Into::Tick},
        {{55}, "Nagr55", "xInf1", Into::Text},
        {{40}, "Sort40", "xSortowanie", Into::Index, 1, 4},
        {{40}, "B40", "xTak", Into::Tick},
        {{541, 542}, "B%1", "xTak", Into::Tick},
        {{548}, "Lata548", "xInf2", Into::Text},
        {{548}, "Sort548", "xSortowanie", Into::Index, 0, 4, 0},
        {{533, 534}, "Abs%1", "xTypyAbs", Into::Text},
        {{533, 534}, "Sort%1", "xSortowanie", Into::Index, -Any, Any, 0},
        // personal documents, contracts and certificates
        {{517, 518}, "NIPp", "xOkresW", Into::Text},
        {{517, 518}, "REGONp", "xInf1", Into::Text},
        {{517, 518}, "PESELp", "xInf2", Into::Text},
        {{517}, "DOWpt", "xJak1", Into::Index, 1, 2},
        {{517, 518}, "DOWp", "xInf3", Into::Text},
        {{504}, "MiejscePracy", "xListy", Into::Text},
        {{505}, "OkresRozl", "xListy", Into::Text},
        {{525}, "Uwagi", "xUwagi", Into::Text},
        {{503, 553}, "B503", "xTak", Into::Tick},
        {{509, 529}, "Typ%1", "xTypMM", Into::Index, 0, 1, 1},
        {{509}, "Co509", "xCzas", Into::Index, 0, 3, 1},
        {{509, 529}, "Jak%1", "xJak", Into::Index, 0, 1, 1},
        {{509, 529}, "Ja1%1", "xJak1", Into::Index, 0, 1, 1},
        {{509, 529}, "SklD", "xSkl1", Into::Key},
        {{512}, "Co512", "xGodz", Into::Index, 1, 1},
        {{532}, "SklR", "xSkl1", Into::Key},
    };
    return choices;
}

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void chooseItem(QWidget* control, int index)
{
    if (auto* group = qobject_cast<widgets::RadioGroup*>(control))
        group->setItemIndex(index);
    else
        static_cast<QComboBox*>(control)->setCurrentIndex(index);
}

void restoreIndex(QWidget* control, const SavedChoice& choice, const QString& value)
{
    const std::optional<int> number = wholeNumber(value);
    if (!number) {
        if (choice.notNumber != Keep)
            chooseItem(control, choice.notNumber);
    } else if (*number >= choice.lo && *number <= choice.hi) {
        chooseItem(control, *number);
    }
}

void restore(TfZestawienia& window, const SavedChoice& choice, const QString& value)
{
    auto* control = window.Controls().Get<QWidget>(choice.control);
    switch (choice.into) {
    case Into::Tick:
        if (value == QLatin1String("1"))
            static_cast<QCheckBox*>(control)->setChecked(true);
        break;
    case Into::Untick:
        if (value == QLatin1String("0"))
            static_cast<QCheckBox*>(control)->setChecked(false);
        break;
    case Into::Text:
        static_cast<QLineEdit*>(control)->setText(value);
        break;
    case Into::Key:
        static_cast<widgets::LookupCombo*>(control)->setKeyValue(value);
        break;
    case Into::Index:
        restoreIndex(control, choice, value);
        break;
    }
}

} // namespace

void RestoreSavedChoices(TfZestawienia& window, int number)
{
    for (const SavedChoice& choice : savedChoices()) {
        if (std::find(choice.numbers.begin(), choice.numbers.end(), number) == choice.numbers.end())
            continue;
        QString name = QString::fromLatin1(choice.name);
        if (name.contains(QLatin1String("%1")))
            name = name.arg(number);
        const QString value = TfZestawienia::SavedChoice(name);
        if (!value.isEmpty())
            restore(window, choice, value);
    }
}
