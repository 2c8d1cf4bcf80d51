/*
 * Keeps the process-wide list of procedure providers, asks them in order for a procedure's text,
 * reads procedure files from a folder, and parses a text's leading comment lines into declared
 * parameters. findProcedureText returns the first provider's answer, so providers prepended by
 * addOverridingProcedureProvider are asked before those appended by addProcedureProvider.
 * procedureBaseName cuts a called name down to the form the providers are asked with.
 * parseProcedure turns the text found into a Procedure, whose parameter() lookup compares names
 * through Parameters::sameName.
 */
#include "platform/embedded/procedures.h"

#include "platform/data/parameters.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

namespace data::sqlite {

namespace {
QList<ProcedureProvider>& providers()
{
    // A function-local static, so the list is built on first use whatever order the other static
    // objects are built in.
    static QList<ProcedureProvider> list;
    return list;
}
} // namespace

void addProcedureProvider(ProcedureProvider provider) { providers().append(std::move(provider)); }

void addOverridingProcedureProvider(ProcedureProvider provider) { providers().prepend(std::move(provider)); }

void clearProcedureProviders() { providers().clear(); }

std::optional<QString> findProcedureText(const QString& name)
{
    for (const ProcedureProvider& provider : providers()) {
        if (auto text = provider(name))
            return text;
    }
    return std::nullopt;
}

ProcedureProvider folderProcedures(const QString& folder)
{
    // File names by lower-case procedure name, read once.
    auto files = std::make_shared<std::optional<QHash<QString, QString>>>();
    return [folder, files](const QString& name) -> std::optional<QString> {
        if (!*files) {
            QHash<QString, QString> byName;
            const QDir dir(folder);
            for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files))
                byName.insert(file.chopped(4).toLower(), dir.filePath(file));
            *files = byName;
        }
        const QString path = (*files)->value(name.toLower());
        if (path.isEmpty())
            return std::nullopt;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(file.readAll());
    };
}

const ProcedureParameter* Procedure::parameter(const QString& wanted) const
{
    for (const ProcedureParameter& p : parameters) {
        if (Parameters::sameName(p.name, wanted))
            return &p;
    }
    return nullptr;
}

QString procedureBaseName(const QString& called)
{
    QString name = called.trimmed();
    const int semicolon = name.lastIndexOf(u';');
    if (semicolon >= 0)
        name = name.left(semicolon);
    // Keeps what follows the last dot, so "dbo.pl_X;1" becomes "dbo.pl_X" at the semicolon and
    // then "pl_X". Brackets and quotes are removed only after the split.
    name = name.section(u'.', -1);
    name.remove(u'[').remove(u']').remove(u'"');
    return name.trimmed();
}

Procedure parseProcedure(const QString& name, const QString& text)
{
    // Group 2 takes a type word with an optional parenthesised size, such as "varchar(20)". Group
    // 3 lazily takes the default up to an optional trailing REQUIRED, so "-- @Uz varchar(20) = ''"
    // gives the default "''" and no REQUIRED.
    static const QRegularExpression header(
        QStringLiteral(R"(^--\s*@(\w+)\s+([A-Za-z]+(?:\s*\([^)]*\))?)\s*(?:=\s*(.*?))?\s*(REQUIRED)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    Procedure procedure;
    procedure.name = name;
    procedure.body = text;
    // Only the leading block is read: blank lines are skipped, the first line that is not a
    // comment ends the scan, and comment lines that do not fit the header form are passed over.
    // body keeps the whole text, header lines included.
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (!line.startsWith(QLatin1String("--")))
            break;
        const auto m = header.match(line);
        if (!m.hasMatch())
            continue;
        ProcedureParameter p;
        p.name = m.captured(1);
        p.type = fieldTypeFromSqlType(m.captured(2));
        if (m.capturedLength(3) > 0)
            p.defaultExpression = m.captured(3);
        p.required = m.capturedLength(4) > 0;
        procedure.parameters.append(p);
    }
    return procedure;
}

} // namespace data::sqlite
