#pragma once
// The limits that the e-Deklaracje schemas set on the values of a document: the
// longest text an element may hold and the elements that must hold a real date.
// The rules are those of the form variant being written; a form whose schema
// sets no known length gets the date rule only.

#include "declarations/xml_document.h"

enum class DeclarationForm { Pit11, Pit40 };

// Raises InvalidDeclarationData naming the column behind the first value of the
// element or its children that the schema would refuse.
void CheckSchemaLimits(const XmlElement& element, DeclarationForm form, int variant);
