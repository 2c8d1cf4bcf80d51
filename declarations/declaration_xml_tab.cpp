// The declaration window's tab of the persons in the written XML files: the
// list, its filters and the report of a file's persons.

#include "declarations/declaration_window.h"
#include "declarations/declaration_window_parts.h"

#include "core/globals.h"
#include "declarations/r_PIT11XML.h"
#include "platform/widgets/data_grid.h"
#include "reportkit/report_dispatcher.h"

#include <QtCore/QScopeGuard>

using namespace declaration_window;

// --- the XML files tab ---------------------------------------------------------------------------

void TDeclarationForm::previewFileReport()
{
    const int type = m_kind.logType;
    const QString file = ReportFileUID;
    PreviewReportForm([type, file] { return std::make_unique<TrPIT11XML>(type, file); });
}

void TDeclarationForm::reopenXmlList()
{
    removeXmlFilter();
    qXML->close();
    qXML->parameters().setValue(QStringLiteral("@JK"), CurrentJK);
    qXML->parameters().setValue(QStringLiteral("@Rok"), Year);
    qXML->parameters().setValue(QStringLiteral("@Co"), m_kind.logType);
    qXML->open();
}

void TDeclarationForm::removeXmlFilter()
{
    qXML->setFiltered(false);
    qXML->setFilter({});
    DBc->setToolTip(QString());
}

void TDeclarationForm::setXmlFilter(std::function<bool(const data::Record&)> predicate, const QString& hint)
{
    const int id = qXML->field(QStringLiteral("ID")).asInteger();
    qXML->setFilter(std::move(predicate));
    qXML->setFiltered(true);
    if (!qXML->locate(QStringLiteral("ID"), id))
        qXML->first();
    DBc->setToolTip(hint);
}

namespace {

// The XML list's cursor on its last row when it stands past it; false with no row.
bool xmlRowAt(data::DataSet* list)
{
    if (!list->active() || list->isEmpty())
        return false;
    if (list->eof())
        list->last();
    return true;
}

QString fieldText(data::DataSet* list, const char* name)
{
    return list->field(QLatin1String(name)).asString().trimmed();
}

std::function<bool(const data::Record&)> sameText(const char* field, const QString& value)
{
    return [field, value](const data::Record& row) { return row.field(QLatin1String(field)).asString().trimmed() == value; };
}

} // namespace

void TDeclarationForm::PMx_1Click()
{
    if (!xmlRowAt(qXML))
        return;
    ReportFileUID = fieldText(qXML, "UID");
    if (!ReportFileUID.isEmpty())
        previewFileReport();
    else if (!fieldText(qXML, "Zbior").isEmpty())
        answer(Warning, QStringLiteral("\r\nStary zapis - nie drukuje !!!"), CloseButton);
}

void TDeclarationForm::PMx_6Click()
{
    if (!xmlRowAt(qXML))
        return;
    const auto reloadPersons = qScopeGuard([this] { ReloadPending = 1; });
    const QString uid = fieldText(qXML, "UID");
    const QString file = fieldText(qXML, "Zbior");
    if (!uid.isEmpty()) {
        if (answer(Question, QStringLiteral("plik:") + file + QStringLiteral("\r\n Czy usunąć informacje o danym pliku ?"),
                   YesNoButtons)
            != AnswerYes)
            return;
        execute(QStringLiteral("DELETE FROM kdtPityZ WHERE (Typ=:Typ) AND (UID=:UID)"),
                {{QStringLiteral("Typ"), m_kind.logType}, {QStringLiteral("UID"), uid}});
    } else if (!file.isEmpty()) {
        if (answer(Question,
                   QStringLiteral("plik:") + file + QStringLiteral("\r\n Czy usunąć wszystkie STARE informacje o danym pliku ?"),
                   YesNoButtons)
            != AnswerYes)
            return;
        execute(QStringLiteral("DELETE FROM kdtPityZ WHERE (Typ=:Typ) AND (JK=:JK) AND (UID Is Null) AND (Zbior=:Zbior)"),
                {{QStringLiteral("Typ"), m_kind.logType}, {QStringLiteral("JK"), CurrentJK}, {QStringLiteral("Zbior"), file}});
    } else {
        return;
    }
    reopenXmlList();
}

void TDeclarationForm::PMx_2Click()
{
    if (xmlRowAt(qXML))
        setXmlFilter(sameText("Osoba", fieldText(qXML, "Osoba")), QStringLiteral("wybrana osoba"));
}

void TDeclarationForm::PMx_3Click()
{
    if (!xmlRowAt(qXML))
        return;
    const QString uid = fieldText(qXML, "UID");
    if (!uid.isEmpty()) {
        setXmlFilter(sameText("UID", uid), QStringLiteral("wybrany plik"));
    } else if (!fieldText(qXML, "Zbior").isEmpty()) {
        answer(Warning, QStringLiteral("\r\nStary zapis - nie filtruje !!!"), CloseButton);
    } else {
        setXmlFilter(
            [](const data::Record& row) {
                return row.field(QStringLiteral("UID")).asString().trimmed().isEmpty()
                       && row.field(QStringLiteral("Zbior")).asString().trimmed().isEmpty();
            },
            QStringLiteral("bez pliku"));
        qXML->first();
    }
}

void TDeclarationForm::PMx_4Click()
{
    if (xmlRowAt(qXML))
        setXmlFilter(sameText("DataZ", fieldText(qXML, "DataZ")), QStringLiteral("wybrana data"));
}

void TDeclarationForm::PMx_5Click()
{
    const int id = qXML->active() && !qXML->isEmpty() ? qXML->field(QStringLiteral("ID")).asInteger() : -1;
    removeXmlFilter();
    if (id < 0 || !qXML->locate(QStringLiteral("ID"), id))
        qXML->first();
}
