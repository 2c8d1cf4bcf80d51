// libFuzzer target: any memo text splits into literal parts and expressions
// (or keeps what it cannot read), and every expression evaluates without a fault.

#include "platform/template/template_expression.h"

#include <QtCore/QDateTime>
#include <cstdint>

namespace {

// Answers from the length of the name or field alone, so runs repeat exactly and text, large
// integers, date-times, null, Currency and double values all reach the evaluator.
class Context : public templates::EvaluationContext {
public:
    QVariant variable(const QString& name) override
    {
        switch (name.size() % 4) {
        case 0: return QStringLiteral("tekst");
        // A 5-letter name gives 5 * 1000000007 as a qint64.
        case 1: return qint64(name.size()) * 1000000007LL;
        case 2: return QDateTime(QDate(2026, 1, 31), QTime(12, 0));
        default: return {};
        }
    }
    QVariant field(const QString&, const QString& field, templates::FieldSlot&) override
    {
        return field.size() % 2 ? QVariant::fromValue(Currency::fromScaled(field.size() * 123456789LL)) : QVariant(2.5);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Context context;
    for (const templates::TextPart& part : templates::compileText(text)) {
        if (!part.expression)
            continue;
        // Each aggregate gets one add before evaluate, so aggregate results are computed from a
        // value.
        for (templates::Aggregate* aggregate : part.expression->aggregates())
            aggregate->add(context);
        // The results are discarded; only the absence of a fault is checked.
        const QVariant value = part.expression->evaluate(context);
        (void)templates::valueText(value);
        (void)templates::formatNumberValue(value, part.format);
        (void)templates::formatDateTimeValue(value, part.format);
    }
    return 0;
}
