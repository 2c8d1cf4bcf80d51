#pragma once
// TEMPORARY stand-in until the globals land.
#include <QtCore/QString>
extern int CurrentJK;
extern QString CurrentDatabase;
extern int ReportNumber;
extern QString WaitCaption;
