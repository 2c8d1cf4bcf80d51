#include "core/desktop_habits.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <algorithm>

namespace {

// The windows' widths, in pixels, were laid out for the desktop's small sans
// serif; Liberation Sans at 10 pixels takes about the same widths (a grid title
// of 90 pixels holds "Komórka kosztów").
const char* const ProgramFontFamily = "Liberation Sans";
constexpr int ProgramFontPixels = 10;

// Every label of every window passes here once it is polished: the one place
// where labels are sized for the accents that stand above their font's ascent.
// The overhang becomes the label's top margin, so its size hint, and whatever
// layout it stands in, leaves the accents their room.
void makeRoomForAccents(QLabel* label)
{
    QMargins margins = label->contentsMargins();
    const int overhang = CapitalAccentOverhang(label->font());
    if (margins.top() >= overhang)
        return;
    margins.setTop(overhang);
    label->setContentsMargins(margins);
}

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (auto* label = qobject_cast<QLabel*>(widget))
            makeRoomForAccents(label);
    }
    using QProxyStyle::polish;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Enter on a focused button (key presses go to the focused widget) presses it. Buttons of dialogs that take Enter
// themselves (auto-default buttons) are left to do so.
class EnterPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled())
            return false;
        const auto* push = qobject_cast<QPushButton*>(button);
        if ((push && push->autoDefault()) || (!push && !qobject_cast<QToolButton*>(button)))
            return false;
        button->click();
        return true;
    }
};

} // namespace

void ApplyDesktopHabits(QApplication& app)
{
    QFont font(QString::fromLatin1(ProgramFontFamily));
    font.setPixelSize(ProgramFontPixels);
    QApplication::setFont(font);
    QApplication::setStyle(new ProgramStyle);
    app.installEventFilter(new EnterPressesButton(&app));
}

int CapitalAccentOverhang(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int inkAboveBaseline = -metrics.tightBoundingRect(QStringLiteral("ŚŻŹĆŃÓ")).top();
    return std::max(0, inkAboveBaseline - metrics.ascent());
}
