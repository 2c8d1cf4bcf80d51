#include "platform/embedded/tsql/tsql_values.h"

#include <QtCore/QChar>
#include <QtCore/QDate>
#include <QtCore/QString>

#include <array>
#include <cstring>
#include <vector>

namespace data::sqlite::tsql {

namespace {

char32_t decodeUtf8(std::string_view s, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length <= 1 || i + length > s.size()) {
        ++i; // ASCII, or a stray byte read as itself
        return lead;
    }
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return lead;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += length;
    return c;
}

// The Polish order works in three levels, as the server's Windows collation does:
// 1. the letters and other characters themselves (case ignored; punctuation before
//    digits before letters; a letter with an accent outside the Polish alphabet as its
//    base letter; the hyphen and the apostrophe left out),
// 2. the accents of those letters (Muller before Müller before Mullez),
// 3. the hyphens and apostrophes ("coop" before "co-op").
// Two texts are equal only when they are equal on all three.
struct Weight {
    uint32_t primary;   // 0: left out on the first two levels
    uint32_t secondary; // 0 for an unaccented character
};

constexpr uint32_t punctuationBase = 0x10;          // ASCII punctuation and blanks, by code
constexpr uint32_t symbolBase = 0x100;              // other characters that are no letters, by code
constexpr uint32_t digitBase = 0x0200'0000;
constexpr uint32_t letterBase = 0x0300'0000;        // a to z, Polish letters between them
constexpr uint32_t otherLetterBase = 0x0400'0000;   // letters without a Latin base letter, by code
constexpr uint32_t leftOutOnThirdLevel = 0xFFFF'FFFF; // hyphen and apostrophe, after every character

constexpr uint32_t letterKey(char lower)
{
    return letterBase + uint32_t(lower - 'a') * 4;
}

bool isLeftOut(char32_t c)
{
    return c == U'-' || c == U'\'' || c == U'\u2019';
}

uint32_t asciiPrimary(char32_t c)
{
    if (isLeftOut(c))
        return 0;
    if (c >= U'0' && c <= U'9')
        return digitBase + uint32_t(c - U'0');
    if (c >= U'a' && c <= U'z')
        return letterKey(char(c));
    if (c >= U'A' && c <= U'Z')
        return letterKey(char(c - U'A' + U'a'));
    return punctuationBase + uint32_t(c);
}

std::optional<uint32_t> polishLetter(char32_t folded)
{
    switch (folded) {
    case U'ą': return letterKey('a') + 1;
    case U'ć': return letterKey('c') + 1;
    case U'ę': return letterKey('e') + 1;
    case U'ł': return letterKey('l') + 1;
    case U'ń': return letterKey('n') + 1;
    case U'ó': return letterKey('o') + 1;
    case U'ś': return letterKey('s') + 1;
    case U'ź': return letterKey('z') + 1;
    case U'ż': return letterKey('z') + 2;
    default: return std::nullopt;
    }
}

// The letter an accented letter is written on ("ü" -> "u"), or the letter itself.
char32_t baseLetter(char32_t c)
{
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        const char32_t first = parts.isEmpty() ? 0 : parts.at(0).unicode();
        if (first == 0 || first == c || QChar::isSurrogate(first))
            break;
        c = first;
    }
    return c;
}

Weight computeWeight(char32_t c)
{
    if (c < 128)
        return {asciiPrimary(c), 0};
    if (isLeftOut(c))
        return {0, 0};
    const char32_t folded = QChar::toCaseFolded(c);
    if (const auto polish = polishLetter(folded))
        return {*polish, 0};
    if (!QChar::isLetter(folded))
        return {symbolBase + folded, 0};
    const char32_t base = QChar::toCaseFolded(baseLetter(folded));
    if (base >= U'a' && base <= U'z')
        return {letterKey(char(base)), folded};
    return {otherLetterBase + folded, 0};
}

// Weights of the Latin letters, worked out once; others as they come.
constexpr char32_t tabulated = 0x250;

const std::array<Weight, tabulated> weights = [] {
    std::array<Weight, tabulated> table{};
    for (char32_t c = 0; c < tabulated; ++c)
        table[c] = computeWeight(c);
    return table;
}();

Weight weightOf(char32_t c)
{
    return c < tabulated ? weights[c] : computeWeight(c);
}

// One character's place on the third level, where every difference counts.
uint64_t fullKey(char32_t c)
{
    const Weight w = weightOf(c);
    return (uint64_t(w.primary == 0 ? leftOutOnThirdLevel : w.primary) << 32) | w.secondary;
}

// Reads the next character of `s` from `i` that takes part in the first two levels;
// false at the end of the text.
bool nextCounted(std::string_view s, size_t& i, Weight& weight)
{
    while (i < s.size()) {
        const auto byte = static_cast<unsigned char>(s[i]);
        if (byte < 0x80) {
            ++i;
            weight = weights[byte];
        } else {
            weight = weightOf(decodeUtf8(s, i));
        }
        if (weight.primary != 0)
            return true;
    }
    return false;
}

int compareLevel(std::string_view a, std::string_view b, uint32_t Weight::*level)
{
    size_t i = 0;
    size_t j = 0;
    Weight wa{};
    Weight wb{};
    while (true) {
        const bool moreA = nextCounted(a, i, wa);
        const bool moreB = nextCounted(b, j, wb);
        if (!moreA || !moreB)
            return moreA ? 1 : moreB ? -1 : 0;
        if (wa.*level != wb.*level)
            return wa.*level < wb.*level ? -1 : 1;
    }
}

int compareEveryCharacter(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const uint64_t ka = fullKey(decodeUtf8(a, i));
        const uint64_t kb = fullKey(decodeUtf8(b, j));
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// How many bytes both texts begin with, cut back to where a character starts in
// both. Every byte that is no continuation byte starts a character however the
// bytes before it read, so the characters before are the same in both texts.
size_t commonStart(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    size_t k = 0;
    for (uint64_t x = 0, y = 0; k + sizeof x <= common; k += sizeof x) {
        std::memcpy(&x, a.data() + k, sizeof x);
        std::memcpy(&y, b.data() + k, sizeof y);
        if (x != y)
            break;
    }
    while (k < common && a[k] == b[k])
        ++k;
    while (k > 0 && ((k < a.size() && isContinuationByte(a[k])) || (k < b.size() && isContinuationByte(b[k]))))
        --k;
    return k;
}

// The common case first: ASCII letters, digits and punctuation decide on the first
// level where the texts first differ. Characters equal up to there count the same on
// every level, so the full comparison may start where this one stops.
std::optional<int> compareAsciiStart(std::string_view& a, std::string_view& b)
{
    const size_t start = commonStart(a, b);
    a.remove_prefix(start);
    b.remove_prefix(start);
    const size_t common = std::min(a.size(), b.size());
    size_t k = 0;
    for (; k < common; ++k) {
        const auto ca = static_cast<unsigned char>(a[k]);
        const auto cb = static_cast<unsigned char>(b[k]);
        if (ca >= 0x80 || cb >= 0x80)
            break;
        if (ca == cb)
            continue;
        const uint32_t pa = weights[ca].primary;
        const uint32_t pb = weights[cb].primary;
        if (pa == 0 || pb == 0)
            break;
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    a.remove_prefix(k);
    b.remove_prefix(k);
    if (a.empty() && b.empty())
        return 0;
    return std::nullopt;
}

int compareText(std::string_view a, std::string_view b)
{
    if (const auto decided = compareAsciiStart(a, b))
        return *decided;
    if (const int primary = compareLevel(a, b, &Weight::primary))
        return primary;
    if (const int secondary = compareLevel(a, b, &Weight::secondary))
        return secondary;
    return compareEveryCharacter(a, b);
}

std::string_view withoutTrailingBlanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads `count` digits at `pos`; -1 when they are not all digits.
int digits(std::string_view s, size_t pos, size_t count)
{
    if (pos + count > s.size())
        return -1;
    int value = 0;
    for (size_t k = pos; k < pos + count; ++k) {
        if (!isDigit(s[k]))
            return -1;
        value = value * 10 + (s[k] - '0');
    }
    return value;
}

bool looksLikeDate(std::string_view s)
{
    return s.size() >= 8 && s.size() <= 26 && isDigit(s[0]) && isDigit(s[1]) && isDigit(s[2]) && isDigit(s[3]);
}

int compareDates(const DateTimeValue& a, const DateTimeValue& b)
{
    const std::array<int, 7> x{a.year, a.month, a.day, a.hour, a.minute, a.second, a.millisecond};
    const std::array<int, 7> y{b.year, b.month, b.day, b.hour, b.minute, b.second, b.millisecond};
    return x < y ? -1 : x > y ? 1 : 0;
}

// "HH:MM[:SS[.f]]" after a date; true when all of `rest` was read.
bool parseTime(std::string_view rest, DateTimeValue& value)
{
    if (rest.empty())
        return true;
    if (rest[0] != ' ' && rest[0] != 'T')
        return false;
    rest.remove_prefix(1);
    while (!rest.empty() && rest[0] == ' ')
        rest.remove_prefix(1);
    const size_t hourDigits = rest.size() > 1 && rest[1] == ':' ? 1 : 2;
    value.hour = digits(rest, 0, hourDigits);
    if (value.hour < 0 || rest.size() < hourDigits + 3 || rest[hourDigits] != ':')
        return false;
    value.minute = digits(rest, hourDigits + 1, 2);
    size_t pos = hourDigits + 3;
    if (pos < rest.size() && rest[pos] == ':') {
        value.second = digits(rest, pos + 1, 2);
        pos += 3;
        if (pos < rest.size() && rest[pos] == '.') {
            ++pos;
            int scale = 100;
            value.millisecond = 0;
            for (; pos < rest.size() && isDigit(rest[pos]); ++pos) {
                value.millisecond += (rest[pos] - '0') * scale;
                scale /= 10;
            }
        }
    }
    return pos == rest.size() && value.minute >= 0 && value.second >= 0 && value.hour < 24 && value.minute < 60
        && value.second < 60;
}

bool validDate(const DateTimeValue& value)
{
    return value.year >= 1 && QDate::isValid(value.year, value.month, value.day);
}

std::optional<DateTimeValue> finish(DateTimeValue value, std::string_view rest)
{
    if (!validDate(value) || !parseTime(rest, value))
        return std::nullopt;
    return value;
}

// d-m-yyyy, d.m.yyyy, d/m/yyyy (any of the three orders), two-digit years allowed.
std::optional<DateTimeValue> parseSeparated(std::string_view s, DateOrder order)
{
    std::array<int, 3> fields{};
    std::array<size_t, 3> widths{};
    size_t pos = 0;
    char separator = 0;
    for (int f = 0; f < 3; ++f) {
        const size_t start = pos;
        while (pos < s.size() && isDigit(s[pos]) && pos - start < 4)
            fields[f] = fields[f] * 10 + (s[pos++] - '0');
        widths[f] = pos - start;
        if (widths[f] == 0)
            return std::nullopt;
        if (f < 2) {
            if (pos >= s.size() || (s[pos] != '-' && s[pos] != '.' && s[pos] != '/') || (separator && s[pos] != separator))
                return std::nullopt;
            separator = s[pos++];
        }
    }
    const auto year = [](int y, size_t width) { return width <= 2 ? (y < 50 ? 2000 + y : 1900 + y) : y; };
    DateTimeValue value;
    if (widths[0] == 4 || order == DateOrder::YearMonthDay) {
        value.year = year(fields[0], widths[0]);
        value.month = fields[1];
        value.day = fields[2];
    } else if (order == DateOrder::DayMonthYear) {
        value.day = fields[0];
        value.month = fields[1];
        value.year = year(fields[2], widths[2]);
    } else {
        value.month = fields[0];
        value.day = fields[1];
        value.year = year(fields[2], widths[2]);
    }
    return finish(value, s.substr(pos));
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return withoutTrailingBlanks(s);
}

std::string twoDigits(int v)
{
    return {char('0' + v / 10 % 10), char('0' + v % 10)};
}

std::string fourDigits(int v)
{
    return twoDigits(v / 100) + twoDigits(v % 100);
}

} // namespace

int comparePolish(std::string_view a, std::string_view b)
{
    a = withoutTrailingBlanks(a);
    b = withoutTrailingBlanks(b);
    // A date takes part in the order in its stored form, so that the order stays total
    // (SQLite's indexes need that) with dates and other texts mixed.
    std::string canonicalA;
    std::string canonicalB;
    const auto da = looksLikeDate(a) ? parseIsoDate(a) : std::nullopt;
    const auto db = looksLikeDate(b) ? parseIsoDate(b) : std::nullopt;
    if (da && db)
        return compareDates(*da, *db);
    if (da) {
        canonicalA = da->canonical();
        a = canonicalA;
    }
    if (db) {
        canonicalB = db->canonical();
        b = canonicalB;
    }
    return compareText(a, b);
}

bool likePolish(std::string_view text, std::string_view pattern, char32_t escape)
{
    // The trailing blanks of the text take no part (those of the pattern do).
    text = withoutTrailingBlanks(text);
    std::vector<char32_t> s;
    std::vector<char32_t> p;
    for (size_t i = 0; i < text.size();)
        s.push_back(decodeUtf8(text, i));
    for (size_t i = 0; i < pattern.size();)
        p.push_back(decodeUtf8(pattern, i));

    // Matches one character of `s` against the pattern item at p[pi]; sets `next` to the
    // index after the item. False when the item does not match.
    const auto matchItem = [&](size_t pi, char32_t c, size_t& next) {
        if (escape && p[pi] == escape && pi + 1 < p.size()) {
            next = pi + 2;
            return fullKey(p[pi + 1]) == fullKey(c);
        }
        if (p[pi] == U'_') {
            next = pi + 1;
            return true;
        }
        if (p[pi] == U'[') {
            size_t k = pi + 1;
            const bool negate = k < p.size() && p[k] == U'^';
            if (negate)
                ++k;
            bool found = false;
            const size_t first = k;
            for (; k < p.size() && (p[k] != U']' || k == first); ++k) {
                if (k + 2 < p.size() && p[k + 1] == U'-' && p[k + 2] != U']') {
                    const uint64_t key = fullKey(c);
                    found = found || (key >= fullKey(p[k]) && key <= fullKey(p[k + 2]));
                    k += 2;
                } else {
                    found = found || fullKey(p[k]) == fullKey(c);
                }
            }
            if (k < p.size()) {
                next = k + 1;
                return found != negate;
            }
            // no closing bracket: "[" is an ordinary character
        }
        next = pi + 1;
        return fullKey(p[pi]) == fullKey(c);
    };

    size_t si = 0;
    size_t pi = 0;
    size_t starP = std::string::npos;
    size_t starS = 0;
    while (si < s.size()) {
        size_t next = 0;
        if (pi < p.size() && p[pi] == U'%' && !(escape && escape == U'%')) {
            starP = ++pi;
            starS = si;
        } else if (pi < p.size() && matchItem(pi, s[si], next)) {
            pi = next;
            ++si;
        } else if (starP != std::string::npos) {
            pi = starP;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'%')
        ++pi;
    return pi == p.size();
}

std::string upperText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toUpper().toStdString();
}

std::string lowerText(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toLower().toStdString();
}

int64_t characterCount(std::string_view text)
{
    int64_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

size_t byteOffsetOfCharacter(std::string_view text, int64_t index)
{
    size_t i = 0;
    for (; i < text.size() && index > 0; --index)
        decodeUtf8(text, i);
    return i;
}

int64_t DateTimeValue::julianDay() const
{
    return QDate(year, month, day).toJulianDay();
}

DateTimeValue DateTimeValue::fromJulianDay(int64_t julianDay, int64_t millisecondsOfDay)
{
    const int64_t dayMs = 86'400'000;
    julianDay += millisecondsOfDay >= 0 ? millisecondsOfDay / dayMs : -((-millisecondsOfDay + dayMs - 1) / dayMs);
    millisecondsOfDay = ((millisecondsOfDay % dayMs) + dayMs) % dayMs;
    const QDate date = QDate::fromJulianDay(julianDay);
    DateTimeValue value;
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    value.hour = int(millisecondsOfDay / 3'600'000);
    value.minute = int(millisecondsOfDay / 60'000 % 60);
    value.second = int(millisecondsOfDay / 1000 % 60);
    value.millisecond = int(millisecondsOfDay % 1000);
    return value;
}

DateTimeValue DateTimeValue::inDatetimePrecision() const
{
    const int ticks = (millisecond * 3 + 5) / 10;
    const int64_t rounded = millisecondsOfDay() - millisecond + (ticks * 10 + 1) / 3;
    return rounded == millisecondsOfDay() ? *this : fromJulianDay(julianDay(), rounded);
}

std::string DateTimeValue::canonical() const
{
    std::string ms = std::to_string(1000 + millisecond).substr(1);
    return fourDigits(year) + '-' + twoDigits(month) + '-' + twoDigits(day) + ' ' + twoDigits(hour) + ':' + twoDigits(minute)
        + ':' + twoDigits(second) + '.' + ms;
}

std::optional<DateTimeValue> parseIsoDate(std::string_view s)
{
    if (s.size() < 10 || s[4] != '-' || s[7] != '-')
        return std::nullopt;
    DateTimeValue value;
    value.year = digits(s, 0, 4);
    value.month = digits(s, 5, 2);
    value.day = digits(s, 8, 2);
    return finish(value, s.substr(10));
}

std::optional<DateTimeValue> parseStoredDate(std::string_view s)
{
    if (s.size() >= 10 && s[4] == '-' && s[7] == '-')
        return parseIsoDate(s);
    DateTimeValue value;
    value.year = digits(s, 0, 4);
    value.month = digits(s, 4, 2);
    value.day = digits(s, 6, 2);
    if (value.year < 0 || value.month < 0 || value.day < 0)
        return std::nullopt;
    return finish(value, s.substr(8));
}

namespace {

// A date SQL Server's DATETIME holds: from 1753 on.
std::optional<DateTimeValue> inDatetimeRange(std::optional<DateTimeValue> value)
{
    return value && value->year >= 1753 ? value : std::nullopt;
}

} // namespace

std::optional<DateTimeValue> parseDateText(std::string_view text, DateOrder order)
{
    const std::string_view s = trimmed(text);
    if (auto stored = parseStoredDate(s))
        return inDatetimeRange(stored);
    return inDatetimeRange(parseSeparated(s, order));
}

std::optional<DateTimeValue> parseDateWithStyle(std::string_view text, int style, DateOrder order)
{
    switch (style % 100) {
    case 1: case 10: return inDatetimeRange(parseSeparated(trimmed(text), DateOrder::MonthDayYear));
    case 3: case 4: case 5: return inDatetimeRange(parseSeparated(trimmed(text), DateOrder::DayMonthYear));
    case 2: case 11: return inDatetimeRange(parseSeparated(trimmed(text), DateOrder::YearMonthDay));
    default: return parseDateText(text, order);
    }
}

std::optional<std::string> formatDateWithStyle(const DateTimeValue& v, int style)
{
    const bool longYear = style >= 100 || style == 20 || style == 21 || style == 23 || style == 0;
    const std::string y = longYear ? fourDigits(v.year) : twoDigits(v.year % 100);
    const std::string m = twoDigits(v.month);
    const std::string d = twoDigits(v.day);
    const std::string time = twoDigits(v.hour) + ':' + twoDigits(v.minute) + ':' + twoDigits(v.second);
    const std::string ms = std::to_string(1000 + v.millisecond).substr(1);
    switch (style) {
    case 0: case 100: {
        static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const int hour12 = v.hour % 12 == 0 ? 12 : v.hour % 12;
        std::string day = std::to_string(v.day);
        std::string hour = std::to_string(hour12);
        return std::string(months[v.month - 1]) + ' ' + (day.size() < 2 ? " " : "") + day + ' ' + y + ' '
            + (hour.size() < 2 ? " " : "") + hour + ':' + twoDigits(v.minute) + (v.hour < 12 ? "AM" : "PM");
    }
    case 1: case 101: return m + '/' + d + '/' + y;
    case 2: case 102: return y + '.' + m + '.' + d;
    case 3: case 103: return d + '/' + m + '/' + y;
    case 4: case 104: return d + '.' + m + '.' + y;
    case 5: case 105: return d + '-' + m + '-' + y;
    case 8: case 108: return time;
    case 10: case 110: return m + '-' + d + '-' + y;
    case 11: case 111: return y + '/' + m + '/' + d;
    case 12: case 112: return y + m + d;
    case 20: case 120: return y + '-' + m + '-' + d + ' ' + time;
    case 21: case 121: return y + '-' + m + '-' + d + ' ' + time + '.' + ms;
    case 23: return y + '-' + m + '-' + d;
    case 126: return y + '-' + m + '-' + d + 'T' + time + '.' + ms;
    default: return std::nullopt;
    }
}

} // namespace data::sqlite::tsql
