/*
 * Shows the start splash: a fixed 390 x 234 window with a painted picture above a one-line status
 * label, kept on top and centred on the primary screen. SetSplashStatus writes to the label of the
 * splash that FindForm returns, painting it at once. StartCloseTimer shows "OK" and starts a
 * 2-second timer. When the timer fires, the splash hides, drops its registration and deletes
 * itself; a key press or click cuts the wait to 1 ms.
 */
#include "core/f_start.h"

#include "core/u_SysExceptions.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtCore/QTimer>

namespace {

constexpr int SplashWidth = 390;
constexpr int SplashHeight = 234;
constexpr int StatusHeight = 22;
// How long the splash stays after StartCloseTimer.
constexpr int CloseAfterMs = 2000;

// The splash picture: the program's name over a pay slip on a deep blue ground.
class SplashPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The picture gets the height left above the status label, 234 − 22 = 212. The title area is
    // width() − 150 wide, 240 at 390.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBackground(painter);
        paintPaySlip(painter, QRectF(24, 30, 92, 122));
        paintTitle(painter, QRectF(136, 42, width() - 150, 110));
    }

private:
    void paintBackground(QPainter& painter)
    {
        // The gradient runs diagonally, corner to corner. The two faint circles hang partly off
        // the edges.
        QLinearGradient ground(0, 0, width(), height());
        ground.setColorAt(0.0, QColor(0x1b, 0x2f, 0x4e));
        ground.setColorAt(1.0, QColor(0x25, 0x63, 0x7a));
        painter.fillRect(rect(), ground);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 18));
        painter.drawEllipse(QPointF(width() - 40, 10), 120, 120);
        painter.drawEllipse(QPointF(60, height() + 30), 90, 90);
    }

    void paintPaySlip(QPainter& painter, const QRectF& sheet)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 60));
        // The shadow, offset by 4 and 5, is drawn first so the sheet covers it.
        painter.drawRoundedRect(sheet.translated(4, 5), 6, 6);
        painter.setBrush(QColor(0xf7, 0xf4, 0xec));
        painter.drawRoundedRect(sheet, 6, 6);

        painter.setBrush(QColor(0x25, 0x63, 0x7a));
        painter.drawRoundedRect(QRectF(sheet.left() + 10, sheet.top() + 12, sheet.width() - 20, 8), 2, 2);
        painter.setBrush(QColor(0xb8, 0xc4, 0xcc));
        // Five line pairs, 13 px apart, starting 32 px below the sheet's top: from top+32 to
        // top+84.
        for (int row = 0; row < 5; ++row) {
            const qreal y = sheet.top() + 32 + row * 13;
            painter.drawRoundedRect(QRectF(sheet.left() + 10, y, 40, 5), 2, 2);
            painter.drawRoundedRect(QRectF(sheet.right() - 32, y, 22, 5), 2, 2);
        }
        painter.setBrush(QColor(0xe0, 0x9f, 0x3e));
        painter.drawEllipse(QPointF(sheet.right() - 4, sheet.bottom() - 6), 20, 20);
        painter.setPen(QColor(0x1b, 0x2f, 0x4e));
        QFont coin = font();
        coin.setBold(true);
        coin.setPixelSize(15);
        painter.setFont(coin);
        // The 40 x 40 text box starts at right−24 and bottom−26, so its centre is (right−4,
        // bottom−6), the coin's centre.
        painter.drawText(QRectF(sheet.right() - 24, sheet.bottom() - 26, 40, 40), Qt::AlignCenter,
                         QStringLiteral("zł"));
    }

    void paintTitle(QPainter& painter, const QRectF& area)
    {
        QFont title = font();
        title.setBold(true);
        title.setPixelSize(34);
        painter.setFont(title);
        painter.setPen(Qt::white);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("R27-Movitz"));

        // The accent line sits 48 px below the title's top. The subtitle starts 60 px down, below
        // it.
        painter.fillRect(QRectF(area.left() + 2, area.top() + 48, 150, 2), QColor(0xe0, 0x9f, 0x3e));

        QFont subtitle = font();
        subtitle.setPixelSize(13);
        subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
        painter.setFont(subtitle);
        painter.setPen(QColor(0xdd, 0xe8, 0xee));
        painter.drawText(area.adjusted(2, 60, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("System KADROWO - PŁACOWY"));
    }
};

} // namespace

TfStart::TfStart(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fStart"));
    setWindowTitle(QStringLiteral("Ładowanie programu - Movit"));
    setFixedSize(SplashWidth, SplashHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new SplashPicture(this), 1);

    PNapis = new QLabel(QStringLiteral("Prosze czekać !!!"), this);
    PNapis->setObjectName(QStringLiteral("PNapis"));
    PNapis->setFixedHeight(StatusHeight);
    PNapis->setAlignment(Qt::AlignCenter);
    PNapis->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout->addWidget(PNapis);

    Czas = new QTimer(this);
    Czas->setObjectName(QStringLiteral("Czas"));
    Czas->setInterval(CloseAfterMs);
    connectGuarded(Czas, &QTimer::timeout, this, &TfStart::CzasTimer);

    // The top-left corner moves so the widget's centre lands on the centre of the available
    // screen. The frame is not counted.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfStart::StartCloseTimer()
{
    PNapis->setText(QStringLiteral("OK"));
    // The timer starts only here, so the splash cannot close before this call.
    Czas->start();
    raise();
    activateWindow();
    setFocus();
}

void TfStart::keyPressEvent(QKeyEvent*)
{
    FormKeyPress();
}

void TfStart::mouseReleaseEvent(QMouseEvent*)
{
    FormClick();
}

void TfStart::CzasTimer()
{
    // The timer is stopped so it cannot fire again before deleteLater takes effect.
    Czas->stop();
    hide();
    // The registration is cleared only if it still points to this splash, so a newer splash stays
    // registered.
    if (FindForm<TfStart>() == this)
        RememberForm<TfStart>(nullptr);
    deleteLater();
}

// A key press or a click only shortens the timer; before StartCloseTimer it does
// not run, so the splash stays until the main window is up.
void TfStart::FormKeyPress()
{
    // Changing the interval of a running QTimer restarts it, so the splash closes within a
    // millisecond.
    Czas->setInterval(1);
}

void TfStart::FormClick()
{
    Czas->setInterval(1);
}

void TfStart::ShowStatus(const QString& text)
{
    PNapis->setText(text);
    // The label is painted at once rather than on the next paint event, so it shows while startup
    // work keeps the event loop busy.
    PNapis->repaint();
}

void SetSplashStatus(const QString& text)
{
    // Without a splash, nothing happens.
    if (TfStart* splash = FindForm<TfStart>())
        splash->ShowStatus(text);
}
