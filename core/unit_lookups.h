#pragma once
// The look-up lists of the current calculation unit's organisational units
// (kdsJednostki) and cost centres (kdsKomorkiKosztow) that the windows offer,
// written once. The calculation unit goes in as the parameter wJK.

#include <QtCore/QString>

enum class UnitList { Units, CostCentres };
// Whether the rows carry Napis, "symbol - name", for a look-up that shows it.
enum class UnitCaption { Without, With };

QString UnitListSql(UnitList list, UnitCaption caption = UnitCaption::Without);
