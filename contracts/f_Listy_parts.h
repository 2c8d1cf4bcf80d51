#pragma once
// What the files of the payroll-lists window's implementation share, and only
// they: the message captions and buttons, the display formats of the amounts and
// the factories of the window's controls.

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
// The pay dates of the first half of 2022, whose lists show the 2021 advance.
bool FirstHalfOf2022(const QDate& payDate);

} // namespace listy
