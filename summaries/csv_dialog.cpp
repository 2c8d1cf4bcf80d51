/*
 * Provides a dialog that asks for a folder, a file name and, for some operation codes, a field
 * list, and then writes a CSV file for the code held in CsvOperation. FormCreate derives the
 * settings section from the code and a key prefix from CurrentJK, then fills the edits from saved
 * values. That means it must run before readSaved or save is called. saveClick checks the inputs
 * through filePath, saves them and hands the writing to WriteCsvOfCode. A failure keeps the dialog
 * open with the reason shown. Cancel and close both reset CsvOperation to 0. RegisterCsvExport
 * registers the window, the dialog opener, the CSV writers and the dataset preparer.
 */
#include "summaries/csv_dialog.h"

#include "core/errors.h"
#include "core/globals.h"
#include "core/subsystem_hooks.h"
#include "core/u_SysExceptions.h"
#include "platform/files/file_safety.h"
#include "platform/settings/settings.h"
#include "summaries/csv_report_writers.h"
#include "summaries/csv_window_writers.h"
#include "summaries/csv_writer.h"
#include "summaries/report_datasets.h"
#include "summaries/summaries_hooks.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// One name serves as the object name, as part of the settings section and as the key under which
// the window is registered.
const QString FormName = QStringLiteral("fCSV");

const QString NoFolderText = QStringLiteral("Musi być podana ścieżka gdzie ma powstać plik !!!");
const QString CannotMakeFolderText = QStringLiteral("Nie mogę utworzyć podanej ścieżki  !!!");
const QString NoFileNameText = QStringLiteral("Musi być podana nazwa pliku CSV  !!!");
const QString BadFileNameText =
    QStringLiteral("Nazwa pliku nie może zawierać znaków \"/\", \"\\\" ani \"..\"  !!!");
const QString WritingText = QStringLiteral(" Prosze czekać - tworze plik !!!");
const QString NotWrittenText = QStringLiteral("Plik nie został utworzony !!!");

// These are the default field lists for codes 533 and 534. FormCreate shows them, but a saved
// "Pola" value replaces them.
const QString Columns533 = QStringLiteral("Lp,Osoba,Stanowisko,Jednostka,Pesel,AdresZam,TypBadania,DataWaznosci");
const QString Columns534 =
    QStringLiteral("Osoba,Jednostka,Stanowisko,DataUrodzenia,MIejsceUrodzenia,DataZdobycia,DataWaznosci");

TfCSV::FolderChooser& folderChooser()
{
    // This is a function-local static, so it is built on first use. It stays empty until
    // SetFolderChooser fills it.
    static TfCSV::FolderChooser chooser;
    return chooser;
}

QString chooseFolder(QWidget* owner, const QString& title)
{
    // When a chooser has been set, it replaces the Qt folder dialog.
    if (folderChooser())
        return folderChooser()(owner, title);
    return QFileDialog::getExistingDirectory(owner, title, QString(), QFileDialog::DontUseNativeDialog);
}

// The reason of a failed export as the user reads it, in Polish: the
// program's own errors carry Polish texts, the others are told by their kind.
QString FailureReason(const std::exception& error)
{
    // A database error with records is described by its first record. With no records, it falls
    // through to the checks below.
    if (const auto* server = dynamic_cast<const data::DatabaseError*>(&error); server && !server->records().isEmpty())
        return ServerErrorForUser(server->records().first());
    // The program's own errors and file errors show their what() text, decoded as UTF-8.
    if (dynamic_cast<const AppError*>(&error) || dynamic_cast<const files::FileError*>(&error))
        return QString::fromUtf8(error.what());
    const QString kind = ErrorKindText(ErrorClassName(error));
    // An error class with no known kind text is shown as "Błąd programu (class name).".
    return kind.isEmpty() ? QStringLiteral("Błąd programu (%1).").arg(ErrorClassName(error)) : kind;
}

bool IsBadFileName(const QString& name)
{
    // The check rejects any slash, any backslash or ".." anywhere in the name, so "a..b" is
    // refused too.
    return name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String(".."));
}

// A panel of one row: a caption on the left and the controls after it.
QWidget* captionedPanel(QWidget* parent, const char* name, const QString& caption, QLabel** captionLabel = nullptr)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(caption, panel);
    // The shared minimum width lines the edits up across the rows.
    label->setMinimumWidth(110);
    row->addWidget(label);
    if (captionLabel)
        *captionLabel = label;
    return panel;
}

QLineEdit* editIn(QWidget* panel, const char* name)
{
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QString::fromLatin1(name));
    // This relies on the panel's layout being the row that captionedPanel created, so the edit
    // lands after the caption.
    panel->layout()->addWidget(edit);
    return edit;
}

} // namespace

TfCSV::TfCSV()
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Tworzenie pliku CSV"));
    resize(520, 250);
    buildForm();
    wireHandlers();
}

void TfCSV::buildForm()
{
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);
    btnPan = new QWidget(this);
    btnPan->setObjectName(QStringLiteral("btnPan"));
    btnPan->setFixedHeight(6);
    form->addWidget(btnPan);

    Panel1 = captionedPanel(this, "Panel1", QStringLiteral(" Ścieżka"));
    xXMLs = editIn(Panel1, "xXMLs");
    bltSc = new QPushButton(QStringLiteral("&Przeglądaj..."), Panel1);
    bltSc->setObjectName(QStringLiteral("bltSc"));
    bltSc->setAutoDefault(false);
    Panel1->layout()->addWidget(bltSc);
    form->addWidget(Panel1);

    Panel2 = captionedPanel(this, "Panel2", QStringLiteral(" Nazwa pliku"));
    xXMLp = editIn(Panel2, "xXMLp");
    form->addWidget(Panel2);

    // The caption stays empty and the edit stays hidden unless FormCreate sees code 533 or 534.
    paPola = captionedPanel(this, "paPola", QString(), &paPolaCaption);
    xPola = editIn(paPola, "xPola");
    const QString hint = QStringLiteral("Wykaz pól do zapisania w pliku  csv");
    xPola->setToolTip(hint);
    xPola->setStatusTip(hint);
    xPola->hide();
    form->addWidget(paPola);

    paUwagi = new QLabel(this);
    paUwagi->setObjectName(QStringLiteral("paUwagi"));
    QFont font = paUwagi->font();
    font.setPixelSize(13);
    paUwagi->setFont(font);
    paUwagi->setAlignment(Qt::AlignCenter);
    paUwagi->setWordWrap(true);
    paUwagi->setFrameShape(QFrame::Panel);
    paUwagi->setFrameShadow(QFrame::Sunken);
    paUwagi->setMinimumHeight(56);
    // A stretch of 1 gives all extra dialog height to the message label.
    form->addWidget(paUwagi, 1);
    paUw1 = new QWidget(this);
    paUw1->setObjectName(QStringLiteral("paUw1"));
    paUw1->setFixedHeight(4);
    form->addWidget(paUw1);

    paKlawisze = new QWidget(this);
    paKlawisze->setObjectName(QStringLiteral("paKlawisze"));
    auto* keys = new QHBoxLayout(paKlawisze);
    keys->setContentsMargins(4, 4, 4, 4);
    keys->addStretch(1);
    btnYES = new QPushButton(QStringLiteral("&Zapisz"), paKlawisze);
    btnYES->setObjectName(QStringLiteral("btnYES"));
    // Enter triggers Zapisz, because Browse and Cancel have autoDefault turned off and cannot take
    // the default on focus. Escape triggers Cancel.
    btnYES->setDefault(true);
    btnNO = new QPushButton(QStringLiteral("&Rezygnuje"), paKlawisze);
    btnNO->setObjectName(QStringLiteral("btnNO"));
    btnNO->setAutoDefault(false);
    btnNO->setShortcut(QKeySequence(Qt::Key_Escape));
    keys->addWidget(btnYES);
    keys->addWidget(btnNO);
    form->addWidget(paKlawisze);
}

void TfCSV::wireHandlers()
{
    auto onClick = [this](QPushButton* button, void (TfCSV::*step)()) {
        // Every click goes through connectGuarded and calls the bound member on this dialog.
        connectGuarded(button, &QPushButton::clicked, this, [this, step] { (this->*step)(); });
    };
    onClick(bltSc, &TfCSV::browseClick);
    onClick(btnYES, &TfCSV::saveClick);
    onClick(btnNO, &TfCSV::cancelClick);
}

void TfCSV::FormCreate()
{
    // Code and prefix must be set before readSaved runs, because both the section and the key use
    // them. For example, code 533 with CurrentJK 7 gives the section "WinPrefs\fCSV_533" and the
    // key "7_Plik".
    m_code = QString::number(CsvOperation);
    m_prefix = QString::number(CurrentJK).trimmed() + u'_';
    for (auto [name, edit] : {std::pair{"Plik", xXMLp}, std::pair{"Sciezka", xXMLs}}) {
        const QString saved = readSaved(QLatin1String(name));
        // A null result means nothing was saved, so the edit keeps its text. A saved empty string
        // still clears it.
        if (!saved.isNull())
            edit->setText(saved);
    }
    // Codes up to 500 use no field list, so xPola stays hidden and empty.
    if (CsvOperation <= 500)
        return;
    // Only 533 and 534 show the field edit. Other codes above 500 still load a saved "Pola" into
    // the hidden edit.
    if (CsvOperation == 533 || CsvOperation == 534) {
        paPolaCaption->setText(QStringLiteral(" Zawartośc pliku"));
        xPola->show();
        xPola->setText(CsvOperation == 533 ? Columns533 : Columns534);
    }
    const QString saved = readSaved(QStringLiteral("Pola"));
    if (!saved.isNull())
        xPola->setText(saved);
}

QString TfCSV::section() const
{
    return QStringLiteral("WinPrefs\\") + FormName + u'_' + m_code;
}

QString TfCSV::readSaved(const QString& name) const
{
    const QString value = ReadSetting(section(), m_prefix + name);
    // The missing-setting marker is turned into a null QString, which callers tell apart from a
    // saved empty string.
    return value == SettingMissing ? QString() : value;
}

void TfCSV::save(const QString& name, const QString& value) const
{
    WriteSetting(section(), m_prefix + name, value);
}

void TfCSV::browseClick()
{
    const QString folder = chooseFolder(this, QStringLiteral("Wybierz katalog:"));
    // The folder is stored with a trailing "/" so the text looks the same as one typed that way.
    if (!folder.isEmpty())
        xXMLs->setText(folder.endsWith(u'/') ? folder : folder + u'/');
}

QString TfCSV::filePath()
{
    QString folder = xXMLs->text().trimmed();
    if (folder.isEmpty()) {
        paUwagi->setText(NoFolderText);
        return {};
    }
    // A trailing slash is dropped unless the folder is just "/", so the root stays valid.
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    // mkpath creates any missing folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        paUwagi->setText(CannotMakeFolderText);
        return {};
    }
    const QString name = xXMLp->text().trimmed();
    if (name.isEmpty()) {
        paUwagi->setText(NoFileNameText);
        return {};
    }
    if (IsBadFileName(name)) {
        paUwagi->setText(BadFileNameText);
        return {};
    }
    // ".csv" is added only when the name has no dot: "lista" becomes "lista.csv", while
    // "lista.txt" and "a.b" stay as typed.
    return QDir(folder).filePath(name.contains(u'.') ? name : name + QStringLiteral(".csv"));
}

void TfCSV::saveClick()
{
    const QString path = filePath();
    if (path.isEmpty())
        return;
    // Path and name are saved as typed, before writing, so they are remembered even when the write
    // fails.
    save(QStringLiteral("Sciezka"), xXMLs->text());
    save(QStringLiteral("Plik"), xXMLp->text());
    paUwagi->setText(WritingText);
    // The code is kept in a local so that writeFile can put it back into CsvOperation after a
    // failure.
    const int code = CsvOperation;
    // The field list is saved only for 516, 533 and 534.
    if (code == 516 || code == 533 || code == 534)
        save(QStringLiteral("Pola"), xPola->text());
    if (!writeFile(code, path))
        return;
    // Pending events are processed before the window closes.
    QCoreApplication::processEvents();
    CloseChildWindow(this);
}

// Runs the writer of the code; a failure is shown and the code stays for another try.
bool TfCSV::writeFile(int code, const QString& path)
{
    try {
        // The xPola text is passed even when the edit is hidden, so the writer for any code
        // receives it.
        WriteCsvOfCode(code, path, xPola->text());
        return true;
    } catch (const std::exception& error) {
        // Restoring the code lets the user press Zapisz again with the same operation.
        CsvOperation = code;
        paUwagi->setText(NotWrittenText + u'\n' + FailureReason(error));
        return false;
    }
}

void TfCSV::cancelClick()
{
    // Resetting to 0 before closing means no code carries over to the next opening.
    CsvOperation = 0;
    CloseChildWindow(this);
}

void TfCSV::FormClose()
{
    CsvOperation = 0;
}

void TfCSV::SetFolderChooser(FolderChooser chooser)
{
    // Passing an empty chooser brings back the Qt folder dialog.
    folderChooser() = std::move(chooser);
}

void RegisterCsvExport()
{
    // The window is registered by FormName, with an opener and a factory that builds a fresh
    // dialog.
    RegisterWindow(WindowRegistration{FormName, [] { OpenChildWindow<TfCSV>(); },
                                      [] { return std::unique_ptr<QWidget>(new TfCSV()); }, {}});
    RegisterCsvDialog([] { OpenChildWindow<TfCSV>(); });
    RegisterWindowCsvWriters();
    RegisterReportCsvWriters();
    RegisterReportDataSetPreparer(reportdata::PrepareReportDataSet);
}
