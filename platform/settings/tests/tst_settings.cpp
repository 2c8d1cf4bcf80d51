/*
 * Qt Test cases for the settings store, each run against a fresh temporary folder that
 * R27_CONFIG_DIR points SettingsFilePath at. init and cleanup set and clear that variable around
 * every test, so no test touches the user's real settings file or sees another test's file.
 * Behaviour is checked through the public calls, and where the file's layout matters, through a
 * separate QSettings or QFile opened on the same path.
 */
#include "platform/settings/settings.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void missingOrEmptyReadsAsSentinel_data();
    void missingOrEmptyReadsAsSentinel();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void nestedSectionIsCreatedWithItsParents();
    void deletingASectionRemovesItsSubSections();
    void deletingAValueAnswersWhetherItExisted();
    void aSectionNamesItsOwnValuesOnly();
    void anotherCopysWritesAreSeenAndKept();
    void brokenStoreAnswersSentinelOrFalse_data();
    void brokenStoreAnswersSentinelOrFalse();
    void fileIsNamedAfterTheTitleInTheUsersConfigFolder();
    void newFileIsReadableByItsOwnerOnly();

private:
    QString filePath() const { return SettingsFilePath(); }
    // Recreated in init and deleted in cleanup, so every test gets an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("R27_CONFIG_DIR", m_dir->path().toUtf8());
}

void TestSettings::cleanup()
{
    // Unset before the folder is removed.
    qunsetenv("R27_CONFIG_DIR");
    m_dir.reset();
}

void TestSettings::missingOrEmptyReadsAsSentinel_data()
{
    QTest::addColumn<QString>("writtenSection");
    QTest::addColumn<QString>("writtenValue");
    // A null section means nothing is written, so no file exists at all.
    QTest::newRow("no file at all") << QString() << QString();
    // Writes another section, so the file exists while DataBase does not.
    QTest::newRow("section never written") << "Config" << "x";
    // The value exists but is empty, which must read like a missing one.
    QTest::newRow("empty value") << "DataBase" << "";
}

void TestSettings::missingOrEmptyReadsAsSentinel()
{
    QFETCH(QString, writtenSection);
    QFETCH(QString, writtenValue);
    if (!writtenSection.isNull())
        QVERIFY(WriteSetting(writtenSection, "Current", writtenValue));
    QCOMPARE(ReadSetting("DataBase", "Current"), QStringLiteral("PREFIKS_OPERACJA_ERROR"));
    // Starts non-empty to show that the out-parameter overload overwrites it.
    QString out = "stale";
    ReadSetting("DataBase", "Current", out);
    QCOMPARE(out, SettingMissing);
}

void TestSettings::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("number") << "42";
    QTest::newRow("polish letters") << "Zażółć gęślą jaźń";
    // Backslashes, commas, edge spaces and the INI-significant characters in the rows below must
    // come back unchanged through QSettings' quoting.
    QTest::newRow("windows path") << "C:\\Wzorce\\Movit\\Zlecenie.fr3";
    QTest::newRow("comma") << "a, b,c";
    QTest::newRow("blanks around") << "  wsNormal ";
    QTest::newRow("equals and semicolon") << "x=1;y=2 # z";
}

void TestSettings::valuesRoundTrip()
{
    QFETCH(QString, value);
    // Written under a sub-section so the round trip also goes through a nested group.
    QVERIFY(WriteSetting("WinPrefs\\fZlecenia", "5_Wzorzec", value));
    QCOMPARE(ReadSetting("WinPrefs\\fZlecenia", "5_Wzorzec"), value);
}

void TestSettings::nestedSectionIsCreatedWithItsParents()
{
    QVERIFY(WriteSetting("WinPrefs\\fZlecenia", "Position.Top", "8"));
    QVERIFY(WriteSetting("LoginPrefs\\ServerList", "Server1", "(WBUDOWANY)"));

    // Reads the file directly to check the backslash section became a nested group, not one group
    // name holding a backslash.
    QSettings raw(filePath(), QSettings::IniFormat);
    QVERIFY(raw.childGroups().contains("WinPrefs"));
    raw.beginGroup("WinPrefs");
    QCOMPARE(raw.childGroups(), QStringList{"fZlecenia"});
    QCOMPARE(raw.value("fZlecenia/Position.Top").toString(), QStringLiteral("8"));
    raw.endGroup();
    QCOMPARE(ReadSetting("WinPrefs\\fZlecenia", "Position.Top"), QStringLiteral("8"));
    QCOMPARE(ReadSetting("LoginPrefs\\ServerList", "Server1"), QStringLiteral("(WBUDOWANY)"));
}

void TestSettings::deletingASectionRemovesItsSubSections()
{
    QVERIFY(WriteSetting("LoginPrefs", "ServerName", "SERWER1"));
    QVERIFY(WriteSetting("LoginPrefs\\ServerList", "Server1", "SERWER1"));
    // Shares the LoginPrefs prefix and must survive, showing the delete goes by group and not by
    // name prefix.
    QVERIFY(WriteSetting("LoginPrefsOld", "ServerName", "keep"));
    QVERIFY(WriteSetting("Config", "MenuZawszeWidoczne", "0"));

    QVERIFY(DeleteSetting("LoginPrefs", ""));

    QCOMPARE(ReadSetting("LoginPrefs", "ServerName"), SettingMissing);
    QCOMPARE(ReadSetting("LoginPrefs\\ServerList", "Server1"), SettingMissing);
    QCOMPARE(ReadSetting("LoginPrefsOld", "ServerName"), QStringLiteral("keep"));
    QCOMPARE(ReadSetting("Config", "MenuZawszeWidoczne"), QStringLiteral("0"));
    // Nothing is left, so a second delete answers false.
    QVERIFY(!DeleteSetting("LoginPrefs", ""));
}

void TestSettings::deletingAValueAnswersWhetherItExisted()
{
    // Answers false before anything was written.
    QVERIFY(!DeleteSetting("JednKalk", "Current"));
    QVERIFY(WriteSetting("JednKalk", "Current", "3"));
    QVERIFY(WriteSetting("JednKalk", "Other", "4"));
    QVERIFY(DeleteSetting("JednKalk", "Current"));
    QVERIFY(!DeleteSetting("JednKalk", "Current"));
    QCOMPARE(ReadSetting("JednKalk", "Current"), SettingMissing);
    QCOMPARE(ReadSetting("JednKalk", "Other"), QStringLiteral("4"));
}

void TestSettings::aSectionNamesItsOwnValuesOnly()
{
    QVERIFY(WriteSetting("WinPrefs\\fPit11", "1_Katalog", "/tmp/a"));
    QVERIFY(WriteSetting("WinPrefs\\fPit11", "2_Katalog", "/tmp/b"));
    // A value in a sub-section and one in the parent section must both stay out of the listed
    // names.
    QVERIFY(WriteSetting("WinPrefs\\fPit11\\Kolumny", "Szerokosc", "80"));
    QVERIFY(WriteSetting("WinPrefs", "Ostatni", "fPit11"));
    QStringList names = SettingNames("WinPrefs\\fPit11");
    // Sorted so the comparison does not depend on childKeys' order.
    names.sort();
    QCOMPARE(names, QStringList({"1_Katalog", "2_Katalog"}));
    // An unknown section gives an empty list.
    QCOMPARE(SettingNames("WinPrefs\\fPit40"), QStringList());
}

void TestSettings::anotherCopysWritesAreSeenAndKept()
{
    QVERIFY(WriteSetting("DataBase", "Current", "PLACE"));
    QCOMPARE(ReadSetting("DataBase", "Current"), QStringLiteral("PLACE"));

    // Another running copy rewrites the file behind our back.
    QFile file(filePath());
    // Replaces every value through QFile, as another running copy would.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[DataBase]\nCurrent=KADRY2024\n[JednKalk]\nCurrent=7\n");
    file.close();

    QCOMPARE(ReadSetting("DataBase", "Current"), QStringLiteral("KADRY2024"));
    // This write must merge into the rewritten file rather than restore values from an earlier
    // read.
    QVERIFY(WriteSetting("Config", "MenuZawszeWidoczne", "1"));
    QCOMPARE(ReadSetting("JednKalk", "Current"), QStringLiteral("7"));
    QCOMPARE(ReadSetting("DataBase", "Current"), QStringLiteral("KADRY2024"));
}

void TestSettings::brokenStoreAnswersSentinelOrFalse_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::newRow("settings file is a folder") << "folder";
    QTest::newRow("config folder cannot be created") << "under a file";
}

void TestSettings::brokenStoreAnswersSentinelOrFalse()
{
    QFETCH(QString, breakage);
    // Writing then removing the file leaves the folder in place with no file in it before each
    // breakage.
    QVERIFY(WriteSetting("Config", "MenuZawszeWidoczne", "0"));
    QVERIFY(QFile::remove(filePath()));
    if (breakage == "folder") {
        // Leaves a folder where the settings file should be.
        QVERIFY(QDir().mkpath(filePath()));
    } else {
        const QString plainFile = m_dir->filePath("plain");
        QFile blocker(plainFile);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A config folder below a plain file can never be created.
        qputenv("R27_CONFIG_DIR", (plainFile + "/config").toUtf8());
    }

    QVERIFY(!WriteSetting("Config", "MenuZawszeWidoczne", "0"));
    QCOMPARE(ReadSetting("Config", "MenuZawszeWidoczne"), SettingMissing);
    QVERIFY(!DeleteSetting("Config", "MenuZawszeWidoczne"));
    QVERIFY(!DeleteSetting("Config", ""));
}

void TestSettings::fileIsNamedAfterTheTitleInTheUsersConfigFolder()
{
    // Without R27_CONFIG_DIR the path comes from QStandardPaths' generic config location, which on
    // Unix follows XDG_CONFIG_HOME.
    qunsetenv("R27_CONFIG_DIR");
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir->path().toUtf8());
    QCoreApplication::setApplicationName("R27-Movitz");

    QVERIFY(WriteSetting("Config", "MenuZawszeWidoczne", "0"));

    QCOMPARE(SettingsFilePath(), m_dir->filePath("R27-Movitz.ini"));
    QVERIFY(QFile::exists(m_dir->filePath("R27-Movitz.ini")));
    // Restores the caller's XDG_CONFIG_HOME, unsetting it when it was not set before.
    if (home.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", home);
}

// The file names servers and logins: nobody but its owner reads it, and a
// rewrite keeps it so.
void TestSettings::newFileIsReadableByItsOwnerOnly()
{
    // All group and other read and write bits; none may be set.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther;
    QVERIFY(WriteSetting("Config", "MenuZawszeWidoczne", "0"));
    QCOMPARE(QFileInfo(filePath()).permissions() & others, QFileDevice::Permissions());
    // The second write rewrites the existing file through QSettings and must keep the owner-only
    // mode.
    QVERIFY(WriteSetting("Config", "MenuZawszeWidoczne", "1"));
    QCOMPARE(QFileInfo(filePath()).permissions() & others, QFileDevice::Permissions());
    QCOMPARE(ReadSetting("Config", "MenuZawszeWidoczne"), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
