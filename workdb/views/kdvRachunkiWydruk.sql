-- What the printed templates read of contracts and bills: a bill with its
-- social contributions together (SklSpol) and the amount to pay (DoWyplaty),
-- beside its contract and the contractor's name and address.
-- What the printed templates read of a bill, with the advance the
-- bill withholds (ZalPodPobrana: the advance less the difference over the advance
-- by the rules of 2021 paid out with it), so that the printed lines, the PPK
-- contribution among them, end in the amount to pay.
CREATE VIEW kdvRachunkiWydruk AS
SELECT r.UID AS UIDr, r.UID_kdtZlecenia, r.UID_kdtListy_wykaz, r.DataRach, r.Kwota AS KwotaRach,
       r.SklEm, r.SklRe, r.SklCh, r.SklZdr, r.Koszt, r.ZalPod, r.PPK, r.SklZ, r.SklP,
       tsql_subtract(ifnull(r.ZalPod, 0), ifnull(r.NadwZal, 0)) AS ZalPodPobrana,
       tsql_add(tsql_add(ifnull(r.SklEm, 0), ifnull(r.SklRe, 0)), ifnull(r.SklCh, 0)) AS SklSpol,
       tsql_subtract(tsql_add(tsql_subtract(tsql_subtract(tsql_subtract(tsql_subtract(tsql_subtract(
           ifnull(r.Kwota, 0), ifnull(r.SklEm, 0)), ifnull(r.SklRe, 0)), ifnull(r.SklCh, 0)),
           ifnull(r.SklZdr, 0)), ifnull(r.ZalPod, 0)), ifnull(r.NadwZal, 0)), ifnull(r.PPK, 0)) AS DoWyplaty
FROM kdtRachunki r;
