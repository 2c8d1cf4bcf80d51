#pragma once
// The data module: for now an empty holder.

#include <QtCore/QObject>
#include <QtCore/QPointer>

class TBazaDanych : public QObject {
    Q_OBJECT
public:
    explicit TBazaDanych(QObject* parent = nullptr);
};

// The one data module.
extern QPointer<TBazaDanych> BazaDanych;
