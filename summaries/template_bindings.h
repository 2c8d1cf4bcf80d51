#pragma once
// The bindings of the template reports, by report number: which data sets of the
// data module a number's template reads through which adapters, with which
// parameter values, and which report variables it gets. The families are tables
// in template_bindings_*.cpp; the rules they share are declared here.

#include "core/report_params.h"
#include "summaries/parameter_pool.h"
#include "summaries/report_datasets.h"

#include <QtCore/QDateTime>
#include <functional>
#include <map>
#include <optional>

namespace templates {
class TemplateReport;
}
struct RequestingRow;

// One run's hold on its template: adapters, data sets and variables.
class TemplateBinding {
public:
    explicit TemplateBinding(templates::TemplateReport& report) : m_report(report) {}

    templates::TemplateReport& report() { return m_report; }

    // Binds frxPar to the employer row and opens it for the calculation unit.
    void refreshEmployer();
    // Binds the adapter to the data set, which is not opened.
    data::DataSet& bind(const QString& adapter, const QString& dataSet);
    // Binds, then closes the data set, gives it the values (Null for the rest) and opens it.
    data::DataSet& open(const QString& adapter, const QString& dataSet, const reportdata::ParamValues& values);

    // Report variables: texts and numbers as values, dates as date-times.
    void text(const QString& name, const QString& value);
    void date(const QString& name, const QDateTime& value);
    void number(const QString& name, const QVariant& value);

    // Ends the run with a message to the user: the report lacks a choice it needs.
    bool refuse(const QString& message)
    {
        m_refusal = message;
        return false;
    }
    const QString& refusal() const { return m_refusal; }

private:
    templates::TemplateReport& m_report;
    QString m_refusal;
};

// A number's binding; false when the run ends there (the window it reads is closed,
// or a choice is missing: then with a refusal).
using Binding = std::function<bool(TemplateBinding& run)>;
using BindingTable = std::map<int, Binding>;

// Runs the binding of the number; a number without one binds nothing. False when
// the run must end without showing anything.
bool BindTemplateReport(int number, TemplateBinding& run);

// The families of bindings; each adds its numbers to the table.
void AddDocumentBindings(BindingTable& table);
void AddCertificateBindings(BindingTable& table);
void AddPersonnelBindings(BindingTable& table);
void AddPayrollBindings(BindingTable& table);
void AddTimeBindings(BindingTable& table);
void AddAnalysisBindings(BindingTable& table);

// --- shared rules ------------------------------------------------------------------

namespace binding {

QVariant JK();                       // CurrentJK
QVariant Uz();                       // RestrictedLogin
QVariant Given(const QString& text); // the text, or Null when empty
QVariant Flag(bool on);              // 1 or 0

// Masks typed with "*" and "?": the SQL pattern ("%", "_").
QString ConvertedMask(const QString& mask);
// Converted for the parameter only, or first stored back into the field; Null when empty.
QVariant MaskConverted(const QString& mask);
QVariant MaskStored(QString& mask);

// The parameter controls of the open summaries window, or nullptr when it is closed.
const ParameterControls* OpenWindowControls();
// The panel control of the summaries window of the name, or nullptr.
template <class Control>
Control* PanelControl(ParameterName name)
{
    const ParameterControls* controls = OpenWindowControls();
    return controls ? controls->Find<Control>(name) : nullptr;
}
QString PanelText(ParameterName control);      // edits, memos, combo texts, date value texts
bool PanelTicked(ParameterName box);
int PanelIndex(ParameterName group);
QVariant PanelDateWhenGiven(ParameterName editor); // Null when it holds no value
QVariant PanelDate(ParameterName editor);          // the date it shows, whatever it holds

// The row of the window that asked for the report, or nothing when it is closed.
std::optional<RequestingRow> RequestingWindowRow(int number);

// A scratch look-up on the data module's qPom with bound values: the first
// column of the first row, or Null.
QVariant LookUp(const QString& sql, const reportdata::ParamValues& values);
// The person's "surname first-name second-name (number)" of the calculation unit, or nothing.
std::optional<QString> PersonName(const QString& uid);
bool PersonExists(const QString& uid);
// " - " and the dictionary's name of the symbol, or an empty text.
QString DictionaryName(const QString& table, const QString& symbol, bool ofUnit);

// The period of ReportParams (RokOd, MiesOd, RokDo, MiesDo) into the four
// parameters named, and its text.
QString PeriodText(reportdata::ParamValues& values, const char* yearFrom, const char* monthFrom,
                   const char* yearTo, const char* monthTo);
// The payment dates of ReportParams into the two parameters, and their text.
QString PaymentDatesText(reportdata::ParamValues& values, const char* from, const char* to,
                         const QString& oneDateLabel, const QString& firstDateLabel);

// Items joined by the separator, empty ones left out.
QString JoinItems(const QStringList& items, const QString& separator = QStringLiteral(", "));

} // namespace binding
