/*
 * Answers whether a code is on the tax authority's list of offices or of countries, read from the
 * enumerations of schemas bundled as resources. Each list is parsed once, on the first call that
 * needs it, into a function-local static. Office codes are also filtered: only those whose
 * description names an ordinary office are kept.
 */
#include "declarations/tax_codes.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>

namespace {

// Each value of a schema's enumerations with its description.
QHash<QString, QString> enumerationOf(const QString& resource)
{
    QHash<QString, QString> values;
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Brak listy kodów %1").arg(resource).toStdString());
    QXmlStreamReader xml(&file);
    QString value;
    // A documentation element is taken only while an enumeration value waits for one, and the
    // value is then cleared. A later documentation element with no new enumeration therefore
    // changes nothing, and a value that has no documentation keeps an empty description.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"enumeration") {
            value = xml.attributes().value(QStringLiteral("value")).toString();
            values.insert(value, QString());
        } else if (xml.name() == u"documentation" && !value.isEmpty()) {
            values.insert(value, xml.readElementText());
            value.clear();
        }
    }
    return values;
}

// The ordinary offices' names begin "URZĄD SKARBOWY", some with an ordinal
// before; the specialised ones are named after their voivodeship.
bool isOrdinaryOffice(const QString& name)
{
    // The match is case-sensitive and anchored at the start. An ordinal must be followed by a
    // blank, and the blank after SKARBOWY is required, so an empty description never matches.
    static const QRegularExpression ordinary(QStringLiteral(
        "^((PIERWSZY|DRUGI|TRZECI|CZWARTY|PIĄTY|SZÓSTY|SIÓDMY|ÓSMY|DZIEWIĄTY) )?URZĄD SKARBOWY "));
    return ordinary.match(name).hasMatch();
}

} // namespace

bool IsTaxOfficeCode(const QString& code)
{
    // If the resource cannot be opened, the exception leaves this static uninitialised, so the
    // next call tries to build it again.
    static const QSet<QString> ordinaryOffices = [] {
        const QHash<QString, QString> offices = enumerationOf(QStringLiteral(":/declarations/official/KodyUrzedowSkarbowych_v6-0E.xsd"));
        QSet<QString> codes;
        for (auto office = offices.cbegin(); office != offices.cend(); ++office)
            if (isOrdinaryOffice(office.value()))
                codes.insert(office.key());
        return codes;
    }();
    return ordinaryOffices.contains(code);
}

bool IsCountryCode(const QString& code)
{
    static const QHash<QString, QString> countries = enumerationOf(QStringLiteral(":/declarations/official/KodyKrajow_v6-0E.xsd"));
    return countries.contains(code);
}
