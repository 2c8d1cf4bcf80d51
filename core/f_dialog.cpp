#include "core/f_dialog.h"

#include "core/u_SysExceptions.h"
#include "platform/widgets/bound_controls.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QTextDocument>
#include <QtGui/QTextBlockFormat>
#include <QtGui/QTextCursor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int ClientWidth = 388;
constexpr int ClientHeight = 94;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 25;
constexpr int ButtonTop = 66;
constexpr int TextMargin = 4;
constexpr int PanelHeight = 57;
// The share of the screen a long message may take before its text scrolls.
constexpr double LargestScreenShare = 0.8;
constexpr quint8 AllButtons = 63;

struct ButtonKind {
    quint8 bit;
    const char* name;
    const char* caption;
    int result;
};

// The fixed order of the buttons on the dialog's row.
constexpr std::array<ButtonKind, 6> ButtonKinds{{
    {4, "BitBtn1", "&Tak", 6},
    {8, "BitBtn2", "&Nie", 7},
    {1, "BitBtn3", "&Porzuć", 2},
    {16, "BitBtn4", "&Powtórz", 4},
    {32, "BitBtn5", "Z&ignoruj", 5},
    {2, "BitBtn6", "&Zamknij", 3},
}};

constexpr int CloseResult = 3;

// What Enter answers when the dialog opens: the first button shown.
int firstButtonResult(quint8 buttons)
{
    for (const ButtonKind& kind : ButtonKinds) {
        if (buttons & kind.bit)
            return kind.result;
    }
    return 0;
}

DialogScript* activeScript = nullptr;

} // namespace

TfDialog::TfDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fDialog"));
    setWindowTitle(QStringLiteral("..."));
    setFixedSize(ClientWidth, ClientHeight);

    TxtPAN = new QFrame(this);
    TxtPAN->setObjectName(QStringLiteral("TxtPAN"));
    TxtPAN->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    TxtPAN->setGeometry(0, 0, ClientWidth, 57);

    TXT = new QTextEdit(TxtPAN);
    TXT->setObjectName(QStringLiteral("TXT"));
    TXT->setGeometry(4, 4, 380, 48);
    TXT->setReadOnly(true);
    TXT->setFrameShape(QFrame::NoFrame);
    TXT->setFocusPolicy(Qt::NoFocus);
    TXT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text can be selected with the mouse and copied from its pop-up menu (a list
    // of names, say); it takes no focus, so Enter and Esc still reach the buttons.
    TXT->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette memoColours = TXT->palette();
    memoColours.setColor(QPalette::Base, memoColours.color(QPalette::Window));
    TXT->setPalette(memoColours);
    QFont memoFont = TXT->font();
    memoFont.setBold(true);
    memoFont.setPixelSize(12);
    TXT->setFont(memoFont);

    QPushButton** named[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5, &BitBtn6};
    for (std::size_t i = 0; i < ButtonKinds.size(); ++i) {
        const ButtonKind& kind = ButtonKinds[i];
        auto* button = new QPushButton(QString::fromUtf8(kind.caption), this);
        button->setObjectName(QLatin1String(kind.name));
        button->setGeometry(0, ButtonTop, ButtonWidth, ButtonHeight);
        button->setAutoDefault(true);
        button->hide();
        *named[i] = button;
        m_inOrder[i] = button;
        const int result = kind.result;
        connectGuarded(button, &QPushButton::clicked, this, [this, result] { buttonClicked(result); });
    }
    BitBtn1->setDefault(true);
    connectGuarded(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
}

int TfDialog::ShowMessage(const QString& caption, const QString& text, quint8 buttons, bool modal)
{
    if (isVisible()) {
        if (m_modalUp)
            return 0;
        hide();
    }
    setWindowTitle(QString());
    TXT->clear();
    for (QPushButton* button : m_inOrder)
        button->hide();

    setWindowTitle(caption);
    setMessageText(text);
    fitToText();
    showButtons(buttons);
    layoutButtons();
    centreOnScreen();

    if (!modal) {
        setModal(false);
        show();
        return 0;
    }
    m_modalUp = true;
    const int result = exec();
    m_modalUp = false;
    return result;
}

void TfDialog::setMessageText(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    TXT->setPlainText(lines);
    QTextCursor everything(TXT->document());
    everything.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    everything.mergeBlockFormat(centred);
}

// The dialog keeps its designed size for a short message and grows with a longer
// one, up to most of the screen; only beyond that does the text scroll.
void TfDialog::fitToText()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize largest = screen ? (QSizeF(screen->availableGeometry().size()) * LargestScreenShare).toSize() : QSize(1024, 768);
    const int frameSpace = 2 * TextMargin;
    const QFontMetrics metrics(TXT->font());
    int widest = 0;
    for (const QString& line : TXT->toPlainText().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int textWidth = std::clamp(widest + 2 * int(TXT->document()->documentMargin()) + frameSpace,
                                     ClientWidth - frameSpace, largest.width() - frameSpace);
    // Measured on a copy: the memo's own document is laid out again by the memo at its current width.
    const std::unique_ptr<QTextDocument> measured(TXT->document()->clone());
    measured->setDefaultFont(TXT->font());
    measured->setTextWidth(textWidth);
    const int neededHeight = int(std::ceil(measured->size().height()));
    const int textHeight = std::clamp(neededHeight, PanelHeight - frameSpace - 1,
                                      largest.height() - (ClientHeight - PanelHeight) - frameSpace - 1);
    // Only a text taller than the largest dialog scrolls. Else a scroll bar that the
    // memo's old, smaller size called for would narrow the new one and keep itself.
    TXT->setVerticalScrollBarPolicy(neededHeight > textHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int clientWidth = textWidth + frameSpace;
    const int panelHeight = textHeight + frameSpace + 1;
    m_buttonTop = panelHeight + (ButtonTop - PanelHeight);
    TXT->setGeometry(TextMargin, TextMargin, textWidth, textHeight);
    TxtPAN->setGeometry(0, 0, clientWidth, panelHeight);
    setFixedSize(clientWidth, panelHeight + (ClientHeight - PanelHeight));
    TXT->moveCursor(QTextCursor::Start);
}

void TfDialog::showButtons(quint8 buttons)
{
    QPushButton* first = nullptr;
    for (std::size_t i = 0; i < ButtonKinds.size(); ++i) {
        if (!(buttons & ButtonKinds[i].bit))
            continue;
        m_inOrder[i]->show();
        if (!first)
            first = m_inOrder[i];
    }
    if (first)
        first->setFocus();
}

// Each shown button sits centred in its own column of the dialog's width.
void TfDialog::layoutButtons()
{
    int shown = 0;
    for (QPushButton* button : m_inOrder)
        shown += button->isVisibleTo(this) ? 1 : 0;
    const int column = shown > 0 ? width() / shown : width();
    int left = column / 2 - ButtonWidth / 2;
    for (QPushButton* button : m_inOrder) {
        if (!button->isVisibleTo(this))
            continue;
        button->move(left, m_buttonTop);
        left += column;
    }
}

void TfDialog::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfDialog::buttonClicked(int result)
{
    if (m_modalUp)
        done(result);
}

void TfDialog::BitBtn6Click()
{
    if (!m_modalUp)
        done(CloseResult);
}

// Esc and closing the window press the shown cancel button; without one they do nothing.
void TfDialog::reject()
{
    for (QPushButton* cancel : {BitBtn2, BitBtn3}) {
        if (cancel->isVisibleTo(this)) {
            cancel->click();
            return;
        }
    }
}

int ShowDialog(const QString& caption, const QString& text, quint8 buttons, bool modal)
{
    if (!(buttons & AllButtons))
        return 0;
    if (DialogScript* script = DialogScript::active())
        return script->answer({caption, text, buttons, modal});
    TfDialog* dialog = FindForm<TfDialog>();
    if (!dialog) {
        dialog = new TfDialog;
        RememberForm(dialog);
    }
    return dialog->ShowMessage(caption, text, buttons, modal);
}

void TellMissingChoice(QWidget* choice)
{
    ShowDialog(QStringLiteral(" U W A G A !!!"),
               QStringLiteral("\r\nBrak wyboru: %1.\r\nUzupełnij to pole i wybierz wydruk ponownie.")
                   .arg(widgets::ControlCaption(choice)),
               2, true);
    choice->setFocus(Qt::OtherFocusReason);
}

DialogScript::DialogScript(QList<int> answers) : m_answers(std::move(answers)), m_previous(activeScript)
{
    activeScript = this;
}

DialogScript::~DialogScript()
{
    activeScript = m_previous;
}

DialogScript* DialogScript::active()
{
    return activeScript;
}

int DialogScript::answer(const DialogRequest& request)
{
    m_requests.append(request);
    if (m_asked)
        m_asked(request);
    if (!request.modal)
        return 0;
    if (m_answers.isEmpty())
        return firstButtonResult(request.buttons);
    return m_answers.takeFirst();
}
