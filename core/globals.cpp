#include "core/globals.h"

#include "core/formats.h"
#include "core/templates_folder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

int CurrentJK = -1;
QString CurrentDatabase;
QString LoginName;
QString RestrictedLogin;
QString PickerCaller;
int ReportNumber = 0;
int CsvOperation = 0;
QString TemplatesFolder;
QString WaitCaption = QStringLiteral("...");

void InitGlobals()
{
    FixProcessFormats();
    CurrentJK = -1;
    CurrentDatabase.clear();
    LoginName.clear();
    RestrictedLogin.clear();
    PickerCaller.clear();
    ReportNumber = 0;
    CsvOperation = 0;
    TemplatesFolder = DefaultTemplatesFolder();
    WaitCaption = QStringLiteral("...");
}

QString ProgramFolder()
{
    QString folder = qEnvironmentVariable("R27_PROGRAM_DIR");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    folder = QDir::cleanPath(folder);
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString ProgramFileVersion()
{
    return QStringLiteral(R27_VERSION_TEXT);
}
