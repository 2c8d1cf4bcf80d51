#include "summaries/template_bindings.h"

#include "core/R27_ImprovedControls.h"
#include "core/f_dane.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "core/subsystem_hooks.h"
#include "core/text_routines.h"
#include "platform/data/dataset.h"
#include "platform/template/template_report.h"
#include "platform/widgets/radio_group.h"
#include "summaries/f_Zestawienia.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

// --- one run ---------------------------------------------------------------------------

void TemplateBinding::refreshEmployer()
{
    data::DataSet& qPar = *CheckedForm<TBazaDanych>()->qPar;
    m_report.setDataSet(QStringLiteral("frxPar"), qPar);
    qPar.close();
    qPar.param(QStringLiteral("wWersja")).setValue(ReportParams.VersionLine);
    qPar.param(QStringLiteral("wDataWydruku")).setValue(ReportParams.DataWydruku);
    qPar.param(QStringLiteral("wJK")).setValue(CurrentJK);
    qPar.open();
}

data::DataSet& TemplateBinding::bind(const QString& adapter, const QString& dataSet)
{
    data::DataSet& bound = reportdata::ReportDataSet(dataSet);
    m_report.setDataSet(adapter, bound);
    return bound;
}

data::DataSet& TemplateBinding::open(const QString& adapter, const QString& dataSet,
                                     const reportdata::ParamValues& values)
{
    bind(adapter, dataSet);
    return reportdata::OpenReportDataSet(dataSet, values);
}

void TemplateBinding::text(const QString& name, const QString& value)
{
    m_report.setVariable(name, value);
}

void TemplateBinding::date(const QString& name, const QDateTime& value)
{
    m_report.setVariable(name, value);
}

void TemplateBinding::number(const QString& name, const QVariant& value)
{
    m_report.setVariable(name, value);
}

bool BindTemplateReport(int number, TemplateBinding& run)
{
    static const BindingTable table = [] {
        BindingTable bindings;
        AddDocumentBindings(bindings);
        AddCertificateBindings(bindings);
        AddPersonnelBindings(bindings);
        AddPayrollBindings(bindings);
        AddTimeBindings(bindings);
        AddAnalysisBindings(bindings);
        return bindings;
    }();
    const auto found = table.find(number);
    return found == table.end() || found->second(run);
}

// --- shared rules ----------------------------------------------------------------------

namespace binding {

QVariant JK()
{
    return CurrentJK;
}

QVariant Uz()
{
    return RestrictedLogin;
}

QVariant Given(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant Flag(bool on)
{
    return on ? 1 : 0;
}

QString ConvertedMask(const QString& mask)
{
    return QString(mask).replace(u'*', u'%').replace(u'?', u'_');
}

QVariant MaskConverted(const QString& mask)
{
    return Given(ConvertedMask(mask));
}

QVariant MaskStored(QString& mask)
{
    mask = ConvertedMask(mask);
    return Given(mask);
}

const ParameterControls* OpenWindowControls()
{
    const TfZestawienia* window = FindForm<TfZestawienia>();
    return window ? &window->Controls() : nullptr;
}

QString PanelText(ParameterName control)
{
    QWidget* found = PanelControl<QWidget>(control);
    if (auto* edit = qobject_cast<QLineEdit*>(found))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(found))
        return memo->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(found))
        return rich->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(found))
        return combo->currentText();
    if (auto* dates = qobject_cast<TR27_DateTime*>(found))
        return dates->ValueAsString();
    return {};
}

bool PanelTicked(ParameterName box)
{
    auto* check = PanelControl<QCheckBox>(box);
    return check && check->isChecked();
}

int PanelIndex(ParameterName group)
{
    QWidget* found = PanelControl<QWidget>(group);
    if (auto* radio = qobject_cast<widgets::RadioGroup*>(found))
        return radio->itemIndex();
    if (auto* combo = qobject_cast<QComboBox*>(found))
        return combo->currentIndex();
    return -1;
}

QVariant PanelDateWhenGiven(ParameterName editor)
{
    auto* dates = PanelControl<TR27_DateTime>(editor);
    if (!dates || dates->ValueAsString().isEmpty())
        return {};
    return QDateTime(dates->Date(), QTime(0, 0));
}

QVariant PanelDate(ParameterName editor)
{
    auto* dates = PanelControl<TR27_DateTime>(editor);
    return dates ? QVariant(QDateTime(dates->Date(), QTime(0, 0))) : QVariant();
}

std::optional<RequestingRow> RequestingWindowRow(int number)
{
    return RequestingRowOf(number);
}

QVariant LookUp(const QString& sql, const reportdata::ParamValues& values)
{
    QVariantMap parameters;
    for (const auto& [name, value] : values)
        parameters.insert(name, value);
    return LookUpValue(*CheckedForm<TBazaDanych>()->qPom, sql, parameters, {});
}

bool PersonExists(const QString& uid)
{
    return !uid.isEmpty()
           && LookUp(QStringLiteral("SELECT UID FROM tblPracownicy WHERE (JK=:wJK) AND (UID=:wUID)"),
                     {{QStringLiteral("wJK"), JK()}, {QStringLiteral("wUID"), uid}})
                  .isValid();
}

std::optional<QString> PersonName(const QString& uid)
{
    if (uid.isEmpty())
        return std::nullopt;
    const QVariant name = LookUp(
        QStringLiteral("SELECT  Osoba=Rtrim(IsNull(Nazwisko,''))+' '+Rtrim(IsNull(Imie,''))+' '+"
                       "Rtrim(IsNull(ImieDrugie,''))+' ('+convert(varchar(10),IsNull(NrEto,0))+')' "
                       "FROM  tblPracownicy WHERE (JK=:wJK) AND (UID=:wUID)"),
        {{QStringLiteral("wJK"), JK()}, {QStringLiteral("wUID"), uid}});
    if (!name.isValid())
        return std::nullopt;
    return name.toString();
}

QString DictionaryName(const QString& table, const QString& symbol, bool ofUnit)
{
    reportdata::ParamValues values{{QStringLiteral("wSymbol"), symbol}};
    QString sql = QStringLiteral("SELECT Nazwa FROM %1 WHERE (Symbol=:wSymbol)").arg(table);
    if (ofUnit) {
        sql += QStringLiteral(" AND (JK=:wJK)");
        values.append({QStringLiteral("wJK"), JK()});
    }
    const QVariant name = LookUp(sql, values);
    return name.isValid() ? QStringLiteral(" - ") + name.toString() : QString();
}

QString PeriodText(reportdata::ParamValues& values, const char* yearFrom, const char* monthFrom,
                   const char* yearTo, const char* monthTo)
{
    const TReportParams& p = ReportParams;
    if (p.RokOd <= 0)
        return {};
    const QString start = MonthName(p.MiesOd) + u' ' + QString::number(p.RokOd);
    values.append({QString::fromLatin1(yearFrom), p.RokOd});
    values.append({QString::fromLatin1(monthFrom), p.MiesOd});
    if (p.RokDo <= 0)
        return start;
    values.append({QString::fromLatin1(yearTo), p.RokDo});
    values.append({QString::fromLatin1(monthTo), p.MiesDo});
    if (p.RokOd == p.RokDo && p.MiesOd == p.MiesDo)
        return start;
    return start + QStringLiteral("  -  ") + MonthName(p.MiesDo) + u' ' + QString::number(p.RokDo);
}

QString PaymentDatesText(reportdata::ParamValues& values, const char* from, const char* to,
                         const QString& oneDateLabel, const QString& firstDateLabel)
{
    const TReportParams& p = ReportParams;
    if (p.DataOdText.isEmpty() && p.DataDoText.isEmpty())
        return {};
    if (p.DataOdText == p.DataDoText || !p.DataDoText.isEmpty()) {
        values.append({QString::fromLatin1(from), p.DataOd});
        values.append({QString::fromLatin1(to), p.DataDo});
        if (p.DataOdText == p.DataDoText)
            return oneDateLabel + p.DataOdText;
        return QStringLiteral("daty wypłat: ") + p.DataOdText + QStringLiteral("  -  ") + p.DataDoText;
    }
    values.append({QString::fromLatin1(from), p.DataOd});
    return firstDateLabel + p.DataOdText;
}

QString JoinItems(const QStringList& items, const QString& separator)
{
    QStringList given;
    for (const QString& item : items) {
        if (!item.isEmpty())
            given << item;
    }
    return given.join(separator);
}

} // namespace binding
