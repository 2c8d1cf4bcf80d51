#pragma once
// The parameters of one report run. The summaries window fills them when it is
// created and collects its parameter controls into them before every run; the
// report dispatcher and forms, the template runner and the CSV writers read them
// while the summaries window is open. An empty text means "not given"; a date is
// given only when its text is not empty.

#include "platform/data/currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>
#include <cstdint>

struct TReportParams {
    QString TemplateName;
    QString Title;
    QString VersionLine;
    QString PrefsPrefix;
    bool IsTemplateReport = false;
    int32_t ReportNo = 0;
    QString ReportNoText;
    int32_t RokOd = 0;
    uint16_t MiesOd = 0;
    int32_t RokDo = 0;
    uint16_t MiesDo = 0;
    int32_t Flag = 0;
    QDateTime DataOd;
    QDateTime DataDo;
    QString DataOdText;
    QString DataDoText;
    QDateTime DataWOd;
    QDateTime DataWDo;
    QString DataWOdText;
    QString DataWDoText;
    QString UIDp;
    QString UIDl;
    QString UIDs;
    QString Jedn;
    QString Komorka;
    QString Listy;
    QString RZ;
    QString SP;
    QString Text1;
    QString Text2;
    QString Text3;
    QString Text4;
    QString TemplatePath;
    int32_t Option = 0;
    int32_t Choice1 = 0;
    int32_t Choice2 = 0;
    int32_t Choice3 = 0;
    int32_t Choice4 = 0;
    int32_t Sortowanie = 0;
    QString Text5;
    Currency Kwota;
    QDateTime DataWydruku;
    QString Text6;
};

// The record of the open summaries window (at most one is open at a time).
extern TReportParams ReportParams;

// The open summaries window, or nullptr. The report dispatcher, the factories of
// the report catalogue and the forms' Prepare() read a few of its controls, by
// the names core/summaries_controls.h declares. The summaries subsystem sets the
// lookup through RegisterSummariesWindowLookup (core/subsystem_hooks.h).
QWidget* OpenSummariesWindow();
