#pragma once
// Report 48: the persons' ages on a day, each in the column of its age bracket,
// with the brackets' limits typed by the user; optionally only an age range, or
// only the summary rows.

#include "reports/counted_persons_form.h"

#include <QtCore/QList>
#include <memory>
#include <optional>

class TrWiek : public TCountedPersonsForm {
public:
    TrWiek();

protected:
    void Prepare() override;

private:
    void BracketHeadings(const QList<int>& limits);
    void AgeLine();
};

// The bracket limits typed for report 48: one to five whole numbers from 1 to
// 150 joined by ","; nothing when the text is not such a list.
std::optional<QList<int>> AgeBracketLimits(const QString& text);

// The form of report 48, or nullptr after telling the user that the bracket
// limits cannot be read (nothing is printed then).
std::unique_ptr<TReportForm> MakeAgeReport();
