#pragma once
// Printing report forms on the demo database as the user sees them: the form is
// created under a shown preview, through the demo server's own procedures; every
// text of its document must fit its box; the document goes to a PDF whose text
// is checked, and the preview to a PNG.

#include "core/tests/snapshot.h"
#include "platform/report/page_renderer.h"
#include "platform/report/report_export.h"
#include "reportkit/f_MojePreview.h"
#include "reportkit/tests/report_fixture.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>

inline bool PdfToTextMissing() { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// The PDF's text as pdftotext lays it out.
inline QString PdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

inline void SetReportPeriod(const QDate& from, const QDate& to)
{
    ReportParams.DataOd = QDateTime(from, QTime());
    ReportParams.DataOdText = from.toString(QStringLiteral("dd-MM-yyyy"));
    ReportParams.DataDo = QDateTime(to, QTime());
    ReportParams.DataDoText = to.toString(QStringLiteral("dd-MM-yyyy"));
}

// Prints `form` (report `number`) to `pdf` and checks that its text holds every
// part of `expected`. Runs of blanks are compared as one: pdftotext does not keep
// them (a signature line "_ _ _" comes out as underscores only). The preview is
// saved as "report_<number>_<form's name>".
inline void PrintDemoReport(ReportFixture& fx, TReportForm& form, int number, const QSize& previewSize,
                            const QString& pdf, const QStringList& expected)
{
    report::ReportPrinter printer;
    TfMojePreview preview(nullptr, &printer);
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(previewSize);
    preview.show();
    form.Create();
    printer.prepare(form.qRep);
    QVERIFY2(fx.handledErrors.isEmpty(), qPrintable(fx.handledErrors.join(u'\n')));
    const QStringList overprinting = report::textsLeavingTheirBoxes(printer.document());
    QVERIFY2(overprinting.isEmpty(), qPrintable(overprinting.join(u'\n')));

    report::exportDocument(printer.document(), report::ExportFormat::Pdf, pdf);
    const QString text = PdfText(pdf).simplified();
    for (const QString& part : expected)
        QVERIFY2(text.contains(part.simplified()), qPrintable(part));
    SaveSnapshot(&preview, QStringLiteral("report_%1_%2").arg(number).arg(form.objectName()));
}
