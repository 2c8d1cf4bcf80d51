#pragma once
// The codes of the tax authority's own lists that a declaration names: the tax
// offices and the countries, as the common-type schemas enumerate them.

#include <QtCore/QString>

// An office a PIT declaration may be addressed to: listed, and not one of the
// specialised offices (named after their voivodeship), which take no PIT.
bool IsTaxOfficeCode(const QString& code);
// A country code of the list, upper case as listed.
bool IsCountryCode(const QString& code);
