#pragma once
// A date as the user types it, the one rule of every date field: day, month and
// year with "-", ".", "/" or a blank between them ("1-12-2026", "01.12.26"), or
// digits alone, two for the day, two for the month and four or two for the year
// ("01122026", "011226"). A two-digit year is in the present century. A day the
// month has not is no date: nothing typed is ever turned into another day.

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
