#pragma once
// The data module: the program's one database connection and the data sets that
// several windows share. One instance, BazaDanych, created at start-up.

#include "core/child_windows.h"
#include "platform/data/connection.h"
#include "platform/data/dataset.h"

#include <QtCore/QObject>

class TBazaDanych : public QObject {
    Q_OBJECT
public:
    static constexpr int ConnectionTimeoutSeconds = 90;
    static constexpr int ParTimeoutSeconds = 300;

    // Becomes BazaDanych.
    explicit TBazaDanych(QObject* parent = nullptr);

    // The connection; the login sets its parameters and opens it.
    data::Connection* const SERWER;
    // Scratch data set: callers set a SELECT text, open, read and close it.
    data::DataSet* const qPom;
    // The employer's settings row for report templates, with the NIP and REGON
    // split into single characters, the version line and the print date.
    data::DataSet* const qPar;

    static QString qParSql();
};

// The data module's connection; nullptr while there is no data module.
data::Connection* SharedConnection();
