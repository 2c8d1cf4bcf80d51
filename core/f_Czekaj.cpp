/*
 * Builds the fixed-size wait window as one large red centred label; when it is created it takes
 * the global wait caption and handles pending events.
 */
#include "core/f_Czekaj.h"

#include "core/globals.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TfCzekaj::TfCzekaj()
{
    setObjectName(QStringLiteral("fCzekaj"));
    setFixedSize(430, 150);
    auto* panel = new QLabel(QStringLiteral("Proszę czekać !!!"), this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(40);
    font.setBold(true);
    panel->setFont(font);
    panel->setStyleSheet(QStringLiteral("color: red;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
}

void TfCzekaj::FormCreate()
{
    setWindowTitle(WaitCaption);
    // This runs inside the create handler, before HostAndShow places and shows the window.
    QCoreApplication::processEvents();
}

Qt::WindowFlags TfCzekaj::FrameFlags() const
{
    // Title bar with system menu, minimise and close buttons, and no maximise button.
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}
