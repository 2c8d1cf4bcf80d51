#include "contracts/zus_wage_rules.h"

#include "core/f_dane.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "platform/data/command.h"
#include "platform/data/dataset.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

constexpr int QueryTimeoutSeconds = 300;
constexpr int ChangeTimeoutSeconds = 180;
constexpr int SymbolLength = 4;

} // namespace

TZusWageRules::TZusWageRules(WageRulesKind kind, QWidget* parent)
    : QWidget(parent), m_kind(std::move(kind)), m_rules(NewSharedDataSet(this, QStringLiteral("qPom"), {}, QueryTimeoutSeconds))
{
    setObjectName(QStringLiteral("Ts4"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    wTyp = new QComboBox(this);
    wTyp->setObjectName(QStringLiteral("wTyp"));
    wTyp->addItems(m_kind.columns);
    wTyp->setMinimumContentsLength(40);
    wTyp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    top->addWidget(wTyp, 1);
    btnZapisz = new QPushButton(QStringLiteral("Z&apisz zmiany"), this);
    btnZapisz->setObjectName(QStringLiteral("btnZapisz"));
    top->addWidget(btnZapisz);
    column->addLayout(top);

    panRodzaj = new QWidget(this);
    panRodzaj->setObjectName(QStringLiteral("panRodzaj"));
    auto* kindLine = new QHBoxLayout(panRodzaj);
    kindLine->setContentsMargins(0, 0, 0, 0);
    kindLine->addWidget(new QLabel(QStringLiteral("        Rodzaj"), panRodzaj));
    wRodzaj = new QLineEdit(panRodzaj);
    wRodzaj->setObjectName(QStringLiteral("wRodzaj"));
    wRodzaj->setMaxLength(m_kind.kindLength);
    kindLine->addWidget(wRodzaj, 1);
    column->addWidget(panRodzaj);

    clbSkladniki = new QListWidget(this);
    clbSkladniki->setObjectName(QStringLiteral("clbSkladniki"));
    column->addWidget(clbSkladniki, 1);

    connectGuarded(wTyp, &QComboBox::activated, this, [this] { wTypClick(); });
    connectGuarded(btnZapisz, &QPushButton::clicked, this, [this] { btnZapiszClick(); });
}

void TZusWageRules::Start()
{
    m_rules->close();
    m_rules->setCommandText(QStringLiteral(
        "SELECT * FROM kdsSkladnikiPlac WHERE (JK=:wJK) AND (Substring(Symbol,1,1)<>'B') ORDER BY Kolejnosc,Symbol"));
    m_rules->param(QStringLiteral("wJK")).setValue(CurrentJK);
    m_rules->open();
    clbSkladniki->clear();
    for (m_rules->first(); !m_rules->eof(); m_rules->next()) {
        auto* item = new QListWidgetItem(m_rules->field(QStringLiteral("Symbol")).asString() + QStringLiteral(" - ")
                                             + m_rules->field(QStringLiteral("Nazwa")).asString(),
                                         clbSkladniki);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_rules->close();
    wTyp->setCurrentIndex(0);
    wTypClick();
}

QString TZusWageRules::symbolOf(const QString& itemText)
{
    return itemText.left(SymbolLength);
}

// The unit's rules of the shown column that meet the condition.
void TZusWageRules::openRules(const QString& condition, const QVariant& skladnik)
{
    m_rules->close();
    m_rules->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE  (JK=:wJK) AND (Typ=:wTyp) AND %2")
                                .arg(m_kind.table, condition));
    m_rules->param(QStringLiteral("wJK")).setValue(CurrentJK);
    m_rules->param(QStringLiteral("wTyp")).setValue(m_wageColumn);
    if (skladnik.isValid())
        m_rules->param(QStringLiteral("wSkladnik")).setValue(skladnik);
    m_rules->open();
}

void TZusWageRules::wTypClick()
{
    const int column = wTyp->currentIndex() + 2;
    if (column == m_wageColumn)
        return;
    m_wageColumn = column;
    const bool hasKind = m_kind.kindColumns.contains(column);
    panRodzaj->setVisible(hasKind);
    if (hasKind) {
        openRules(QStringLiteral("(len(Skladnik)=1)"));
        wRodzaj->setText(m_rules->isEmpty() ? QString() : m_rules->field(QStringLiteral("Napis")).asString());
    }
    for (int i = 0; i < clbSkladniki->count(); ++i)
        clbSkladniki->item(i)->setCheckState(Qt::Unchecked);
    openRules(QStringLiteral("(len(Skladnik)=4) ORDER BY Skladnik"));
    for (m_rules->first(); !m_rules->eof(); m_rules->next()) {
        const QString symbol = m_rules->field(QStringLiteral("Skladnik")).asString();
        for (int i = 0; i < clbSkladniki->count(); ++i) {
            if (symbolOf(clbSkladniki->item(i)->text()) == symbol) {
                clbSkladniki->item(i)->setCheckState(Qt::Checked);
                break;
            }
        }
    }
    m_rules->close();
}

void TZusWageRules::execute(const QString& sql, const QVariantMap& values)
{
    data::Command qZmien(SharedConnection());
    qZmien.setCommandText(sql.arg(m_kind.table));
    qZmien.setCommandTimeout(ChangeTimeoutSeconds);
    qZmien.param(QStringLiteral("wJK")).setValue(CurrentJK);
    qZmien.param(QStringLiteral("wTyp")).setValue(m_wageColumn);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        qZmien.param(it.key()).setValue(it.value());
    qZmien.execute();
}

void TZusWageRules::btnZapiszClick()
{
    if (m_kind.kindColumns.contains(m_wageColumn)) {
        openRules(QStringLiteral("(len(Skladnik)=1)"));
        const bool labelSaved = !m_rules->isEmpty();
        m_rules->close();
        if (labelSaved)
            execute(QStringLiteral("UPDATE %1 SET Napis=:wNapis WHERE (JK=:wJK) AND (Typ=:wTyp) AND (len(Skladnik)=1)"),
                    {{QStringLiteral("wNapis"), wRodzaj->text()}});
        else
            execute(QStringLiteral("INSERT INTO %1 (JK,Typ,Skladnik,Napis) Values(:wJK,:wTyp,:wSkladnik,:wNapis)"),
                    {{QStringLiteral("wSkladnik"), QString::number(m_wageColumn)}, {QStringLiteral("wNapis"), wRodzaj->text()}});
    }
    for (int i = 0; i < clbSkladniki->count(); ++i) {
        const QListWidgetItem* item = clbSkladniki->item(i);
        const QString symbol = symbolOf(item->text());
        openRules(QStringLiteral("(Skladnik=:wSkladnik)"), symbol);
        const bool saved = !m_rules->isEmpty();
        m_rules->close();
        const bool ticked = item->checkState() == Qt::Checked;
        const QVariantMap component{{QStringLiteral("wSkladnik"), symbol}};
        if (!saved && ticked) {
            execute(QStringLiteral("DELETE FROM %1 WHERE (JK=:wJK) AND (Typ<>:wTyp) AND (Skladnik=:wSkladnik)"), component);
            execute(QStringLiteral("INSERT INTO %1 (JK,Typ,Skladnik) Values(:wJK,:wTyp,:wSkladnik)"), component);
        } else if (saved && !ticked) {
            execute(QStringLiteral("DELETE FROM %1 WHERE (JK=:wJK) AND (Typ=:wTyp) AND (Skladnik=:wSkladnik)"), component);
        }
    }
}
