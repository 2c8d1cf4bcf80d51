#pragma once
// The e-Deklaracje documents the declaration windows write: PIT-11 in the form
// variants 25, 26 and 27 with its collective PIT-11Z, and PIT-40 with PIT-40Z in
// variant 22. Each is built from the payer row and the person rows; a person whose
// data cannot make a valid document raises InvalidDeclarationData naming the column.

#include "declarations/declaration_row.h"
#include "declarations/xml_document.h"
#include "declarations/xml_schema_limits.h"

// The scheme and host of the tax authority's schema server.
inline constexpr char TaxSchemaServer[] = "http://crd.gov.pl";

enum class DeclarationPurpose { Submission = 1, Correction = 2 };

// PIT-11 variant by tax year: 25 up to 2019, 26 for 2020, 27 from 2021.
int Pit11VariantForYear(int year);
// Years before 2019 have no variant whose rows mean what the data holds.
bool Pit11YearSupported(int year);

XmlElement BuildPit11Document(int year, DeclarationPurpose purpose, const DeclarationRow& payer,
                              const DeclarationRow& person);
// A person's PIT-11 of the year reports nothing: every amount the form would
// hold (revenue, costs, income, advances, contributions, deductions, exempt
// income) is zero.
bool Pit11ReportsNothing(int year, const DeclarationRow& person);
XmlElement BuildPit40Document(int year, DeclarationPurpose purpose, const DeclarationRow& payer,
                              const DeclarationRow& person);

// Raises InvalidDeclarationData naming the payer's column that the documents of
// a run (per person, or collective) could not hold.
void CheckDeclarationPayer(DeclarationForm form, int year, bool collective, const DeclarationRow& payer);

// A collective document: one header and payer, then one item per person added.
class CollectiveDeclaration {
public:
    enum class Form { Pit11Z, Pit40Z };
    CollectiveDeclaration(Form form, int year, const DeclarationRow& payer);
    // Adds the person's item; a refused person leaves the document unchanged.
    void addPerson(const DeclarationRow& person);
    int personCount() const { return m_persons; }
    XmlElement document() const;

private:
    Form m_form;
    int m_year;
    XmlElement m_document;
    int m_persons = 0;
};
