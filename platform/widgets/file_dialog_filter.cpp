#include "platform/widgets/file_dialog_filter.h"

#include <QtCore/QStringList>

namespace widgets {

QString FileDialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString mask = parts[i + 1] == QLatin1String("*.*") ? QStringLiteral("*") : parts[i + 1];
        // A label that shows a mask of its own ("Wszystkie (*. *)") shows the one the
        // dialog filters by in its place.
        const QString& label = parts[i];
        const qsizetype shown = label.endsWith(u')') ? label.lastIndexOf(u'(') : -1;
        entries << (shown >= 0 ? label.left(shown) : label + u' ') + u'(' + mask + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace widgets
