#pragma once
// A table of cases as the rows of a data-driven test: one row a case, named by
// its tag and carrying its index; the test function takes its row's case by
// caseOfRow.

#include <QtTest/QTest>
#include <cstddef>

namespace case_rows {

template <class Case, std::size_t N>
void addRows(const Case (&table)[N])
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(N); ++i)
        QTest::newRow(table[i].tag) << i;
}

template <class Case, std::size_t N>
const Case& caseOfRow(const Case (&table)[N])
{
    QFETCH(int, index);
    return table[index];
}

} // namespace case_rows
