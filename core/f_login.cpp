/*
 * Runs the server login. The window takes a server, login and password, refuses SA unless the
 * service panel's key is accepted, and opens the data module's SERWER connection with encryption
 * settings read for that server from the server list. btnCONNECTClick wraps attemptLogin, which
 * calls ConnectToServer and then either refuseLogin or loggedIn. ConnectToServer leaves its
 * failure text in m_failureReason for refuseLogin to show. Servers are kept in numbered slots that
 * RememberServer fills and LoadServerList offers. Every close of the window goes through
 * CloseProgram, which ends the event loop.
 */
#include "core/f_login.h"

#include "core/anim_thread.h"
#include "core/delay.h"
#include "core/f_dane.h"
#include "core/f_glowny.h"
#include "core/globals.h"
#include "core/service_key.h"
#include "core/u_SysExceptions.h"
#include "core/work_database.h"
#include "platform/settings/settings.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// LoginPrefs keeps the last server under ServerName. The server list section keeps the slots
// "Server<n>" with a server's upper-case name, and per-server keys appended to the slot name, such
// as "Server3Certificate".
const QString LoginPrefs = QStringLiteral("LoginPrefs");
const QString ServerListSection = QStringLiteral("LoginPrefs\\ServerList");
const QString ServerNameValue = QStringLiteral("ServerName");
// Offered only when no slot holds a server.
const QString EmbeddedServer = QStringLiteral("(WBUDOWANY)");
// Passed to the connection as its application name.
const QString ApplicationName = QStringLiteral("R27-MOVITZ");

// For example, slot 3 gives "Server3".
QString slotName(int slot) { return QStringLiteral("Server%1").arg(slot); }

// Only a value equal to SettingMissing counts as absent.
bool settingExists(const QString& value) { return value != SettingMissing; }

// The ADO error numbers of a failed open, with the texts the status panel shows.
constexpr quint32 ProviderNotFound = 0x800A0E7A;
constexpr quint32 ConnectionAlreadyOpen = 0x800A0E79;

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit* passwordEdit(const QString& name, const QString& hint)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setToolTip(hint);
    return edit;
}

// Whatever is typed shows in upper case.
void makeUpperCase(QLineEdit* edit)
{
    // setText does not emit textEdited, so replacing the text does not re-enter this lambda. The
    // cursor is saved and restored because setText moves it to the end.
    connectGuarded(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

} // namespace

// The three data::hresult cases come from the data module. Any other number gives an empty text,
// so the caller adds no status text.
QString ConnectionFailureText(quint32 errorNumber)
{
    switch (errorNumber) {
    case ProviderNotFound:
        return QStringLiteral("Provider SQL OLEDB nie został znaleziony !");
    case data::hresult::Unspecified:
        return QStringLiteral("Podany serwer nie został znaleziony");
    case data::hresult::LoginFailed:
        return QStringLiteral("Nieprawidłowe hasło lub nazwa użytkownika");
    case ConnectionAlreadyOpen:
        return QStringLiteral("Połączenie jest już otwarte");
    case data::hresult::InvalidArgument:
        return QStringLiteral("Sterownik SQL Server nie przekaże hasła ani loginu ze znakami \"};\"");
    default:
        return QString();
    }
}

// Only the first record decides. Its native error is checked for the two certificate cases before
// its number is mapped.
QString ConnectionFailureText(const data::ProviderErrorList& errors)
{
    if (errors.isEmpty())
        return QString();
    if (errors.first().nativeError == data::EncryptionUnavailableNativeError)
        return QStringLiteral("Serwer nie szyfruje połączenia lub jego certyfikat nie jest zaufany – hasła nie wysłano");
    if (errors.first().nativeError == data::CertificateFingerprintMismatchNativeError)
        return QStringLiteral("Certyfikat serwera nie ma zaufanego odcisku SHA-256 – hasła nie wysłano");
    return ConnectionFailureText(errors.first().number);
}

namespace {

// "Server<n><key>" beside the listed server's slot; empty when it is not listed.
QString serverSetting(const QString& server, const QString& key)
{
    // RememberServer stores names in upper case, so the name is trimmed and upper-cased to match.
    // The first matching slot wins, and its value is returned as read. For example, " db1 " listed
    // in slot 2 reads "Server2<key>".
    const QString name = server.trimmed().toUpper();
    for (int slot = 1; slot <= TfServerLogin::ServerSlots; ++slot)
        if (ReadSetting(ServerListSection, slotName(slot)) == name)
            return ReadSetting(ServerListSection, slotName(slot) + key);
    return QString();
}

} // namespace

// Only the exact value "1" allows an unencrypted login.
bool UnencryptedLoginAllowed(const QString& server)
{
    // A server whose certificate the user trusts by its fingerprint can encrypt:
    // the fingerprint wins over the opt-out.
    return serverSetting(server, QStringLiteral("UnencryptedLogin")) == QLatin1String("1")
           && TrustedCertificateSha256(server).isEmpty();
}

QString UnencryptedLoginNote(const QString& server)
{
    // A blank server gives no note without reading any setting.
    if (server.trimmed().isEmpty() || !UnencryptedLoginAllowed(server))
        return QString();
    return QStringLiteral("Uwaga: logowanie do serwera %1 nie jest szyfrowane – hasło i dane można odczytać w sieci.")
        .arg(server.trimmed());
}

QString TrustedCertificateFile(const QString& server)
{
    const QString path = serverSetting(server, QStringLiteral("Certificate"));
    // A slot found without this key reads as SettingMissing, which is turned into an empty text
    // here.
    return settingExists(path) ? path : QString();
}

QString TrustedCertificateSha256(const QString& server)
{
    const QString fingerprint = serverSetting(server, QStringLiteral("CertificateSha256"));
    return settingExists(fingerprint) ? fingerprint : QString();
}

TfServerLogin::TfServerLogin(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint)
{
    RememberForm<TfServerLogin>(this);
    setObjectName(QStringLiteral("fServerLogin"));
    setWindowTitle(QStringLiteral("LOGOWANIE"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The panels are stacked in this order: login rows, service panel, stretch, refusal reason,
    // then the info line.
    layout->addWidget(buildLoginRows());
    layout->addWidget(panSerwis = buildServicePanel());
    layout->addStretch(1);
    InfoReason = new QLabel;
    InfoReason->setObjectName(QStringLiteral("InfoReason"));
    InfoReason->setWordWrap(true);
    InfoReason->setContentsMargins(ReasonMargin, 2, ReasonMargin, 4);
    InfoReason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(InfoReason);
    layout->addWidget(Info = buildInfoPanel());
    // Both panels are hidden before the size is fixed, so the window starts at 339 x 146.
    panSerwis->hide();
    InfoReason->hide();
    resizeToPanels();

    // Enter or Return in any of these fields presses POŁĄCZ (see eventFilter).
    for (QWidget* edit : {static_cast<QWidget*>(edServer), static_cast<QWidget*>(edUSER),
                          static_cast<QWidget*>(edPWD), static_cast<QWidget*>(edKod), static_cast<QWidget*>(edKlucz)})
        edit->installEventFilter(this);
    labHaslo->installEventFilter(this);
    labKlucz->installEventFilter(this);
    connectGuarded(btnCONNECT, &QPushButton::clicked, this, &TfServerLogin::btnCONNECTClick);
    // The warning about an unencrypted login follows the server text as it changes.
    connectGuarded(edServer, &QComboBox::currentTextChanged, this,
                   [this](const QString& server) { showRefusalReason(UnencryptedLoginNote(server)); });
    connectGuarded(btnCLOSE, &QPushButton::clicked, this, [this] { btnCLOSEClick(); });
}

TfServerLogin::~TfServerLogin()
{
    // The destructor body runs before QWidget deletes the children, so the animation thread, which
    // works on CnnWait, goes while the bar still exists.
    m_animation.reset();
}

QWidget* TfServerLogin::buildLoginRows()
{
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(8, 8, 8, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);

    edServer = new QComboBox;
    edServer->setObjectName(QStringLiteral("edServer"));
    edServer->setEditable(true);
    // With NoInsert, typed servers are not added to the list. Only RememberServer adds them,
    // through the settings.
    edServer->setInsertPolicy(QComboBox::NoInsert);
    edServer->setMaxVisibleItems(4);
    edUSER = new QLineEdit;
    edUSER->setObjectName(QStringLiteral("edUSER"));
    edUSER->setToolTip(QStringLiteral("Wpisz nazwę użytkownika"));
    makeUpperCase(edUSER);
    edPWD = passwordEdit(QStringLiteral("edPWD"), QStringLiteral("Wpisz hasło dostępu"));
    labHaslo = caption(QStringLiteral("Hasło"), rows);
    labHaslo->setObjectName(QStringLiteral("labHaslo"));

    grid->addWidget(caption(QStringLiteral("Serwer"), rows), 0, 0);
    grid->addWidget(edServer, 0, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Użytkownik"), rows), 1, 0);
    grid->addWidget(edUSER, 1, 1, 1, 2);
    grid->addWidget(labHaslo, 2, 0);
    grid->addWidget(edPWD, 2, 1, 1, 2);

    btnCONNECT = new QPushButton(QStringLiteral("&POŁĄCZ"));
    btnCONNECT->setObjectName(QStringLiteral("btnCONNECT"));
    btnCONNECT->setToolTip(QStringLiteral("Połącz z serwerem SQL"));
    btnCLOSE = new QPushButton(QStringLiteral("&ZAMKNIJ"));
    btnCLOSE->setObjectName(QStringLiteral("btnCLOSE"));
    btnCLOSE->setToolTip(QStringLiteral("Zamknij program"));
    // With auto-default off, a focused button does not take Enter. The event filter handles Enter
    // instead.
    for (QPushButton* button : {btnCONNECT, btnCLOSE})
        button->setAutoDefault(false);
    grid->addWidget(btnCONNECT, 3, 1);
    grid->addWidget(btnCLOSE, 3, 2);
    grid->setColumnMinimumWidth(0, 70);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return rows;
}

QFrame* TfServerLogin::buildServicePanel()
{
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("panSerwis"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The fixed height equals ServicePanelHeight, so resizeToPanels can add exactly that much.
    panel->setFixedHeight(ServicePanelHeight);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(4);
    auto* header = new QLabel(QStringLiteral("Logowanie  serwisowe"), panel);
    header->setAlignment(Qt::AlignCenter);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    edKod = new QLineEdit;
    edKod->setObjectName(QStringLiteral("edKod"));
    edKod->setReadOnly(true);
    edKlucz = passwordEdit(QStringLiteral("edKlucz"), QStringLiteral("Wpisz klucz dostępu sewisowego"));
    labKlucz = caption(QStringLiteral("Klucz"), panel);
    labKlucz->setObjectName(QStringLiteral("labKlucz"));

    grid->addWidget(header, 0, 0, 1, 2);
    grid->addWidget(caption(QStringLiteral("Kod serwisowy"), panel), 1, 0);
    grid->addWidget(edKod, 1, 1);
    grid->addWidget(labKlucz, 2, 0);
    grid->addWidget(edKlucz, 2, 1);
    grid->setColumnMinimumWidth(0, 90);
    return panel;
}

QFrame* TfServerLogin::buildInfoPanel()
{
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Info"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(22);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 1, 2, 1);
    InfoText = new QLabel(QStringLiteral("OK"), panel);
    InfoText->setObjectName(QStringLiteral("InfoText"));
    CnnWait = new QProgressBar(panel);
    CnnWait->setObjectName(QStringLiteral("CnnWait"));
    CnnWait->setTextVisible(false);
    CnnWait->setFixedWidth(90);
    TAnimThread::ResetBar(CnnWait);
    row->addWidget(InfoText, 1);
    row->addWidget(CnnWait);
    return panel;
}

// The window grows by the service panel and by the reason of a refused login when they show.
void TfServerLogin::resizeToPanels()
{
    // isVisibleTo(this) works while the window itself is hidden. The word-wrapped reason's height
    // is measured at ClientWidth. For example, with the service panel shown and no reason, the
    // height is 146 + 80 = 226.
    const int reason = InfoReason->isVisibleTo(this) ? InfoReason->heightForWidth(ClientWidth) : 0;
    setFixedSize(ClientWidth, ClientHeight + (panSerwis->isVisibleTo(this) ? ServicePanelHeight : 0) + reason);
}

void TfServerLogin::showRefusalReason(const QString& reason)
{
    InfoReason->setText(reason);
    InfoReason->setVisible(!reason.isEmpty());
    resizeToPanels();
}

void TfServerLogin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows made by the program reset the form. Spontaneous ones, coming from the window
    // system, leave the typed data alone.
    if (event->spontaneous())
        return;
    centreOnScreen();
    FormShow();
}

void TfServerLogin::centreOnScreen()
{
    if (const QScreen* display = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(display->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfServerLogin::FormShow()
{
    TAnimThread::ResetBar(CnnWait);
    SetInfoText(QStringLiteral("WPROWADŹ POPRAWNE DANE"));
    showRefusalReason(QString());
    // The text is cleared before LoadServerList, which keeps the current text, so an old entry
    // does not come back. The last server is put in afterwards.
    edServer->setEditText(QString());
    const QString lastServer = ReadSetting(LoginPrefs, ServerNameValue);
    LoadServerList();
    if (settingExists(lastServer)) {
        edServer->setEditText(lastServer);
        edUSER->setFocus();
    } else {
        edServer->setFocus();
    }
}

void TfServerLogin::closeEvent(QCloseEvent* event)
{
    // Every close is refused. CloseProgram ends the program instead.
    event->ignore();
    CloseProgram();
}

bool TfServerLogin::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on either label is consumed. The toggle runs under RunGuarded, as
    // btnCONNECTClick does.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == labHaslo || watched == labKlucz)) {
        RunGuarded(watched, [this] { panHasloDblClick(); });
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed, so the focused field does not also handle Enter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnCONNECT->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfServerLogin::panHasloDblClick()
{
    // Opening shows a fresh service code and an empty key. Hiding the panel leaves them, but
    // serviceKeyAccepted ignores a hidden panel.
    if (panSerwis->isVisible()) {
        panSerwis->hide();
    } else {
        edKod->setText(NewServiceCode());
        edKlucz->clear();
        panSerwis->show();
    }
    resizeToPanels();
}

void TfServerLogin::SetControlsBusy(bool busy)
{
    // Once the window is hidden after a login nothing changes, so the release guard in
    // btnCONNECTClick has no effect then.
    if (!isVisible())
        return;
    for (QWidget* control : {static_cast<QWidget*>(btnCONNECT), static_cast<QWidget*>(btnCLOSE),
                             static_cast<QWidget*>(edServer), static_cast<QWidget*>(edUSER),
                             static_cast<QWidget*>(edPWD)})
        control->setEnabled(!busy);
    if (!busy && edUSER->isEnabled() && edUSER->focusPolicy() != Qt::NoFocus)
        edUSER->setFocus();
}

void TfServerLogin::SetInfoText(const QString& text)
{
    InfoText->setText(text);
    // The repaint happens at once because the login runs inside the click handler, and the event
    // loop paints nothing until it returns.
    Info->repaint();
}

void TfServerLogin::SetWaitAnimation(bool on)
{
    if (on) {
        // Only one animation runs at a time. A second "on" is ignored, and "off" with none running
        // does nothing.
        if (m_animation)
            return;
        m_animation = std::make_unique<TAnimThread>(CnnWait);
        m_animation->start(QThread::NormalPriority);
    } else if (m_animation) {
        m_animation->StopAndWait();
        m_animation.reset();
    }
}

bool TfServerLogin::serviceKeyAccepted() const
{
    return panSerwis->isVisible() && !edKlucz->text().isEmpty() && ServiceKeyAccepted(edKod->text(), edKlucz->text());
}

void TfServerLogin::refuseLogin(const QString& infoText, const QString& reason)
{
    QApplication::beep();
    SetInfoText(infoText);
    // Without a reason of its own, the unencrypted-login note for the typed server is shown again.
    showRefusalReason(reason.isEmpty() ? UnencryptedLoginNote(edServer->currentText()) : reason);
}

void TfServerLogin::btnCONNECTClick()
{
    // Whatever happens the controls come back; after a login the window is
    // hidden and this changes nothing.
    const auto release = qScopeGuard([this] { SetControlsBusy(false); });
    // An error is reported and the window stays for another attempt; errors
    // after the connection has been made reach the error handler the same way.
    RunGuarded(btnCONNECT, [this] { attemptLogin(); });
}

void TfServerLogin::attemptLogin()
{
    SetControlsBusy(true);
    const QString server = edServer->currentText().trimmed();
    // This replaces the previous refusal reason with the note, if there is one.
    showRefusalReason(UnencryptedLoginNote(server));
    m_failureReason.clear();
    const QString password = edPWD->text();
    const QString login = edUSER->text().trimmed().toUpper();
    // SA is refused before any connection is tried. The check runs after trimming and
    // upper-casing, so " sa " is blocked too.
    if (!serviceKeyAccepted() && login == QLatin1String("SA")) {
        refuseLogin(QStringLiteral("BŁĄD: Blokada dostępu dla SA"));
        return;
    }
    // An empty server returns false with m_failureReason left empty, so only the note is shown.
    if (!ConnectToServer(server, login, password)) {
        refuseLogin(QStringLiteral("BŁĄD:WPROWADŹ POPRAWNE DANE"), m_failureReason);
        return;
    }
    loggedIn(server);
}

void TfServerLogin::loggedIn(const QString& server)
{
    // The trimmed server and the upper-cased login are shown. The password and key are cleared
    // before the window hides.
    edServer->setEditText(server);
    edUSER->setText(edUSER->text().trimmed().toUpper());
    edPWD->clear();
    edKlucz->clear();
    SetInfoText(QStringLiteral("Połączone"));
    SetStatusText(QStringLiteral("Połączono z serwerem SQL '%1'").arg(server));
    RememberServer(server);
    // LoginName is set before the main window is enabled and UserLoggedIN is called.
    LoginName = edUSER->text();
    hide();
    SetStatusText(LoginName);
    if (auto* main = FindForm<TfGlowny>())
        main->setEnabled(true);
    LoadDatabaseList();
    WybrBazaChange();
    if (auto* main = FindForm<TfGlowny>()) {
        main->UserLoggedIN();
        main->FocusDatabaseChoice();
    }
}

bool TfServerLogin::ConnectToServer(const QString& server, const QString& login, const QString& password)
{
    // An empty server returns false without any attempt or status text.
    if (server.isEmpty())
        return false;
    SetInfoText(QStringLiteral("ŁĄCZENIE Z SERWEREM..."));
    SetStatusText(QStringLiteral("..."));
    bool connected = false;
    try {
        SetWaitAnimation(true);
        Delay(100);
        // The first connection is made to MASTER, and CurrentDatabase is set to match.
        CurrentDatabase = QStringLiteral("MASTER");
        data::Connection* connection = CheckedForm<TBazaDanych>()->SERWER;
        data::ConnectionParams params = connection->params();
        params.server = server;
        params.user = login;
        params.password = password;
        params.database = CurrentDatabase;
        params.language = QStringLiteral("Polish");
        params.applicationName = ApplicationName;
        // The encryption settings are read for this server from the server list.
        params.allowUnencryptedLogin = UnencryptedLoginAllowed(server);
        params.trustedCertificateFile = TrustedCertificateFile(server);
        params.trustedCertificateSha256 = TrustedCertificateSha256(server);
        connection->setParams(params);
        // Only a DatabaseError is caught here; its records choose the failure text and connected
        // stays false. Any other exception reaches the outer catch.
        try {
            connection->open();
            connected = connection->connected();
            SetStatusText(QStringLiteral("OK"));
        } catch (const data::DatabaseError& error) {
            m_failureReason = ConnectionFailureText(error.records());
            if (!m_failureReason.isEmpty())
                SetStatusText(m_failureReason);
        }
        // The password is needed only to open the connection.
        params.password.clear();
        connection->setParams(params);
    } catch (...) {
        // The animation is stopped before the exception goes on to RunGuarded, so the bar does not
        // keep running.
        SetWaitAnimation(false);
        throw;
    }
    SetWaitAnimation(false);
    return connected;
}

void TfServerLogin::RememberServer(const QString& server)
{
    // The last server is written every time, even when the list is full.
    const QString name = server.toUpper();
    WriteSetting(LoginPrefs, ServerNameValue, name);
    int firstFree = 0;
    // One pass returns if the server is already listed, and otherwise notes the first free slot.
    // For example, with slots 1–2 used it writes Server3. With all 32 slots holding other servers,
    // nothing is added.
    for (int slot = 1; slot <= ServerSlots; ++slot) {
        const QString value = ReadSetting(ServerListSection, slotName(slot));
        if (value == name)
            return;
        if (!settingExists(value) && firstFree == 0)
            firstFree = slot;
    }
    if (firstFree != 0)
        WriteSetting(ServerListSection, slotName(firstFree), name);
}

void TfServerLogin::LoadServerList()
{
    // The typed text is kept because clear() also removes the edit text.
    const QString typed = edServer->currentText();
    edServer->clear();
    for (int slot = 1; slot <= ServerSlots; ++slot) {
        const QString value = ReadSetting(ServerListSection, slotName(slot));
        if (settingExists(value))
            edServer->addItem(value);
    }
    // On the first start the embedded server is the one to offer.
    if (edServer->count() == 0)
        edServer->addItem(EmbeddedServer);
    // Index -1 leaves no item chosen, so setEditText can restore what was typed.
    edServer->setCurrentIndex(-1);
    edServer->setEditText(typed);
}

void TfServerLogin::CloseProgram()
{
    // A second call returns at once.
    if (m_closing)
        return;
    m_closing = true;
    setEnabled(false);
    const QString closing = QStringLiteral("Zamykanie programu");
    QString dots;
    SetStatusText(closing);
    // 51 dots at 20 ms each, then "OK" and a 400 ms pause.
    while (dots.size() < 51) {
        Delay(20);
        dots.append(u'.');
        SetStatusText(closing + dots);
    }
    SetStatusText(closing + dots + QStringLiteral("OK"));
    Delay(400);
    // Ends the message loop without asking the windows first: quit() would ask
    // every window to close, and this one refuses every close (and the main
    // window would ask its own exit question again).
    QCoreApplication::exit(0);
}
