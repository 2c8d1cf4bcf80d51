#pragma once
// The names of the summaries window's parameter panels and controls. Code names
// a control only as a ParameterName, which compiles only for a name of this
// list; and as the window builds its pool it checks that the controls it
// registers are this list exactly (CheckParameterNames), so that a name in code
// always finds its control.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <optional>
#include <string_view>

inline constexpr std::string_view ParameterNameList[] = {
    "Sz_Prac", "klNazwa", "pJedn", "pKodyZus", "pKom", "pLista", "pRZ", "pSkladniki", "pSkladniki1",
    "pStanowisko", "pTypAbs", "pTypBadan", "pTypUmowy", "pTypUprawnien", "pTypyPod", "paCo", "paCzas",
    "paDataDo", "paDataOd", "paDaty1", "paDaty2", "paDaty3", "paEkwU", "paGodz", "paInf1", "paInf2", "paInf3",
    "paInf4", "paInf5", "paInf6", "paInf7", "paInf8", "paJak", "paJak1", "paJedn", "paKodZus", "paKodyZus",
    "paKom", "paKwota", "paLata", "paLista", "paListy", "paMR", "paMR1", "paNFZ", "paNapis", "paNazwa",
    "paOkrStazu", "paOkresW", "paOpis", "paOsoba", "paOsoby", "paPokrew", "paPracownik", "paPrzS", "paRZ",
    "paSP", "paSkladnikPlac", "paSkladniki", "paSkladniki1", "paSortowanie", "paStanowisko", "paStanowiskoO",
    "paStanowiskoZ", "paTak", "paTypAbs", "paTypBadan", "paTypMM", "paTypNK", "paTypU", "paTypUmowy",
    "paTypUprawnien", "paTypZ", "paTypZlec", "paTypyAbs", "paTypyPod", "paUrlW", "paUrlZ", "paUwagi",
    "paWersjaKal", "paWybrSkl", "paZatw", "panOdDo", "xCh", "xCo", "xCoStaz", "xCzas", "xDataDo", "xDataOd",
    "xDaty1Do", "xDaty1Od", "xDaty2Do", "xDaty2Od", "xDaty3Do", "xDaty3Od", "xDo", "xEkwU", "xEkwUg", "xGodz",
    "xInf1", "xInf2", "xInf3", "xInf4", "xInf5", "xInf6", "xInf7", "xInf8", "xJak", "xJak1", "xJedn",
    "xKodZus", "xKodyZus", "xKom", "xKwota", "xLdo", "xListy", "xLod", "xMM", "xMM1", "xMdo", "xMiesiac",
    "xMod", "xN", "xNFZ", "xNumer", "xOd", "xOdDo", "xOkresW", "xOpis", "xOsoba", "xOsoby", "xPLata",
    "xPokrew", "xPracownik", "xRR", "xRR1", "xRZ", "xRok", "xS", "xSP", "xSkl", "xSkl1", "xSkl2", "xSkl3", "xSkl4",
    "xSkl5", "xSkl6", "xSkladniki", "xSkladniki1", "xSortowanie", "xStanowisko", "xStanowiskoO",
    "xStanowiskoZ", "xTak", "xTyp", "xTypAbs", "xTypBadan", "xTypMM", "xTypNK", "xTypU", "xTypUmowy",
    "xTypUprawnien", "xTypZ", "xTypZlec", "xTypyAbs", "xTypyPod", "xUrlW", "xUrlWg", "xUrlZ", "xUwagi", "xW",
    "xWersjaKal", "xWgWzorca", "xWzorzec", "xZatw",
};

constexpr bool IsParameterName(std::string_view name)
{
    return std::find(std::begin(ParameterNameList), std::end(ParameterNameList), name) != std::end(ParameterNameList);
}

// The name of a parameter control, checked by the compiler against the list.
class ParameterName {
public:
    // No control: finds nothing.
    constexpr ParameterName() = default;
    // A name that is not on the list does not compile.
    consteval ParameterName(const char* name) : m_name(name)
    {
        if (!IsParameterName(name))
            throw "not a control of the summaries window's parameter panels";
    }

    // A name known only at run time (from a table of another part): nothing
    // when it is not on the list.
    static std::optional<ParameterName> Listed(std::string_view name)
    {
        const auto* listed = std::find(std::begin(ParameterNameList), std::end(ParameterNameList), name);
        if (listed == std::end(ParameterNameList))
            return std::nullopt;
        return ParameterName(listed->data(), Unchecked{});
    }

    const char* name() const { return m_name; }
    QString text() const { return m_name ? QString::fromLatin1(m_name) : QString(); }
    bool operator==(const ParameterName& other) const { return text() == other.text(); }

private:
    struct Unchecked {};
    ParameterName(const char* name, Unchecked) : m_name(name) {}

    const char* m_name = nullptr;
};

// What keeps the registered controls' names from being the list exactly: the
// names of the list that are not registered and the registered names that are
// not on it; empty when they are the same.
QStringList ParameterNameMismatches(const QStringList& registered);
