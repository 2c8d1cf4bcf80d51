// The declaration window's printing from the template (and its designer) and
// the writing of the XML files, with the folder and template choices.

#include "declarations/declaration_window.h"
#include "declarations/declaration_window_parts.h"

#include "core/globals.h"
#include "core/f_dane.h"
#include "core/shared_data.h"
#include "core/templates_folder.h"
#include "declarations/r_PIT11XML.h"
#include "platform/settings/settings.h"
#include "platform/template/template_report.h"
#include "platform/widgets/file_dialog_filter.h"
#include "platform/widgets/radio_group.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

using namespace declaration_window;

// An injected FolderChooser, when set, replaces the Qt dialog.
void TDeclarationForm::klSciezkaClick()
{
    const QString title = QStringLiteral("Wybierz katalog:");
    const QString chosen = FolderChooser() ? FolderChooser()(title, wSc->text())
                                           : QFileDialog::getExistingDirectory(this, title, wSc->text(),
                                                                               QFileDialog::DontUseNativeDialog);
    // A cancelled choice leaves the path as it was. A chosen folder gets a trailing slash unless
    // it already ends in a separator.
    if (!chosen.isEmpty())
        wSc->setText(QDir::fromNativeSeparators(chosen).endsWith(u'/') ? chosen : chosen + QLatin1Char('/'));
}

void TDeclarationForm::klWzorzecClick()
{
    const QString name = QLatin1String(m_kind.templateName);
    // The filter alternates caption and pattern: a template name N gives "N
    // (N*.fr3)|N*.fr3|Wszystkie (*. *)|*.*". FileDialogFilter converts it for the Qt dialog.
    const QString filter = name + QStringLiteral(" (") + name + QStringLiteral("*.fr3)|") + name
                           + QStringLiteral("*.fr3|Wszystkie (*. *)|*.*");
    const QString title = QStringLiteral("Gdzie jest plik szablonu wydruku ?");
    const QString current = xWzorzec->text();
    const QString chosen = FileChooser() ? FileChooser()(title, current, filter)
                                         : QFileDialog::getOpenFileName(this, title, current, widgets::FileDialogFilter(filter), nullptr,
                                                                        QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty())
        xWzorzec->setText(chosen);
}

// --- printing and XML --------------------------------------------------------------------------

bool TDeclarationForm::CanPrint() const
{
    // A print needs a four-character year and a template path longer than three characters. Only
    // ReadyToPrint checks that the list has persons.
    return wRok->text().size() == 4 && TemplatePath.size() > 3;
}

// The chosen template and year allow a print, and the list has persons.
bool TDeclarationForm::ReadyToPrint()
{
    // TemplatePath is taken from the box before the check, so CanPrint and PrintDeclarations both
    // see the current choice.
    TemplatePath = xWzorzec->text();
    if (!CanPrint())
        return false;
    if (qPitw->isEmpty()) {
        answer(Warning, QStringLiteral("\r\nBrak danych  !!!"), CloseButton);
        return false;
    }
    return true;
}

void TDeclarationForm::btnDClick()
{
    if (ReadyToPrint())
        PrintDeclarations(false, true);
}

void TDeclarationForm::klEdWydrClick()
{
    // The designer opens even with an empty person list, unlike btnDClick.
    TemplatePath = xWzorzec->text();
    if (CanPrint())
        PrintDeclarations(true, true);
}

void TDeclarationForm::PrintDeclarations(bool design, bool reload)
{
    // Without reload, qPar and qPrint keep what they last opened; either way the print starts at
    // qPrint's first row.
    if (reload) {
        qPar->close();
        qPar->parameters().setValue(QStringLiteral("@JK"), CurrentJK);
        qPar->parameters().setValue(QStringLiteral("@Nazwisko"), xNazwisko->text());
        qPar->parameters().setValue(QStringLiteral("@Imie"), xImie->text());
        qPar->parameters().setValue(QStringLiteral("@Cel"), wCel->itemIndex());
        qPar->parameters().setValue(QStringLiteral("@pitR"), 1);
        qPar->open();
        qPrint->close();
        qPrint->open();
    }
    qPrint->first();
    templates::TemplateReport report;
    report.fallbackFolder = UserTemplatesFolder();
    report.loadFromFile(TemplatePath);
    // The template sees qPar as frxParPit and qPrint under this window's own data set name.
    report.setDataSet(QStringLiteral("frxParPit"), *qPar);
    report.setDataSet(QLatin1String(m_kind.printDataSetName), *qPrint);
    if (design)
        report.design(this);
    else
        report.showPreview(this);
}

XmlRunOutcome TDeclarationForm::runXml(bool xmlOnly)
{
    XmlRunRequest request;
    request.window = m_kind.window;
    request.unit = CurrentJK;
    request.yearText = wRok->text();
    request.purposeIndex = wCel->itemIndex();
    request.signatoryFirstName = xImie->text();
    request.signatoryLastName = xNazwisko->text();
    request.folder = wSc->text();
    request.collectiveName = wPlik->text();
    request.storageIndex = sXML->itemIndex();
    request.xmlOnly = xmlOnly;
    // Saved now, not only when the window closes: the next start looks there
    // for what a run killed in between left behind.
    WriteSetting(section(), prefsName(QStringLiteral("Katalog")), wSc->text());
    // ReloadPending is set on every exit, including a throw from RunXmlDeclarations.
    const auto logChanged = qScopeGuard([this] { ReloadPending = 1; });
    const XmlRunOutcome outcome = RunXmlDeclarations(SharedConnection(), request);
    // An empty UID keeps the last file UID already known.
    if (!outcome.lastFileUid.isEmpty())
        XmlFileUID = outcome.lastFileUid;
    return outcome;
}

void TDeclarationForm::btnXClick()
{
    if (wRok->text().size() != 4)
        return;
    if (qPitw->isEmpty()) {
        answer(Warning, QStringLiteral("\r\nBrak danych  !!!"), CloseButton);
        return;
    }
    const XmlRunOutcome outcome = runXml(true);
    // A preview follows only a run that returned a report file UID.
    if (outcome.reportFileUid.isEmpty())
        return;
    ReportFileUID = outcome.reportFileUid;
    previewFileReport();
}

void TDeclarationForm::btnWClick()
{
    if (!ReadyToPrint())
        return;
    // Printing follows only a run that reports finished.
    if (runXml(false).finished)
        PrintDeclarations(false, true);
}
