#include "core/f_WyborOsobSt.h"

#include "core/u_SysExceptions.h"

#include <QtWidgets/QDateEdit>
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
    panelLayout->addWidget(new QLabel(QStringLiteral(" Stan na dzień"), Panel3));
    xData = new QDateEdit(Panel3);
    xData->setObjectName(QStringLiteral("xData"));
    xData->setCalendarPopup(true);
    xData->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    panelLayout->addWidget(xData);
    dayLayout->addWidget(Panel3);
    dayLayout->addStretch(1);
    FormLayout()->insertWidget(0, paDaty1);
    connectGuarded(xData, &QDateEdit::dateChanged, this, [this](QDate day) { SetDay(day); });
}

void TfWyborOsobSt::FormCreate()
{
    Service().Serve(PickerCaller);
    const QDate today = QDate::currentDate();
    m_day = PickerCallerDay(today);
    {
        const QSignalBlocker quiet(xData);
        xData->setDate(m_day);
    }
    StartFilters(0, 1, 1);
}

void TfWyborOsobSt::SetDay(const QDate& day)
{
    if (day == m_day || !day.isValid())
        return;
    m_day = day;
    if (xData->date() != day) {
        const QSignalBlocker quiet(xData);
        xData->setDate(day);
    }
    RefreshList();
}

void TfWyborOsobSt::SetListParameters()
{
    qWykaz->param(QStringLiteral("@DataS")).setValue(m_day.startOfDay());
}

void TfWyborOsobSt::ChoosePerson()
{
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
