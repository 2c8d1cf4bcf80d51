#pragma once
// The multi-person picker: the user marks any number of persons in the
// connection's table #Osoby (made by the calling window) and hands them over in
// one step to the window named in PickerCaller.

#include "core/person_picker_form.h"
#include "platform/data/command.h"

#include <memory>

class QCheckBox;

class TfWyborOsobW : public TPersonPickerForm {
    Q_OBJECT
public:
    TfWyborOsobW();

    void FormCreate() override;
    // Marks the current person, or clears its mark.
    void ToggleMark();
    // "&Dopisz": the caller's callback, then the picker closes.
    void ChoosePersons();

    qint16 Bez = 0;

protected:
    void SetListParameters() override;
    void GridChoice() override;
    void ButtonChoice() override { ChoosePersons(); }

private:
    void bezClicked();
    std::unique_ptr<data::Command> m_qTak;

    QCheckBox* xBez;
    data::Command* qTak;
};
