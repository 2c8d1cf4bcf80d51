// The parser's CREATE TABLE and DROP TABLE, and the IF OBJECT_ID(...) that guards them.

#include "platform/embedded/tsql/server_error.h"
#include "platform/embedded/tsql/tsql_parsing.h"

namespace data::sqlite::tsql::parsing {

// CREATE TABLE name (column type [constraints], ...); #name makes a temporary table.
QString Parser::parseCreateTable(bool ifNotExists)
{
    expectWord(u"TABLE");
    const QStringList parts = takeMultipartName();
    const bool temporary = parts.constLast().startsWith(u'#');
    m_createdTable = parts.constLast().toLower();
    expectSymbol(u"(");
    QStringList definitions;
    QStringList columnNames; // beside each definition: its column's name, empty for a constraint
    TableDefinition table;
    do {
        QString column;
        bool declaresKey = false;
        const QString definition = columnOrConstraint(table, column, declaresKey);
        if (declaresKey && ++table.primaryKeys > 1)
            throw TsqlSyntaxError(8110, QStringLiteral("Cannot add multiple PRIMARY KEY constraints to table '%1'.").arg(parts.constLast()));
        if (!definition.isEmpty()) {
            if (declaresKey)
                table.keyDefinition = definitions.size();
            definitions.append(definition);
            columnNames.append(column);
        }
    } while (acceptSymbol(u","));
    expectSymbol(u")");
    const QStringList& identityColumns = table.identityColumns;
    const IdentityRule& identity = table.identity;
    for (qsizetype i = 0; i < columnNames.size(); ++i) {
        const bool key = !columnNames.at(i).isEmpty() && table.keyColumns.contains(columnNames.at(i), Qt::CaseInsensitive);
        if (key && !identityColumns.contains(columnNames.at(i), Qt::CaseInsensitive) && !definitions.at(i).contains(u" NOT NULL"))
            definitions[i] += u" NOT NULL";
    }
    keepIdentityAsRowId(table, definitions);
    const QString create = u"CREATE " + QString(temporary ? u"TEMP "_qs : QString()) + u"TABLE "
        + QString(ifNotExists ? u"IF NOT EXISTS "_qs : QString()) + tableName(parts) + u" (" + definitions.join(u", ") + u')';
    if (identity.stepped())
        return create + steppedIdentity(parts, identityColumns.constFirst(), identity, ifNotExists) + identitySeed(parts, identity);
    if (identity.seed == 1)
        return create;
    // the identity's first value: the table's sequence starts just below it
    return create + u"; INSERT INTO " + sqliteIdentifier(schemaOf(parts)) + u".sqlite_sequence (name, seq) VALUES ("
        + sqliteString(parts.constLast()) + u", " + QString::number(identity.seed - 1) + u')' + identitySeed(parts, identity);
}

// The identity is the table's row id: a primary key of other columns beside it is kept
// as their uniqueness (SQL Server's identity need not be the key).
void Parser::keepIdentityAsRowId(const TableDefinition& table, QStringList& definitions) const
{
    if (table.identityColumns.isEmpty() || table.keyDefinition < 0)
        return;
    const bool identityAlone = table.keyColumns.size() == 1
        && table.keyColumns.constFirst().compare(table.identityColumns.constFirst(), Qt::CaseInsensitive) == 0;
    if (identityAlone)
        return; // the identity's own definition holds its key
    QString& definition = definitions[table.keyDefinition];
    definition.replace(definition.lastIndexOf(u"PRIMARY KEY"), 11, u"UNIQUE"_qs);
}

// The value just before an identity's first, kept in its schema's sqlite_sequence as
// "<table> identity seed" for TRUNCATE TABLE, which starts the identity again.
QString Parser::identitySeed(const QStringList& parts, const IdentityRule& identity)
{
    const QString sequence = sqliteIdentifier(schemaOf(parts)) + u".sqlite_sequence";
    const QString name = sqliteString(parts.constLast() + u" identity seed");
    return u"; DELETE FROM " + sequence + u" WHERE name = " + name + u"; INSERT INTO " + sequence + u" (name, seq) VALUES ("
        + name + u", " + QString::number(identity.seed - identity.step) + u')';
}

// The schema's sqlite_sequence made sure of: a helper table with AUTOINCREMENT makes it.
QString Parser::sequenceOfSchema(const QStringList& parts)
{
    const QString helper = sqliteIdentifier(schemaOf(parts)) + u".\"identity sequence\"";
    return u"CREATE TABLE IF NOT EXISTS " + helper + u" (n INTEGER PRIMARY KEY AUTOINCREMENT); DROP TABLE " + helper + u"; ";
}

// TRUNCATE TABLE: the rows go and the identity starts again from its first value (its
// seed, or 1 when the table kept none).
QString Parser::truncateTable(const QStringList& parts)
{
    const QString sequence = sqliteIdentifier(schemaOf(parts)) + u".sqlite_sequence";
    return sequenceOfSchema(parts) + u"UPDATE " + sequence + u" SET seq = ifnull((SELECT seq FROM " + sequence
        + u" WHERE name = " + sqliteString(parts.constLast() + u" identity seed") + u"), 0) WHERE name = "
        + sqliteString(parts.constLast()) + u"; DELETE FROM " + tableName(parts);
}

// An identity that SQLite's AUTOINCREMENT cannot count (a step other than 1, a seed
// below 1): the table's row in sqlite_sequence holds the last value handed out, and
// a trigger moves each new row to the next one (tsql_identity_given records it for
// @@IDENTITY). A row given its value under IDENTITY_INSERT keeps it, and the identity
// goes on from there when the value lies beyond the last one, as on SQL Server. The
// helper table only makes sure the schema has a sqlite_sequence.
QString Parser::steppedIdentity(const QStringList& parts, const QString& column, const IdentityRule& identity, bool ifNotExists)
{
    const QString schema = sqliteIdentifier(schemaOf(parts));
    const QString sequence = schema + u".sqlite_sequence";
    const QString bareTable = sqliteIdentifier(parts.constLast());
    const QString name = sqliteString(parts.constLast());
    const QString start = QString::number(identity.seed - identity.step);
    QString text = u"; " + sequenceOfSchema(parts);
    if (!ifNotExists) // a new table: a row left by a dropped one of the same name counts no more
        text += u"DELETE FROM " + sequence + u" WHERE name = " + name + u"; ";
    text += u"INSERT INTO " + sequence + u" (name, seq) SELECT " + name + u", " + start + u" WHERE NOT EXISTS (SELECT 1 FROM "
        + sequence + u" WHERE name = " + name + u"); ";
    const QString explicitValue = u"tsql_identity_inserting(" + name + u')';
    const QString beyond = identity.step > 0 ? u"max"_qs : u"min"_qs;
    return text + u"CREATE TRIGGER IF NOT EXISTS " + schema + u'.' + sqliteIdentifier(parts.constLast() + u" identity")
        + u" AFTER INSERT ON " + bareTable + u" BEGIN UPDATE sqlite_sequence SET seq = iif(" + explicitValue + u", " + beyond
        + u"(seq, NEW.rowid), seq + (" + QString::number(identity.step) + u")) WHERE name = " + name + u"; SELECT RAISE(ABORT, "
        + sqliteString(QString::fromUtf8(serverErrorMessage(IdentityOverflowError, identityOverflowText(identity.type))))
        + u") WHERE NOT (SELECT " + identityInRange(identity.type, u"seq"_qs) + u" FROM sqlite_sequence WHERE name = " + name
        + u"); UPDATE " + bareTable
        + u" SET " + sqliteIdentifier(column) + u" = tsql_identity_given((SELECT seq FROM sqlite_sequence WHERE name = " + name
        + u")) WHERE rowid = NEW.rowid AND NOT " + explicitValue + u"; END";
}

// A column (an identity column is the table's rowid, and so its primary key) or a
// table constraint; empty for a primary key that names the identity column alone.
// A column's name goes to `column`; the columns of a PRIMARY KEY to the table's
// `keyColumns`, and `declaresKey` tells that this column or constraint declared one.
// A key column holds no NULL, as on SQL Server (SQLite would let it).
QString Parser::columnOrConstraint(TableDefinition& table, QString& column, bool& declaresKey)
{
    if (peek().isWord(u"CONSTRAINT") || peek().isWord(u"PRIMARY") || peek().isWord(u"UNIQUE"))
        return tableConstraint(table, declaresKey);
    const QString name = takeName();
    column = name;
    const QString type = columnType();
    m_createdTypes.insert(m_createdTable + u'.' + name.toLower(), QString(type).remove(collate).remove(u" real"_qs));
    QString definition = sqliteIdentifier(name) + u' ' + type;
    bool identity = false;
    while (true) {
        if (acceptWord(u"NULL"))
            continue;
        if (acceptWord(u"CONSTRAINT"))
            takeName();
        else if (acceptWord(u"NOT")) {
            expectWord(u"NULL");
            definition += u" NOT NULL";
        } else if (acceptWord(u"PRIMARY")) {
            expectWord(u"KEY");
            acceptWord(u"CLUSTERED") || acceptWord(u"NONCLUSTERED");
            declaresKey = true;
            table.keyColumns.append(name);
            if (!identity)
                definition += definition.contains(u" NOT NULL") ? u" PRIMARY KEY"_qs : u" NOT NULL PRIMARY KEY"_qs;
        } else if (acceptWord(u"UNIQUE")) {
            definition += u" UNIQUE";
        } else if (acceptWord(u"DEFAULT")) {
            definition += u" DEFAULT (" + parsePrimary().sql + u')';
        } else if (acceptWord(u"IDENTITY")) {
            IdentityRule& identityRule = table.identity;
            if (acceptSymbol(u"(")) {
                identityRule.seed = signedWhole();
                expectSymbol(u",");
                const Token& stepToken = peek();
                identityRule.step = signedWhole();
                if (identityRule.step == 0)
                    syntaxError(stepToken);
                expectSymbol(u")");
            }
            if (type != u"int" && type != u"bigint" && type != u"smallint" && type != u"tinyint")
                syntaxError(peek());
            if (!table.identityColumns.isEmpty())
                throw TsqlSyntaxError(2744, QStringLiteral("Multiple identity columns specified for table '%1'. Only one identity "
                                                           "column per table is allowed.").arg(m_createdTable));
            identityRule.type = type;
            definition = identityColumnDefinition(sqliteIdentifier(name), type, !identityRule.stepped());
            identity = true;
            table.identityColumns.append(name);
            m_createdTypes[m_createdTable + u'.' + name.toLower()] += IdentityMark;
        } else if (acceptWord(u"COLLATE")) {
            takeName(); // text columns always get the Polish collation
        } else {
            return definition;
        }
    }
}

// A whole number with an optional sign (an identity's seed and step).
qint64 Parser::signedWhole()
{
    const bool negative = acceptSymbol(u"-");
    if (!negative)
        acceptSymbol(u"+");
    const Token& number = take();
    bool whole = false;
    const qint64 value = number.text.toLongLong(&whole);
    if (!whole || number.type != Type::Number)
        syntaxError(number);
    return negative ? -value : value;
}

QString Parser::tableConstraint(TableDefinition& table, bool& declaresKey)
{
    QString text;
    if (acceptWord(u"CONSTRAINT"))
        text = u"CONSTRAINT " + sqliteIdentifier(takeName()) + u' ';
    if (acceptWord(u"PRIMARY")) {
        expectWord(u"KEY");
        text += u"PRIMARY KEY";
    } else {
        expectWord(u"UNIQUE");
        text += u"UNIQUE";
    }
    acceptWord(u"CLUSTERED") || acceptWord(u"NONCLUSTERED");
    expectSymbol(u"(");
    QStringList names;
    do {
        names.append(takeName());
        acceptWord(u"ASC") || acceptWord(u"DESC");
    } while (acceptSymbol(u","));
    expectSymbol(u")");
    if (!text.endsWith(u"PRIMARY KEY"))
        return text + u" (" + columnList(names) + u')';
    declaresKey = true;
    table.keyColumns.append(names);
    if (names.size() == 1 && table.identityColumns.contains(names.constFirst(), Qt::CaseInsensitive))
        return {};
    return text + u" (" + columnList(names) + u')';
}

QString Parser::columnList(const QStringList& names)
{
    QStringList columns;
    for (const QString& name : names)
        columns.append(sqliteIdentifier(name));
    return columns.join(u", ");
}

// The SQL Server type as declared (the backend reads field types from it), with the
// Polish collation on texts and dates. SQLite's affinity follows from the name:
// char types are TEXT, int types INTEGER, the others NUMERIC (which keeps GUIDs and
// ISO dates as text).
QString Parser::columnType()
{
    const Token& type = take();
    if (!type.isWord())
        syntaxError(type);
    QString declared = type.upper.toLower();
    if (acceptSymbol(u"(")) {
        QStringList sizes;
        do {
            if (acceptWord(u"MAX"))
                sizes.append(u"max"_qs);
            else if (peek().type == Type::Number)
                sizes.append(take().text);
            else
                syntaxError(peek());
        } while (acceptSymbol(u","));
        expectSymbol(u")");
        declared += u'(' + sizes.join(u',') + u')';
    }
    static const QSet<QString> collated = {u"VARCHAR"_qs, u"NVARCHAR"_qs, u"CHAR"_qs, u"NCHAR"_qs, u"TEXT"_qs, u"NTEXT"_qs,
                                           u"UNIQUEIDENTIFIER"_qs, u"DATETIME"_qs, u"SMALLDATETIME"_qs, u"DATE"_qs};
    static const QSet<QString> plain = {u"INT"_qs, u"SMALLINT"_qs, u"TINYINT"_qs, u"BIGINT"_qs, u"BIT"_qs, u"MONEY"_qs,
                                        u"SMALLMONEY"_qs, u"DECIMAL"_qs, u"NUMERIC"_qs, u"FLOAT"_qs, u"REAL"_qs,
                                        u"VARBINARY"_qs, u"BINARY"_qs, u"IMAGE"_qs};
    if (type.upper == u"INTEGER")
        return u"int"_qs;
    if (type.upper == u"SYSNAME")
        return u"nvarchar(128)" + collate;
    if (collated.contains(type.upper))
        return declared + collate;
    if (plain.contains(type.upper))
        return withExactAmountAffinity(declared);
    throw TsqlSyntaxError(2715, QStringLiteral("Column, parameter, or variable #1: Cannot find data type %1.").arg(type.text));
}

QString Parser::parseDropTable(bool ifExists)
{
    expectWord(u"TABLE");
    const QString name = tableName(takeMultipartName());
    if (peek().isSymbol(u","))
        syntaxError(peek()); // one table a statement
    return u"DROP TABLE " + QString(ifExists ? u"IF EXISTS "_qs : QString()) + name;
}

// IF OBJECT_ID('tempdb..#X') IS NOT NULL DROP TABLE #X (also written with
// "(SELECT OBJECT_ID(...))" and parentheses), and IF OBJECT_ID(...) IS NULL
// CREATE TABLE: the only conditions the program writes.
QString Parser::parseIfObjectId()
{
    const Token& ifToken = peek(-1);
    int open = 0;
    while (acceptSymbol(u"(")) {
        ++open;
        acceptWord(u"SELECT");
    }
    if (!acceptWord(u"OBJECT_ID"))
        syntaxError(ifToken);
    expectSymbol(u"(");
    if (peek().type != Type::String)
        syntaxError(peek());
    const QString object = tableName(take().text.split(u'.'));
    expectSymbol(u")");
    while (open > 0 && acceptSymbol(u")"))
        --open;
    expectWord(u"IS");
    const bool exists = acceptWord(u"NOT");
    expectWord(u"NULL");
    for (; open > 0; --open)
        expectSymbol(u")");
    const Token& bodyStart = peek();
    QString text;
    QString expected;
    if (exists && acceptWord(u"DROP")) {
        text = parseDropTable(true);
        expected = u"DROP TABLE IF EXISTS " + object;
    } else if (!exists && acceptWord(u"CREATE")) {
        text = parseCreateTable(true);
        expected = u"CREATE TABLE IF NOT EXISTS " + object + u" (";
        if (text.startsWith(u"CREATE TEMP "))
            expected.insert(7, u"TEMP "_qs);
    }
    if (expected.isEmpty() || !text.startsWith(expected))
        syntaxError(bodyStart);
    if (peek().isWord(u"ELSE"))
        syntaxError(peek());
    return text;
}

} // namespace data::sqlite::tsql::parsing
