/*
 * Tests the template expression engine on its own, without a report. It covers parsing,
 * evaluation, texts that mix literals with bracketed expressions, syntax errors, aggregates and
 * amount overflow. FixedContext answers every variable and field lookup with fixed values and
 * records every failure the engine reports to it. Tests can therefore compare both the value
 * returned and the messages sent. valueText turns a value into text, writing numbers with a
 * decimal comma and nulls as empty.
 */
#include "platform/template/template_expression.h"

#include <QtCore/QDateTime>
#include <QtTest/QtTest>
#include <limits>

using namespace templates;

namespace {

// Variables and one data set "DS" with a row of fixed values.
class FixedContext : public EvaluationContext {
public:
    // Variable names match in any case, so Page#, page# and PAGE# are the same. Any other name is
    // unknown and returns an invalid QVariant, which prints as empty.
    QVariant variable(const QString& name) override {
        const QString key = name.toLower();
        if (key == u"page#")
            return 3;
        if (key == u"quote")
            return QStringLiteral("O'Brien");
        if (key == u"day")
            return QDateTime(QDate(2026, 12, 1), QTime(8, 5, 9));
        return {};
    }
    // The data set name matches in any case, but field names match only exactly. The FieldSlot
    // argument is ignored. Pusta and unknown fields return an invalid QVariant, the engine's null.
    QVariant field(const QString& dataSet, const QString& field, FieldSlot&) override {
        if (dataSet.compare(QLatin1String("DS"), Qt::CaseInsensitive) != 0)
            return {};
        if (field == u"Kwota")
            return QVariant::fromValue(Currency::fromScaled(12345678));  // 1234,5678
        if (field == u"Nazwisko")
            return QStringLiteral("  Kowalski ");
        if (field == u"Pusta")
            return {};
        if (field == u"Liczba ludzi")
            return 7;
        // This is the largest scaled amount. Adding any positive amount to it overflows.
        if (field == u"Maks")
            return QVariant::fromValue(Currency::fromScaled(std::numeric_limits<qint64>::max()));
        // 2^53 + 1: exact as an integer, not as a double
        if (field == u"Long")
            return QVariant::fromValue<long>(9007199254740993L);
        if (field == u"ULong")
            return QVariant::fromValue<unsigned long>(9007199254740993UL);
        // Narrow and wide integer types must still count as integers, as the last rows of
        // evaluates_data check.
        if (field == u"SChar")
            return QVariant::fromValue<signed char>(-5);
        return {};
    }
    // Every message is kept, so tests check both how many were sent and their exact wording.
    void evaluationFailed(const QString& message) override { failures.append(message); }
    QStringList failures;
};

}  // namespace

class TstTemplateExpression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void evaluates_data();
    void evaluates();
    void textsWithExpressions_data();
    void textsWithExpressions();
    void syntaxErrors_data();
    void syntaxErrors();
    void aggregatesOverRows();
    void amountOverflowIsToldAndLeavesTheValueEmpty_data();
    void amountOverflowIsToldAndLeavesTheValueEmpty();
    void sumOverflowIsToldAndKeepsTheTotal();
};

// Each row gives an expression and the text valueText makes of its value in FixedContext.
void TstTemplateExpression::evaluates_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer arithmetic") << "1 + 2 * 3 - 4" << "3";
    // The / operator always gives a fraction, while div and mod stay integer. In the next row, 7
    // div 2 = 3 and 7 mod 2 = 1, so 3 + 1 * 10 = 13.
    QTest::newRow("division is fractional") << "7 / 2" << "3,5";
    QTest::newRow("div and mod") << "7 div 2 + 7 mod 2 * 10" << "13";
    // 1234,5678 + 0 + 1234,5678 must give exactly 2469,1356, down to the last scaled digit.
    QTest::newRow("amount stays exact") << "DS.\"Kwota\" + 0.0001 * 0 + DS.\"Kwota\"" << "2469,1356";
    QTest::newRow("amount with integer") << "<DS.\"Kwota\"> * 2" << "2469,1356";
    QTest::newRow("text concatenation") << "'Strona ' + <Page#>" << "Strona 3";
    QTest::newRow("quote doubled in literal") << "'it''s'" << "it's";
    QTest::newRow("variable with quote") << "Quote" << "O'Brien";
    QTest::newRow("comparison and logic") << "IIF((1 < 2) and not (3 = 4) or False, 'tak', 'nie')" << "tak";
    // In Pascal, "and" binds tighter than ">". Read that way this would be 3 > (2 and 3) < 4, but
    // the engine reads two comparisons joined by "and". With Page# = 3 the result is tak.
    QTest::newRow("Pascal precedence tolerated") << "IIF(<Page#> > 2 and <Page#> < 4, 'tak', 'nie')" << "tak";
    QTest::newRow("null is empty") << "DS.\"Pusta\"" << "";
    // A null taking part in arithmetic counts as zero, while a null on its own prints empty.
    QTest::newRow("null in sums is zero") << "DS.\"Pusta\" + 5" << "5";
    QTest::newRow("unknown variable is empty") << "Nieznana" << "";
    QTest::newRow("unknown function is empty") << "SumNumToFull(1, 'a', 'b')" << "";
    QTest::newRow("field with blank in name") << "<DS.\"Liczba ludzi\">" << "7";
    QTest::newRow("Trim") << "'[' + Trim(DS.\"Nazwisko\") + ']'" << "[Kowalski]";
    QTest::newRow("Copy") << "Copy('Kowalski', 2, 3)" << "owa";
    // A start past the end and a negative count give empty text rather than an error.
    QTest::newRow("Copy out of range") << "Copy('abc', 10, -3)" << "";
    QTest::newRow("Length") << "Length('Łódź')" << "4";
    QTest::newRow("UpperCase") << "UpperCase('żółw')" << "ŻÓŁW";
    // 1234,5678 is rounded to two places, with a blank as the thousands separator.
    QTest::newRow("FormatFloat") << "FormatFloat('# ##0.00', DS.\"Kwota\")" << "1 234,57";
    // -2,25 to one place prints -2,3: the half is rounded away from zero.
    QTest::newRow("FormatFloat negative") << "FormatFloat('0.0', -2.25)" << "-2,3";
    QTest::newRow("FormatDateTime") << "FormatDateTime('dd-mm-yyyy hh:nn', Day)" << "01-12-2026 08:05";
    // A text of the form yyyy-MM-dd hh:mm:ss.zzz is read as a date and time before formatting.
    QTest::newRow("FormatDateTime of a date as the server writes it")
        << "FormatDateTime('dd-mm-yyyy hh:nn', '2025-11-01 07:45:00.000')" << "01-11-2025 07:45";
    QTest::newRow("FormatDateTime month name") << "FormatDateTime('d mmmm yyyy', Day)" << "1 grudnia 2026";
    QTest::newRow("unary minus") << "-(2 - 5)" << "3";
    QTest::newRow("division by zero is empty") << "1 / 0" << "";
    // One past the largest qint64 no longer fits an integer and goes on as a floating value,
    // printed in full without an exponent.
    QTest::newRow("integer overflow goes to float") << "9223372036854775807 + 1" << "9223372036854775808";
    QTest::newRow("long is an integer") << "DS.\"Long\" + 0" << "9007199254740993";
    QTest::newRow("unsigned long is an integer") << "DS.\"ULong\" + 0" << "9007199254740993";
    QTest::newRow("signed char is an integer") << "DS.\"SChar\" * 2" << "-10";
}

void TstTemplateExpression::evaluates() {
    QFETCH(QString, expression);
    QFETCH(QString, text);
    FixedContext context;
    QCOMPARE(valueText(Expression::parse(expression).evaluate(context)), text);
}

// Each row gives a memo text and what it prints once the loop in textsWithExpressions formats each
// part.
void TstTemplateExpression::textsWithExpressions_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Razem" << "Razem";
    QTest::newRow("field and literal") << "Pan [Trim(DS.\"Nazwisko\")]." << "Pan Kowalski.";
    // After #, the letter n selects number formatting and hands it the rest, %2.2n; the letter d
    // selects date formatting.
    QTest::newRow("numeric inline format") << "[DS.\"Kwota\" #n%2.2n]" << "1 234,57";
    QTest::newRow("inline format with comma") << "[DS.\"Kwota\" #n%2,3n]" << "1 234,568";
    // The / in the date format prints as - in this row.
    QTest::newRow("date inline format") << "[Day #ddd/mm/yyyy]" << "01-12-2026";
    // A # directly after a name belongs to the name Page#; it does not start a format.
    QTest::newRow("page number is not a format") << "Strona [Page#]" << "Strona 3";
    QTest::newRow("bracket inside a quoted text") << "[IIF(True, '[x]', '')]" << "[x]";
    // A bracket whose content does not parse, or one never closed, stays in the text as literal
    // characters.
    QTest::newRow("unreadable expression stays") << "a [1 +] b" << "a [1 +] b";
    QTest::newRow("unclosed bracket stays") << "a [b" << "a [b";
}

void TstTemplateExpression::textsWithExpressions() {
    QFETCH(QString, memo);
    QFETCH(QString, text);
    FixedContext context;
    QString result;
    // Parts without an expression are literal text. For the others, the first letter of format
    // picks the formatter and the rest of it is passed on.
    for (const TextPart& part : compileText(memo)) {
        if (!part.expression) {
            result += part.literal;
            continue;
        }
        const QVariant value = part.expression->evaluate(context);
        if (part.format.startsWith(u'n'))
            result += formatNumberValue(value, part.format.mid(1));
        else if (part.format.startsWith(u'd'))
            result += formatDateTimeValue(value, part.format.mid(1));
        else
            result += valueText(value);
    }
    QCOMPARE(result, text);
}

void TstTemplateExpression::syntaxErrors_data() {
    QTest::addColumn<QString>("expression");
    QTest::newRow("dangling operator") << "1 +";
    QTest::newRow("unclosed parenthesis") << "(1 + 2";
    QTest::newRow("unclosed text") << "'abc";
    QTest::newRow("unclosed reference") << "<DS.\"a\"";
    QTest::newRow("stray character") << "1 ; 2";
    // Nesting 500 parentheses deep is rejected with ExpressionError, like the other rows.
    QTest::newRow("deep nesting") << QString(500, u'(') + "1" + QString(500, u')');
    // An aggregate must name the band whose rows it runs over; without that name, parsing fails.
    QTest::newRow("aggregate without band name") << "SUM(1, 2)";
}

void TstTemplateExpression::syntaxErrors() {
    QFETCH(QString, expression);
    QVERIFY_THROWS_EXCEPTION(ExpressionError, Expression::parse(expression));
}

void TstTemplateExpression::aggregatesOverRows() {
    // aggregates() exposes the aggregate nodes inside the parsed expression. The caller feeds each
    // one rows with add and clears it with reset, and evaluate reads the current totals. After
    // three rows, 3 * 1234,5678 + 3 = 3706,7034; after reset the sum is 0.
    const Expression sum = Expression::parse(QStringLiteral("SUM(<DS.\"Kwota\">, MasterData1) + COUNT(MasterData1)"));
    const std::vector<Aggregate*> aggregates = sum.aggregates();
    QCOMPARE(aggregates.size(), std::size_t(2));
    QCOMPARE(aggregates[0]->bandName, QStringLiteral("MasterData1"));
    FixedContext context;
    for (int row = 0; row < 3; ++row)
        for (Aggregate* a : aggregates)
            a->add(context);
    QCOMPARE(valueText(sum.evaluate(context)), QStringLiteral("3706,7034"));
    for (Aggregate* a : aggregates)
        a->reset();
    QCOMPARE(valueText(sum.evaluate(context)), QStringLiteral("0"));
}

// An amount beyond the range of amounts is no fault of the engine: the context
// hears of it with the expression named, and the value is empty.
void TstTemplateExpression::amountOverflowIsToldAndLeavesTheValueEmpty_data() {
    QTest::addColumn<QString>("expression");
    QTest::newRow("product") << "<DS.\"Kwota\"> * 100000000000000";
    // Maks plus a positive amount overflows upwards, and the next row overflows downwards.
    QTest::newRow("sum") << "DS.\"Maks\" + DS.\"Kwota\"";
    QTest::newRow("difference") << "0 - DS.\"Maks\" - DS.\"Kwota\"";
    // An overflow inside a function argument empties the whole result, and the message still
    // quotes the full expression.
    QTest::newRow("inside a function") << "FormatFloat('0.00', DS.\"Kwota\" * 100000000000000)";
}

void TstTemplateExpression::amountOverflowIsToldAndLeavesTheValueEmpty() {
    QFETCH(QString, expression);
    FixedContext context;
    // The result is an invalid QVariant, and exactly one message is sent, naming the expression as
    // parsed.
    QCOMPARE(Expression::parse(expression).evaluate(context), QVariant());
    QCOMPARE(context.failures,
             QStringList{QStringLiteral("Wynik wyrażenia \"%1\" przekracza zakres kwot; pole pozostaje puste.").arg(expression)});
}

void TstTemplateExpression::sumOverflowIsToldAndKeepsTheTotal() {
    // The first add brings the total to Maks. The second add overflows, is reported once, and
    // leaves the total at Maks.
    const Expression sum = Expression::parse(QStringLiteral("SUM(<DS.\"Maks\">, MasterData1)"));
    FixedContext context;
    for (int row = 0; row < 2; ++row)
        sum.aggregates()[0]->add(context);
    QCOMPARE(context.failures.size(), 1);
    QCOMPARE(sum.evaluate(context).value<Currency>(), Currency::fromScaled(std::numeric_limits<qint64>::max()));
}

QTEST_GUILESS_MAIN(TstTemplateExpression)
#include "tst_template_expression.moc"
