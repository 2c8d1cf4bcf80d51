#include "platform/widgets/typed_date.h"

#include <QtCore/QRegularExpression>

namespace widgets {

std::optional<QDate> ParseTypedDate(const QString& text)
{
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,2})[-./ ](\\d{1,2})[-./ ](\\d{4})$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    const QString typed = text.trimmed();
    QRegularExpressionMatch match = separated.match(typed);
    if (!match.hasMatch())
        match = digitsOnly.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    return date.isValid() && date.year() > 0 ? std::optional<QDate>(date) : std::nullopt;
}

QString TypedDateRefusal(const QString& fieldCaption, const QString& typed)
{
    return QStringLiteral("%1: \u201e%2\u201d nie jest datą.\r\nWpisz dzień, miesiąc i rok czterema cyframi: dd-mm-rrrr "
                          "(np. 01-12-2026) albo same cyfry ddmmrrrr (01122026).")
        .arg(fieldCaption, typed.trimmed());
}

} // namespace widgets
