#include "core/globals.h"
int CurrentJK = -1;
QString CurrentDatabase;
int ReportNumber = 0;
QString WaitCaption = QStringLiteral("...");
