/*
 * Adds a day to the person picker. A date field above the list sets m_day, and SetListParameters
 * passes it to the list query as @DataS, so the list holds the positions held on that day.
 * FormCreate takes the first day from PickerCallerDay and shows it before the filters start. Later
 * changes of the field go through SetDay, which reloads the list only for a new, valid day.
 * Choosing hands back the person together with the current row's position.
 */
#include "core/f_WyborOsobSt.h"

#include "core/R27_ImprovedControls.h"
#include "core/u_SysExceptions.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

widgets::GridColumns positionColumns()
{
    using widgets::GridColumn;
    return {
        GridColumn{QStringLiteral("OgrDostep"), QStringLiteral("Ogr"), 30, Qt::AlignHCenter},
        GridColumn{QStringLiteral("NrEto"), QStringLiteral("Nr Eto"), 50}.right(),
        GridColumn{QStringLiteral("Osoba"), QString(), 160},
        GridColumn{QStringLiteral("Nazwisko")}.hidden(),
        GridColumn{QStringLiteral("Imie")}.hidden(),
        GridColumn{QStringLiteral("ImieDrugie")}.hidden(),
        GridColumn{QStringLiteral("Stanowisko"), QStringLiteral("Stanowisko "), 220},
        GridColumn{QStringLiteral("DataOd"), QStringLiteral("Data od"), 70, Qt::AlignHCenter},
        GridColumn{QStringLiteral("DataDo"), QStringLiteral("Data do"), 70, Qt::AlignHCenter},
        GridColumn{QStringLiteral("Jedn"), QStringLiteral("Jednostka")},
        GridColumn{QStringLiteral("Komorka"), QStringLiteral("Komórka")},
        GridColumn{QStringLiteral("UID")}.hidden(),
        GridColumn{QStringLiteral("RodzajZatrudnienia"), QStringLiteral("Rodzaj zatr."), 60},
        GridColumn{QStringLiteral("SystemPlac"), QStringLiteral("System płac"), 66},
    };
}

} // namespace

TfWyborOsobSt::TfWyborOsobSt()
    : TPersonPickerForm(QStringLiteral("fWyborOsobSt"), QStringLiteral("pl_WykazOsobSt;1"), positionColumns())
{
    setWindowTitle(QStringLiteral("Wybór osób (stanowiska)"));
    resize(909, 351);
    // Declared once here, so SetListParameters only has to set its value.
    qWykaz->parameters().add(QStringLiteral("@DataS"), data::FieldType::DateTime);

    paDaty1 = new QFrame(this);
    paDaty1->setObjectName(QStringLiteral("paDaty1"));
    paDaty1->setFixedHeight(33);
    auto* dayLayout = new QHBoxLayout(paDaty1);
    dayLayout->setContentsMargins(4, 2, 4, 2);
    Panel3 = new QFrame(paDaty1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* panelLayout = new QHBoxLayout(Panel3);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral(" Stan na dzień"), Panel3);
    panelLayout->addWidget(caption);
    xData = new TR27_DateTime(Panel3);
    xData->setObjectName(QStringLiteral("xData"));
    xData->SetDateMode(TR27_DateTime::dmComboBox);
    caption->setBuddy(xData);
    panelLayout->addWidget(xData);
    dayLayout->addWidget(Panel3);
    dayLayout->addStretch(1);
    // Index 0 puts the day bar above everything else in the form's layout.
    FormLayout()->insertWidget(0, paDaty1);
    // A cleared field leaves the day as it was; only a value moves the list to that date.
    xData->OnChange = [this](TR27_DateTime*) {
        if (xData->HasValue())
            SetDay(xData->Date());
    };
}

void TfWyborOsobSt::FormCreate()
{
    Service().Serve(PickerCaller);
    const QDate today = QDate::currentDate();
    // m_day is set directly rather than through SetDay, so nothing reloads before the filters
    // start.
    m_day = PickerCallerDay(today);
    showDay();
    StartFilters(0, 1, 1);
}

void TfWyborOsobSt::SetDay(const QDate& day)
{
    // If the field reports back the day that showDay has just set, that day equals m_day and the
    // call ends here without a second reload.
    if (day == m_day || !day.isValid())
        return;
    m_day = day;
    showDay();
    RefreshList();
}

// The field shows the list's day: set before the field takes a value, so that
// what the field reports is that day.
void TfWyborOsobSt::showDay()
{
    // Writing only a different day keeps the field from being set again to the value it already
    // shows.
    if (xData->Date() != m_day)
        xData->SetDate(m_day);
    if (!xData->HasValue())
        xData->SetHasValue(true);
}

void TfWyborOsobSt::SetListParameters()
{
    // The parameter takes a date-time, so the day is passed as midnight at its start.
    qWykaz->param(QStringLiteral("@DataS")).setValue(m_day.startOfDay());
}

void TfWyborOsobSt::ChoosePerson()
{
    // With no current row there is nothing to hand back, so the picker just closes.
    if (!StandOnRow()) {
        ClosePicker();
        return;
    }
    if (RefuseLocked(QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika (stanowiska)")))
        return;
    Service().Serve(PickerCaller);
    HandPositionBack(this, PickedPosition::FromCurrentRow(*qWykaz));
    ClosePicker();
}
