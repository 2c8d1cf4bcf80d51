#include "summaries/report_panels_steps.h"

#include "core/R27_ImprovedControls.h"
#include "core/globals.h"
#include "platform/data/dataset.h"
#include "platform/widgets/radio_group.h"
#include "summaries/f_Zestawienia.h"
#include "summaries/summaries_hooks.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <algorithm>

namespace {

constexpr int TitledGroupHeight = 44;

QString lit(const char* text)
{
    return QString::fromLatin1(text);
}

QStringList texts(ItemTexts items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// The left edge that keeps a control clear of its panel's caption.
int clearOfCaption(const QWidget* control, int x)
{
    const QLabel* caption = PanelCaption(control->parentWidget());
    if (!caption || caption->text().isEmpty() || caption->width() > 400)
        return x;
    return std::max(x, caption->sizeHint().width() + 4);
}

} // namespace

PanelSteps::PanelSteps(TfZestawienia& window) : m_window(window), m_today(SummariesToday())
{
}

template <class Control>
Control* PanelSteps::ctl(ParameterName name) const
{
    return m_window.Controls().Get<Control>(name);
}

QDate PanelSteps::monthFirst() const
{
    return QDate(m_today.year(), m_today.month(), 1);
}

QDate PanelSteps::monthLast() const
{
    return monthFirst().addMonths(1).addDays(-1);
}

QDate PanelSteps::previousMonthFirst() const
{
    return monthFirst().addMonths(-1);
}

QDate PanelSteps::previousMonthLast() const
{
    return monthFirst().addDays(-1);
}

// --- captions, items, places -------------------------------------------------------------

PanelSteps& PanelSteps::caption(ParameterName panel, const char* text)
{
    SetPanelCaption(m_window.Panel(panel), QString::fromUtf8(text));
    return *this;
}

PanelSteps& PanelSteps::label(ParameterName control, const char* text)
{
    const QString caption = QString::fromUtf8(text);
    if (auto* group = qobject_cast<widgets::RadioGroup*>(ctl<QWidget>(control))) {
        group->setTitle(caption);
        if (!caption.isEmpty() && group->height() < TitledGroupHeight) {
            group->parentWidget()->setFixedHeight(TitledGroupHeight);
            group->resize(group->width(), TitledGroupHeight);
        }
    } else {
        ctl<QCheckBox>(control)->setText(caption);
    }
    return *this;
}

PanelSteps& PanelSteps::items(ParameterName control, ItemTexts items, int chosen)
{
    if (auto* group = qobject_cast<widgets::RadioGroup*>(ctl<QWidget>(control))) {
        group->setItems(texts(items));
        group->setItemIndex(chosen);
    } else {
        auto* combo = ctl<QComboBox>(control);
        combo->clear();
        combo->addItems(texts(items));
        combo->setCurrentIndex(chosen);
    }
    return *this;
}

PanelSteps& PanelSteps::append(ParameterName combo, ItemTexts items, int chosen)
{
    auto* box = ctl<QComboBox>(combo);
    box->addItems(texts(items));
    box->setCurrentIndex(chosen);
    return *this;
}

PanelSteps& PanelSteps::choose(ParameterName control, int index)
{
    if (auto* group = qobject_cast<widgets::RadioGroup*>(ctl<QWidget>(control)))
        group->setItemIndex(index);
    else
        ctl<QComboBox>(control)->setCurrentIndex(index);
    return *this;
}

PanelSteps& PanelSteps::left(ParameterName control, int x)
{
    QWidget* widget = ctl<QWidget>(control);
    widget->move(clearOfCaption(widget, x), widget->y());
    return *this;
}

PanelSteps& PanelSteps::top(ParameterName control, int y)
{
    QWidget* widget = ctl<QWidget>(control);
    widget->move(widget->x(), y);
    return *this;
}

PanelSteps& PanelSteps::width(ParameterName control, int width)
{
    QWidget* widget = ctl<QWidget>(control);
    widget->resize(width, widget->height());
    return *this;
}

PanelSteps& PanelSteps::narrower(ParameterName control, int by)
{
    QWidget* widget = ctl<QWidget>(control);
    return width(control, widget->width() - by);
}

PanelSteps& PanelSteps::height(ParameterName panel, int height)
{
    QWidget* widget = m_window.Panel(panel);
    widget->setFixedHeight(height);
    PanelCaption(widget)->resize(PanelCaption(widget)->width(), height);
    return *this;
}

PanelSteps& PanelSteps::maxLength(ParameterName edit, int length)
{
    ctl<QLineEdit>(edit)->setMaxLength(length);
    return *this;
}

PanelSteps& PanelSteps::hide(ControlNames controls)
{
    for (ParameterName control : controls)
        ctl<QWidget>(control)->hide();
    return *this;
}

PanelSteps& PanelSteps::show(ControlNames controls)
{
    for (ParameterName control : controls)
        ctl<QWidget>(control)->show();
    return *this;
}

PanelSteps& PanelSteps::showPanelAbove(ParameterName panel, ParameterName below)
{
    m_window.ShowPanelAbove(panel, below);
    return *this;
}

// --- values and colours -----------------------------------------------------------------------

PanelSteps& PanelSteps::tick(ControlNames boxes, bool ticked)
{
    for (ParameterName box : boxes)
        ctl<QCheckBox>(box)->setChecked(ticked);
    return *this;
}

PanelSteps& PanelSteps::text(ControlNames edits, const QString& text)
{
    for (ParameterName edit : edits) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(ctl<QWidget>(edit)))
            memo->setPlainText(text);
        else
            ctl<QLineEdit>(edit)->setText(text);
    }
    return *this;
}

PanelSteps& PanelSteps::white(ControlNames controls)
{
    for (ParameterName control : controls)
        SetWhite(ctl<QWidget>(control));
    return *this;
}

PanelSteps& PanelSteps::grey(ControlNames controls)
{
    for (ParameterName control : controls) {
        QWidget* widget = ctl<QWidget>(control);
        if (auto* dates = qobject_cast<TR27_DateTime*>(widget))
            widget = dates->EmptyEdit();
        SetGrey(widget);
    }
    return *this;
}

// --- look-up lists ---------------------------------------------------------------------------------

PanelSteps& PanelSteps::open(ListNames lists)
{
    for (const char* name : lists) {
        data::DataSet* list = m_window.Lookups().set(lit(name));
        list->close();
        if (data::Parameter* unit = list->parameters().find(QStringLiteral("wJK")))
            unit->setValue(CurrentJK);
        list->open();
    }
    return *this;
}

PanelSteps& PanelSteps::openUnitLists()
{
    return open({"qJedn", "qKom"});
}

PanelSteps& PanelSteps::openBaseLists()
{
    return open({"qJedn", "qKom", "qRZ", "qSP"});
}

PanelSteps& PanelSteps::listText(const char* list, const char* sql)
{
    data::DataSet* set = m_window.Lookups().set(lit(list));
    set->close();
    set->setCommandText(QString::fromUtf8(sql));
    return *this;
}

PanelSteps& PanelSteps::everyComponent()
{
    listText("qSkl", "SELECT *  FROM kdsSkladnikiPlac WHERE (JK=:wJK) ORDER BY Kolejnosc,Symbol");
    return open({"qSkl"});
}

PanelSteps& PanelSteps::newestPayrollList()
{
    open({"qListy"});
    data::DataSet* lists = m_window.Lookups().set(QStringLiteral("qListy"));
    if (lists->isEmpty())
        return *this;
    lists->first();
    const struct {
        ParameterName edit;
        const char* column;
    } columns[] = {{"xNumer", "Numer"}, {"xMiesiac", "Miesiac"}, {"xRok", "Rok"}};
    for (const auto& [edit, column] : columns)
        ctl<QLineEdit>(edit)->setText(lists->field(lit(column)).asString());
    return *this;
}

QString PanelSteps::unitSetting(const char* column)
{
    data::DataSet* pom = &m_window.Scratch();
    pom->close();
    pom->setCommandText(QStringLiteral("SELECT * FROM kdsParametry WHERE JK=:wJK"));
    pom->param(QStringLiteral("wJK")).setValue(CurrentJK);
    pom->open();
    const QString value = pom->isEmpty() ? QString() : pom->field(lit(column)).asString();
    pom->close();
    return value;
}

// --- dates ----------------------------------------------------------------------------------------------

PanelSteps& PanelSteps::monthYear(ParameterName month, ParameterName year, const QDate& date)
{
    ctl<QLineEdit>(month)->setText(QString::number(date.month()));
    return this->year(year, date.year());
}

PanelSteps& PanelSteps::year(ParameterName edit, int year)
{
    ctl<QLineEdit>(edit)->setText(QString::number(year));
    return *this;
}

PanelSteps& PanelSteps::preset(ParameterName editor, const QDate& date)
{
    auto* dates = ctl<TR27_DateTime>(editor);
    dates->SetHasValue(false);
    dates->SetDate(date);
    return *this;
}

PanelSteps& PanelSteps::give(ParameterName editor, const QDate& date)
{
    auto* dates = ctl<TR27_DateTime>(editor);
    dates->SetHasValue(true);
    dates->SetDate(date);
    return *this;
}
