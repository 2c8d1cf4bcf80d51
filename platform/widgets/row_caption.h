#pragma once
// The caption of a field from the texts of the labels before it on its row, in
// their order: the nearest, or a lower-case one continuing the first ("Data
// umowy od" ... "do": "Data umowy do"; "Data urodzenia" ... "od": "Data
// urodzenia od"). ControlCaption reads a layout's rows by it; windows that
// place their controls by hand read theirs the same way.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace widgets {

QString CaptionOfRow(const QStringList& labels);

} // namespace widgets
