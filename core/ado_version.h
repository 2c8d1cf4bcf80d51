#pragma once
// The start-up check of the data-access library: present, and in version 2.3 or
// later, else the program closes. Our data layer answers its version when the
// driver of the configured backend is available.
//
// Tests feed other versions through ScopedAdoVersionProbe:
//
//     ScopedAdoVersionProbe probe([] { return QStringLiteral("2.29"); });
//     QVERIFY(CheckADOVersion());     // the program must close
//
// A probe that throws or answers an empty text stands for a missing library.

#include <QtCore/QString>
#include <functional>

using AdoVersionProbe = std::function<QString()>;

class ScopedAdoVersionProbe {
public:
    explicit ScopedAdoVersionProbe(AdoVersionProbe probe);
    ~ScopedAdoVersionProbe();
    ScopedAdoVersionProbe(const ScopedAdoVersionProbe&) = delete;
    ScopedAdoVersionProbe& operator=(const ScopedAdoVersionProbe&) = delete;

private:
    AdoVersionProbe m_previous;
};

// The installed version as a number; false when the library is missing or its
// version text is not a number.
bool GetADOVersion(double& version);

// Shows the outcome on the splash, with its pauses; true when the program must close.
bool CheckADOVersion();
