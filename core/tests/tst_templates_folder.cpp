// The templates folder: beside the program when it can be written there, else in
// the user's data folder, or where the setting says; the shipped templates are
// installed into it without ever replacing a user's file.

#include "core/globals.h"
#include "core/templates_folder.h"
#include "platform/settings/settings.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Every path the tests use lies inside scratch, which is removed together with the test object.
class TstTemplatesFolder : public QObject {
    Q_OBJECT
    QTemporaryDir scratch;

    QString path(const QString& name) const { return scratch.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        // Points the user data and settings folders into scratch before any setting is read; the
        // application name below becomes part of the user folder's path.
        qputenv("XDG_DATA_HOME", path("dane").toUtf8());
        qputenv("R27_CONFIG_DIR", path("ustawienia").toUtf8());
        QCoreApplication::setApplicationName("R27-Movitz");
        // A plain file named "plik" makes "plik/program" impossible to create.
        QFile blocker(path("plik"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // Removes the templates folder setting after each row, so the next row starts without it.
    void cleanup() { DeleteSetting(TemplatesFolderSection, TemplatesFolderSetting); }

    void folderFollowsTheProgramFolderAndTheSetting_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected");
        const QString user = path("dane") + "/R27-Movitz/Wzorce/Movit/";
        QTest::newRow("beside a writable program") << path("program") << "" << path("program") + "/Wzorce/Movit/";
        // The program folder would lie under a file, so the folder falls back to
        // "dane/R27-Movitz/Wzorce/Movit/" in the user's data folder.
        QTest::newRow("program folder cannot be made") << path("plik/program") << "" << user;
        QTest::newRow("setting") << path("program") << path("moje wzorce") << path("moje wzorce") + "/";
    }
    void folderFollowsTheProgramFolderAndTheSetting()
    {
        QFETCH(QString, programFolder);
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        // Sets the program's folder for this row; it is unset again at the end.
        qputenv("R27_PROGRAM_DIR", programFolder.toUtf8());
        if (!setting.isEmpty())
            QVERIFY(WriteSetting(TemplatesFolderSection, TemplatesFolderSetting, setting));
        QCOMPARE(ConfiguredTemplatesFolder(), expected);
        // After InitGlobals, TemplatesFolder matches the computed folder when there is no setting,
        // and DefaultTemplatesFolder() when there is one.
        InitGlobals();
        QCOMPARE(TemplatesFolder, setting.isEmpty() ? expected : DefaultTemplatesFolder());
        qunsetenv("R27_PROGRAM_DIR");
    }

    void installingNeverReplacesAUsersFile()
    {
        const QString folder = path("instalacja/Wzorce/Movit/");
        const QStringList shipped = ShippedTemplateNames();
        QVERIFY(shipped.contains("Zlecenie.fr3"));
        // The first install copies every shipped template and returns all their names.
        QCOMPARE(InstallShippedTemplates(folder), shipped);
        QFile edited(folder + "Zlecenie.fr3");
        QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edited.write("<TfrxReport/>");
        edited.close();
        QVERIFY(QFile::remove(folder + "WUzlecenie.fr3"));

        // The second install returns only the removed file; the edited file keeps its content, and
        // the reinstalled one can be written.
        QCOMPARE(InstallShippedTemplates(folder), QStringList{"WUzlecenie.fr3"});
        QVERIFY(edited.open(QIODevice::ReadOnly));
        QCOMPARE(edited.readAll(), QByteArray("<TfrxReport/>"));
        QVERIFY(QFileInfo(folder + "WUzlecenie.fr3").isWritable());
    }
};

QTEST_GUILESS_MAIN(TstTemplatesFolder)
#include "tst_templates_folder.moc"
