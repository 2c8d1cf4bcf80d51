#pragma once
// Report 33 without a contract type, or with a mask: the positions with the
// contract type of each row.

#include "reports/r_OsobyStanowiska.h"

class TrOsobyStanowiska1 : public TrOsobyStanowiska {
public:
    TrOsobyStanowiska1() : TrOsobyStanowiska(QStringLiteral("rOsobyStanowiska1"), true) {}
};
