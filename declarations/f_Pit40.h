#pragma once
// The PIT-40 window: the persons of a unit's year whose annual tax the payer
// computes, the database computation, hand correction of a person's return with
// the whole tax recomputed in the client as the user leaves each field, and
// moving persons back to PIT-11.

#include "declarations/declaration_window.h"
#include "declarations/pit40_tax.h"

class AmountTab;
struct AmountEditPlan;

class TfPit40 : public TDeclarationForm {
    Q_OBJECT
public:
    TfPit40();

    // Runs "pl_Pit40_nal;1" and reloads the list with (Mode, LocateID, 0).
    void Recalculate(int co, int mode, int locateId, const QString& personUid);
    // Refreshes the income panels (0 all, 1 to 7 a row, 9 after an advance, 10
    // after the row-7 income) and recomputes what the row's change touches.
    void ShowIncome(int row);
    // Recomputes the parts of the tax that the stage names.
    void ComputeTax(Pit40Stage stage);
    // "Przypisz osobie Pit-11" and "Przypisz zaznaczonym osobom Pit-11".
    void assignPit11ToPerson();
    void assignPit11ToMarkedPersons();

    // The year's brackets; nothing when the year has no tax table.
    std::optional<Pit40TaxScale> TaxScale;

protected:
    QWidget* editTab() const override;
    void showEditTab() override;
    void yearChanged() override;
    void recalculatePerson(int id, const QString& personUid) override;
    TDeclarationForm* otherWindow() const override;
    void applyReadOnly() override;

private:
    void buildEditTab();
    void buildRulesPanel();
    void readTaxScale();
    void rowEditLeft(int row, const AmountEditPlan& edit);
    void fieldLeft(const QString& field);
    void clampPartOfWhole(const char* part, const char* whole);
    void showTaxPanel();
    Pit40Return readReturn();
    void writeReturn(const Pit40Return& values);
    // Moves the persons (one, or the marked) to PIT-11 with their PIT-11
    // computation, as one unit, and reloads the PIT-11 window of the same year.
    void moveToPit11(const QList<std::pair<int, QString>>& persons, int reloadId);

    widgets::RadioGroup* wWersja = nullptr;
    QAction* assignPit11 = nullptr;
    QAction* assignPit11ToMarked = nullptr;
    data::Command qNal;
    AmountTab* Ts5 = nullptr;
};

// The tax scale of the current row of "SELECT * FROM kdsTabelaPodatkowa ...";
// nothing when there is no row.
std::optional<Pit40TaxScale> ReadPit40TaxScale(data::DataSet& row);
// The return's amounts from the current `kdtPity` row.
Pit40Return ReadPit40Return(data::DataSet& row);
