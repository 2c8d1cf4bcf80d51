#include "platform/widgets/file_dialog_filter.h"

#include <QtCore/QStringList>

namespace widgets {

QString FileDialogFilter(const QString& pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString mask = parts[i + 1] == QLatin1String("*.*") ? QStringLiteral("*") : parts[i + 1];
        const QString& label = parts[i];
        entries << (label.endsWith(QLatin1Char('(') + mask + QLatin1Char(')'))
                        ? label
                        : label + QStringLiteral(" (") + mask + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace widgets
