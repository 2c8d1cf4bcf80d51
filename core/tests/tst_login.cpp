// The login window: the SA lock and its service key, the connection with its
// status texts, the remembered servers, the animation and the end of the program.
#include "demo_server_fixture.h"
#include "core/tests/login_steps.h"
#include "text_fit.h"
#include "core/tests/main_window_steps.h"

#include "core/anim_thread.h"
#include "core/delay.h"
#include "core/globals.h"
#include "core/service_key.h"
#include "core/u_Application.h"
#include "platform/settings/settings.h"

#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

// Settings section that holds the remembered servers: slot entries "Server<n>" and per-slot
// options such as "Server<n>UnencryptedLogin", with the backslash as part of the section path.
const QString ServerList = QStringLiteral("LoginPrefs\\ServerList");

// A backend that fails with an error that is not the provider's.
void registerFailingServerOnce()
{
    // The static initialiser runs the lambda once per process, so repeated tests never stack a
    // second copy of this backend in the connection's registry.
    static const bool registered = [] {
        data::Connection::registerBackend([](const data::ConnectionParams& params) -> std::unique_ptr<data::Backend> {
            // Only the server name "AWARIA" throws a plain std::runtime_error, which is not a
            // data::DatabaseError; every other name gets no backend from this factory.
            if (params.server == QLatin1String("AWARIA"))
                throw std::runtime_error("driver crashed");
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(registered);
}

// A server that cannot encrypt: it refuses the login when one may go out
// unencrypted, and fails before it otherwise, as the SQL Server backend does.
constexpr char OldServer[] = "STARY-SERWER";
// Filled by the old-server backend on each attempt so the test can read back what the login window
// passed in; empty until a connection to that server is tried.
std::optional<bool> lastUnencryptedAllowance;
QString lastTrustedCertificate;
QString lastTrustedSha256;

void registerOldServerOnce()
{
    static const bool registered = [] {
        // The name is matched case-insensitively, so " stary-serwer " only reaches here once the
        // window has trimmed it. The checks run in a fixed order: a SHA-256 fingerprint fails
        // first, then the unencrypted opt-out fails as a wrong login, and otherwise the refusal is
        // for missing encryption.
        data::Connection::registerBackend([](const data::ConnectionParams& params) -> std::unique_ptr<data::Backend> {
            if (params.server.compare(QLatin1String(OldServer), Qt::CaseInsensitive) != 0)
                return nullptr;
            // Recorded before any throw, so these values are set even though every path through
            // this backend ends in an exception.
            lastUnencryptedAllowance = params.allowUnencryptedLogin;
            lastTrustedCertificate = params.trustedCertificateFile;
            lastTrustedSha256 = params.trustedCertificateSha256;
            if (!params.trustedCertificateSha256.isEmpty())
                throw data::DatabaseError({data::makeError(data::hresult::Unspecified, data::CertificateFingerprintMismatchNativeError,
                                                           "Another certificate.", "08001")});
            if (params.allowUnencryptedLogin)
                throw data::DatabaseError({data::makeError(data::hresult::LoginFailed, 18456, "Login failed.", "42000")});
            throw data::DatabaseError({data::makeError(data::hresult::Unspecified, data::EncryptionUnavailableNativeError,
                                                       "No encrypted connection.", "08001")});
        });
        return true;
    }();
    Q_UNUSED(registered);
}

// Collects every item text of the combo in list order; the edit text is left out unless it is also
// an item.
QStringList listedServers(QComboBox* combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names.append(combo->itemText(i));
    return names;
}

// True only when all five controls are enabled, i.e. the window is ready for another attempt after
// a failure or refusal.
bool loginControlsEnabled(TfServerLogin* login)
{
    return login_steps::connectButton(login)->isEnabled() && login_steps::closeButton(login)->isEnabled() && login_steps::serverField(login)->isEnabled()
           && login_steps::userField(login)->isEnabled() && login_steps::passwordField(login)->isEnabled();
}

// Test clock that keeps each requested wait in pauses and then hands it to ManualTickClock, so the
// simulated ticks still advance as they would without the recorder.
class PauseRecorder : public ManualTickClock {
public:
    void waitForEvents(qint64 maxMilliseconds) override
    {
        pauses.append(maxMilliseconds);
        ManualTickClock::waitForEvents(maxMilliseconds);
    }
    QList<qint64> pauses;
};

} // namespace

class TestLogin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Checks the window's fixed layout and texts, then opens and closes the service panel by
    // double-clicking the two captions.
    void windowAndServicePanel()
    {
        PrivateFolders folders;
        ProgramWindows program;
        TfServerLogin* login = program.login;
        login->show();
        QCOMPARE(login->windowTitle(), QStringLiteral("LOGOWANIE"));
        QCOMPARE(login->size(), QSize(339, 146));
        QCOMPARE(login_steps::infoLine(login), QStringLiteral("WPROWADŹ POPRAWNE DANE"));
        QCOMPARE(login_steps::connectButton(login)->text(), QStringLiteral("&POŁĄCZ"));
        QCOMPARE(login_steps::closeButton(login)->toolTip(), QStringLiteral("Zamknij program"));
        QCOMPARE(login_steps::passwordField(login)->echoMode(), QLineEdit::Password);
        // The password field must mask with '*', read from the style hint the field itself uses.
        QCOMPARE(login->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, login_steps::passwordField(login)), int(u'*'));
        // CutTexts lists texts that do not fit their widgets; on failure they are joined into the
        // message so the clipped ones are named.
        QVERIFY2(CutTexts(login).isEmpty(), qPrintable(CutTexts(login).join(QStringLiteral("; "))));
        QVERIFY(login->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!login_steps::servicePanelShown(login));
        const QPoint screenCentre = login->screen()->availableGeometry().center();
        // A tolerance of 1 px in Manhattan length allows for rounding when a frame size or screen
        // area is odd.
        QVERIFY2((login->frameGeometry().center() - screenCentre).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("centre %1,%2").arg(login->frameGeometry().center().x())
                                .arg(login->frameGeometry().center().y())));
        SaveSnapshot(login, QStringLiteral("login_window"));

        // Double-clicking the password caption opens the service panel, which makes the window
        // taller by exactly ServicePanelHeight and shows a fresh 8-character code that cannot be
        // edited.
        QTest::mouseDClick(login_steps::caption(login, QStringLiteral("Hasło")), Qt::LeftButton);
        QVERIFY(login_steps::servicePanelShown(login));
        QCOMPARE(login->size(), QSize(339, 146 + TfServerLogin::ServicePanelHeight));
        QCOMPARE(login_steps::serviceCodeField(login)->text().size(), 8);
        QVERIFY(login_steps::serviceCodeField(login)->isReadOnly());
        QVERIFY(login_steps::serviceKeyField(login)->text().isEmpty());
        SaveSnapshot(login, QStringLiteral("login_service_panel"));

        // Double-clicking the key caption closes the panel again and restores the 339 x 146 size.
        QTest::mouseDClick(login_steps::caption(login, QStringLiteral("Klucz")), Qt::LeftButton);
        QVERIFY(!login_steps::servicePanelShown(login));
        QCOMPARE(login->size(), QSize(339, 146));
    }

    void typedLoginShowsInUpperCase()
    {
        PrivateFolders folders;
        ProgramWindows program;
        program.login->show();
        QTest::keyClicks(login_steps::userField(program.login), QStringLiteral("kadry"));
        // Keys typed into the user field appear upper-cased, so "kadry" reads back as "KADRY".
        QCOMPARE(login_steps::userField(program.login)->text(), QStringLiteral("KADRY"));
    }

    // Each row is a way of signing in as SA that must still be stopped. Lower case and blanks
    // before or after still count as SA. A wrong key is refused. A right key is refused while no
    // secret is configured, and a right key is ignored once the panel is closed again.
    void saIsRefusedWithoutAnAttempt_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("rightKey");
        QTest::newRow("lower case") << "sa" << false << "" << false;
        QTest::newRow("blank after") << "SA " << false << "" << false;
        QTest::newRow("blank before") << " SA" << false << "" << false;
        QTest::newRow("wrong key") << "SA" << true << "tajne" << false;
        QTest::newRow("no secret configured") << "SA" << true << "" << true;
        QTest::newRow("key hidden with the panel") << "SA" << false << "tajne" << true;
    }
    void saIsRefusedWithoutAnAttempt()
    {
        QFETCH(QString, login);
        QFETCH(bool, panel);
        QFETCH(QString, secret);
        QFETCH(bool, rightKey);
        DemoServerFolder server;
        ProgramWindows program;
        TfServerLogin* window = program.login;
        window->show();
        // An empty secret leaves the setting unwritten, which is how the "no secret configured"
        // row is made.
        if (!secret.isEmpty())
            WriteSetting(ServiceSecretSection, ServiceSecretName, secret);
        window->panHasloDblClick();
        // The "right" key is always derived from the shown code and "tajne", so it only matches
        // when that same secret was written above.
        login_steps::serviceKeyField(window)->setText(rightKey ? ServiceKeyFor(login_steps::serviceCodeField(window)->text(), QStringLiteral("tajne"))
                                          : QStringLiteral("0123456789ABCDEF"));
        // A second double-click hides the panel with the key still typed in it, for the row that
        // checks a hidden key is not used.
        if (!panel)
            window->panHasloDblClick();
        login_steps::fillIn(window, QStringLiteral("(WBUDOWANY)"), login, QStringLiteral("x"));
        // The status text is seeded so the test can prove the refusal happens before any
        // connection attempt changes it.
        SetStatusText(QStringLiteral("przed"));

        window->btnCONNECTClick();
        // The window refuses in its info line, the status stays at the seeded text, no connection
        // is opened and every control is enabled again.
        QCOMPARE(login_steps::infoLine(window), QStringLiteral("BŁĄD: Blokada dostępu dla SA"));
        QCOMPARE(StatusText(), QStringLiteral("przed"));
        QVERIFY(!program.module->SERWER->connected());
        QVERIFY(loginControlsEnabled(window));
    }

    // The key is also accepted in lower case and surrounded by blanks, so the window must trim and
    // upper-case it before checking.
    void acceptedServiceKeyLetsTheAttemptThrough_data()
    {
        QTest::addColumn<bool>("lowerCase");
        QTest::newRow("as shown") << false;
        QTest::newRow("lower case with blanks") << true;
    }
    void acceptedServiceKeyLetsTheAttemptThrough()
    {
        QFETCH(bool, lowerCase);
        DemoServerFolder server;
        ProgramWindows program;
        TfServerLogin* window = program.login;
        window->show();
        WriteSetting(ServiceSecretSection, ServiceSecretName, QStringLiteral("sekret administratora"));
        window->panHasloDblClick();
        // The key is derived from the code now shown, so it changes with every opening of the
        // panel and cannot be reused from another run.
        const QString key = ServiceKeyFor(login_steps::serviceCodeField(window)->text(), QStringLiteral("sekret administratora"));
        login_steps::serviceKeyField(window)->setText(lowerCase ? QStringLiteral(" %1 ").arg(key.toLower()) : key);
        login_steps::fillIn(window, QStringLiteral("(WBUDOWANY)"), QStringLiteral("SA"), QStringLiteral("x"));

        window->btnCONNECTClick();
        // The demo server has no login SA: the attempt is made and refused by the server.
        QCOMPARE(StatusText(), QStringLiteral("Nieprawidłowe hasło lub nazwa użytkownika"));
        QCOMPARE(login_steps::infoLine(window), QStringLiteral("BŁĄD:WPROWADŹ POPRAWNE DANE"));
    }

    // Service codes are 8 characters from A–Z and 2–9; keys are 16 upper-case hex digits. A key is
    // the same for the same code and secret, and differs when either the secret or the code
    // changes.
    void serviceKeys()
    {
        const QString code = NewServiceCode();
        QCOMPARE(code.size(), 8);
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Z2-9]{8}$")).match(code).hasMatch());
        const QString key = ServiceKeyFor(code, QStringLiteral("a"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{16}$")).match(key).hasMatch());
        QCOMPARE(ServiceKeyFor(code, QStringLiteral("a")), key);
        QVERIFY(ServiceKeyFor(code, QStringLiteral("b")) != key);
        QVERIFY(ServiceKeyFor(code + u'X', QStringLiteral("a")) != key);

        PrivateFolders folders;
        // Without a configured secret no key is accepted, even one computed correctly for this
        // code.
        QVERIFY(!ServiceKeyAccepted(code, key));
        WriteSetting(ServiceSecretSection, ServiceSecretName, QStringLiteral("a"));
        QVERIFY(ServiceKeyAccepted(code, key));
        // Only the full 16-digit key counts; its first 15 digits alone are refused.
        QVERIFY(!ServiceKeyAccepted(code, key.left(15)));
        // An empty code is refused even with the key computed for it under the configured secret.
        QVERIFY(!ServiceKeyAccepted(QString(), ServiceKeyFor(QString(), QStringLiteral("a"))));
        // A secret left empty is no secret: anyone could compute its keys.
        for (const QString& empty : {QString(), QStringLiteral("  ")}) {
            WriteSetting(ServiceSecretSection, ServiceSecretName, empty);
            QVERIFY(!ServiceKeyAccepted(code, ServiceKeyFor(code, empty)));
        }
    }

    // The empty-server row expects the status to stay at the seeded "przed", which means no
    // attempt was made. The other rows expect the text the failed attempt shows. The last row
    // deletes the demo folder so the embedded server name, given in lower case, is not found.
    void failedConnections_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("removeFolder");
        QTest::addColumn<QString>("status");
        QTest::newRow("empty server") << "" << "kadry27" << false << "przed";
        QTest::newRow("wrong password") << "(WBUDOWANY)" << "zle" << false
                                        << "Nieprawidłowe hasło lub nazwa użytkownika";
        QTest::newRow("unknown server") << "SERWER-KTOREGO-NIE-MA" << "kadry27" << false
                                        << "Podany serwer nie został znaleziony";
        QTest::newRow("no embedded server") << "(wbudowany)" << "kadry27" << true
                                            << "Podany serwer nie został znaleziony";
    }
    void failedConnections()
    {
        QFETCH(QString, server);
        QFETCH(QString, password);
        QFETCH(bool, removeFolder);
        QFETCH(QString, status);
        DemoServerFolder demo;
        // Removing the demo folder before the windows are built leaves the embedded server without
        // its data.
        if (removeFolder)
            QVERIFY(QDir(demo.folder).removeRecursively());
        ProgramWindows program;
        TfServerLogin* window = program.login;
        window->show();
        login_steps::fillIn(window, server, QStringLiteral("KADRY"), password);
        SetStatusText(QStringLiteral("przed"));

        QTest::mouseClick(login_steps::connectButton(window), Qt::LeftButton);
        QCOMPARE(login_steps::infoLine(window), QStringLiteral("BŁĄD:WPROWADŹ POPRAWNE DANE"));
        QCOMPARE(StatusText(), status);
        // the reason shows in the login window itself, whole
        const bool reasonKnown = status != QLatin1String("przed");
        QCOMPARE(login_steps::reasonLine(window)->isVisible(), reasonKnown);
        if (reasonKnown) {
            QCOMPARE(login_steps::reasonLine(window)->text(), status);
            // The label must be at least as tall as its text needs at its width, and lie inside
            // the window, so a long reason is shown whole and not clipped.
            QVERIFY(login_steps::reasonLine(window)->height() >= login_steps::reasonLine(window)->heightForWidth(login_steps::reasonLine(window)->width()));
            QVERIFY(window->rect().contains(login_steps::reasonLine(window)->geometry()));
            // The snapshot name comes from the data tag with spaces made underscores, e.g.
            // "login_refused_wrong_password".
            SaveSnapshot(window, QStringLiteral("login_refused_%1").arg(QTest::currentDataTag()).replace(u' ', u'_'));
        }
        QVERIFY(window->isVisible());
        QVERIFY(!program.main->isEnabled());
        QVERIFY(loginControlsEnabled(window));
        QVERIFY(!window->WaitAnimationRunning());
        // A failed attempt must not store the server as the last one used.
        QCOMPARE(ReadSetting(QStringLiteral("LoginPrefs"), QStringLiteral("ServerName")), SettingMissing);
    }

    // The values of "Server<n>..." settings are read only for the slot whose name matches the
    // server typed in; slot 2 holds the old server here. Only the exact value "1" allows an
    // unencrypted login. A certificate file or SHA-256 fingerprint set for that slot is passed to
    // the backend. A fingerprint outweighs the unencrypted opt-out.
    void loginSecurityFollowsTheServersSettings_data()
    {
        QTest::addColumn<QString>("setting");   // "Server<n><key>=value", or none
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("status");
        const QString encryption = "Serwer nie szyfruje połączenia lub jego certyfikat nie jest zaufany – hasła nie wysłano";
        // Settings are "key=value" pairs joined by ";".
        QTest::newRow("no setting") << "" << false << "" << encryption;
        QTest::newRow("allowed for the server") << "Server2UnencryptedLogin=1" << true << ""
                                                << "Nieprawidłowe hasło lub nazwa użytkownika";
        QTest::newRow("other value") << "Server2UnencryptedLogin=tak" << false << "" << encryption;
        QTest::newRow("allowed for another server") << "Server1UnencryptedLogin=1" << false << "" << encryption;
        QTest::newRow("certificate trusted for the server")
            << "Server2Certificate=/home/jan/stary-serwer.pem" << false << "/home/jan/stary-serwer.pem" << encryption;
        QTest::newRow("certificate trusted for another server")
            << "Server1Certificate=/home/jan/inny.pem" << false << "" << encryption;
        // Only passed through as the trusted fingerprint; the backend fails with a mismatch
        // whenever any fingerprint is given.
        const QString fingerprint = "3F:A0:12:9C:55:7B:0E:41:D2:88:6A:19:C4:F7:23:B5:90:0D:6E:AA:31:5C:E8:47:72:1B:C9:04:DF:66:83:2E";
        const QString otherCertificate = "Certyfikat serwera nie ma zaufanego odcisku SHA-256 – hasła nie wysłano";
        QTest::newRow("fingerprint trusted for the server")
            << "Server2CertificateSha256=" + fingerprint << false << "" << otherCertificate;
        QTest::newRow("fingerprint trusted for another server")
            << "Server1CertificateSha256=" + fingerprint << false << "" << encryption;
        QTest::newRow("fingerprint and the opt-out for the server: the fingerprint wins")
            << "Server2UnencryptedLogin=1;Server2CertificateSha256=" + fingerprint << false << "" << otherCertificate;
    }
    void loginSecurityFollowsTheServersSettings()
    {
        QFETCH(QString, setting);
        QFETCH(bool, allowed);
        QFETCH(QString, certificate);
        QFETCH(QString, status);
        registerOldServerOnce();
        PrivateFolders folders;
        // Slot 1 holds another server, so settings written for slot 1 must not affect a login to
        // the old server in slot 2.
        WriteSetting(ServerList, QStringLiteral("Server1"), QStringLiteral("INNY"));
        WriteSetting(ServerList, QStringLiteral("Server2"), QLatin1String(OldServer));
        QString fingerprint;
        for (const QString& pair : setting.split(u';', Qt::SkipEmptyParts)) {
            // section(u'=', 1) keeps everything after the first '=', so the whole value is written
            // even if it holds '='.
            WriteSetting(ServerList, pair.section(u'=', 0, 0), pair.section(u'=', 1));
            if (pair.startsWith(QLatin1String("Server2CertificateSha256=")))
                fingerprint = pair.section(u'=', 1);
        }
        // Seeded with a marker that no row expects, so a row only passes if the backend really ran
        // and overwrote these values.
        lastTrustedCertificate = lastTrustedSha256 = QStringLiteral("(none)");
        // Cleared so the optional compare below also proves that the allowance was passed at all,
        // not just left from an earlier row.
        lastUnencryptedAllowance.reset();
        ProgramWindows program;
        TfServerLogin* window = program.login;
        window->show();
        // The server is typed in lower case with blanks; it must still match slot 2's upper-case
        // name for its settings to apply.
        login_steps::serverField(window)->setEditText(QStringLiteral(" stary-serwer "));
        // The window says so before a login goes unencrypted.
        const QString note = "Uwaga: logowanie do serwera stary-serwer nie jest szyfrowane – hasło i dane można odczytać w sieci.";
        const QLabel* reason = login_steps::reasonLine(window);
        // The warning about an unencrypted login appears as soon as the server is entered, and
        // only for the rows that allow it.
        QCOMPARE(reason->isVisibleTo(window), allowed);
        QCOMPARE(reason->text(), allowed ? note : QString());
        login_steps::userField(window)->setText(QStringLiteral("KADRY"));
        login_steps::passwordField(window)->setText(QStringLiteral("x"));
        QTest::mouseClick(login_steps::connectButton(window), Qt::LeftButton);
        // The allowance, certificate file and fingerprint the backend saw must match the row. With
        // no fingerprint row the captured fingerprint is empty, which matches the empty local
        // value.
        QCOMPARE(lastUnencryptedAllowance, std::optional<bool>(allowed));
        QCOMPARE(lastTrustedCertificate, certificate);
        QCOMPARE(lastTrustedSha256, fingerprint);
        QCOMPARE(StatusText(), status);
        QVERIFY(window->isVisible());
    }

    // Each connection failure number maps to the status text in its row; a number with no text of
    // its own gives an empty string.
    void statusTexts_data()
    {
        QTest::addColumn<quint32>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("provider missing") << quint32(0x800A0E7A) << "Provider SQL OLEDB nie został znaleziony !";
        QTest::newRow("server not found") << quint32(0x80004005) << "Podany serwer nie został znaleziony";
        QTest::newRow("login failed") << quint32(0x80040E4D) << "Nieprawidłowe hasło lub nazwa użytkownika";
        QTest::newRow("already open") << quint32(0x800A0E79) << "Połączenie jest już otwarte";
        QTest::newRow("password the driver cannot pass") << quint32(0x80070057)
                                                         << "Sterownik SQL Server nie przekaże hasła ani loginu ze znakami \"};\"";
        QTest::newRow("other") << quint32(0x80040E14) << "";
    }
    void statusTexts()
    {
        QFETCH(quint32, number);
        QFETCH(QString, text);
        QCOMPARE(ConnectionFailureText(number), text);
    }

    // An error that is not the provider's is shown by the error handler; the
    // window stays for another attempt.
    void otherErrorsLeaveTheWindowUsable()
    {
        // The factory that throws std::runtime_error is registered once, and only for the server
        // "AWARIA".
        registerFailingServerOnce();
        PrivateFolders folders;
        ProgramWindows program;
        TfServerLogin* window = program.login;
        window->show();
        login_steps::fillIn(window, QStringLiteral("AWARIA"), QStringLiteral("KADRY"), QStringLiteral("x"));
        // Captures the dialogs the program asks for instead of showing them, so the test can read
        // their caption and text.
        DialogScript dialogs;
        QTest::mouseClick(login_steps::connectButton(window), Qt::LeftButton);
        // Exactly one local-error dialog carries the exception's message, and afterwards the
        // window is left ready: visible, main window disabled, animation stopped, wait bar back at
        // 0.
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].caption, QStringLiteral("Błąd lokalny !"));
        QCOMPARE(dialogs.requests()[0].text, QStringLiteral("driver crashed"));
        QVERIFY(window->isVisible());
        QVERIFY(!program.main->isEnabled());
        QVERIFY(!window->WaitAnimationRunning());
        QVERIFY(loginControlsEnabled(window));
        QCOMPARE(login_steps::waitBar(window)->value(), 0);
    }

    // A full login to the demo server. The server name has blanks and lower case, and the user is
    // typed in lower case with a trailing blank. Enter in the password field connects.
    void successfulLogin()
    {
        DemoServerFolder server;
        ProgramWindows program;
        const workdb::DemoLogin user = DemoLogin(false);
        program.login->show();
        login_steps::serverField(program.login)->setEditText(QStringLiteral(" (wbudowany) "));
        QTest::keyClicks(login_steps::userField(program.login), user.login.toLower() + u' ');
        QTest::keyClicks(login_steps::passwordField(program.login), user.password);
        QTest::keyClick(login_steps::passwordField(program.login), Qt::Key_Return);

        // The global login name is stored trimmed and upper-cased.
        QCOMPARE(LoginName, user.login.toUpper());
        QVERIFY(!program.login->isVisible());
        QVERIFY(program.main->isEnabled());
        QVERIFY(program.module->SERWER->connected());
        // After success the password is gone from both the window's fields and the stored
        // connection parameters, while the connection stays open.
        QVERIFY(login_steps::passwordsCleared(program.login));
        QVERIFY(program.module->SERWER->params().password.isEmpty());
        QCOMPARE(program.module->SERWER->params().applicationName, QStringLiteral("R27-MOVITZ"));
        QCOMPARE(login_steps::infoLine(program.login), QStringLiteral("Połączone"));
        // The server is remembered in upper case both as the last one used and in slot 1 of the
        // list.
        QCOMPARE(ReadSetting(QStringLiteral("LoginPrefs"), QStringLiteral("ServerName")), QStringLiteral("(WBUDOWANY)"));
        QCOMPARE(ReadSetting(ServerList, QStringLiteral("Server1")), QStringLiteral("(WBUDOWANY)"));
        QCOMPARE(main_window_steps::databaseChoice(program.main)->count(), 1);

        QFile settings(SettingsFilePath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        // The plain password must not appear anywhere in the settings file.
        QVERIFY(!settings.readAll().contains(user.password.toUtf8()));
        // Exactly one log file exists after the login, and its start line names the program
        // version and the upper-cased user.
        const QStringList logs = QDir(server.logFolder()).entryList(QDir::Files);
        QCOMPARE(logs.size(), 1);
        QFile log(QDir(server.logFolder()).filePath(logs.first()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray logText = log.readAll();
        const QString startLine = QStringLiteral("Program START. Version:%1. User:%2")
                                      .arg(ProgramFileVersion(), user.login.toUpper());
        QVERIFY(logText.contains(startLine.toLatin1()));
        QVERIFY(!logText.contains(user.password.toUtf8()));
    }

    // One row for each labelled edit, including the two service-panel fields.
    void enterInEveryEditConnects_data()
    {
        QTest::addColumn<QString>("label");
        for (const char* label : {"Serwer", "Użytkownik", "Hasło", "Kod serwisowy", "Klucz"})
            QTest::newRow(label) << QString::fromUtf8(label);
    }
    void enterInEveryEditConnects()
    {
        QFETCH(QString, label);
        PrivateFolders folders;
        ProgramWindows program;
        program.login->show();
        // The service panel is opened first so its code and key fields are shown and can take the
        // Return key.
        program.login->panHasloDblClick();
        QSignalSpy clicks(login_steps::connectButton(program.login), &QPushButton::clicked);
        QWidget* target = user::labelled(program.login, label);
        QVERIFY(target);
        // Return in any of these edits must click the connect button exactly once, and no
        // line-break character may end up in a line edit's text.
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(clicks.size(), 1);
        if (auto* line = qobject_cast<QLineEdit*>(target))
            QVERIFY(!line->text().contains(u'\r') && !line->text().contains(u'\n'));
    }

    // Each row writes numbered slots, remembers one server and lists what the combo then offers. A
    // known name, even in lower case, keeps its slot. A new name fills the first gap, e.g. B goes
    // into slot 2 between 1=A and 3=C. With all 32 slots taken, NOWY is not listed.
    void rememberedServers_data()
    {
        QTest::addColumn<QStringList>("slots");     // "n=NAME"
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("first") << QStringList{} << "(wbudowany)" << QStringList{"(WBUDOWANY)"};
        QTest::newRow("known keeps its slot")
            << QStringList{"1=A", "2=B"} << "a" << QStringList{"A", "B"};
        QTest::newRow("gap is filled") << QStringList{"1=A", "3=C"} << "B" << QStringList{"A", "B", "C"};
        QStringList full;
        QStringList fullListed;
        // Builds "1=S1" … "32=S32", so every slot is taken before the new server is remembered.
        for (int slot = 1; slot <= 32; ++slot) {
            full.append(QStringLiteral("%1=S%1").arg(slot));
            fullListed.append(QStringLiteral("S%1").arg(slot));
        }
        QTest::newRow("all 32 slots full") << full << "NOWY" << fullListed;
    }
    void rememberedServers()
    {
        QFETCH(QStringList, slots);
        QFETCH(QString, server);
        QFETCH(QStringList, listed);
        PrivateFolders folders;
        ProgramWindows program;
        program.login->show();
        for (const QString& slot : slots)
            WriteSetting(ServerList, QStringLiteral("Server") + slot.section(u'=', 0, 0), slot.section(u'=', 1));
        program.login->RememberServer(server);
        // The last-used server is always stored upper-cased, whether it went into a slot or not.
        QCOMPARE(ReadSetting(QStringLiteral("LoginPrefs"), QStringLiteral("ServerName")), server.toUpper());
        // Text typed by hand before reloading must survive LoadServerList, so a refresh never
        // overwrites what the user entered.
        login_steps::serverField(program.login)->setEditText(QStringLiteral("wpisany"));
        program.login->LoadServerList();
        QCOMPARE(listedServers(login_steps::serverField(program.login)), listed);
        QCOMPARE(login_steps::serverField(program.login)->currentText(), QStringLiteral("wpisany"));
    }

    // With no settings at all, the embedded server is the only entry, but the edit is left empty
    // so the user chooses it.
    void firstStartOffersTheEmbeddedServer()
    {
        PrivateFolders folders;
        ProgramWindows program;
        program.login->show();
        QCOMPARE(listedServers(login_steps::serverField(program.login)), QStringList{QStringLiteral("(WBUDOWANY)")});
        QVERIFY(login_steps::serverField(program.login)->currentText().isEmpty());
    }

    // The last-used server is put back into the edit; being both last-used and in slot 2, it is
    // listed only once.
    void lastServerIsPutBack()
    {
        PrivateFolders folders;
        WriteSetting(QStringLiteral("LoginPrefs"), QStringLiteral("ServerName"), QStringLiteral("SERWER1"));
        WriteSetting(ServerList, QStringLiteral("Server2"), QStringLiteral("SERWER1"));
        ProgramWindows program;
        program.login->show();
        QCOMPARE(login_steps::serverField(program.login)->currentText(), QStringLiteral("SERWER1"));
        QCOMPARE(listedServers(login_steps::serverField(program.login)), QStringList{QStringLiteral("SERWER1")});
    }

    // The bar steps by 5 within 0–100. At 95 rising it reaches 100 and turns to falling with
    // inverted appearance; at 5 falling it reaches 0 and turns back to rising with normal
    // appearance.
    void animationSteps_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("nextValue");
        QTest::addColumn<int>("nextDirection");
        QTest::addColumn<bool>("inverted");
        QTest::newRow("rising") << 0 << int(TAnimThread::Rising) << 5 << int(TAnimThread::Rising) << false;
        QTest::newRow("reaches the top") << 95 << int(TAnimThread::Rising) << 100 << int(TAnimThread::Falling) << true;
        QTest::newRow("falling") << 100 << int(TAnimThread::Falling) << 95 << int(TAnimThread::Falling) << true;
        QTest::newRow("reaches the bottom") << 5 << int(TAnimThread::Falling) << 0 << int(TAnimThread::Rising) << false;
    }
    void animationSteps()
    {
        QFETCH(int, value);
        QFETCH(int, direction);
        QFETCH(int, nextValue);
        QFETCH(int, nextDirection);
        QFETCH(bool, inverted);
        QProgressBar bar;
        // Starts from the bar's reset state, then sets value, direction tag and appearance by hand
        // so StepBar is tested from each row's position.
        TAnimThread::ResetBar(&bar);
        bar.setValue(value);
        bar.setProperty("Tag", direction);
        bar.setInvertedAppearance(direction == TAnimThread::Falling);
        TAnimThread::StepBar(&bar);
        QCOMPARE(bar.value(), nextValue);
        QCOMPARE(bar.property("Tag").toInt(), nextDirection);
        QCOMPARE(bar.invertedAppearance(), inverted);
    }

    void animationStopsWhileTheMainThreadWaits()
    {
        PrivateFolders folders;
        ProgramWindows program;
        TfServerLogin* window = program.login;
        // Starting the wait animation runs its thread; a second start must keep that thread, not
        // begin another.
        window->SetWaitAnimation(true);
        QVERIFY(window->WaitAnimationRunning());
        window->SetWaitAnimation(true); // a second start keeps the running thread
        // QTRY_VERIFY keeps the event loop running until the thread has moved the bar above 0.
        QTRY_VERIFY(login_steps::waitBar(window)->value() > 0);
        // Stopping the animation must leave the bar at 0 and rising, ready for the next start.
        window->SetWaitAnimation(false);
        QVERIFY(!window->WaitAnimationRunning());
        QCOMPARE(login_steps::waitBar(window)->value(), 0);
        QCOMPARE(login_steps::waitBar(window)->property("Tag").toInt(), int(TAnimThread::Rising));
    }

    // Every close path of the login window ends the message loop, without a
    // question, and the windows stay as they were until the program frees them.
    void everyClosePathEndsTheProgram_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("close button clicked") << "click";
        QTest::newRow("close button by Enter") << "enter";
        QTest::newRow("window closed") << "close";
    }
    // A fake clock and a dialog script are active throughout, so any timed waits use the fake
    // clock and any question would be recorded instead of blocking.
    void everyClosePathEndsTheProgram()
    {
        QFETCH(QString, path);
        PrivateFolders folders;
        ProgramWindows program;
        ManualTickClock clock;
        ScopedTickClock useIt(clock);
        DialogScript dialogs;
        TfServerLogin* login = program.login;
        login->show();
        // Queued with a zero delay so the close action runs inside the event loop started by exec
        // below, which it must then end.
        QTimer::singleShot(0, login, [login, path] {
            if (path == QLatin1String("click")) {
                QTest::mouseClick(login_steps::closeButton(login), Qt::LeftButton);
            } else if (path == QLatin1String("enter")) {
                login_steps::closeButton(login)->setFocus();
                QTest::keyClick(login_steps::closeButton(login), Qt::Key_Return);
            } else {
                login->close();
            }
        });
        // If a close path did not end the loop, this guard exits it with 1 after 10 seconds,
        // making the compare below fail instead of hanging the run.
        QTimer guard;
        guard.callOnTimeout([] { QCoreApplication::exit(1); });
        guard.start(10000);
        // exec returning 0 means the loop was ended by the window's own close handling, not by the
        // guard.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(dialogs.requests().isEmpty());
        // Both windows must still exist once the loop has ended.
        QVERIFY(program.main);
        QVERIFY(program.login);
    }

    // Closing runs on the fake clock: the window is disabled and the status shows the closing text
    // with 51 dots and "OK". The clock must then have advanced 51 × 20 + 400 = 1420 ticks.
    void closingEndsTheProgram()
    {
        PrivateFolders folders;
        ProgramWindows program;
        PauseRecorder clock;
        ScopedTickClock useIt(clock);
        program.login->show();
        program.login->close();
        QVERIFY(!program.login->isEnabled());
        QCOMPARE(StatusText(),
                 QStringLiteral("Zamykanie programu") + QString(51, u'.') + QStringLiteral("OK"));
        QCOMPARE(clock.ticks(), 51 * 20 + 400);
    }
};

// The application object is created before the tests run, since the widgets they build need it.
int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TestLogin test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_login.moc"
