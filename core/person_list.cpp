#include "core/person_list.h"

#include "core/globals.h"
#include "core/text_routines.h"
#include "platform/data/dataset.h"
#include "platform/widgets/radio_group.h"

void DeclarePersonListParameters(data::DataSet& list)
{
    data::Parameters& params = list.parameters();
    params.add(QStringLiteral("@JK"), data::FieldType::SmallInt);
    params.add(QStringLiteral("@Kto1"), data::FieldType::TinyInt);
    params.add(QStringLiteral("@Kto2"), data::FieldType::TinyInt);
    params.add(QStringLiteral("@Kolejnosc"), data::FieldType::TinyInt);
    params.add(QStringLiteral("@Uz"), data::FieldType::Text, 20);
}

void SetPersonListParameters(data::DataSet& list, qint16 kto1, qint16 kto2, qint16 kolejnosc)
{
    list.param(QStringLiteral("@JK")).setValue(CurrentJK);
    list.param(QStringLiteral("@Kto1")).setValue(kto1);
    list.param(QStringLiteral("@Kto2")).setValue(kto2);
    list.param(QStringLiteral("@Kolejnosc")).setValue(kolejnosc);
    list.param(QStringLiteral("@Uz")).setValue(RestrictedLogin);
}

// The server is asked also for the login of the connection, so that a person
// locked for it stays hidden whatever the program takes its login to be; a
// system administrator's own restriction rows never lock anyone, as in the
// work database's views of locked persons.
QString PersonLockedCondition(const QString& alias)
{
    return QStringLiteral("(dbo.pl_PracTak(%1.JK, :%2, %1.Jedn, %1.Komorka, %1.NrListy) = 0 "
                          "OR (IS_SRVROLEMEMBER('sysadmin') = 0 "
                          "AND dbo.pl_PracTak(%1.JK, SUSER_SNAME(), %1.Jedn, %1.Komorka, %1.NrListy) = 0))")
        .arg(alias, QLatin1String(LockingLoginParameter));
}

QString LockingLogin()
{
    return RestrictedLogin.isNull() ? QStringLiteral("") : RestrictedLogin;
}

widgets::RadioGroup* NewPersonKindFilter(QWidget* parent)
{
    auto* group = new widgets::RadioGroup(
        QString(), {QStringLiteral("Wszyscy"), QStringLiteral("Pracownicy"), QStringLiteral("Pozostali")}, parent);
    group->setObjectName(QStringLiteral("xCo"));
    return group;
}

widgets::RadioGroup* NewEmploymentFilter(QWidget* parent)
{
    auto* group = new widgets::RadioGroup(
        QString(), {QStringLiteral("Wszyscy"), QStringLiteral("Zatrudnieni"), QStringLiteral("Zwolnieni")}, parent);
    group->setObjectName(QStringLiteral("xCo1"));
    return group;
}

QString SearchPersonByNumberOrMask(const QString& text, const PersonSearchStep& find)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber && number > 0)
        return find(PersonSearchKey::Number, number);
    const QString mask = LikePatternOfMask(text);
    const QString found = find(PersonSearchKey::NameMask, mask);
    return found.isEmpty() ? find(PersonSearchKey::NameMask, QString(mask + u'%')) : found;
}
