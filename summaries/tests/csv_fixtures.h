#pragma once
// Shared by the CSV tests: a data window of fixtures (data sets on SQL texts,
// grids, state values) and the byte-exact golden files of tests/data.

#include "core/errors.h"
#include "platform/data/dataset.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/data_source.h"
#include "summaries/csv_window_writers.h"

#include <QtCore/QFile>
#include <QtCore/QVariantMap>
#include <QtTest/QtTest>
#include <map>
#include <memory>

class FixtureWindow : public CsvSourceWindow {
public:
    explicit FixtureWindow(data::Connection* connection) : m_connection(connection), m_scratch(connection) {}

    data::DataSet& AddDataSet(const QString& name, const QString& sql)
    {
        auto& set = m_sets[name];
        set = std::make_unique<data::DataSet>(m_connection);
        set->setObjectName(name);
        set->setCommandText(sql);
        return *set;
    }
    data::DataSet& OpenDataSet(const QString& name, const QString& sql)
    {
        data::DataSet& set = AddDataSet(name, sql);
        set.open();
        return set;
    }
    widgets::DataGrid& AddGrid(const QString& dataSet, widgets::GridColumns columns)
    {
        auto source = std::make_unique<widgets::DataSource>(m_sets.at(dataSet).get());
        m_grids.push_back(std::make_unique<widgets::DataGrid>(source.get(), std::move(columns)));
        m_sources.push_back(std::move(source));
        return *m_grids.back();
    }
    void SetState(const QString& name, const QVariant& value) { m_state[name] = value; }

    data::DataSet& Scratch() override { return m_scratch; }
    data::DataSet& DataSetNamed(const QString& name) override
    {
        const auto set = m_sets.find(name);
        if (set == m_sets.end())
            throw AppError(QStringLiteral("No data set ") + name);
        return *set->second;
    }
    data::DataSet& GridRows(int grid) override { return *m_grids.at(std::size_t(grid))->dataModel()->dataSet(); }
    QList<CsvColumn> GridColumns(int grid) override { return VisibleColumns(*m_grids.at(std::size_t(grid))); }
    QVariant State(const QString& name) override { return m_state.value(name); }

private:
    data::Connection* m_connection;
    data::DataSet m_scratch;
    std::map<QString, std::unique_ptr<data::DataSet>> m_sets;
    std::vector<std::unique_ptr<widgets::DataSource>> m_sources;
    std::vector<std::unique_ptr<widgets::DataGrid>> m_grids;
    QVariantMap m_state;
};

inline QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString GoldenPath(const QString& name)
{
    return qEnvironmentVariable("R27_TEST_SOURCE_DIR") + QStringLiteral("/summaries/tests/data/") + name;
}

// With R27_UPDATE_GOLDEN set, writes the golden file from `actual` and answers
// true: the caller then skips instead of comparing, so that a run that rewrote
// golden files never shows as passed (read the new files by eye).
inline bool RewriteGolden(const QString& name, const QByteArray& actual)
{
    if (!qEnvironmentVariableIsSet("R27_UPDATE_GOLDEN"))
        return false;
    QFile file(GoldenPath(name));
    return file.open(QIODevice::WriteOnly) && file.write(actual) == actual.size();
}

inline QByteArray GoldenBytes(const QString& name) { return ReadFileBytes(GoldenPath(name)); }
