#pragma once
// How SQL functions registered with the embedded server (the T-SQL runtime, the
// work database's dbo.* functions) report a SQL Server error: they pass this
// text to sqlite3_result_error, and the backend files the error with that
// native number ("Syntax error converting datetime from character string." 241).
// It sits with the translator, the lowest data folder, which both sides include.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace data::sqlite {

inline QByteArray serverErrorMessage(int nativeError, const QString& description)
{
    return "R27#" + QByteArray::number(nativeError) + '#' + description.toUtf8();
}

// SQL Server's refusal of an identity value beyond its column's type ("int"),
// whichever check of the embedded server finds it.
constexpr int IdentityOverflowError = 8115;
inline QString identityOverflowText(const QString& type)
{
    return QStringLiteral("Arithmetic overflow error converting IDENTITY to data type %1.").arg(type);
}

// The native number and text of such a message; false for any other text.
inline bool parseServerErrorMessage(const QString& message, int* nativeError, QString* description)
{
    if (!message.startsWith(QLatin1String("R27#")))
        return false;
    const int hash = message.indexOf(u'#', 4);
    bool ok = false;
    const int native = message.mid(4, hash - 4).toInt(&ok);
    if (hash < 0 || !ok)
        return false;
    *nativeError = native;
    *description = message.mid(hash + 1);
    return true;
}

} // namespace data::sqlite
