// The program itself, started as users start it, on a screen served over VNC
// (Qt's own VNC platform) with a fresh embedded server folder and settings: the
// user closes the login window and the process ends.
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QDeadlineTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

namespace {

constexpr int StartAndCloseMs = 120000; // a first start builds the demo server
constexpr int WaitStepMs = 250;

// X key symbols that the VNC protocol sends.
constexpr quint32 KeyAltLeft = 0xffe9;

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The smallest VNC viewer there is: it logs in without a password and types.
class VncKeyboard {
public:
    bool connect(quint16 port, QProcess& program, const QDeadlineTimer& deadline)
    {
        while (!deadline.hasExpired() && program.state() != QProcess::NotRunning) {
            m_socket.connectToHost(QHostAddress::LocalHost, port);
            if (m_socket.waitForConnected(WaitStepMs) && handshake())
                return true;
            m_socket.abort();
            program.waitForFinished(WaitStepMs); // still starting
        }
        return false;
    }

    void press(quint32 key, bool down)
    {
        QByteArray event(8, '\0');
        event[0] = 4; // KeyEvent
        event[1] = down ? 1 : 0;
        qToBigEndian(key, event.data() + 4);
        m_socket.write(event);
        m_socket.flush();
    }
    void type(std::initializer_list<quint32> chord)
    {
        for (quint32 key : chord)
            press(key, true);
        for (auto key = std::rbegin(chord); key != std::rend(chord); ++key)
            press(*key, false);
    }

private:
    QByteArray read(qint64 size)
    {
        while (m_socket.bytesAvailable() < size)
            if (!m_socket.waitForReadyRead(WaitStepMs * 8))
                return {};
        return m_socket.read(size);
    }

    bool handshake()
    {
        if (!read(12).startsWith("RFB "))
            return false;
        m_socket.write("RFB 003.003\n");
        const QByteArray security = read(4);
        if (security.size() != 4 || qFromBigEndian<quint32>(security.constData()) != 1) // no password
            return false;
        m_socket.write(QByteArray(1, '\1')); // shared
        const QByteArray init = read(24);
        if (init.size() != 24)
            return false;
        // the server's init ends with the desktop's name: the screen is up
        // once the whole name has come
        const qint64 nameLength = qFromBigEndian<quint32>(init.constData() + 20);
        return read(nameLength).size() == nameLength;
    }

    QTcpSocket m_socket;
};

} // namespace

class TestProgramClose : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "&ZAMKNIJ" by its letter, as the keyboard reaches it from any field.
    void closingTheLoginWindowEndsTheProgram()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const quint16 port = freePort();
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("vnc:size=1024x768:port=%1").arg(port));
        environment.insert(QStringLiteral("R27_EMBEDDED_DIR"), dir.filePath(QStringLiteral("serwer")));
        environment.insert(QStringLiteral("R27_CONFIG_DIR"), dir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("R27_PROGRAM_DIR"), dir.filePath(QStringLiteral("program")));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(R27_PROGRAM_FILE), {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));

        const QDeadlineTimer deadline(StartAndCloseMs);
        VncKeyboard keyboard;
        QVERIFY2(keyboard.connect(port, program, deadline), "no VNC screen");
        // Keys reach the login window once it is up: until then they go to the
        // splash (which only goes sooner) or the disabled main window. So the
        // keys are typed again until the program has ended.
        while (!deadline.hasExpired() && program.state() != QProcess::NotRunning) {
            keyboard.type({KeyAltLeft, 'z'});
            program.waitForFinished(WaitStepMs * 4);
        }
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
            QFAIL("the program did not end");
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(TestProgramClose)
#include "tst_program_close.moc"
