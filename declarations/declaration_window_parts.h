#pragma once
// What the files of the declaration window's implementation share, and only
// they: the message captions and buttons, the mark of a chosen person, the
// factories of the window's controls and the year field's number.

#include "core/dialog_texts.h"

#include <QtCore/QString>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace declaration_window {

using dialog::AnswerYes;
using dialog::CloseButton;
using dialog::Question;
using dialog::Warning;
using dialog::YesNoButtons;
// The `tak` column of a marked person.
inline const QString Marked = QStringLiteral("tak");

QPushButton* newButton(QWidget* parent, const char* name, const QString& caption);
QLineEdit* newEdit(QWidget* parent, const char* name, int maxLength = 0);
QCheckBox* newCheck(QWidget* parent, const char* name, const QString& caption);
QAction* newItem(QMenu* menu, const char* name, const QString& caption);

// A year field's number: 0 when the text is no number.
int yearNumber(const QLineEdit* field);

} // namespace declaration_window
