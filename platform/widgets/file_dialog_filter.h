#pragma once
// The windows keep the filters of their file dialogs as pairs "label|mask|label|mask"
// ("Pit_11 (Pit_11*.fr3)|Pit_11*.fr3|Wszystkie (*. *)|*.*"); Qt's file dialog takes
// "label (mask);;label (mask)". "*.*" lists every file, with a dot in its name or not.

#include <QtCore/QString>

namespace widgets {

QString FileDialogFilter(const QString& pairs);

} // namespace widgets
