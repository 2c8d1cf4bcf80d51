#pragma once
// Value rules of SQL Server that the translated statements rely on, on UTF-8 text as
// SQLite hands it over: the Polish case-insensitive order, LIKE patterns, and dates
// held as text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data::sqlite::tsql {

// SQL Server's Polish case-insensitive, accent-sensitive order: case ignored, trailing
// blanks ignored, Polish letters right after their base letter (a ą b c ć ... z ź ż),
// other accented letters beside their base letter (u ü v), punctuation before digits
// before letters, hyphens and apostrophes counting only after all the rest
// ("Nowakowska" before "Nowak-Zielińska").
// Two texts that both hold dates in the stored form ("YYYY-MM-DD[ HH:MM[:SS[.fff]]]")
// compare as dates; other texts, eight-digit codes among them, compare as texts.
int comparePolish(std::string_view a, std::string_view b);

// LIKE with SQL Server's wildcards (% _ [abc] [a-z] [^abc]) under the same collation;
// the trailing blanks of `text` take no part, as for varchar values.
bool likePolish(std::string_view text, std::string_view pattern, char32_t escape = 0);

// Case mapping of whole texts (all letters, not only ASCII).
std::string upperText(std::string_view text);
std::string lowerText(std::string_view text);

// Number of characters (not bytes) in UTF-8 text.
int64_t characterCount(std::string_view text);
// Byte offset of the character at index `index` (0-based), clamped to the text's size.
size_t byteOffsetOfCharacter(std::string_view text, int64_t index);

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct DateTimeValue {
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    int64_t julianDay() const;
    int64_t millisecondsOfDay() const { return ((hour * 60 + minute) * 60 + second) * 1000 + millisecond; }
    static DateTimeValue fromJulianDay(int64_t julianDay, int64_t millisecondsOfDay);
    // Kept to DATETIME's precision: its milliseconds rounded to 1/300 s (.000, .003,
    // .007), 23:59:59.999 to the next day.
    DateTimeValue inDatetimePrecision() const;
    // "YYYY-MM-DD HH:MM:SS.SSS", the form dates are stored in.
    std::string canonical() const;
};

// A date in the stored form only: "YYYY-MM-DD", optionally with a time.
std::optional<DateTimeValue> parseIsoDate(std::string_view text);

// A date as stored ("YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]", "T" also allowed)
// or written by the program ("YYYYMMDD", optionally followed by a time).
std::optional<DateTimeValue> parseStoredDate(std::string_view text);

// Any date text SQL Server reads under the session's DATEFORMAT: the stored forms
// above, and "d-m-yyyy", "d.m.yyyy", "d/m/yyyy" (in the session's order), each with an
// optional time. A date before 1753, which SQL Server's DATETIME does not hold, is none.
std::optional<DateTimeValue> parseDateText(std::string_view text, DateOrder order);

// A date read with an explicit CONVERT style (103, 104, 105, 112, 120, 121 ...);
// styles it does not know fall back to parseDateText.
std::optional<DateTimeValue> parseDateWithStyle(std::string_view text, int style, DateOrder order);

// CONVERT(varchar, date, style) for the styles SQL Server defines; nullopt for others.
std::optional<std::string> formatDateWithStyle(const DateTimeValue& value, int style);

} // namespace data::sqlite::tsql
