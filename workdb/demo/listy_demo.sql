-- Payroll lists of the demo: the pay lists of 2024 in both units, the special
-- lists, and the lists paid in December 2021 and March 2022, as a clerk enters
-- them. Made by SQL from the demo's own rows: the positions (every employee of the
-- unit employed during the list's month, taxed by the scale with the monthly
-- relief "U" unless the person filed no statement for it, "S") and their pay
-- components: the basic pay of each post from its rate and the month's hours, less
-- the days of sickness and care paid with the list, which get their sick pay or
-- benefit; the overtime of production and the bakery; the holiday pay's part for
-- the variable components and the special lists' awards as the clerk entered them.
-- Made by SQL from these rows after them: the allowances of the pay lists
-- (dodatki_listy_demo.sql), each position's transfer (przelewy_listy_demo.sql),
-- the quarterly bonus lists (premie_kwartalne_demo.sql) and the civil-law
-- contracts lists (umowy_listy_demo.sql). The demo's build computes every position
-- (contributions, costs, tax, transfer) as the lists' computation does, and the
-- pay algorithms first on the positions that carry the month's pay, so that their
-- basic pay, allowances, sick pay and benefits are the program's own
-- (workdb/demo_pay.h).

-- Pay rates of the positions and the persons' pay allowances
UPDATE kdtStanowiska SET Stawka = r.Stawka
FROM (SELECT column1 AS UID, column2 AS Stawka FROM (VALUES
    ('{D58BA479-6747-5ED3-BD67-2E4C3C9C3282}', 11800),
    ('{D5D73E8F-F33A-5A2A-A16D-A2E3CBE35A96}', 11800),
    ('{26BC979C-7CC4-5DE9-9C01-D4DC86D5256F}', 6150),
    ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9101}', 38.5),
    ('{E93497B1-83B8-5EDD-8D5B-9EDE82C2AA4B}', 8900),
    ('{8D73A422-77BB-56AC-94E3-913CDA00D06F}', 5900),
    ('{41B708DC-AC41-570B-A292-D2D7D3F6AF2B}', 6600),
    ('{5EDF143D-A382-548F-BC14-FA2530666288}', 7200),
    ('{405470C6-52BC-578F-BF31-54675C8B6974}', 6800),
    ('{0E4BA4CB-0D5E-505E-89FC-FD839B30CE91}', 8900),
    ('{F7C6BDC4-8327-55CA-8CD6-308067DD717D}', 6400),
    ('{4CF1D9C8-1ED8-5F2B-B9BF-C7B3E47ABBD9}', 5200),
    ('{C113DB9D-D838-532C-B0CB-988A25C8EE58}', 6600),
    ('{3A77C50A-1CA8-5D48-A55E-BDFA21A2C94D}', 7200),
    ('{01B9E41C-705A-5852-A1E1-FBC5ED196BE4}', 8900),
    ('{760E9A32-D890-5F56-82B3-D0F69D2A0BEE}', 6150),
    ('{150ACB71-FB08-5595-A790-EC662DB71525}', 6800),
    ('{8D8330A2-5A5B-534F-B79C-EDA9AFE12311}', 5900),
    ('{CB297352-9120-511B-9D91-860CAAED96FA}', 6600),
    ('{990BDA0A-DD07-53D4-8BF1-79D1780C5923}', 6900),
    ('{58F83BEE-288C-5DFF-BB4E-933E3F3D8177}', 6150),
    ('{A2E74AAA-F591-5EC7-9888-C3A206A76DC1}', 6150),
    ('{CFD57D28-965F-58B6-A5C9-80127F80DFC6}', 6150),
    ('{C04E1727-E15C-506A-9E46-A8F00AED0AC5}', 5200),
    ('{65091200-20D2-57DD-85ED-E98BC1D8D95E}', 6600),
    ('{77A5D5A0-DA1E-5971-8768-A7109605EFDD}', 11800),
    ('{CA6E8399-4DC9-5231-B5AB-BD2674F4740D}', 6800),
    ('{1FD37BC8-EA68-5C26-972C-CD7EA675C71E}', 6400),
    ('{E93B2AE0-9337-5DC7-A7E4-32D3825DF522}', 11800),
    ('{98AADB25-B1C5-5725-9F44-4107A365C5F7}', 11800),
    ('{3158065D-FEBB-59F3-B663-723013EECD79}', 5650),
    ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9102}', 34.0),
    ('{01C85EDB-F029-598E-8EFA-80C977AFDAB3}', 4650),
    ('{5D0C6A41-8E0F-5B7A-9A55-0C3E2B7D9103}', 27.7),
    ('{BEF8BC63-9664-571A-8A80-6BEE2DAF77E0}', 4650),
    ('{0D133AD7-EDA2-5422-8F13-8C81B5FEAAD9}', 5900),
    ('{F3C32C96-E244-53DD-B738-919AA1B1F9D1}', 6900),
    ('{7FED00EC-064E-5A4E-A436-E4C6CC38CB18}', 5650),
    ('{43ECC4E1-56CE-52DC-A8BA-EAAA3F1BAF79}', 5800),
    ('{496E74DA-919F-5038-9C1F-F4DF9D210697}', 4650),
    ('{B20553DE-A383-522E-8E49-14D6B7FBFF93}', 4650),
    ('{83BCCA57-1932-586B-B979-7AC20B1B1C43}', 5900),
    ('{2C7F397C-B2DC-5741-AB01-DACE9B62CC58}', 11800),
    ('{E10C024C-C2F9-59A8-B64D-28DDE05911D8}', 5800),
    ('{D28C03DC-42DA-56BA-BF18-27CB6912443D}', 5650),
    ('{411527A5-9937-5E8D-B746-4D25F46DB1C1}', 4650),
    ('{8C3E856B-00DE-5F41-8BC1-75B1C531277F}', 4650))) r
WHERE kdtStanowiska.UID = r.UID;
INSERT INTO kdtDodatki (UID_tblPracownicy, SkladnikPlac, Typ, Kwota, DataOd, DataDo, Aktualizacja, Uzytkownik) VALUES
    ('{A938B7BF-4350-5635-905D-FAAFCE885AC8}', 'W002', 'P', 6, '2023-05-01 00:00:00.000', NULL, '2023-05-01 00:00:00.000', 'KADRY'),
    ('{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}', 'W002', 'P', 9, '2020-12-01 00:00:00.000', NULL, '2020-12-01 00:00:00.000', 'KADRY'),
    ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 'W002', 'P', 5, '2024-01-01 00:00:00.000', NULL, '2024-01-01 00:00:00.000', 'KADRY'),
    ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 'P004', 'K', 35.00, '2020-01-01 00:00:00.000', NULL, '2020-01-01 00:00:00.000', 'KADRY'),
    ('{B8F4E072-8320-51E7-A124-01D07720B07A}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{B8F4E072-8320-51E7-A124-01D07720B07A}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{7C542492-9F81-5937-AF45-D95664BD7FDF}', 'W002', 'P', 10, '2019-04-01 00:00:00.000', NULL, '2019-04-01 00:00:00.000', 'KADRY'),
    ('{7C542492-9F81-5937-AF45-D95664BD7FDF}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{5739A78B-A016-58A5-A95F-B7582FB85B23}', 'W002', 'P', 7, '2022-09-01 00:00:00.000', NULL, '2022-09-01 00:00:00.000', 'KADRY'),
    ('{A977D43A-8C68-5DE8-AE96-20A98666E479}', 'W002', 'P', 16, '2013-03-01 00:00:00.000', NULL, '2013-03-01 00:00:00.000', 'KADRY'),
    ('{AD55303A-593A-514D-9110-2DED9ACB8BAD}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{AD55303A-593A-514D-9110-2DED9ACB8BAD}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}', 'W002', 'P', 5, '2024-06-01 00:00:00.000', NULL, '2024-06-01 00:00:00.000', 'KADRY'),
    ('{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{3D72446E-0D3E-5C72-9A7D-9266E70FB7B9}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{61972B7F-49DD-50C8-A133-D51AA0575076}', 'W002', 'P', 7, '2022-05-01 00:00:00.000', NULL, '2022-05-01 00:00:00.000', 'KADRY'),
    ('{61972B7F-49DD-50C8-A133-D51AA0575076}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{61972B7F-49DD-50C8-A133-D51AA0575076}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{61972B7F-49DD-50C8-A133-D51AA0575076}', 'P002', 'K', 250.00, '2024-03-01 00:00:00.000', NULL, '2024-03-01 00:00:00.000', 'KADRY'),
    ('{EA748443-93B7-5681-A45E-6F35109BB58D}', 'W002', 'P', 16, '2013-12-01 00:00:00.000', NULL, '2013-12-01 00:00:00.000', 'KADRY'),
    ('{EA748443-93B7-5681-A45E-6F35109BB58D}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{EA748443-93B7-5681-A45E-6F35109BB58D}', 'P004', 'K', 35.00, '2020-01-01 00:00:00.000', NULL, '2020-01-01 00:00:00.000', 'KADRY'),
    ('{79A20D8D-ADF4-581D-A257-8CF90820D77A}', 'W002', 'P', 13, '2016-03-01 00:00:00.000', NULL, '2016-03-01 00:00:00.000', 'KADRY'),
    ('{8A4F8B00-9072-50A1-9ABD-6458A84CAF29}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{8A4F8B00-9072-50A1-9ABD-6458A84CAF29}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{A5F72B1B-986C-5C60-84A5-B8FE83DA1548}', 'W002', 'P', 15, '2014-09-01 00:00:00.000', NULL, '2014-09-01 00:00:00.000', 'KADRY'),
    ('{A5F72B1B-986C-5C60-84A5-B8FE83DA1548}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{A5F72B1B-986C-5C60-84A5-B8FE83DA1548}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{A5F72B1B-986C-5C60-84A5-B8FE83DA1548}', 'P004', 'K', 35.00, '2020-01-01 00:00:00.000', NULL, '2020-01-01 00:00:00.000', 'KADRY'),
    ('{43D6DFB6-06C7-5A9C-AE7B-0452261CC6C2}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{43D6DFB6-06C7-5A9C-AE7B-0452261CC6C2}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{684A537A-DF69-5999-B069-29164887CD69}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{F94EFDA7-7745-5664-94F0-CE7FC98CEE6D}', 'W002', 'P', 9, '2020-01-01 00:00:00.000', NULL, '2020-01-01 00:00:00.000', 'KADRY'),
    ('{0329B508-FBEC-5776-B132-F25B05087215}', 'W002', 'P', 16, '2013-08-01 00:00:00.000', NULL, '2013-08-01 00:00:00.000', 'KADRY'),
    ('{0329B508-FBEC-5776-B132-F25B05087215}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{0329B508-FBEC-5776-B132-F25B05087215}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{9EE503F2-8B52-5FDC-8436-BBEAE05BAFFB}', 'W002', 'P', 12, '2017-04-01 00:00:00.000', NULL, '2017-04-01 00:00:00.000', 'KADRY'),
    ('{9EE503F2-8B52-5FDC-8436-BBEAE05BAFFB}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{9EE503F2-8B52-5FDC-8436-BBEAE05BAFFB}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{8B1D0D49-F137-5C3F-9D99-ECC2AFD373B7}', 'W002', 'P', 6, '2023-11-01 00:00:00.000', NULL, '2023-11-01 00:00:00.000', 'KADRY'),
    ('{8B1D0D49-F137-5C3F-9D99-ECC2AFD373B7}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{8B1D0D49-F137-5C3F-9D99-ECC2AFD373B7}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{3CB0B2FB-A30D-5E12-B359-3005270223ED}', 'W002', 'P', 13, '2016-08-01 00:00:00.000', NULL, '2016-08-01 00:00:00.000', 'KADRY'),
    ('{3CB0B2FB-A30D-5E12-B359-3005270223ED}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{76D78B5F-F085-529A-B3ED-A90D3C910879}', 'W002', 'P', 5, '2024-03-01 00:00:00.000', NULL, '2024-03-01 00:00:00.000', 'KADRY'),
    ('{44A129EA-AC43-5277-9BA2-AE69B31A5EFF}', 'W002', 'P', 7, '2022-05-01 00:00:00.000', NULL, '2022-05-01 00:00:00.000', 'KADRY'),
    ('{2E575B83-B93F-5AF6-B26F-7F6E0372A86B}', 'W002', 'P', 12, '2017-07-01 00:00:00.000', NULL, '2017-07-01 00:00:00.000', 'KADRY'),
    ('{2E575B83-B93F-5AF6-B26F-7F6E0372A86B}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{2E575B83-B93F-5AF6-B26F-7F6E0372A86B}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{F3E0169E-66B5-5AEF-841F-86D363561BA5}', 'W002', 'P', 7, '2022-12-01 00:00:00.000', NULL, '2022-12-01 00:00:00.000', 'KADRY'),
    ('{F3E0169E-66B5-5AEF-841F-86D363561BA5}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{F3E0169E-66B5-5AEF-841F-86D363561BA5}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}', 'W002', 'P', 16, '2013-03-01 00:00:00.000', NULL, '2013-03-01 00:00:00.000', 'KADRY'),
    ('{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}', 'P004', 'K', 35.00, '2020-01-01 00:00:00.000', NULL, '2020-01-01 00:00:00.000', 'KADRY'),
    ('{AF25ADD3-1994-57E6-A31A-5EF28A7F0840}', 'W002', 'P', 15, '2014-08-01 00:00:00.000', NULL, '2014-08-01 00:00:00.000', 'KADRY'),
    ('{1178AACA-2019-5A8F-9D2D-762F2E3A6E77}', 'W002', 'P', 9, '2020-10-01 00:00:00.000', NULL, '2020-10-01 00:00:00.000', 'KADRY'),
    ('{BD34DEC6-4D8D-50D0-9386-0B1563528FB1}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{BD34DEC6-4D8D-50D0-9386-0B1563528FB1}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{52F7D554-927A-5C4A-9613-FD11A0B03F83}', 'W002', 'P', 6, '2023-03-01 00:00:00.000', NULL, '2023-03-01 00:00:00.000', 'KADRY'),
    ('{52F7D554-927A-5C4A-9613-FD11A0B03F83}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{52F7D554-927A-5C4A-9613-FD11A0B03F83}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{52F7D554-927A-5C4A-9613-FD11A0B03F83}', 'P004', 'K', 35.00, '2020-01-01 00:00:00.000', NULL, '2020-01-01 00:00:00.000', 'KADRY'),
    ('{6D123FF6-D3BE-59DF-965A-E62BCBAD8044}', 'W002', 'P', 11, '2018-04-01 00:00:00.000', NULL, '2018-04-01 00:00:00.000', 'KADRY'),
    ('{53638F95-84F4-5976-A448-CEE82E981062}', 'W002', 'P', 15, '2014-04-01 00:00:00.000', NULL, '2014-04-01 00:00:00.000', 'KADRY'),
    ('{684DE1A7-7635-5A01-BA04-F5EDD004D975}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{684DE1A7-7635-5A01-BA04-F5EDD004D975}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{76E89EDC-BB05-5604-9DC7-5E0CAABEDB53}', 'W002', 'P', 6, '2023-04-01 00:00:00.000', NULL, '2023-04-01 00:00:00.000', 'KADRY'),
    ('{76E89EDC-BB05-5604-9DC7-5E0CAABEDB53}', 'W003', 'P', 10, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{76E89EDC-BB05-5604-9DC7-5E0CAABEDB53}', 'N001', 'K', 45.00, '2021-01-01 00:00:00.000', NULL, '2021-01-01 00:00:00.000', 'KADRY'),
    ('{76E89EDC-BB05-5604-9DC7-5E0CAABEDB53}', 'P002', 'K', 250.00, '2024-03-01 00:00:00.000', NULL, '2024-03-01 00:00:00.000', 'KADRY'),
    ('{55A54FD7-2CC4-5160-8132-C5F5088B4FF7}', 'W002', 'P', 9, '2020-03-01 00:00:00.000', NULL, '2020-03-01 00:00:00.000', 'KADRY');

-- The pay lists (number 1) of the months below: unit 1 pays on the 10th of the next
-- month, unit 2 on the 28th of the month itself, each approved two days before;
-- the list of the current month is not approved yet, and unit 1 pays it on the 30th.
CREATE TEMP TABLE ListyPlac (UID, JK, Rok, Miesiac, Zatwierdzona);
INSERT INTO ListyPlac VALUES
    ('{6098F056-E4D3-5051-890B-116BE5E88090}', 1, 2021, 11, 1), ('{78DE1FB2-477C-5233-A6D3-B5D84002B773}', 2, 2021, 12, 1),
    ('{7911FA07-47AF-5FCE-9C69-B5A8B739A270}', 1, 2022, 2, 1), ('{9A139EF0-F7EC-5640-AF1E-12A02178B455}', 2, 2022, 3, 1),
    ('{CA52F3B8-B87E-5F44-B31C-2C33A49C1BE6}', 1, 2024, 1, 1), ('{412AE029-2C85-5222-B183-7C1B4BBF184A}', 2, 2024, 1, 1),
    ('{EC02A5A3-DD29-5BA2-877B-F18F7B0CB1CA}', 1, 2024, 2, 1), ('{D4602663-71BF-51F1-AD7F-A6524992EDFB}', 2, 2024, 2, 1),
    ('{F26F8F93-0E9F-5D95-AC38-EACCCF82AB98}', 1, 2024, 3, 1), ('{EFDC12B6-F6B3-5266-87CC-A7B3312FFF36}', 2, 2024, 3, 1),
    ('{4A34E937-A676-5D5E-A35D-59635328B471}', 1, 2024, 4, 1), ('{C4AD24B8-7A36-51A8-920A-CF16E41453A9}', 2, 2024, 4, 1),
    ('{E1DC7CDA-4882-5B8B-8F72-159229F42353}', 1, 2024, 5, 1), ('{3E727AC4-B456-5844-A52F-89F080810B66}', 2, 2024, 5, 1),
    ('{FEEB048C-7D5E-53B7-9373-27C34FFFFBAA}', 1, 2024, 6, 1), ('{6A43A043-F4F2-56CC-A6AE-25231CF4261C}', 2, 2024, 6, 1),
    ('{2B9A914B-2ADB-5115-91B4-54F613E941F1}', 1, 2024, 7, 1), ('{B4DDB633-B68C-5238-BFCC-47DFE58EB101}', 2, 2024, 7, 1),
    ('{2BCF154A-A694-5789-976E-B788AFD3071D}', 1, 2024, 8, 1), ('{235B731C-8FC0-54CB-B074-6A135734E153}', 2, 2024, 8, 1),
    ('{C35FE138-56EF-5842-9ADF-76DD63E3B683}', 1, 2024, 9, 1), ('{038F3CCD-B5F0-5B6E-BF9E-CB4F8976E960}', 2, 2024, 9, 1),
    ('{B9719860-E21A-5BA6-8333-BA65C4324381}', 1, 2024, 10, 1), ('{B11ED2CC-CDE8-532F-B657-0B217F8F3413}', 2, 2024, 10, 1),
    ('{0B536EDC-438B-5B93-A304-70424AF4C2E1}', 1, 2024, 11, 1), ('{B3A55AB2-9988-590B-B4C6-D878F0ECC306}', 2, 2024, 11, 1),
    ('{69D6E1F2-C8EE-521D-959E-F56CE9DC038A}', 1, 2024, 12, 0), ('{9DD77C9B-CE16-5A82-9BB3-B0D8970CD7C2}', 2, 2024, 12, 0);

WITH nazwyMiesiecy(Nr, NazwaMiesiaca) AS (
    VALUES (1, 'styczeń'), (2, 'luty'), (3, 'marzec'), (4, 'kwiecień'), (5, 'maj'), (6, 'czerwiec'), (7, 'lipiec'),
           (8, 'sierpień'), (9, 'wrzesień'), (10, 'październik'), (11, 'listopad'), (12, 'grudzień')),
wyplaty AS (
    SELECT l.*,
           CASE WHEN l.JK = 2 THEN printf('%04d-%02d-28', l.Rok, l.Miesiac)
                WHEN l.Zatwierdzona THEN date(printf('%04d-%02d-10', l.Rok, l.Miesiac), '+1 month')
                ELSE printf('%04d-%02d-30', l.Rok, l.Miesiac) END AS Wyplata
    FROM ListyPlac l)
INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty, DataZatw, Aktualizacja, Uzytkownik)
SELECT UID, JK, Rok, Miesiac, 1, 'Płace - ' || (SELECT NazwaMiesiaca FROM nazwyMiesiecy WHERE Nr = Miesiac) || ' ' || Rok,
       Wyplata || ' 00:00:00.000', CASE WHEN Zatwierdzona THEN date(Wyplata, '-2 days') || ' 00:00:00.000' END,
       CASE WHEN Zatwierdzona THEN date(Wyplata, '-2 days') ELSE Wyplata END || ' 00:00:00.000', 'KADRY'
FROM wyplaty
ORDER BY Rok, Miesiac, JK;

-- The special lists.
INSERT INTO kdtListy_wykaz (UID, JK, Rok, Miesiac, Numer, Nazwa, DataWyplaty, DataZatw, Aktualizacja, Uzytkownik) VALUES
    ('{76713DC2-2F2D-5BED-A0A1-212DB42F417F}', 1, 2024, 5, 500, 'Nagrody jubileuszowe 2024', '2024-05-24 00:00:00.000', '2024-05-22 00:00:00.000', '2024-05-22 00:00:00.000', 'KADRY'),
    ('{CD100C4C-70F7-5445-8450-9B6907DAA966}', 1, 2024, 7, 501, 'Ekwiwalent za niewykorzystany urlop', '2024-07-05 00:00:00.000', '2024-07-03 00:00:00.000', '2024-07-03 00:00:00.000', 'KADRY'),
    ('{6CFFBE58-BCAD-5AF5-87A3-CFD4602CAAD3}', 2, 2024, 6, 500, 'Dofinansowanie wypoczynku 2024', '2024-06-21 00:00:00.000', '2024-06-19 00:00:00.000', '2024-06-19 00:00:00.000', 'KADRY');

-- The persons who filed no statement for the monthly relief, up to the day given
-- (none: all along); the rest are taxed with it on the pay lists. The special
-- lists take no relief: the pay list of the month takes it.
CREATE TEMP TABLE BezUlgi (UID_tblPracownicy, Do);
INSERT INTO BezUlgi VALUES
    ('{42A60B80-9DD0-50AD-B4F7-5FE545E1AC62}', NULL), -- Michał Łabędź
    ('{43D6DFB6-06C7-5A9C-AE7B-0452261CC6C2}', NULL), -- Wojciech Szczęsny
    ('{684A537A-DF69-5999-B069-29164887CD69}', NULL), -- Katarzyna Łuczak
    ('{6F970B9F-1CD3-58FB-81DF-84F58B9845BB}', NULL), -- Jadwiga Chmiel
    ('{B8F4E072-8320-51E7-A124-01D07720B07A}', NULL), -- Bożena Kołodziej
    ('{FEE2EBFF-C355-5EAF-B48E-81E4FF927996}', NULL), -- Krzysztof Nowak
    ('{7DEA6924-AE31-58CD-8275-7A1E3FD3C186}', NULL), -- Jarosław Fijałkowski
    ('{61972B7F-49DD-50C8-A133-D51AA0575076}', '2021-12-31'), -- Kacper Świątek
    ('{55A54FD7-2CC4-5160-8132-C5F5088B4FF7}', '2022-12-31'), -- Dorota Kubiś
    ('{F3E0169E-66B5-5AEF-841F-86D363561BA5}', '2022-12-31'); -- Łucja Grabowska

-- Who is paid on a list: on a pay list every employee of the unit employed during
-- its month; on the special lists those below with what the clerk pays them
-- (a jubilee award as a share of the monthly rate, or an amount), on the leisure
-- subsidy list every employee of the unit employed during its month.
CREATE TEMP TABLE Wyplaty (Lista, UID_tblPracownicy, SkladnikPlac, CzescStawki, Kwota);
INSERT INTO Wyplaty VALUES
    ('{76713DC2-2F2D-5BED-A0A1-212DB42F417F}', '{7C542492-9F81-5937-AF45-D95664BD7FDF}', 'W009', 0.75, NULL), -- Przemysław Mączyński
    ('{76713DC2-2F2D-5BED-A0A1-212DB42F417F}', '{A977D43A-8C68-5DE8-AE96-20A98666E479}', 'W009', 0.75, NULL), -- Żaneta Jędrzejczak
    ('{76713DC2-2F2D-5BED-A0A1-212DB42F417F}', '{EA748443-93B7-5681-A45E-6F35109BB58D}', 'W009', 0.75, NULL), -- Mateusz Dąbrowski
    ('{76713DC2-2F2D-5BED-A0A1-212DB42F417F}', '{A5F72B1B-986C-5C60-84A5-B8FE83DA1548}', 'W009', 0.75, NULL), -- Grzegorz Żmuda
    ('{76713DC2-2F2D-5BED-A0A1-212DB42F417F}', '{0329B508-FBEC-5776-B132-F25B05087215}', 'W009', 0.75, NULL), -- Łukasz Bąk
    ('{CD100C4C-70F7-5445-8450-9B6907DAA966}', '{8A4F8B00-9072-50A1-9ABD-6458A84CAF29}', 'W008', NULL, 2134.56); -- Aleksandra Wróbel
INSERT INTO Wyplaty
SELECT w.UID, p.UID, 'N002', NULL, 800
FROM kdtListy_wykaz w
JOIN tblPracownicy p ON p.JK = w.JK AND p.Pracownik = 1
                    AND substr(p.DataZatrudnienia, 1, 10) <= date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day')
                    AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= printf('%04d-%02d-01', w.Rok, w.Miesiac))
WHERE w.UID = '{6CFFBE58-BCAD-5AF5-87A3-CFD4602CAAD3}';

-- The positions: the key tells the list's number, month, unit and the person's
-- number; its 21st character is 0 (the scripts after this one mark theirs there).
INSERT INTO kdtListy_pozycje (UID, UID_kdtListy_wykaz, UID_tblPracownicy, Jedn, Komorka, RodzajZatrudnienia, SystemPlac,
                              Ubezpieczenie, TypPodatku, LiczUlgeZlec, KwotaOB, PodstawaCHobn, PodstawaUKS, UlgaUKS,
                              Aktualizacja, Uzytkownik)
SELECT printf('{5E1A7C30-2B4D-5C6E-0%03d-%04d%02d%d%05d}', w.Numer, w.Rok, w.Miesiac, w.JK, p.NrEto), w.UID, p.UID,
       p.Jedn, p.Komorka, 'PE', 1, 1,
       CASE WHEN w.Numer <> 1 OR EXISTS (SELECT 1 FROM BezUlgi b WHERE b.UID_tblPracownicy = p.UID
                                          AND (b.Do IS NULL OR b.Do >= printf('%04d-%02d-01', w.Rok, w.Miesiac)))
            THEN 'S' ELSE 'U' END,
       0, 0, 0, 0, 0, w.DataWyplaty, w.Uzytkownik
FROM kdtListy_wykaz w
JOIN tblPracownicy p ON p.JK = w.JK
WHERE (w.UID IN (SELECT UID FROM ListyPlac)
       AND p.Pracownik = 1
       AND substr(p.DataZatrudnienia, 1, 10) <= date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day')
       AND (p.DataZwolnienia IS NULL OR substr(p.DataZwolnienia, 1, 10) >= printf('%04d-%02d-01', w.Rok, w.Miesiac)))
   OR EXISTS (SELECT 1 FROM Wyplaty x WHERE x.Lista = w.UID AND x.UID_tblPracownicy = p.UID)
ORDER BY w.Rok, w.Miesiac, w.JK, w.Numer, p.NrEto;

-- The working hours of each month of the pay lists: 8 for each working day of the
-- common calendar of the month the list is moved to (demo_day_type, which lays the
-- demo's calendar kdsKalendarz), as the pay algorithms count them.
CREATE TEMP TABLE GodzinyMiesiaca AS
WITH RECURSIVE
miesiace(Rok, Miesiac, Pierwszy) AS (
    SELECT DISTINCT Rok, Miesiac, demo_months(printf('%04d-%02d-01', Rok, Miesiac)) FROM ListyPlac),
dni(Rok, Miesiac, Data) AS (
    SELECT Rok, Miesiac, Pierwszy FROM miesiace
    UNION ALL
    SELECT d.Rok, d.Miesiac, date(d.Data, '+1 day') FROM dni d JOIN miesiace m ON m.Rok = d.Rok AND m.Miesiac = d.Miesiac
    WHERE date(d.Data, '+1 day') < date(m.Pierwszy, '+1 month'))
SELECT Rok, Miesiac, 8 * sum(demo_day_type(Data) = 'R') AS Godziny
FROM dni
GROUP BY Rok, Miesiac;

-- The rises at the turns of 2022, 2023 and 2024: up to each of them the rates
-- stood lower by these shares of the rate paid from 2024 on. A post held across a
-- rise is a period of the post for each rate: the post's own row holds the last
-- one, and the periods before it are rows of their own (at the same post number),
-- without what the post's end tells (the manner of termination, leave and days).
CREATE TEMP TABLE OkresyStawek (Od, Do, CzescStawki, Znak);
INSERT INTO OkresyStawek VALUES
    ('0001-01-01', '2021-12-31', 0.84, '1'), ('2022-01-01', '2022-12-31', 0.88, '2'), ('2023-01-01', '2023-12-31', 0.96, '3');
CREATE TEMP TABLE OkresyWczesniejsze AS
SELECT s.UID, o.Od, o.Do, o.CzescStawki, o.Znak
FROM kdtStanowiska s
JOIN OkresyStawek o ON substr(s.DataOd, 1, 10) <= o.Do AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) > o.Do)
WHERE s.Stawka IS NOT NULL;
INSERT INTO kdtStanowiska (UID, UID_tblPracownicy, Nr, Stanowisko, TypUmowy, Zatrudnienie, LicznikE, MianownikE, DataOd, DataDo,
                           RodzajZatrudnienia, SystemPlac, Stawka, Aktualizacja, Uzytkownik)
SELECT substr(s.UID, 1, 20) || 'F' || o.Znak || substr(s.UID, 23), s.UID_tblPracownicy, s.Nr, s.Stanowisko, s.TypUmowy,
       s.Zatrudnienie, s.LicznikE, s.MianownikE, max(s.DataOd, o.Od || ' 00:00:00.000'), o.Do || ' 00:00:00.000',
       s.RodzajZatrudnienia, s.SystemPlac, tsql_multiply(s.Stawka, o.CzescStawki), s.Aktualizacja, s.Uzytkownik
FROM OkresyWczesniejsze o
JOIN kdtStanowiska s ON s.UID = o.UID
ORDER BY s.UID, o.Od;
UPDATE kdtStanowiska
SET DataOd = ifnull((SELECT date(max(o.Do), '+1 day') || ' 00:00:00.000' FROM OkresyWczesniejsze o WHERE o.UID = kdtStanowiska.UID),
                    DataOd),
    Stawka = tsql_multiply(Stawka, ifnull((SELECT o.CzescStawki FROM OkresyStawek o
                                           WHERE substr(kdtStanowiska.DataDo, 1, 10) BETWEEN o.Od AND o.Do), 1))
WHERE Stawka IS NOT NULL
  AND UID NOT IN (SELECT substr(o.UID, 1, 20) || 'F' || o.Znak || substr(o.UID, 23) FROM OkresyWczesniejsze o);
DROP TABLE OkresyWczesniejsze;
DROP TABLE OkresyStawek;

-- The monthly rate of each post of the person paid during the pay list's month: a
-- monthly post pays its rate for the part of full time, an hourly one its rate for
-- the month's hours in that part.
CREATE TEMP TABLE Etaty AS
SELECT p.UID AS Pozycja, s.Nr, ifnull(s.SystemPlac, 'M') AS SystemPlac,
       CASE WHEN s.SystemPlac = 'G'
            THEN tsql_divide(tsql_multiply(tsql_multiply(s.Stawka, g.Godziny), s.LicznikE), s.MianownikE)
            ELSE tsql_divide(tsql_multiply(s.Stawka, s.LicznikE), s.MianownikE) END AS Miesiecznie,
       g.Godziny, w.Rok, w.Miesiac, p.UID_tblPracownicy
FROM kdtListy_pozycje p
JOIN kdtListy_wykaz w ON w.UID = p.UID_kdtListy_wykaz
JOIN ListyPlac l ON l.UID = w.UID
JOIN GodzinyMiesiaca g ON g.Rok = w.Rok AND g.Miesiac = w.Miesiac
JOIN kdtStanowiska s ON s.UID_tblPracownicy = p.UID_tblPracownicy
                    AND substr(s.DataOd, 1, 10) <= date(printf('%04d-%02d-01', w.Rok, w.Miesiac), '+1 month', '-1 day')
                    AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= printf('%04d-%02d-01', w.Rok, w.Miesiac));

-- Sickness and care paid with the pay list: the days cut the monthly post's pay by
-- a thirtieth of it each and are paid at 80 % of that: by the employer as sick pay
-- (W007), or as the benefit (S001 sickness, S002 care) cut to the grosz.
CREATE TEMP TABLE Choroby AS
SELECT e.Pozycja, e.Nr, a.DniKal, c.SkladnikPlac,
       tsql_round(tsql_divide(tsql_multiply(tsql_multiply(e.Miesiecznie, a.DniKal), 0.8), 30), 2, c.Obciecie) AS Kwota
FROM Etaty e
JOIN kdtAbsencjeWypl a ON a.UID_tblPracownicy = e.UID_tblPracownicy AND a.Rok = e.Rok AND a.Miesiac = e.Miesiac
JOIN (SELECT 'CH' AS TypAbsencji, 'W007' AS SkladnikPlac, 0 AS Obciecie
      UNION ALL SELECT 'ZC', 'S001', 1 UNION ALL SELECT 'ZCS', 'S001', 1 UNION ALL SELECT 'ZO', 'S002', 1) c
     ON c.TypAbsencji = a.TypAbsencji
WHERE e.SystemPlac = 'M';

-- What the clerk pays beyond the posts on the pay lists: the overtime (at 50 %) of
-- production and the bakery, and the holiday pay's part for the variable components.
CREATE TEMP TABLE Nadgodziny (Rok, Miesiac, Jedn, Godziny);
INSERT INTO Nadgodziny VALUES (2024, 6, 'PROD', 12), (2024, 6, 'PIEK', 12), (2024, 9, 'PROD', 12), (2024, 9, 'PIEK', 12);
CREATE TEMP TABLE Urlopowe (UID_tblPracownicy, Rok, Miesiac, Kwota);
INSERT INTO Urlopowe VALUES
    ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 2024, 2, 175.71), ('{B2AE168E-9E5C-541A-B382-61FE8D01AAD1}', 2024, 2, 161.43),
    ('{52F7D554-927A-5C4A-9613-FD11A0B03F83}', 2024, 3, 99.43), ('{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}', 2024, 4, 67.43),
    ('{7C542492-9F81-5937-AF45-D95664BD7FDF}', 2024, 7, 153.91), ('{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}', 2024, 8, 421.71),
    ('{029ADAB5-F0E6-52F8-B959-8D4B5D587E76}', 2024, 12, 283.2);

-- The pay components; a key is the position's with its 21st character telling the
-- kind: 6 the basic pay of a post (with the post's number after it), 7 overtime,
-- 8 holiday pay, 9 sickness, A what a special list pays.
INSERT INTO kdtListy_kwoty (UID, UID_kdtListy_pozycje, SkladnikPlac, Kwota, Aktualizacja, Uzytkownik)
SELECT k.UID, k.Pozycja, k.SkladnikPlac, k.Kwota, p.Aktualizacja, p.Uzytkownik
FROM (SELECT substr(e.Pozycja, 1, 20) || printf('6%03d', e.Nr) || substr(e.Pozycja, 25) AS UID, e.Pozycja, 'W001' AS SkladnikPlac,
             tsql_round(CASE WHEN c.DniKal IS NULL THEN e.Miesiecznie
                             ELSE e.Miesiecznie - tsql_divide(tsql_multiply(e.Miesiecznie, c.DniKal), 30) END, 2) AS Kwota
      FROM Etaty e
      LEFT JOIN Choroby c ON c.Pozycja = e.Pozycja AND c.Nr = e.Nr
      UNION ALL
      SELECT substr(e.Pozycja, 1, 20) || '7' || substr(e.Pozycja, 22), e.Pozycja, 'W004',
             tsql_round(tsql_divide(tsql_multiply(tsql_multiply(e.Miesiecznie, 1.5), n.Godziny), e.Godziny), 2)
      FROM Etaty e
      JOIN kdtListy_pozycje p ON p.UID = e.Pozycja
      JOIN Nadgodziny n ON n.Rok = e.Rok AND n.Miesiac = e.Miesiac AND n.Jedn = p.Jedn
      WHERE e.SystemPlac = 'M'
      UNION ALL
      SELECT substr(e.Pozycja, 1, 20) || '8' || substr(e.Pozycja, 22), e.Pozycja, 'W006', u.Kwota
      FROM Etaty e
      JOIN Urlopowe u ON u.UID_tblPracownicy = e.UID_tblPracownicy AND u.Rok = e.Rok AND u.Miesiac = e.Miesiac
      WHERE e.SystemPlac = 'M'
      UNION ALL
      SELECT substr(c.Pozycja, 1, 20) || '9' || substr(c.Pozycja, 22), c.Pozycja, c.SkladnikPlac, c.Kwota
      FROM Choroby c
      UNION ALL
      SELECT substr(p.UID, 1, 20) || 'A' || substr(p.UID, 22), p.UID, x.SkladnikPlac,
             ifnull(x.Kwota, (SELECT tsql_round(tsql_multiply(max(s.Stawka), x.CzescStawki), 2) FROM kdtStanowiska s
                              WHERE s.UID_tblPracownicy = p.UID_tblPracownicy AND ifnull(s.SystemPlac, 'M') = 'M'
                                AND substr(s.DataOd, 1, 10) <= substr(w.DataWyplaty, 1, 10)
                                AND (s.DataDo IS NULL OR substr(s.DataDo, 1, 10) >= substr(w.DataWyplaty, 1, 10))))
      FROM Wyplaty x
      JOIN kdtListy_wykaz w ON w.UID = x.Lista
      JOIN kdtListy_pozycje p ON p.UID_kdtListy_wykaz = x.Lista AND p.UID_tblPracownicy = x.UID_tblPracownicy) k
JOIN kdtListy_pozycje p ON p.UID = k.Pozycja
ORDER BY k.UID;

DROP TABLE ListyPlac;
DROP TABLE BezUlgi;
DROP TABLE Wyplaty;
DROP TABLE GodzinyMiesiaca;
DROP TABLE Etaty;
DROP TABLE Choroby;
DROP TABLE Nadgodziny;
DROP TABLE Urlopowe;
