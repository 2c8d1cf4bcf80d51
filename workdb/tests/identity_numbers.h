#pragma once
// The check digits of the Polish identity numbers that the demo's persons and
// employers carry.

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

namespace workdb_test {

inline int weightedSum(const QString& digits, const QList<int>& weights)
{
    int sum = 0;
    for (int i = 0; i < weights.size(); ++i)
        sum += digits[i].digitValue() * weights[i];
    return sum;
}

// A PESEL number: eleven digits, the birth date first (the month plus 20 from
// 2000), its check digit last.
inline bool validPesel(const QString& pesel, const QDate& born)
{
    if (!QRegularExpression(QStringLiteral("^\\d{11}$")).match(pesel).hasMatch())
        return false;
    const int check = (10 - weightedSum(pesel, {1, 3, 7, 9, 1, 3, 7, 9, 1, 3}) % 10) % 10;
    const int monthOffset = born.year() >= 2000 ? 20 : 0;
    return check == pesel[10].digitValue() &&
           pesel.left(6) == QString::asprintf("%02d%02d%02d", born.year() % 100, born.month() + monthOffset, born.day());
}

} // namespace workdb_test
