// The declaration window's tab of the persons in the written XML files: the
// list, its filters and the report of a file's persons.

#include "declarations/declaration_window.h"
#include "declarations/declaration_window_parts.h"

#include "core/globals.h"
#include "core/person_list.h"
#include "core/shared_data.h"
#include "declarations/r_PIT11XML.h"
#include "platform/widgets/data_grid.h"
#include "reportkit/report_dispatcher.h"

#include <QtCore/QScopeGuard>

using namespace declaration_window;

// --- the XML files tab ---------------------------------------------------------------------------

void TDeclarationForm::previewFileReport()
{
    const int type = m_kind.logType;
    // Type and file are copied into the factory, so the report uses them as they are at this call.
    const QString file = ReportFileUID;
    PreviewReportForm([type, file] { return std::make_unique<TrPIT11XML>(type, file); });
}

void TDeclarationForm::reopenXmlList()
{
    // The filter is dropped first, because it would otherwise apply to the reopened rows.
    removeXmlFilter();
    qXML->close();
    qXML->parameters().setValue(QStringLiteral("@JK"), CurrentJK);
    qXML->parameters().setValue(QStringLiteral("@Rok"), Year);
    qXML->parameters().setValue(QStringLiteral("@Co"), m_kind.logType);
    qXML->open();
}

void TDeclarationForm::removeXmlFilter()
{
    // Turns filtering off, drops the predicate and clears the hint shown on the grid.
    qXML->setFiltered(false);
    qXML->setFilter({});
    DBc->setToolTip(QString());
}

void TDeclarationForm::setXmlFilter(std::function<bool(const data::Record&)> predicate, const QString& hint)
{
    // The current ID is remembered so that the cursor stays on that row if it passes the filter;
    // otherwise it goes to the first row.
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
    // Gives false with no open or non-empty list; a cursor past the end moves back to the last
    // row.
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
    // Captures the field name and the value by copy, and compares the trimmed text of each row.
    return [field, value](const data::Record& row) { return row.field(QLatin1String(field)).asString().trimmed() == value; };
}

} // namespace

void TDeclarationForm::printPersonsOfFile()
{
    if (!xmlRowAt(qXML))
        return;
    // Rows with a UID get the report; an old record with only a file name gets a warning; a row
    // with neither does nothing.
    ReportFileUID = fieldText(qXML, "UID");
    if (!ReportFileUID.isEmpty())
        previewFileReport();
    else if (!fieldText(qXML, "Zbior").isEmpty())
        answer(Warning, QStringLiteral("\r\nStary zapis - nie drukuje !!!"), CloseButton);
}

namespace {

// The log rows of one file: by its identifier, or an old record's rows by the
// file name; `alias` is the table's alias with its dot, or empty.
QString fileRows(bool byIdentifier, const QString& alias)
{
    // For alias "z." this gives "(z.Typ=:Typ) AND (z.UID=:UID)"; old records are matched by unit
    // and file name where UID is null.
    const QString rows = byIdentifier ? QStringLiteral("(%1Typ=:Typ) AND (%1UID=:UID)")
                                      : QStringLiteral("(%1Typ=:Typ) AND (%1JK=:JK) AND (%1UID Is Null) AND (%1Zbior=:Zbior)");
    return rows.arg(alias);
}

QString lockedRowsOfFile(bool byIdentifier)
{
    // Finds any log row of the file whose person matches the lock condition for the user.
    return QStringLiteral("SELECT 1 FROM kdtPityZ z INNER JOIN tblPracownicy o ON z.UID_tblPracownicy=o.UID WHERE ")
           + fileRows(byIdentifier, QStringLiteral("z.")) + QStringLiteral(" AND ") + PersonLockedCondition(QStringLiteral("o"));
}

} // namespace

void TDeclarationForm::deleteFileInformation()
{
    if (!xmlRowAt(qXML))
        return;
    // The guard sets ReloadPending on every exit, including early returns and a "no" answer, so
    // the persons tab reloads when it is next shown.
    const auto reloadPersons = qScopeGuard([this] { ReloadPending = 1; });
    const QString uid = fieldText(qXML, "UID");
    const QString file = fieldText(qXML, "Zbior");
    const bool byIdentifier = !uid.isEmpty();
    if (!byIdentifier && file.isEmpty())
        return;
    // The map holds the parameters of both the row match and the lock condition; JK and Zbior are
    // added only for old records.
    QVariantMap values{{QStringLiteral("Typ"), m_kind.logType},
                       {QLatin1String(LockingLoginParameter), LockingLogin()}};
    if (byIdentifier) {
        values.insert(QStringLiteral("UID"), uid);
    } else {
        values.insert(QStringLiteral("JK"), CurrentJK);
        values.insert(QStringLiteral("Zbior"), file);
    }
    // This check only warns, because the DELETE below repeats it inside its own statement.
    if (LookUpValue(*qPom, lockedRowsOfFile(byIdentifier), values, {}).isValid()) {
        answer(Warning,
               QStringLiteral("\r\nNie można usunąć informacji o pliku ") + file
                   + QStringLiteral(" - są w nim osoby, do których masz ograniczony dostęp !!!"),
               CloseButton);
        return;
    }
    const QString question = byIdentifier ? QStringLiteral("\r\n Czy usunąć informacje o danym pliku ?")
                                          : QStringLiteral("\r\n Czy usunąć wszystkie STARE informacje o danym pliku ?");
    if (answer(Question, QStringLiteral("plik:") + file + question, YesNoButtons) != AnswerYes)
        return;
    // Deleted only while still none of its persons is locked for the user.
    execute(QStringLiteral("DELETE FROM kdtPityZ WHERE ") + fileRows(byIdentifier, QString()) + QStringLiteral(" AND NOT EXISTS (")
                + lockedRowsOfFile(byIdentifier) + QLatin1Char(')'),
            values);
    // Reopens the list to show the rows that remain.
    reopenXmlList();
}

void TDeclarationForm::filterByPerson()
{
    if (xmlRowAt(qXML))
        setXmlFilter(sameText("Osoba", fieldText(qXML, "Osoba")), QStringLiteral("wybrana osoba"));
}

void TDeclarationForm::filterByFile()
{
    if (!xmlRowAt(qXML))
        return;
    const QString uid = fieldText(qXML, "UID");
    if (!uid.isEmpty()) {
        setXmlFilter(sameText("UID", uid), QStringLiteral("wybrany plik"));
    } else if (!fieldText(qXML, "Zbior").isEmpty()) {
        answer(Warning, QStringLiteral("\r\nStary zapis - nie filtruje !!!"), CloseButton);
    } else {
        // The "no file" filter keeps only the rows where both UID and Zbior are empty.
        setXmlFilter(
            [](const data::Record& row) {
                return row.field(QStringLiteral("UID")).asString().trimmed().isEmpty()
                       && row.field(QStringLiteral("Zbior")).asString().trimmed().isEmpty();
            },
            QStringLiteral("bez pliku"));
        qXML->first();
    }
}

void TDeclarationForm::filterByDate()
{
    if (xmlRowAt(qXML))
        setXmlFilter(sameText("DataZ", fieldText(qXML, "DataZ")), QStringLiteral("wybrana data"));
}

void TDeclarationForm::showAllFiles()
{
    // Remembers the current ID (-1 with no row) and returns to it after unfiltering, or to the
    // first row when it is not found.
    const int id = qXML->active() && !qXML->isEmpty() ? qXML->field(QStringLiteral("ID")).asInteger() : -1;
    removeXmlFilter();
    if (id < 0 || !qXML->locate(QStringLiteral("ID"), id))
        qXML->first();
}
