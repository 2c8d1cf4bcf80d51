/*
 * Builds the about box as one column: a title panel with a stock icon and the program name, a note
 * on supported systems, two grey panels whose white labels hold the versions, and two sunken
 * panels for the maker and the authors, which also hold the close button. The constructor leaves
 * both version labels empty. FormCreate fills them from the registered main window. The close
 * button goes through CloseChildWindow, so the usual closing protocol runs.
 */
#include "core/f_OProgramie.h"

#include "core/f_glowny.h"
#include "core/u_SysExceptions.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace {

// Labels are made without a parent; the layout they join gives them the window as parent. Word
// wrap lets the longer texts break over several lines.
QLabel* label(const QString& text, const QString& name = {})
{
    auto* result = new QLabel(text);
    result->setObjectName(name);
    result->setWordWrap(true);
    return result;
}

// A grey panel with its caption on the left and a white value label on the right.
QWidget* versionPanel(const QString& caption, QLabel* value)
{
    auto* panel = new QFrame;
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("QFrame { background: #c0c0c0; }"));
    value->setStyleSheet(QStringLiteral("background: white; padding: 2px 6px;"));
    // The same minimum width in both panels lines up the two value labels.
    value->setMinimumWidth(160);
    auto* layout = new QHBoxLayout(panel);
    // Stretch 1 on the caption pushes the value label to the panel's right edge.
    layout->addWidget(new QLabel(caption), 1);
    layout->addWidget(value);
    return panel;
}

} // namespace

TfOProgramie::TfOProgramie()
{
    setObjectName(QStringLiteral("fOProgramie"));
    setWindowTitle(QStringLiteral("O programie... KADRY - PŁACE"));

    auto* title = new QFrame;
    title->setObjectName(QStringLiteral("panTytul"));
    title->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* titleLayout = new QHBoxLayout(title);
    auto* picture = new QLabel;
    // A 48x48 stock computer icon from the current style.
    picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto* name = new QLabel(QStringLiteral("R27-Movit  "));
    QFont titleFont = name->font();
    titleFont.setPointSize(22);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    name->setFont(titleFont);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    titleLayout->addWidget(picture);
    titleLayout->addWidget(name, 1);

    // Left empty here; FormCreate sets their texts once the main window can be read.
    labVer_Prog = label({}, QStringLiteral("labVer_Prog"));
    labVer_DB = label({}, QStringLiteral("labVer_DB"));

    auto* maker = new QFrame;
    maker->setObjectName(QStringLiteral("panFirma"));
    maker->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* makerLayout = new QVBoxLayout(maker);
    makerLayout->addWidget(label(QStringLiteral("Wertling'93\nPracownia oprogramowania")));

    auto* authors = new QFrame;
    authors->setObjectName(QStringLiteral("panTworcy"));
    authors->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* authorsLayout = new QVBoxLayout(authors);
    auto* authorsHead = label(QStringLiteral("Twórcy programu"));
    QFont bold = authorsHead->font();
    bold.setBold(true);
    authorsHead->setFont(bold);
    authorsLayout->addWidget(authorsHead);
    authorsLayout->addWidget(label(QStringLiteral("Zespół programistów Wertling'93")));
    auto* close = new QPushButton(QStringLiteral("Zamknij"));
    close->setObjectName(QStringLiteral("Rezygnuje"));
    authorsLayout->addWidget(close, 0, Qt::AlignRight);
    // Closing through the frame runs FormClose and ChildWindowClosing, the same as the close box
    // would.
    connectGuarded(close, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(label(QStringLiteral("Program przeznaczony jest dla systemów MS-Windows XT,NT,2000.\n"
                                           "Wspópracuje z serwerem MS-SQL 2005 (i wyższe)")));
    layout->addWidget(versionPanel(QStringLiteral("Wersja programu"), labVer_Prog));
    layout->addWidget(versionPanel(QStringLiteral("Wersja bazy"), labVer_DB));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(maker, 1);
    bottom->addWidget(authors, 1);
    layout->addLayout(bottom);
}

void TfOProgramie::FormCreate()
{
    // CheckedForm does not return when no main window is registered, so the labels are only filled
    // from a live one.
    const TfGlowny* main = CheckedForm<TfGlowny>();
    labVer_Prog->setText(main->ProgramVersion);
    labVer_DB->setText(main->DatabaseVersion);
}

Qt::WindowFlags TfOProgramie::FrameFlags() const
{
    // A title bar with no buttons; the window closes through its Zamknij button.
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}
