#pragma once
// The PIT-11 window: the persons of a unit's year who receive a PIT-11, the
// database computation (one call up to 2018, one call per person from 2019 with
// the progress shown), hand correction of a person's amounts on the edit tab of
// the year's form, and the year's rules with their row-dependent labels.

#include "declarations/declaration_window.h"

class AmountTab;

class TfPit11 : public TDeclarationForm {
    Q_OBJECT
public:
    TfPit11();

    // Runs the server computation and reloads the list with (Co, LocateID, 0);
    // PersonUID empty: all persons (the marked ones with Dop 1).
    // The number of persons computed, or -1 when the server computed them all in one call.
    int Recalculate(int dop, int co, int locateId, const QString& personUid);
    // The year's edit tab, grid columns and XML version.
    void ApplyYearLayout();
    void ShowIncome(int row);

protected:
    QWidget* editTab() const override;
    void showEditTab() override;
    void yearChanged() override;
    void recalculatePerson(int id, const QString& personUid) override;
    TDeclarationForm* otherWindow() const override;
    bool collectiveNameFollowsYear() const override { return true; }
    void applyReadOnly() override;

private:
    void buildEditTabs();
    void buildRulesPanel();
    void qAlgAfterScroll();
    void Nav2BeforeClick(TR27NavBtn button);
    AmountTab* shownAmountTab() const;
    QList<std::pair<QString, QString>> personsToCompute(int dop);

    QPushButton* btnNalD = nullptr;
    QLabel* panWersja = nullptr;
    data::Command qNal;
    data::Command qNalP;
    AmountTab* Ts5 = nullptr;
    AmountTab* Ts6 = nullptr;
    AmountTab* Ts7 = nullptr;

    // The rules' fields whose caption, note or access follow the rule shown.
    RuleField m_taxTypes{};
    RuleField m_components{};
    RuleField m_taxTypesWithoutCosts{};
    RuleField m_freeAmount{};
};

// The PIT-11 computation of one person of the year as the PIT-11 window runs it:
// the year's computation with "@Dop" 1 up to 2018, the per-person computation
// from 2019.
void ComputePit11Person(int year, const QString& personUid);
