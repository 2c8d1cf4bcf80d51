#pragma once
// The demo work database of the contracts' tests, as the program makes it: its
// bills computed by the contracts' own bill computation.

#include "contracts/bill_recomputation.h"
#include "core/tests/demo_window_fixture.h"

struct ContractsDemoFixture : DemoWindowFixture {
    ContractsDemoFixture() { computeBills = bill::RecomputeEveryBill; }
};
