-- A person's absence to be paid in a month admits one row without a type, as SQL
-- Server's unique key admits one NULL per key: the key reads a missing type as an
-- empty blob, which no type (a text) holds. A database that already holds two such
-- rows stops its upgrade, which names them; no row is dropped.
DROP INDEX kdtAbsencjeWypl_Klucz;
CREATE UNIQUE INDEX kdtAbsencjeWypl_Klucz
    ON kdtAbsencjeWypl (UID_tblPracownicy, Rok, Miesiac, ifnull(TypAbsencji, x'') COLLATE PL_CI);
