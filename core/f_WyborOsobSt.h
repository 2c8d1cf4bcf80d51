#pragma once
// The position picker of the contracts window: lists the positions that persons
// hold on a day and hands the person back together with the position's data.

#include "core/person_picker_form.h"

#include <QtCore/QDate>

class TR27_DateTime;

class TfWyborOsobSt : public TPersonPickerForm {
    Q_OBJECT
public:
    TfWyborOsobSt();

    void FormCreate() override;
    void ChoosePerson();
    // The day of the list; changing it reloads the list.
    QDate Day() const { return m_day; }
    void SetDay(const QDate& day);

protected:
    void SetListParameters() override;
    void GridChoice() override { ChoosePerson(); }
    void ButtonChoice() override { ChoosePerson(); }

private:
    void showDay();

    QDate m_day;

    TR27_DateTime* xData;
    QFrame* paDaty1;
    QFrame* Panel3;
};
