#pragma once
// The program's own report preview window: zoom, paging, print options and
// printing, saving in the report file format or through the export filters,
// and loading a saved report.
//
// Errors of printing, saving, exporting and loading are not the window's to
// tell: they go to the application's error handler (HandleCurrentException),
// which logs and shows them. Only a missing file and a saved report that cannot
// be read (damaged, foreign) are told to the user by the window itself.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QToolButton;
class QPrinter;

#include "platform/report/report_printer.h"

namespace report {
class PreviewWidget;
}  // namespace report

// The up-down control beside the zoom edit: a position between a minimum and a
// maximum that its arrows move by a step and that is shown in the edit.
class TZoomUpDown : public QWidget {
    Q_OBJECT
public:
    TZoomUpDown(QLineEdit* associate, QWidget* parent);
    int position() const { return m_position; }
    // Clamps to the range and writes the edit's text; emits nothing.
    void setPosition(int position);
    static constexpr int Minimum = 20;
    static constexpr int Maximum = 200;
    static constexpr int Increment = 5;

Q_SIGNALS:
    // The user moved the position with an arrow.
    void changed(int position);

private:
    void step(int direction);
    QLineEdit* m_associate;
    int m_position = Minimum;
};

class TfMojePreview : public QWidget {
    Q_OBJECT
public:
    TfMojePreview(QWidget* owner, report::ReportPrinter* printer);
    ~TfMojePreview() override;

    // "Strona  n z  m" in status panel 1.
    void ShowPageInfo();

    // The file types of the save dialog: the report file first, then the
    // printer's export filters.
    QStringList saveFileTypes() const;
    // Saves as file type n (1 = the report file, n >= 2 = export filter n - 2).
    // Throws what the printer or the export filter throws.
    void saveReport(const QString& path, int fileType);
    // A missing, damaged or foreign file is refused through showMessage.
    void loadReport(const QString& path);

    report::PreviewWidget* preview() const { return QRPreview; }
    QString progressText() const;
    QString pageInfoText() const;

    // Dialogs, replaceable for tests. The save chooser returns the path and sets
    // the chosen file type (1-based); an empty path cancels.
    std::function<QString(const QStringList& types, int& fileType)> chooseSaveFile;
    std::function<QString()> chooseLoadFile;
    std::function<void(const QString& message)> showMessage;
    // The print dialog (printer, copies, pages); answers whether it was confirmed.
    std::function<bool(QPrinter& printer, int pageCount)> printDialog;
    // Whether the system has a printer set up.
    std::function<bool()> printerSetUp;

    // Told when "Drukuj" finds no printer set up, before the print dialog
    // offers printing to a file.
    static inline const QString NoPrinterText =
        QStringLiteral("Nie skonfigurowano żadnej drukarki. Wydruk można zapisać do pliku PDF.");

public Q_SLOTS:
    void onPageAvailable(int pageCount);
    void onProgressUpdate(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBar(class QToolBar* bar);
    QToolButton* addButton(QToolBar* bar, const QString& name, const QString& hint, int standardIcon);
    // The button's clicks run the handler through the error handler's guard.
    void onClick(QToolButton* button, std::function<void()> handler);
    bool handleKey(QKeyEvent* event);
    void goToPage(int page);
    void enableActions();
    void printerGone();
    void zoomEntered();
    void SaveReportClick();
    void PrintClick();
    void LoadReportClick();

    QPointer<report::ReportPrinter> m_printer;
    int m_lastProgress = 0;

    report::PreviewWidget* QRPreview;
    QLabel* m_panelProgress;
    QLabel* m_panelPage;
    QToolButton* ZoomFit;
    QToolButton* Zoom100;
    QToolButton* ZoomToWidth;
    QLineEdit* EdZoom;
    TZoomUpDown* UpDownZoom;
    QToolButton* FirstPage;
    QToolButton* PreviousPage;
    QToolButton* NextPage;
    QToolButton* LastPage;
    QToolButton* PrintSetup;
    QToolButton* Print;
    QToolButton* SaveReport;
    QToolButton* LoadReport;
    QToolButton* ExitButton;
    QButtonGroup* m_zoomGroup;
};

// Opens TfMojePreview for the report engine's previews.
class TQRMDIPreviewInterface : public report::PreviewInterface {
public:
    // A preview window for the printer, shown without waiting.
    TfMojePreview* Show(report::ReportPrinter* printer) override;
    // A preview window shown until it is closed; returns when it has been
    // (the window has then freed itself, so the answer is null).
    TfMojePreview* ShowModal(report::ReportPrinter* printer) override;
};

// Registers TQRMDIPreviewInterface as the engine's preview window.
void RegisterMojePreview();
