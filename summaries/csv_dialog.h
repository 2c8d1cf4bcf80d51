#pragma once
// The CSV export dialog: the user names the folder and the file (and, for two
// exports, the columns) of the export whose code is in CsvOperation; the
// dialog remembers them per user, calculation unit and code, and calls the
// writer of the code. A failure is shown in the dialog, which stays open.

#include "core/child_windows.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TfCSV : public TChildForm {
    Q_OBJECT
public:
    TfCSV();

    void FormCreate() override;

    // The folder browser of "&Przeglądaj..." (tests answer it): title in, the
    // chosen folder out, empty when cancelled.
    using FolderChooser = std::function<QString(QWidget* owner, const QString& title)>;
    static void SetFolderChooser(FolderChooser chooser);

protected:
    void FormClose() override;

private:
    void buildForm();
    void wireHandlers();
    void browseClick();
    void saveClick();
    void cancelClick();
    QString section() const;
    QString readSaved(const QString& name) const;
    void save(const QString& name, const QString& value) const;
    // The full path of the file, or an empty text after showing why there is none.
    QString filePath();
    bool writeFile(int code, const QString& path);

    QString m_code;
    QString m_prefix;

    QWidget* btnPan = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* paPola = nullptr;
    QWidget* paUw1 = nullptr;
    QWidget* paKlawisze = nullptr;
    QLineEdit* xXMLs = nullptr;
    QPushButton* bltSc = nullptr;
    QLineEdit* xXMLp = nullptr;
    QLabel* paPolaCaption = nullptr;
    QLineEdit* xPola = nullptr;
    QLabel* paUwagi = nullptr;
    QPushButton* btnYES = nullptr;
    QPushButton* btnNO = nullptr;
};

// Registers the dialog with the summaries window and the main window.
void RegisterCsvExport();
