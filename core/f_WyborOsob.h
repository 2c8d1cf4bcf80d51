#pragma once
// The general person picker: lists the persons of the calculation unit, finds one
// by personal number or name mask, refuses persons locked for the user and hands
// the chosen person back to the window named in PickerCaller.

#include "core/person_picker_form.h"

class TfWyborOsob : public TPersonPickerForm {
    Q_OBJECT
public:
    TfWyborOsob();

    void FormCreate() override;
    // Hands the current person back, or refuses a locked person.
    void ChoosePerson();

protected:
    void GridChoice() override { ChoosePerson(); }
    void ButtonChoice() override { ChoosePerson(); }
};
