// The CSV export dialog driven as a user drives it: the folder and file rules
// with their messages, the values remembered per code and unit, the column
// lists, and failures shown with the dialog kept open.
#include "core/tests/demo_window_fixture.h"
#include "core/tests/snapshot.h"
#include "csv_fixtures.h"
#include "platform/settings/settings.h"
#include "platform/widgets/tests/user_actions.h"
#include "summaries/csv_dialog.h"
#include "summaries/csv_writer.h"
#include "summaries/summaries_hooks.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

namespace {

const QString NotWritten = QStringLiteral("Plik nie został utworzony !!!\n");

struct WriterCall {
    int code;
    QString path;
    QString columns;
};

} // namespace

class TestCsvDialog : public QObject {
    Q_OBJECT

    DemoWindowFixture demo;
    QTemporaryDir out;
    QList<WriterCall> calls;

    static TfCSV* dialog() { return FindForm<TfCSV>(); }
    TfCSV* open(int code)
    {
        CsvOperation = code;
        OpenCsvDialog();
        QCoreApplication::processEvents();
        return dialog();
    }
    static QLineEdit* folderEdit() { return user::labelled<QLineEdit>(dialog(), QStringLiteral("Ścieżka")); }
    static QLineEdit* nameEdit() { return user::labelled<QLineEdit>(dialog(), QStringLiteral("Nazwa pliku")); }
    static QLineEdit* columnsEdit() { return user::labelled<QLineEdit>(dialog(), QStringLiteral("Zawartośc pliku")); }
    // The framed line under the fields where the dialog says what went wrong.
    static QLabel* messageLine()
    {
        for (QLabel* label : dialog()->findChildren<QLabel*>())
            if (label->wordWrap() && label->isVisible())
                return label;
        return nullptr;
    }
    static QString message()
    {
        QLabel* line = messageLine();
        return line ? line->text() : QStringLiteral("<no message line>");
    }
    static int editsShown()
    {
        int shown = 0;
        for (QLineEdit* edit : dialog()->findChildren<QLineEdit*>())
            shown += edit->isVisible() ? 1 : 0;
        return shown;
    }
    void type(QLineEdit* edit, const QString& text)
    {
        QVERIFY(edit);
        QVERIFY(user::type(edit, text));
        if (text.isEmpty())
            QVERIFY(user::press(edit, Qt::Key_Delete));
    }
    void save(const QString& folder, const QString& name)
    {
        type(folderEdit(), folder);
        type(nameEdit(), name);
        QVERIFY(user::click(dialog(), QStringLiteral("Zapisz")));
        QCoreApplication::processEvents();
    }
    // Fake writers that record the call and write a line, or fail as told.
    void recordWriter(int code, std::function<void()> failure = {})
    {
        RegisterCsvWriter(code, [this, code, failure](const QString& path, const QString& columns) {
            calls.append({code, path, columns});
            if (failure)
                failure();
            CsvFile file(QStringLiteral(";"));
            file.AddLine(QStringLiteral("nowy"));
            file.Save(path);
        });
    }
    void closeDialog()
    {
        if (dialog())
            CloseChildWindow(dialog());
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() { RegisterCsvExport(); }
    void init()
    {
        demo.start();
        CurrentJK = 1;
        calls.clear();
        for (int code : {1, 215, 516, 533, 534})
            recordWriter(code);
        DeleteSetting(QStringLiteral("WinPrefs\\fCSV_1"), QString());
    }
    void cleanup()
    {
        closeDialog();
        QVERIFY(!dialog());
        demo.stop();
        RegisterWindowCsvWriters();
    }

    void formOfTheDialog()
    {
        TfCSV* first = open(1);
        QCOMPARE(first->windowTitle(), QStringLiteral("Tworzenie pliku CSV"));
        QCOMPARE(user::buttonCaptions(first),
                 (QStringList{QStringLiteral("Przeglądaj..."), QStringLiteral("Zapisz"), QStringLiteral("Rezygnuje")}));
        auto* saveButton = qobject_cast<QPushButton*>(user::button(first, QStringLiteral("Zapisz")));
        QVERIFY(saveButton && saveButton->isDefault());
        QCOMPARE(saveButton->text(), QStringLiteral("&Zapisz"));
        QCOMPARE(user::button(first, QStringLiteral("Rezygnuje"))->text(), QStringLiteral("&Rezygnuje"));
        QCOMPARE(user::button(first, QStringLiteral("Przeglądaj..."))->text(), QStringLiteral("&Przeglądaj..."));
        QCOMPARE(editsShown(), 2);
        QVERIFY(messageLine());
        QCOMPARE(messageLine()->font().pixelSize(), 13);
        QCOMPARE(open(1), first);
    }

    void pathRules_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");     // beside the temporary folder; empty: none
        QTest::addColumn<QString>("message");  // shown when no file
        const QString none;
        QTest::newRow("trailing / and a name without a dot") << "{tmp}/dane/" << "lista" << "dane/lista.csv" << none;
        QTest::newRow("a name with a dot keeps it") << "{tmp}/dane" << "lista.txt" << "dane/lista.txt" << none;
        QTest::newRow("a folder with a dot, a name without") << "{tmp}/dane.2024" << "lista" << "dane.2024/lista.csv" << none;
        QTest::newRow("blanks around folder and name") << "  {tmp}/dane  " << "  lista " << "dane/lista.csv" << none;
        QTest::newRow("a missing chain of folders is made") << "{tmp}/a/b/c" << "x" << "a/b/c/x.csv" << none;
        QTest::newRow("no folder") << "" << "lista" << none << "Musi być podana ścieżka gdzie ma powstać plik !!!";
        QTest::newRow("a folder of blanks") << "   " << "lista" << none
                                           << "Musi być podana ścieżka gdzie ma powstać plik !!!";
        QTest::newRow("no name") << "{tmp}/dane" << "" << none << "Musi być podana nazwa pliku CSV  !!!";
        QTest::newRow("a name of blanks") << "{tmp}/dane" << "   " << none << "Musi być podana nazwa pliku CSV  !!!";
        const QString refused = QStringLiteral("Nazwa pliku nie może zawierać znaków \"/\", \"\\\" ani \"..\"  !!!");
        QTest::newRow("a name with /") << "{tmp}/dane" << "../lista" << none << refused;
        QTest::newRow("a name with \\") << "{tmp}/dane" << "a\\lista" << none << refused;
        QTest::newRow("a name with ..") << "{tmp}/dane" << "lista..csv" << none << refused;
        QTest::newRow("a folder that cannot be made") << "{tmp}/plik.txt/dane" << "lista" << none
                                                     << "Nie mogę utworzyć podanej ścieżki  !!!";
    }
    void pathRules()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        QFile blocker(tmp.filePath(QStringLiteral("plik.txt")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        open(1);
        save(QString(folder).replace(QStringLiteral("{tmp}"), tmp.path()), name);
        if (file.isEmpty()) {
            QVERIFY(dialog());
            QCOMPARE(this->message(), message);
            QVERIFY(calls.isEmpty());
            QCOMPARE(CsvOperation, 1);
            return;
        }
        QVERIFY(!dialog());
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].path, tmp.filePath(file));
        QCOMPARE(ReadFileBytes(tmp.filePath(file)), QByteArray("nowy\r\n"));
        QCOMPARE(CsvOperation, 0);
    }

    void browsingFillsTheFolder()
    {
        QString title;
        TfCSV::SetFolderChooser([&](QWidget*, const QString& t) {
            title = t;
            return QStringLiteral("/home/kadry/eksport");
        });
        open(1);
        QVERIFY(user::click(dialog(), QStringLiteral("Przeglądaj...")));
        TfCSV::SetFolderChooser({});
        QCOMPARE(title, QStringLiteral("Wybierz katalog:"));
        QCOMPARE(folderEdit()->text(), QStringLiteral("/home/kadry/eksport/"));
    }

    void cancelWritesNothing()
    {
        open(1);
        type(folderEdit(), out.path());
        type(nameEdit(), QStringLiteral("lista"));
        QVERIFY(user::click(dialog(), QStringLiteral("Rezygnuje")));
        QCoreApplication::processEvents();
        QVERIFY(!dialog());
        QCOMPARE(CsvOperation, 0);
        QVERIFY(calls.isEmpty());
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fCSV_1"), QStringLiteral("1_Plik")), SettingMissing);
    }

    void valuesRememberedPerCodeAndUnit()
    {
        open(1);
        save(QStringLiteral(" ") + out.path() + QStringLiteral("/"), QStringLiteral("lista "));
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fCSV_1"), QStringLiteral("1_Sciezka")),
                 QStringLiteral(" ") + out.path() + QStringLiteral("/"));
        QCOMPARE(ReadSetting(QStringLiteral("WinPrefs\\fCSV_1"), QStringLiteral("1_Plik")), QStringLiteral("lista "));
        open(1);
        QCOMPARE(nameEdit()->text(), QStringLiteral("lista "));
        QCOMPARE(folderEdit()->text(), QStringLiteral(" ") + out.path() + QStringLiteral("/"));
        closeDialog();
        CurrentJK = 2;
        open(1);
        QCOMPARE(nameEdit()->text(), QString());
        closeDialog();
        CurrentJK = 1;
        open(215);
        QCOMPARE(nameEdit()->text(), QString());
    }

    void columnLists_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("defaults");
        QTest::newRow("533") << 533 << true
                             << "Lp,Osoba,Stanowisko,Jednostka,Pesel,AdresZam,TypBadania,DataWaznosci";
        QTest::newRow("534") << 534 << true
                             << "Osoba,Jednostka,Stanowisko,DataUrodzenia,MIejsceUrodzenia,DataZdobycia,DataWaznosci";
        QTest::newRow("516: kept, not shown") << 516 << false << "";
    }
    void columnLists()
    {
        QFETCH(int, code);
        QFETCH(bool, shown);
        QFETCH(QString, defaults);
        const QString section = QStringLiteral("WinPrefs\\fCSV_%1").arg(code);
        DeleteSetting(section, QString());
        const QString chosen = QStringLiteral("Lp;Osoba");
        open(code);
        if (shown) {
            QVERIFY(columnsEdit());
            QCOMPARE(columnsEdit()->text(), defaults);
            if (code == 533)
                SaveSnapshot(ChildFrame(dialog()), QStringLiteral("csv_dialog_533"));
            type(columnsEdit(), chosen);
        } else {
            // The columns are not shown: the dialog writes and keeps those saved before.
            QCOMPARE(editsShown(), 2);
            save(out.path(), QStringLiteral("lista"));
            QCOMPARE(calls.last().columns, defaults);
            WriteSetting(section, QStringLiteral("1_Pola"), chosen);
            open(code);
        }
        save(out.path(), QStringLiteral("lista"));
        QCOMPARE(calls.last().columns, chosen);
        QCOMPARE(ReadSetting(section, QStringLiteral("1_Pola")), chosen);
        open(code);
        if (shown) {
            QCOMPARE(columnsEdit()->text(), chosen);
        } else {
            save(out.path(), QStringLiteral("lista"));
            QCOMPARE(calls.last().columns, chosen);
        }
    }

    void failuresShownAndTheDialogKeptOpen_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("server error") << 700 << "lista" << "Nieprawidłowa nazwa obiektu 'NieMaTakiejTabeli'.";
        QTest::newRow("write error") << 1 << "katalog" << "Nie można zapisać zbioru {out}/katalog.csv.";
        QTest::newRow("closed summaries window") << 260 << "lista" << "Okno zestawień zostało zamknięte.";
        QTest::newRow("closed data window") << 3 << "lista" << "Okno, którego dane mają być zapisane, zostało zamknięte.";
        QTest::newRow("unknown code") << 99 << "lista" << "Nieznany rodzaj pliku CSV (kod 99).";
    }
    void failuresShownAndTheDialogKeptOpen()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        RegisterCsvWriter(700, [this](const QString&, const QString&) {
            data::DataSet query(demo.module->SERWER);
            query.setCommandText(QStringLiteral("SELECT * FROM NieMaTakiejTabeli"));
            query.open();
        });
        RegisterCsvWriter(1, [](const QString& path, const QString&) {
            QDir().mkpath(path);
            CsvFile(QStringLiteral(";")).Save(path);
        });
        const QString old = out.filePath(name + QStringLiteral(".csv"));
        if (name == QLatin1String("lista")) {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("stary\r\n");
        }
        open(code);
        save(out.path(), name);
        QVERIFY(dialog());
        QVERIFY(dialog()->isVisible());
        const QString shown = message();
        QVERIFY2(shown.startsWith(NotWritten), qPrintable(shown));
        QVERIFY2(shown.contains(QString(reason).replace(QStringLiteral("{out}"), out.path())), qPrintable(shown));
        QCOMPARE(CsvOperation, code);
        if (name == QLatin1String("lista"))
            QCOMPARE(ReadFileBytes(old), QByteArray("stary\r\n"));
        if (code == 700)
            SaveSnapshot(ChildFrame(dialog()), QStringLiteral("csv_dialog_failure"));
        RegisterCsvWriter(700, {});
    }

    void aDataWindowExportsThroughTheDialog()
    {
        FixtureWindow window(demo.module->SERWER);
        window.OpenDataSet(QStringLiteral("qLista"),
                           QStringLiteral("SELECT NrEto, Nazwisko, Imie FROM tblPracownicy WHERE JK = 1 AND NrEto <= 3 "
                                          "ORDER BY NrEto"));
        window.AddGrid(QStringLiteral("qLista"), {{"NrEto", "Nr", 40}, {"Nazwisko", "Nazwisko", 120}, {"Imie", "Imię", 90}});
        RegisterWindowCsvWriters();
        RegisterCsvWindow(20, [&window] { return &window; });
        open(20);
        save(out.path(), QStringLiteral("osoby"));
        RegisterCsvWindow(20, {});
        QVERIFY(!dialog());
        const QByteArray written = ReadFileBytes(out.filePath(QStringLiteral("osoby.csv")));
        QVERIFY2(written.startsWith("Nr;Nazwisko;Imi\xEA;\r\n1;"), written.constData());
        QCOMPARE(written.count("\r\n"), 4);
    }
};

QTEST_MAIN(TestCsvDialog)
#include "tst_csv_dialog.moc"
