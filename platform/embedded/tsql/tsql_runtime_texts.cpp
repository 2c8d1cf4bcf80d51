// The T-SQL runtime's text functions: LIKE, LEN, REPLACE, SUBSTRING, LEFT, RIGHT, CHARINDEX, REPLICATE, SPACE, UPPER and LOWER.

#include "platform/embedded/tsql/tsql_runtime_parts.h"
#include "platform/embedded/tsql/tsql_values.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace data::sqlite::runtime {

namespace {

void like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A NULL text, pattern or escape gives NULL. Numbers take their varchar form through textValue
    // before matching.
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    char32_t escape = 0;
    if (argc == 3) {
        const std::string_view e = textOf(argv[2]);
        // The escape must be a single byte; a multibyte UTF-8 character is refused here as well.
        if (e.size() != 1)
            return error(ctx, "The invalid escape character \"" + std::string(e) + "\" was specified in a LIKE predicate.");
        // The cast through unsigned char keeps bytes above 0x7F from sign-extending into the
        // char32_t.
        escape = char32_t(static_cast<unsigned char>(e[0]));
    }
    const std::string text = textValue(argv[0]);
    const std::string pattern = textValue(argv[1]);
    sqlite3_result_int(ctx, likePolish(text, pattern, escape));
}

void len(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    std::string_view s = textOf(argv[0]);
    std::string number;
    if (isNumber(argv[0])) {
        number = numberText(argv[0]);
        s = number;
    }
    // Trailing blanks are not counted but leading ones are. A float counts in its two-decimal
    // form, so 1.5 gives "1.50", length 4.
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    sqlite3_result_int64(ctx, characterCount(s));
}

void replace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const std::string s = textValue(argv[0]);
    const std::string find = textValue(argv[1]);
    const std::string with = textValue(argv[2]);
    // An empty search text returns s unchanged; in the loop below it would match at the same place
    // forever.
    if (find.empty())
        return resultText(ctx, s);
    // Case-insensitive Qt replacement is needed only when find holds a letter or a non-ASCII byte.
    // Otherwise, as with "12", an exact byte search gives the same result.
    const bool caseless = std::any_of(find.begin(), find.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c & 0x80; });
    if (!caseless) {
        std::string result;
        size_t from = 0;
        // The search resumes after each match, so replacements are never rescanned and "aaa" with
        // "aa" matches once.
        for (size_t at; (at = s.find(find, from)) != std::string::npos; from = at + find.size())
            result.append(s, from, at - from).append(with);
        result.append(s, from);
        return resultText(ctx, result);
    }
    QString text = QString::fromStdString(s);
    text.replace(QString::fromStdString(find), QString::fromStdString(with), Qt::CaseInsensitive);
    resultText(ctx, text.toStdString());
}

// The integer arguments of the text functions are SQL Server ints: a value beyond
// them fails as the conversion to int does; within them the arithmetic below is
// done in 64 bits and cannot overflow.
std::optional<int64_t> intArgument(sqlite3_context* ctx, sqlite3_value* v)
{
    const int64_t value = sqlite3_value_int64(v);
    // A float is checked as a double, so 2147483647.5 passes, truncated to 2147483647, while
    // 2147483648.0 fails.
    const bool inRange = value >= INT32_MIN && value <= INT32_MAX
        && (sqlite3_value_type(v) != SQLITE_FLOAT
            || (sqlite3_value_double(v) > -2'147'483'649.0 && sqlite3_value_double(v) < 2'147'483'648.0));
    if (inRange)
        return value;
    error(ctx, "Arithmetic overflow error converting expression to data type int.");
    return std::nullopt;
}

// The length argument of SUBSTRING, LEFT and RIGHT: an int, never negative (the
// server names LEFT and SUBSTRING together, 537, and RIGHT alone, 536).
std::optional<int64_t> lengthArgument(sqlite3_context* ctx, sqlite3_value* v, const char* functions)
{
    const auto length = intArgument(ctx, v);
    if (length && *length < 0) {
        error(ctx, std::string("Invalid length parameter passed to the ") + functions + " function.");
        return std::nullopt;
    }
    return length;
}

constexpr const char* leftOrSubstring = "LEFT or SUBSTRING";

void substringOf(sqlite3_context* ctx, const std::string& s, int64_t start, int64_t length)
{
    // The start may be zero or negative, but the length still counts from it: SUBSTRING('abc', 0,
    // 2) gives first 1 and end 2, so just 'a'.
    const int64_t first = std::max<int64_t>(start, 1);
    const int64_t end = start + length; // one past the last character, 1-based
    if (end <= first)
        return resultText(ctx, "");
    const size_t from = byteOffsetOfCharacter(s, first - 1);
    const size_t to = byteOffsetOfCharacter(s, end - 1);
    resultText(ctx, std::string_view(s).substr(from, to - from));
}

void substring(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto start = intArgument(ctx, argv[1]);
    // The length is read only after a valid start, so at most one error is set.
    const auto length = start ? lengthArgument(ctx, argv[2], leftOrSubstring) : std::nullopt;
    if (length)
        substringOf(ctx, textValue(argv[0]), *start, *length);
}

void left(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    if (const auto length = lengthArgument(ctx, argv[1], leftOrSubstring))
        substringOf(ctx, textValue(argv[0]), 1, *length);
}

void right(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto length = lengthArgument(ctx, argv[1], "right");
    if (!length)
        return;
    const std::string s = textValue(argv[0]);
    const int64_t count = characterCount(s);
    // For 'abcde' with length 2, the start is 4 and the length 2, giving 'de'; with length 9, the
    // start clamps to 1 and the length to 5.
    substringOf(ctx, s, std::max<int64_t>(count - *length + 1, 1), std::min(*length, count));
}

void charIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString find = QString::fromStdString(textValue(argv[0]));
    const QString s = QString::fromStdString(textValue(argv[1]));
    // A start below 1 counts from 1. A start past the text's UTF-16 length finds nothing. A failed
    // indexOf gives -1, so the result is 0.
    const int64_t start = argc == 3 ? std::max<int64_t>(sqlite3_value_int64(argv[2]), 1) : 1;
    if (find.isEmpty() || start > s.size())
        return sqlite3_result_int(ctx, 0);
    sqlite3_result_int64(ctx, s.indexOf(find, qsizetype(start - 1), Qt::CaseInsensitive) + 1);
}

// The longest text a non-max varchar holds; REPLICATE cuts its result there.
constexpr size_t longestText = 8000;

void replicate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const auto count = intArgument(ctx, argv[1]);
    if (!count)
        return;
    if (*count < 0)
        return sqlite3_result_null(ctx);
    const std::string s = textValue(argv[0]);
    const int64_t characters = std::max<int64_t>(characterCount(s), 1);
    // Copies stop once 8000 characters are reached: 'abc' takes 2667 copies, which give 8001
    // characters before the cut. An empty text counts as one character, so the division never
    // divides by zero.
    const int64_t copies = std::min<int64_t>(*count, (int64_t(longestText) + characters - 1) / characters);
    std::string result;
    for (int64_t i = 0; i < copies; ++i)
        result += s;
    result.resize(byteOffsetOfCharacter(result, longestText));
    resultText(ctx, result);
}

void space(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A negative count gives NULL, and the result is capped at 8000 blanks.
    if (isNull(argv[0]) || sqlite3_value_int64(argv[0]) < 0)
        return sqlite3_result_null(ctx);
    resultText(ctx, std::string(size_t(std::min<int64_t>(sqlite3_value_int64(argv[0]), longestText)), ' '));
}

template <std::string (*Map)(std::string_view), int (*Ascii)(int)>
void mapCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    std::string s = textValue(argv[0]);
    // All-ASCII text is mapped byte by byte through Ascii; the cast to unsigned char keeps toupper
    // and tolower given valid arguments. Text with any other byte goes whole through Map.
    if (std::all_of(s.begin(), s.end(), [](char c) { return !(c & 0x80); })) {
        for (char& c : s)
            c = char(Ascii(static_cast<unsigned char>(c)));
        return resultText(ctx, s);
    }
    resultText(ctx, Map(s));
}

// These entries are marked deterministic, since none of them reads the session.
const FunctionEntry functions[] = {
    {"tsql_like", 2, like, true},
    {"tsql_like", 3, like, true},
    {"tsql_len", 1, len, true},
    {"tsql_replace", 3, replace, true},
    {"tsql_substring", 3, substring, true},
    {"tsql_left", 2, left, true},
    {"tsql_right", 2, right, true},
    {"tsql_charindex", 2, charIndex, true},
    {"tsql_charindex", 3, charIndex, true},
    {"tsql_replicate", 2, replicate, true},
    {"tsql_space", 1, space, true},
    {"tsql_upper", 1, mapCase<upperText, std::toupper>, true},
    {"tsql_lower", 1, mapCase<lowerText, std::tolower>, true},
};

} // namespace

std::span<const FunctionEntry> textFunctions() { return functions; }

} // namespace data::sqlite::runtime
