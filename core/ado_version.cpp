#include "core/ado_version.h"

#include "core/delay.h"
#include "core/f_start.h"

#include <QtCore/QLocale>
#include <cmath>
#include <exception>
#include <utility>

namespace {

constexpr double RequiredVersion = 2.3;

// The version our data layer carries; the embedded server that is always built
// in makes it available on every machine.
QString dataLayerVersion()
{
    return QStringLiteral("2.8");
}

AdoVersionProbe& installedProbe()
{
    static AdoVersionProbe probe = dataLayerVersion;
    return probe;
}

QString versionText(double version)
{
    return QString::number(version, 'g', 15);
}

} // namespace

ScopedAdoVersionProbe::ScopedAdoVersionProbe(AdoVersionProbe probe)
    : m_previous(std::exchange(installedProbe(), std::move(probe)))
{
}

ScopedAdoVersionProbe::~ScopedAdoVersionProbe()
{
    installedProbe() = std::move(m_previous);
}

bool GetADOVersion(double& version)
{
    try {
        QString text = installedProbe()();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool isNumber = false;
        const double number = QLocale::c().toDouble(text.trimmed(), &isNumber);
        if (!isNumber || !std::isfinite(number))
            return false;
        version = number;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CheckADOVersion()
{
    double installed = 0;
    if (!GetADOVersion(installed)) {
        SetSplashStatus(QStringLiteral("Bibloteka ADO OLE nie zainstalowana !!!"));
        Delay(2000);
        return true;
    }
    if (installed < RequiredVersion) {
        SetSplashStatus(QStringLiteral("Trzeba zainstalować nowszą wersję bibloteki ADO OLE !!!"));
        Delay(2000);
        SetSplashStatus(QStringLiteral("aktualnie zainstalowana wersja ") + versionText(installed)
                        + QStringLiteral(", wymagana >= ") + versionText(RequiredVersion));
        Delay(2000);
        return true;
    }
    SetSplashStatus(QStringLiteral("Bibloteka ADO OLE zainstalowana : wersja ") + versionText(installed));
    Delay(500);
    return false;
}
