#pragma once
// The person lists of the pickers and of the employees window: the procedures
// pl_WykazOsob... take the calculation unit (@JK), the kind of person (@Kto1:
// all, employees, others), the employment (@Kto2: all, employed, dismissed),
// the order (@Kolejnosc) and the restricted login (@Uz). The two filters are
// radio groups `xCo` and `xCo1` beside the list.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QtGlobal>
#include <functional>

class QWidget;
namespace data {
class DataSet;
}
namespace widgets {
class RadioGroup;
}

// The search box of a person list: a whole number above 0 is a personal number,
// anything else a name mask ("*" and "?"), tried as typed and then with "%"
// appended. `find` runs one look-up, by the number or by the LIKE pattern, and
// answers the UID it found, empty when none; the first UID found is answered.
enum class PersonSearchKey { Number, NameMask };
using PersonSearchStep = std::function<QString(PersonSearchKey key, const QVariant& value)>;
QString SearchPersonByNumberOrMask(const QString& text, const PersonSearchStep& find);

// Declares the five parameters on the list.
void DeclarePersonListParameters(data::DataSet& list);
// Gives them the filters and the order, the current unit and the restricted login.
void SetPersonListParameters(data::DataSet& list, qint16 kto1, qint16 kto2, qint16 kolejnosc);

// Restricted access in the client's own SQL texts: a condition true when the
// person of the tblPracownicy row under `alias` is locked for the restricted
// login (bound as the parameter LockingLoginParameter, value LockingLogin()) or
// for the login of the connection (SUSER_SNAME()), whatever the program takes
// its login to be. A system administrator (server role sysadmin) is never
// restricted: his own restriction rows lock no one.
QString PersonLockedCondition(const QString& alias);
inline constexpr char LockingLoginParameter[] = "OgrUz";
QString LockingLogin();

// `xCo`: "Wszyscy", "Pracownicy", "Pozostali".
widgets::RadioGroup* NewPersonKindFilter(QWidget* parent);
// `xCo1`: "Wszyscy", "Zatrudnieni", "Zwolnieni".
widgets::RadioGroup* NewEmploymentFilter(QWidget* parent);
