#include "core/f_dane.h"

QPointer<TBazaDanych> BazaDanych;

TBazaDanych::TBazaDanych(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("BazaDanych"));
}
