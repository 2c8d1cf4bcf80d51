#include "summaries/param_collector.h"

#include "core/R27_ImprovedControls.h"
#include "core/f_dialog.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/radio_group.h"
#include "summaries/f_Zestawienia.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace {

constexpr int FirstYear = 1900;

bool within(int value, int lo, int hi)
{
    return value >= lo && value <= hi;
}

} // namespace

TParamCollector::TParamCollector(TfZestawienia& window, TReportParams& params, std::function<bool()> personRestricted)
    : m_window(window), m_controls(window.Controls()), m_params(params), m_personRestricted(std::move(personRestricted))
{
}

void TParamCollector::Reset()
{
    m_params.Flag = 0;
    m_params.Option = 0;
    m_params.MiesOd = 0;
    m_params.RokOd = 0;
    m_params.MiesDo = 0;
    m_params.RokDo = 0;
    m_params.DataOdText.clear();
    m_params.DataDoText.clear();
    m_params.Jedn.clear();
    m_params.Komorka.clear();
    m_params.RZ.clear();
    m_params.SP.clear();
    m_params.Listy.clear();
}

QString TParamCollector::Text(ParameterName edit) const
{
    return control<QLineEdit>(edit)->text();
}

int TParamCollector::Value(ParameterName edit) const
{
    bool ok = false;
    const int value = Text(edit).trimmed().toInt(&ok);
    return ok ? value : 0;
}

bool TParamCollector::Ticked(ParameterName box) const
{
    return control<QCheckBox>(box)->isChecked();
}

int TParamCollector::Index(ParameterName name, int lo, int hi, int fallback) const
{
    QWidget* found = control<QWidget>(name);
    int index = -1;
    if (auto* group = qobject_cast<widgets::RadioGroup*>(found))
        index = group->itemIndex();
    else if (auto* combo = qobject_cast<QComboBox*>(found))
        index = combo->currentIndex();
    return within(index, lo, hi) ? index : fallback;
}

bool TParamCollector::ShowsChoice(ParameterName lookup) const
{
    return !control<widgets::LookupCombo>(lookup)->currentText().isEmpty();
}

bool TParamCollector::Chosen(ParameterName lookup)
{
    return ShowsChoice(lookup) || Missing(lookup);
}

bool TParamCollector::Missing(ParameterName control)
{
    m_missing = control;
    return false;
}

QString TParamCollector::KeyOf(ParameterName lookup) const
{
    const QVariant key = control<widgets::LookupCombo>(lookup)->keyValue();
    return key.isNull() ? QString() : key.toString();
}

QString TParamCollector::Displayed(ParameterName lookup) const
{
    return control<widgets::LookupCombo>(lookup)->currentText();
}

bool TParamCollector::period(ParameterName month, ParameterName year, uint16_t& monthOut, int32_t& yearOut, int lastYear)
{
    const int m = Value(month);
    if (Text(month).isEmpty() || !within(m, 1, 12))
        return Missing(month);
    if (Text(year).isEmpty())
        return Missing(year);
    monthOut = uint16_t(m);
    const int y = Value(year);
    if (!within(y, FirstYear, lastYear))
        return Missing(year);
    yearOut = y;
    return true;
}

bool TParamCollector::StartPeriod(int lastYear)
{
    return period("xMM", "xRR", m_params.MiesOd, m_params.RokOd, lastYear);
}

bool TParamCollector::OptionalStartPeriod()
{
    if (Text("xMM").isEmpty() && Text("xRR").isEmpty())
        return true;
    return StartPeriod();
}

bool TParamCollector::OptionalEndPeriod(int lastYear)
{
    if (Text("xMM1").isEmpty() && Text("xRR1").isEmpty())
        return true;
    return period("xMM1", "xRR1", m_params.MiesDo, m_params.RokDo, lastYear);
}

bool TParamCollector::EndPeriodOrStart(int lastYear)
{
    if (Text("xMM1").isEmpty() && Text("xRR1").isEmpty()) {
        m_params.MiesDo = m_params.MiesOd;
        m_params.RokDo = m_params.RokOd;
        return true;
    }
    return OptionalEndPeriod(lastYear);
}

bool TParamCollector::Month(ParameterName edit, uint16_t& month)
{
    if (!within(Value(edit), 1, 12))
        return Missing(edit);
    month = uint16_t(Value(edit));
    return true;
}

bool TParamCollector::Year(ParameterName edit, int32_t& year, int lastYear)
{
    if (Text(edit).isEmpty() || !within(Value(edit), FirstYear, lastYear))
        return Missing(edit);
    year = Value(edit);
    return true;
}

void TParamCollector::ReadDate(ParameterName editor, QString& text, QDateTime& date)
{
    auto* dates = control<TR27_DateTime>(editor);
    text = dates->ValueAsString();
    date = text.isEmpty() ? QDateTime() : QDateTime(dates->Date(), QTime(0, 0));
}

QString TParamCollector::DateText(ParameterName editor) const
{
    return control<TR27_DateTime>(editor)->ValueAsString();
}

bool TParamCollector::DateRange(DatesNeeded needed, ParameterName first, ParameterName last)
{
    ReadDate(first, m_params.DataOdText, m_params.DataOd);
    ReadDate(last, m_params.DataDoText, m_params.DataDo);
    const bool hasFirst = !m_params.DataOdText.isEmpty();
    const bool hasLast = !m_params.DataDoText.isEmpty();
    switch (needed) {
    case DatesNeeded::Nothing:
        return true;
    case DatesNeeded::Both:
        return (hasFirst || Missing(first)) && (hasLast || Missing(last));
    case DatesNeeded::Either:
        return hasFirst || hasLast || Missing(first);
    case DatesNeeded::FirstWhenLast:
        return !hasLast || hasFirst || Missing(first);
    }
    return true;
}

void TParamCollector::UnitFilters()
{
    m_params.Jedn = Text("xJedn");
    m_params.Komorka = Text("xKom");
    m_params.Listy = Text("xListy");
}

void TParamCollector::KindFilters()
{
    m_params.RZ = Text("xRZ");
    m_params.SP = Displayed("xSP");
}

void TParamCollector::ApprovedLists()
{
    if (Ticked("xZatw"))
        m_params.Flag = 1;
}

bool TParamCollector::TemplateRule()
{
    const QString path = Text("xWzorzec");
    if (path.isEmpty())
        return Missing("xWzorzec");
    m_params.TemplatePath = path.trimmed();
    return true;
}

bool TParamCollector::PersonAccess(bool personRequired)
{
    if (m_params.UIDp.isEmpty())
        return !personRequired || Missing("xPracownik");
    if (!m_personRestricted())
        return true;
    ShowDialog(QStringLiteral("Uwaga!!!!"), QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika"), 2,
               true);
    return false;
}

std::optional<Currency> TParamCollector::Amount() const
{
    QString text = Text("xKwota");
    text.remove(u' ').remove(QChar(0x00A0));
    if (text.isEmpty())
        return Currency();
    return Currency::parse(text);
}
