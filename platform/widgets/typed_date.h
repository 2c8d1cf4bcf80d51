#pragma once
// A date as the user types it, the one rule of every date field: day, month and
// year with "-", ".", "/" or a blank between them ("1-12-2026", "01.12.2026"), or
// digits alone, two for the day, two for the month and four for the year
// ("01122026"). The year is typed whole: a two-digit year ("150690") is refused
// rather than put in a century the user may not have meant (a birth date of 1990
// is not one of 2090). A day the month has not is no date: nothing typed is ever
// turned into another day.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>
#include <stdexcept>

namespace widgets {

std::optional<QDate> ParseTypedDate(const QString& text);
// What a refused date says: the field, what was typed and the forms taken.
QString TypedDateRefusal(const QString& fieldCaption, const QString& typed);

// A typed text that is no date, refused in the words of TypedDateRefusal.
class TypedDateError : public std::runtime_error {
public:
    TypedDateError(const QString& fieldCaption, const QString& typed)
        : std::runtime_error(TypedDateRefusal(fieldCaption, typed).toStdString())
    {
    }
};

} // namespace widgets
