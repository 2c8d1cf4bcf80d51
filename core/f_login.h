#pragma once
// The server login window: server, login and password, the connection of the
// data module opened with them, the remembered servers, and the hand-over to
// the main window (database list, database and unit choice, session settings).
// Closing it ends the program.

#include "core/child_windows.h"
#include "platform/data/provider_error.h"

#include <QtWidgets/QWidget>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TAnimThread;

class TfServerLogin : public QWidget {
    Q_OBJECT
public:
    static constexpr int ServerSlots = 32;
    static constexpr int ClientWidth = 339;
    static constexpr int ClientHeight = 146;
    static constexpr int ServicePanelHeight = 80;
    static constexpr int ReasonMargin = 8;

    explicit TfServerLogin(QWidget* parent = nullptr);
    ~TfServerLogin() override;

    // The login; an error is reported, never thrown.
    void btnCONNECTClick();
    void btnCLOSEClick() { CloseProgram(); }
    // Shows or hides the service panel (a double click on "Hasło" or "Klucz").
    void panHasloDblClick();

    bool ConnectToServer(const QString& server, const QString& login, const QString& password);
    void SetControlsBusy(bool busy);
    void SetInfoText(const QString& text);
    void SetWaitAnimation(bool on);
    bool WaitAnimationRunning() const { return m_animation != nullptr; }
    void RememberServer(const QString& server);
    void LoadServerList();
    // Shows the closing in the main window's status panel and ends the program.
    void CloseProgram();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLoginRows();
    QFrame* buildServicePanel();
    QFrame* buildInfoPanel();
    void FormShow();
    void centreOnScreen();
    bool serviceKeyAccepted() const;
    void attemptLogin();
    void refuseLogin(const QString& infoText, const QString& reason = QString());
    void showRefusalReason(const QString& reason);
    void loggedIn(const QString& server);
    void resizeToPanels();

    std::unique_ptr<TAnimThread> m_animation;
    bool m_closing = false;
    QString m_failureReason;

    QFrame* Info = nullptr;
    QLabel* InfoText = nullptr;
    // Why the last login was refused (wrong password, server not found ...), above the info line.
    QLabel* InfoReason = nullptr;
    QProgressBar* CnnWait = nullptr;
    QPushButton* btnCONNECT = nullptr;
    QPushButton* btnCLOSE = nullptr;
    QComboBox* edServer = nullptr;
    QLineEdit* edUSER = nullptr;
    QLineEdit* edPWD = nullptr;
    QLabel* labHaslo = nullptr;
    QFrame* panSerwis = nullptr;
    QLineEdit* edKod = nullptr;
    QLineEdit* edKlucz = nullptr;
    QLabel* labKlucz = nullptr;
};

// Status texts for the provider's error numbers of a failed connection; empty
// for any other number.
QString ConnectionFailureText(quint32 errorNumber);
// The status text of a failed connection: a server that could not encrypt the
// login or whose certificate is not trusted, a certificate that has not the
// trusted fingerprint, or the text of the first record's number.
QString ConnectionFailureText(const data::ProviderErrorList& errors);

// Whether the listed server may receive an unencrypted login (an old server
// that cannot encrypt): "1" in the server list's "Server<n>UnencryptedLogin"
// beside the server's slot, unless a trusted fingerprint is set for it too (the
// fingerprint wins). Every other server must encrypt the login.
bool UnencryptedLoginAllowed(const QString& server);
// What the login window says of a server whose login goes unencrypted; empty
// for every other server.
QString UnencryptedLoginNote(const QString& server);
// The PEM file of the listed server's own certificate that the user trusts:
// the server list's "Server<n>Certificate"; empty when none is set (the
// server's certificate must then be signed by an authority the system trusts).
QString TrustedCertificateFile(const QString& server);
// The SHA-256 fingerprint of the listed server's own certificate that the
// user trusts: the server list's "Server<n>CertificateSha256" (hex digits,
// colons allowed); empty when none is set. When set, it alone decides.
QString TrustedCertificateSha256(const QString& server);
