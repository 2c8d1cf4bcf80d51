#pragma once
// What the files of the payroll-lists window's implementation share, and only
// they: the message captions and buttons, the display formats of the amounts and
// the factories of the window's controls.

#include "contracts/bill_rates.h"
#include "core/dialog_texts.h"
#include "platform/widgets/grid_model.h"

#include <QtCore/QDate>
#include <QtCore/QString>

class QPushButton;
class QWidget;
namespace data {
class DataSet;
}

namespace listy {

using dialog::AnswerYes;
using dialog::CloseButton;
using dialog::Question;
using dialog::Warning;
using dialog::YesNoButtons;

// The amounts of the person's position, and the totals of the position.
inline const QString PositionAmountFormat = QStringLiteral("### ### ##0.00");
inline const QString TotalsFormat = QStringLiteral("### ### ##0.00;;- ");

// A grid column of amounts, right-aligned, a zero shown blank.
widgets::GridColumn Amount(const char* field, const char* title, int width = 80);
QPushButton* Button(QWidget* parent, const char* name, const QString& caption);
bool Editing(data::DataSet* dataSet);
// The law of the pay date (none without a list), which says what the list shows.
bill::LawOfDay LawOfPayDate(const QDate& payDate);

} // namespace listy
