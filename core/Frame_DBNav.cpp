#include "core/Frame_DBNav.h"

#include "core/u_SysExceptions.h"
#include "platform/widgets/popup_menu.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace {

struct ButtonDesign {
    const char* name;
    const char* caption;
    const char* hint;
    const char* statusText;
    int left;  // units of 352
    int width; // units of 352
};

// In the order of TR27NavBtn.
const ButtonDesign Design[NavButtonCount] = {
    {"nbtnAdd", "&Dodaj", "Dodaj nową pozycję", "Dodawanie nowej pozycji", 0, 56},
    {"nbtnUpdate", "&Zapisz", "Zapisz zmiany", "Zapisywanie zmian...", 0, 56},
    {"nbtnEdit", "P&opraw", "Popraw bieżącą pozycję", "Edycja bieżącej pozycji", 56, 56},
    {"nbtnCancel", "&Porzuć", "Porzuć zmiany", "Porzucanie zmian...", 56, 56},
    {"nbtnDelete", "&Usuń", "Usuń bieżącą pozycję", "Usuwanie bieżącej pozycji...", 112, 56},
    {"nbtnExit", "&Zakończ", "Koniec pracy z bieżącą tabelą", "OK", 296, 56},
    {"nbtnFirst", "", "Pierwsza pozycja (ALT + strzałka GÓRA)", "Szukanie pierwszej pozycji...", 176, 24},
    {"nbtnPrev", "", "Poprzednia pozycja  (ALT + strzałka LEWO)", "Szukanie poprzedniej pozycji...", 200, 32},
    {"nbtnNext", "", "Następna pozycja  (ALT + strzałka PRAWO)", "Szukanie następnej pozycji...", 232, 32},
    {"nbtnLast", "", "Ostatnia pozycja  (ALT + strzałka DÓŁ)", "Szukanie ostatniej pozycji...", 264, 24},
};
constexpr int LayoutUnits = 352;

// Tab order of the form: Exit, Save, Add, Cancel, Edit, Delete, then the moves.
constexpr TR27NavBtn TabOrder[NavButtonCount] = {navbEXIT,   navbUPDATE, navbADD,  navbCANCEL, navbEDIT,
                                                 navbDELETE, navbFIRST,  navbPREV, navbNEXT,   navbLAST};

// The 16×16 arrow glyph of a move button, one or two triangles, black and
// for the disabled button grey.
QPixmap arrowPixmap(bool left, bool twice, const QColor& colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    auto triangle = [&](int x) {
        const QPolygonF shape = left ? QPolygonF({QPointF(x + 6, 3), QPointF(x + 6, 13), QPointF(x, 8)})
                                     : QPolygonF({QPointF(x, 3), QPointF(x, 13), QPointF(x + 6, 8)});
        painter.drawPolygon(shape);
    };
    if (twice) {
        triangle(2);
        triangle(8);
    } else {
        triangle(5);
    }
    return pixmap;
}

QIcon arrowGlyph(bool left, bool twice)
{
    QIcon icon(arrowPixmap(left, twice, QColor(0, 0, 0)));
    icon.addPixmap(arrowPixmap(left, twice, QColor(160, 160, 160)), QIcon::Disabled);
    return icon;
}

} // namespace

TFR_DBNav::TFR_DBNav(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FR_DBNav"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* mainPan = new QWidget(this);
    mainPan->setObjectName(QStringLiteral("MainPan"));
    auto* margins = new QVBoxLayout(mainPan);
    margins->setContentsMargins(2, 2, 2, 2); // TMargin, BMargin, LMargin, RMargin
    m_btnPan = new QWidget(mainPan);
    m_btnPan->setObjectName(QStringLiteral("BtnPan"));
    m_btnPan->installEventFilter(this);
    margins->addWidget(m_btnPan);
    column->addWidget(mainPan, 1);

    auto* topPan = new QWidget(this);
    topPan->setObjectName(QStringLiteral("TopPan"));
    topPan->setFixedHeight(2);
    column->addWidget(topPan);

    buildStatusLine();
    column->addWidget(m_statusPan);
    buildButtons();
    setFixedHeight(PreferredHeight);
}

void TFR_DBNav::buildStatusLine()
{
    m_statusPan = new QWidget(this);
    m_statusPan->setObjectName(QStringLiteral("StatusPan"));
    m_statusPan->setFixedHeight(15);
    auto* line = new QHBoxLayout(m_statusPan);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);

    m_msgPan = new QLabel(QStringLiteral("OK"), m_statusPan);
    m_msgPan->setObjectName(QStringLiteral("MsgPan"));
    m_msgPan->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_msgPan->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    line->addWidget(m_msgPan, 1);

    auto* recPan = new QWidget(m_statusPan);
    recPan->setObjectName(QStringLiteral("RecPan"));
    recPan->setFixedWidth(143);
    auto* recLayout = new QHBoxLayout(recPan);
    recLayout->setContentsMargins(0, 0, 0, 0);
    m_recInfo = new QLabel(QStringLiteral("0/0"), recPan);
    m_recInfo->setObjectName(QStringLiteral("labRecInfo"));
    m_recInfo->setAlignment(Qt::AlignCenter);
    m_recInfo->setAutoFillBackground(true);
    m_recInfo->setToolTip(QStringLiteral("Kolor:\r\n- zielony: tryb przeglądania\r\n- czerwony: tryb edycji"));
    recLayout->addWidget(m_recInfo);
    line->addWidget(recPan);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_getRecordCount = m_popup->addAction(QStringLiteral("Pobierz ilość pozycji w tabeli"));
    m_getRecordCount->setObjectName(QStringLiteral("miGetRecordCount"));
    connectGuarded(m_getRecordCount, &QAction::triggered, this, [this] {
        if (OnRecordCount)
            OnRecordCount();
    });
    widgets::attachPopupMenu(m_statusPan, m_popup);
}

void TFR_DBNav::buildButtons()
{
    for (int i = 0; i < NavButtonCount; ++i) {
        const ButtonDesign& design = Design[i];
        auto* button = new QPushButton(QString::fromUtf8(design.caption), m_btnPan);
        button->setObjectName(QString::fromLatin1(design.name));
        button->setToolTip(QString::fromUtf8(design.hint));
        button->setAutoDefault(false);
        button->installEventFilter(this);
        const auto code = TR27NavBtn(i);
        connectGuarded(button, &QPushButton::clicked, this, [this, code] { ButtonClick(code); });
        m_buttons[std::size_t(i)] = button;
    }
    Button(navbFIRST)->setIcon(arrowGlyph(true, true));
    Button(navbPREV)->setIcon(arrowGlyph(true, false));
    Button(navbNEXT)->setIcon(arrowGlyph(false, false));
    Button(navbLAST)->setIcon(arrowGlyph(false, true));
    Button(navbFIRST)->setFocusPolicy(Qt::ClickFocus);
    Button(navbLAST)->setFocusPolicy(Qt::ClickFocus);
    for (int i = 1; i < NavButtonCount; ++i)
        setTabOrder(Button(TabOrder[i - 1]), Button(TabOrder[i]));
    SetEditMode(false);
}

QColor TFR_DBNav::BrowseColour() { return QColor(0x64, 0xFF, 0xBE); } // BGR BEFF64
QColor TFR_DBNav::EditColour() { return QColor(0xFF, 0xD2, 0xD2); }   // BGR D2D2FF

void TFR_DBNav::SetEditMode(bool inEdit)
{
    auto allowed = [this](TR27NavBtn b) { return m_mask.contains(b) && !m_removed.contains(b); };
    auto show = [this](TR27NavBtn b, bool visible) { Button(b)->setVisible(visible && !m_removed.contains(b)); };
    const bool browse = !inEdit;
    const bool rows = !m_empty;
    for (TR27NavBtn b : {navbUPDATE, navbCANCEL}) {
        Button(b)->setEnabled(inEdit && allowed(b));
        show(b, inEdit);
    }
    Button(navbADD)->setEnabled(browse && allowed(navbADD));
    show(navbADD, browse);
    Button(navbEDIT)->setEnabled(browse && allowed(navbEDIT) && rows);
    show(navbEDIT, browse);
    Button(navbDELETE)->setEnabled(browse && allowed(navbDELETE) && rows);
    Button(navbEXIT)->setEnabled(browse && allowed(navbEXIT));
    for (TR27NavBtn b : {navbDELETE, navbEXIT, navbFIRST, navbPREV, navbNEXT, navbLAST})
        show(b, true);
    for (TR27NavBtn b : {navbFIRST, navbPREV, navbNEXT, navbLAST})
        Button(b)->setEnabled(browse && allowed(b) && rows);
    m_getRecordCount->setEnabled(browse);

    QPalette palette = m_recInfo->palette();
    palette.setColor(QPalette::Window, inEdit ? EditColour() : BrowseColour());
    m_recInfo->setPalette(palette);
    m_editMode = inEdit;
    m_btnPan->update();
}

void TFR_DBNav::SetButtonMask(TR27NavButtons mask)
{
    m_mask = mask;
    SetEditMode(m_editMode);
}

void TFR_DBNav::SetRemoved(TR27NavButtons removed)
{
    m_removed = removed;
    SetEditMode(m_editMode);
}

void TFR_DBNav::SetEmpty(bool empty)
{
    m_empty = empty;
    SetEditMode(m_editMode);
}

// Both captions are painted at once when they change; every change of the data
// set sets them again, mostly to what they already show.
void TFR_DBNav::SetMsg(const QString& text)
{
    if (text == m_msgPan->text())
        return;
    m_msgPan->setText(text);
    m_msgPan->repaint();
}

void TFR_DBNav::SetRecInfo(const QString& text)
{
    if (text == m_recInfo->text())
        return;
    m_recInfo->setText(text);
    m_recInfo->repaint();
}

void TFR_DBNav::ButtonClick(TR27NavBtn button)
{
    SetMsg(QString::fromUtf8(Design[button].statusText));
    if (OnButtonClick)
        OnButtonClick(this, button);
}

// Alt + arrow on a focused button moves the data set, in browse mode only,
// whether or not the move button itself is enabled.
bool TFR_DBNav::ButtonKeyDown(QKeyEvent* event)
{
    if (m_editMode || !(event->modifiers() & Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
        ButtonClick(navbPREV);
        break;
    case Qt::Key_Right:
        ButtonClick(navbNEXT);
        break;
    case Qt::Key_Up:
        ButtonClick(navbFIRST);
        break;
    case Qt::Key_Down:
        ButtonClick(navbLAST);
        break;
    default:
        break;
    }
    return false; // the key goes on to its further handling
}

void TFR_DBNav::BtnPanResize()
{
    const int width = m_btnPan->width();
    const int height = m_btnPan->height();
    for (int i = 0; i < NavButtonCount; ++i) {
        const ButtonDesign& design = Design[i];
        m_buttons[std::size_t(i)]->setGeometry(width * design.left / LayoutUnits, 0,
                                               width * design.width / LayoutUnits, height);
    }
}

bool TFR_DBNav::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_btnPan && event->type() == QEvent::Resize)
        BtnPanResize();
    else if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched))
        RunGuarded(watched, [this, event] { ButtonKeyDown(static_cast<QKeyEvent*>(event)); });
    return QFrame::eventFilter(watched, event);
}
