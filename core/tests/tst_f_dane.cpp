// The data module: its connection, shared data sets and the object factories.
#include "core/ado_factory.h"
#include "core/f_dane.h"

#include <QtTest/QtTest>

class TestDataModule : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void componentsCarryTheirNamesAndTimeouts()
    {
        TBazaDanych module;
        QCOMPARE(BazaDanych.data(), &module);
        QCOMPARE(module.objectName(), QStringLiteral("BazaDanych"));
        QCOMPARE(module.SERWER->objectName(), QStringLiteral("SERWER"));
        QCOMPARE(module.SERWER->connectionTimeout(), 90);
        QCOMPARE(module.SERWER->commandTimeout(), 90);
        QVERIFY(!module.SERWER->connected());
        QCOMPARE(module.qPom->objectName(), QStringLiteral("qPom"));
        QVERIFY(module.qPom->commandText().isEmpty());
        QCOMPARE(module.qPom->parameters().count(), 0);
        QCOMPARE(module.qPar->objectName(), QStringLiteral("qPar"));
        QCOMPARE(module.qPar->commandTimeout(), 300);
        QCOMPARE(module.qPar->connection(), module.SERWER);
    }

    void globalIsClearedWithTheModule()
    {
        { TBazaDanych module; }
        QVERIFY(!BazaDanych);
    }

    void qParParameters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("version") << "wWersja" << int(data::FieldType::Text);
        QTest::newRow("print date") << "wDataWydruku" << int(data::FieldType::DateTime);
        QTest::newRow("unit") << "wJK" << int(data::FieldType::SmallInt);
    }
    void qParParameters()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        TBazaDanych module;
        QCOMPARE(module.qPar->parameters().count(), 3);
        QCOMPARE(int(module.qPar->param(name).type), type);
        QVERIFY(module.qPar->param(name).isNull());
    }

    void qParText()
    {
        const QString sql = TBazaDanych::qParSql();
        QVERIFY(sql.startsWith(QLatin1String("SELECT p. * , Gmina=g.Nazwa,")));
        QVERIFY(sql.endsWith(QLatin1String("WHERE p.JK=:wJK")));
        QVERIFY(sql.contains(QLatin1String("LEFT OUTER JOIN tslGminy g ON p.IDGminy=g.Symbol")));
        QVERIFY(sql.contains(QLatin1String("NipP1=SUBSTRING(Replace(Replace(NIP,' ',''),'-',''),1,1)")));
        QVERIFY(sql.contains(QLatin1String("NipP10=SUBSTRING(Replace(Replace(NIP,' ',''),'-',''),10,1)")));
        QVERIFY(!sql.contains(QLatin1String("NipP11")));
        QVERIFY(sql.contains(QLatin1String("RegonP14=SUBSTRING(Regon,14,1)")));
        QVERIFY(!sql.contains(QLatin1String("RegonP15")));
        QVERIFY(sql.contains(QLatin1String("Wersja=:wWersja")));
        QVERIFY(sql.contains(QLatin1String("DataWydruku=:wDataWydruku")));
    }

    void factoriesNeedTheDataModule()
    {
        std::unique_ptr<data::Command> command;
        std::unique_ptr<data::DataSet> dataSet;
        QVERIFY(!NewAdoCommand(command));
        QVERIFY(!NewAdoDataSet(dataSet));
        QVERIFY(!command && !dataSet);
    }

    void factoriesWorkOnTheSharedConnection()
    {
        TBazaDanych module;
        std::unique_ptr<data::Command> command;
        std::unique_ptr<data::DataSet> dataSet;
        QVERIFY(NewAdoCommand(command));
        QVERIFY(NewAdoDataSet(dataSet));
        QCOMPARE(command->connection(), module.SERWER);
        QCOMPARE(command->commandTimeout(), 30);
        QCOMPARE(command->commandType(), data::CommandType::Text);
        QCOMPARE(dataSet->connection(), module.SERWER);
        QCOMPARE(dataSet->commandTimeout(), 30);
        QCOMPARE(dataSet->commandType(), data::CommandType::Text);
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_f_dane.moc"
