#include "contracts/bill_computation.h"
#include "fake_bill_rates.h"

#include <QtTest/QtTest>
#include <functional>

using namespace bill;

namespace {

Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

InsuranceRates standardRates()
{
    InsuranceRates r;
    r.SklEm = money("9.76");
    r.SklEm1 = money("9.76");
    r.SklRe = money("1.50");
    r.SklRe1 = money("6.50");
    r.SklCh = money("2.45");
    r.SklWy = money("1.67");
    r.FP = money("2.45");
    r.FG = money("0.10");
    r.FEP = money("1.50");
    r.SklZdr = money("9.00");
    r.SklZdr_p = money("7.75");
    return r;
}

TaxTable table(int year, const char* pr1, const char* relief, const char* authorLimit)
{
    return {year, money(pr1), money(relief), QStringLiteral("ZA"), QStringLiteral("A"), money(authorLimit)};
}

LawOfDay law(const char* pr1, const char* relief, const char* exemptionLimit, const char* sicknessCap,
             const char* surplusLimit = nullptr, const char* healthDeductible = nullptr)
{
    auto amount = [](const char* text) { return text ? std::optional(money(text)) : std::nullopt; };
    return {amount(pr1), amount(relief), amount(exemptionLimit), amount(sicknessCap), amount(surplusLimit),
            amount(healthDeductible)};
}

ContributionBoxes boxes(const QString& letters)
{
    ContributionBoxes b;
    b.tEm = letters.contains(u'E');
    b.tRe = letters.contains(u'R');
    b.tCH = letters.contains(u'C');
    b.tWyp = letters.contains(u'W');
    b.tZdr = letters.contains(u'Z');
    b.tFP = letters.contains(u'F');
    b.tFG = letters.contains(u'G');
    b.tFEP = letters.contains(u'B');
    return b;
}

// One bill as the contracts window enters it: the rates of a unit with tax
// tables for 2019, 2021 and 2022 and the law's rows of those years (the
// exemption under 26 from August 2019, 17 % and the relief of 425 in the first
// half of 2022 with the month's revenue limit of 12 800 for the difference held
// back, the sickness cap of 2022; a contract's relief barred before 2022, in 2022
// only where a case says so), a contract of type "Z" (20 % costs).
struct Scenario {
    FakeBillRates rates;
    BillContext context;
    QDate date;
    Currency amount;
    QString record = QStringLiteral("ERCWZFGB");

    Scenario()
    {
        rates.tables.insert(2019, table(2019, "18", "46.33", "85528"));
        rates.tables.insert(2021, table(2021, "17", "43.76", "85528"));
        rates.tables.insert(2022, table(2022, "12", "300", "120000"));
        rates.law.insert(QDate(2019, 8, 1), law(nullptr, nullptr, "35636.67", nullptr));
        // The deductible health contribution until 2021: 7,75 % of its base (PIT act
        // art. 27b ust. 2 as in force until 31 December 2021).
        rates.law.insert(QDate(2020, 1, 1), law(nullptr, nullptr, "85528", nullptr, nullptr, "7.75"));
        // Before 2022 a contract's advance took no relief (art. 41 ust. 1 of the income-tax act).
        rates.law[QDate(2019, 8, 1)].contractReliefBarred = true;
        rates.law[QDate(2020, 1, 1)].contractReliefBarred = true;
        rates.law.insert(QDate(2022, 1, 1), law("17", "425", "85528", "14805", "12800"));
        rates.law.insert(QDate(2022, 7, 1), law(nullptr, nullptr, "85528", "14805"));
        // From 2022 the health contribution is not deducted (art. 27b repealed).
        for (const QDate& from : {QDate(2022, 1, 1), QDate(2022, 7, 1)})
            rates.law[from].healthDeductibleUntil = QDate(2021, 12, 31);
        rates.rates = standardRates();
        rates.typeTaxTypes.insert(QStringLiteral("Z"), QStringLiteral("1"));
        rates.typeTaxTypes.insert(QStringLiteral("D"), QStringLiteral("A"));
        context.jk = 1;
        context.person = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
        context.contractType = QStringLiteral("Z");
        context.typeCostPercent = money("20");
        context.healthCapOn = true;
    }

    // A new bill: the row change, then leaving the amount.
    std::unique_ptr<BillComputation> enter()
    {
        auto computation = std::make_unique<BillComputation>(rates, context);
        computation->Editing = true;
        computation->Bill.DataRach = date;
        computation->Bill.Kwota = amount;
        computation->Bill.PrKosztu = context.typeCostPercent;
        computation->RowChanged(boxes(record));
        computation->AmountLeft();
        return computation;
    }
};

using Setup = std::function<void(Scenario&)>;

struct WorkedBill {
    const char* name;
    Setup setup;
    // Every amount field that is not 0.00, "Name value"; "Name -" for an empty field.
    const char* expected;
};

// The expected values are worked out by hand from the computation's rules; the
// comments give the steps.
const QList<WorkedBill>& workedBills()
{
    static const QList<WorkedBill> bills = {
        // H = 2000 − 195.20 − 30 − 49 = 1725.80; costs 20 % of H = 345.16; base 1380.64 → 1381;
        // 17 % = 234.77, less the deducted health 133.75 = 101.02.
        {"plain 2021", [](Scenario& s) { s.date = QDate(2021, 3, 15); s.amount = money("2000"); },
         "PrKosztu 20 Koszt 345.16 SklEm 195.20 SklEm1 195.20 SklRe 30.00 SklRe1 130.00 SklCh 49.00 SklWy 33.40 "
         "SklFP 49.00 SklFG 2.00 SklFEP 30.00 SklZdr 155.32 SklZdr_p 133.75 ZalPod 101.02 Pay 1469.46 Employer 439.60"},
        // 50 % of 3000 = 1500, cut to 85 528 − (84 000 + 500) = 1028; base 1972, 17 % = 335.24.
        {"author costs near the cap", [](Scenario& s) {
             s.date = QDate(2021, 9, 1); s.amount = money("3000"); s.record = QString();
             s.context.contractType = QStringLiteral("D"); s.context.typeCostPercent = money("50");
             s.rates.costsUsed = money("84000"); s.rates.costsOther = money("500"); },
         "PrKosztu 50 Koszt 1028.00 ZalPod 335.24 Pay 2664.76"},
        {"author limit passed this year", [](Scenario& s) {
             s.date = QDate(2021, 9, 1); s.amount = money("3000"); s.record = QString();
             s.context.contractType = QStringLiteral("D"); s.context.typeCostPercent = money("50");
             s.rates.limitYear = QStringLiteral("2021"); },
         "PrKosztu 50 Koszt 0 ZalPod 510.00 Pay 2490.00"},
        // Limit 85 528 (art. 21 ust. 1 pkt 148 of the income-tax act) − 84 000 = 1528 exempt; the
        // month the limit is crossed deducts only the contributions and costs of the taxed part
        // (the Ministry of Finance's tax explanations of 30 December 2022 on the relief for young
        // persons, points 7 and 8): T = 1472 − 1472 × 337.80 / 3000 = 1306.2528, costs 20 % =
        // 261.25, base 1045.00 → 1045, 17 % = 177.65 − 7.75 % of T (101.23) = 76.42.
        {"under 26 partly exempt", [](Scenario& s) {
             s.date = QDate(2021, 11, 5); s.amount = money("3000"); s.record = QStringLiteral("ERZ");
             s.rates.eligible = true; s.rates.exemptUsed = money("84000"); },
         "Zwoln26 1528.00 PrKosztu 20 Koszt 261.25 SklEm 292.80 SklEm1 292.80 SklRe 45.00 SklRe1 195.00 "
         "SklZdr 239.60 SklZdr_p 101.23 ZalPod 76.42 Pay 2346.18 Employer 487.80"},
        {"under 26 wholly exempt", [](Scenario& s) {
             s.date = QDate(2021, 11, 5); s.amount = money("3000"); s.record = QStringLiteral("ERZ");
             s.rates.eligible = true; },
         "Zwoln26 3000.00 PrKosztu - Koszt 0 SklEm 292.80 SklEm1 292.80 SklRe 45.00 SklRe1 195.00 "
         "SklZdr 239.60 Pay 2422.60 Employer 487.80"},
        // 2019: limit 5/12 of 85 528 = 35 636.67, 636.67 left; T = 363.33 − 40.9110 = 322.4190;
        // costs of the taxed part 20 % = 64.48 (the explanations of 30 December 2022, point 7);
        // base 257.94 → 258, 18 % = 46.44 − 7.75 % of T (24.99) = 21.45.
        {"under 26 in 2019", [](Scenario& s) {
             s.date = QDate(2019, 10, 10); s.amount = money("1000"); s.record = QStringLiteral("ERZ");
             s.rates.eligible = true; s.rates.exemptUsed = money("35000"); },
         "Zwoln26 636.67 PrKosztu 20 Koszt 64.48 SklEm 97.60 SklEm1 97.60 SklRe 15.00 SklRe1 65.00 "
         "SklZdr 79.87 SklZdr_p 24.99 ZalPod 21.45 Pay 786.08 Employer 162.60"},
        // 2021 rules: 234.77 − 7.75 % of 1725.80 (133.75) = 101.02; the difference 133.75 is paid out.
        {"first half of 2022, difference paid", [](Scenario& s) {
             s.date = QDate(2022, 3, 10); s.amount = money("2000"); s.record = QStringLiteral("ERCZ"); },
         "PrKosztu 20 Koszt 345.16 SklEm 195.20 SklEm1 195.20 SklRe 30.00 SklRe1 130.00 SklCh 49.00 "
         "SklZdr 155.32 ZalPod 234.77 ZalPod2021 101.02 NadwZal 133.75 Pay 1469.46 Employer 325.20"},
        // "UST": 234.77 − 425 < 0 gives 0; the 2021 rules, which gave a contract no reducing
        // amount, 234.77 − 133.75 = 101.02 is more, so at most the 50.00 paid out earlier in
        // the year is taken back.
        {"first half of 2022, difference taken back", [](Scenario& s) {
             s.date = QDate(2022, 4, 20); s.amount = money("2000"); s.record = QStringLiteral("ERCZ");
             s.context.taxType = QStringLiteral("UST");
             s.rates.before.NadwZal = money("40"); s.rates.month.NadwZal = money("10"); },
         "PrKosztu 20 Koszt 345.16 SklEm 195.20 SklEm1 195.20 SklRe 30.00 SklRe1 130.00 SklCh 49.00 "
         "SklZdr 155.32 Ulga 425.00 ZalPod2021 101.02 NadwZal -50.00 Pay 1520.48 Employer 325.20"},
        // While the law bars a contract's relief (art. 41 ust. 1 of the income-tax act before
        // 2023) "UST" takes none: as the bill without the statement.
        {"first half of 2022, relief barred", [](Scenario& s) {
             s.date = QDate(2022, 3, 10); s.amount = money("2000"); s.record = QStringLiteral("ERCZ");
             s.context.taxType = QStringLiteral("UST");
             s.rates.law[QDate(2022, 1, 1)].contractReliefBarred = true; },
         "PrKosztu 20 Koszt 345.16 SklEm 195.20 SklEm1 195.20 SklRe 30.00 SklRe1 130.00 SklCh 49.00 "
         "SklZdr 155.32 ZalPod 234.77 ZalPod2021 101.02 NadwZal 133.75 Pay 1469.46 Employer 325.20"},
        {"first half of 2022 above the month limit", [](Scenario& s) {
             s.date = QDate(2022, 3, 10); s.amount = money("1000"); s.record = QStringLiteral("ERCZ");
             s.rates.month.PodstawaPod = money("12000"); },
         "PrKosztu 20 Koszt 172.58 SklEm 97.60 SklEm1 97.60 SklRe 15.00 SklRe1 65.00 SklCh 24.50 "
         "SklZdr 77.66 ZalPod 117.30 Pay 667.94 Employer 162.60"},
        // From July 2022 the scale's 12 %: 1381 × 12 % = 165.72.
        {"July 2022", [](Scenario& s) {
             s.date = QDate(2022, 7, 5); s.amount = money("2000"); s.record = QStringLiteral("ERCZ"); },
         "PrKosztu 20 Koszt 345.16 SklEm 195.20 SklEm1 195.20 SklRe 30.00 SklRe1 130.00 SklCh 49.00 "
         "SklZdr 155.32 ZalPod 165.72 Pay 1404.76 Employer 325.20"},
        // H = 2600 − 253.76 − 39 = 2307.24; costs 461.45; base 1845.79 → 1846. The first half
        // of 2022: 17 % = 313.82 → 314; the rules of 2021: 313.82 − 7.75 % of H (178.81) → 135.
        {"2600 in February 2022, whole złoty", [](Scenario& s) {
             s.date = QDate(2022, 2, 28); s.amount = money("2600"); s.record = QStringLiteral("ERZ");
             s.context.advanceRounding = 2; },
         "PrKosztu 20 Koszt 461.45 SklEm 253.76 SklEm1 253.76 SklRe 39.00 SklRe1 169.00 SklZdr 207.65 "
         "ZalPod 314.00 ZalPod2021 135.00 NadwZal 179.00 Pay 1964.59 Employer 422.76"},
        // From 2022 the health contribution stops at the advance of the 2021 rules, which gave
        // a contract no reducing amount (art. 41 ust. 1 of the income-tax act as of 31 December
        // 2021): with 50 % costs of 443.70 the base 221.85 → 222, 17 % = 37.74 (not 9 % of
        // 443.70 = 39.93); the relief of the statement does not lower it.
        {"health capped by the 2021 rules", [](Scenario& s) {
             s.date = QDate(2022, 9, 10); s.amount = money("500"); s.record = QStringLiteral("ERZ");
             s.context.taxType = QStringLiteral("UST"); s.context.typeCostPercent = money("50"); },
         "PrKosztu 50 Koszt 221.85 SklEm 48.80 SklEm1 48.80 SklRe 7.50 SklRe1 32.50 SklZdr 37.74 Ulga 300.00 "
         "Pay 405.96 Employer 81.30"},
        // The monthly relief is taken once in a month of payment (art. 32 ust. 3 of the
        // income-tax act): taken by the person's earlier list or bill of the month, the bill
        // has none: 355 at 12 % = 42.60; the 2021 rules' cap, 60.35, is not reached.
        {"relief taken earlier in the month", [](Scenario& s) {
             s.date = QDate(2022, 9, 10); s.amount = money("500"); s.record = QStringLiteral("ERZ");
             s.context.taxType = QStringLiteral("UST"); s.rates.reliefTaken = true; },
         "PrKosztu 20 Koszt 88.74 SklEm 48.80 SklEm1 48.80 SklRe 7.50 SklRe1 32.50 SklZdr 39.93 ZalPod 42.60 "
         "Pay 361.17 Employer 81.30"},
        // The pension and disability base stops at 30 times the forecast wage (art. 19 ust. 1
        // of the social-insurance act; 2022: 177 660): 170 000 counted before leave 7 660.
        {"pension base at the year's limit", [](Scenario& s) {
             s.date = QDate(2022, 9, 10); s.amount = money("20000"); s.record = QStringLiteral("ERZ");
             s.rates.pensionLimit = money("177660"); s.rates.pensionBefore = money("170000"); },
         "PrKosztu 20 Koszt 3827.50 SklEm 747.62 SklEm1 747.62 SklRe 114.90 SklRe1 497.90 SklZdr 1722.37 "
         "ZalPod 1837.20 Pay 15577.91 Employer 1245.52"},
        // A numeric type (12 %) with the statement from 2022: its health contribution stops at
        // the advance of the rules of 31 December 2021, at their 17 % (art. 83 ust. 1 of the
        // health-care act from 2022): 1562 × 17 % = 265.54 is above 9 % of 1952.28.
        {"numeric type compared at the 2021 rate", [](Scenario& s) {
             s.date = QDate(2022, 9, 10); s.amount = money("2200"); s.record = QStringLiteral("ERZ");
             s.context.taxType = QStringLiteral("12"); s.rates.parameterTypes = {10}; },
         "PrKosztu 20 Koszt 390.46 SklEm 214.72 SklEm1 214.72 SklRe 33.00 SklRe1 143.00 SklZdr 175.71 Ulga 300.00 "
         "Pay 1776.57 Employer 357.72"},
        // No exemption before August 2019, although under 26.
        {"under 26 before August 2019", [](Scenario& s) {
             s.date = QDate(2019, 7, 10); s.amount = money("1000"); s.record = QStringLiteral("ERZ");
             s.rates.eligible = true; },
         "PrKosztu 20 Koszt 177.48 SklEm 97.60 SklEm1 97.60 SklRe 15.00 SklRe1 65.00 SklZdr 79.87 SklZdr_p 68.77 "
         "ZalPod 59.03 Pay 748.50 Employer 162.60"},
        // The sickness base stops at 14 805: 2.45 % = 362.72; H = 17385.28, costs 3477.06,
        // base 13908, 12 % = 1668.96.
        {"sickness base capped", [](Scenario& s) {
             s.date = QDate(2022, 9, 10); s.amount = money("20000"); s.record = QStringLiteral("ERCZ"); },
         "PrKosztu 20 Koszt 3477.06 SklEm 1952.00 SklEm1 1952.00 SklRe 300.00 SklRe1 1300.00 SklCh 362.72 "
         "SklZdr 1564.68 ZalPod 1668.96 Pay 14151.64 Employer 3252.00"},
        // Flat 8.5 % of 200 − 35.50 = 164.50 → 165: 14.03; no exemption although under 26;
        // the health contribution is capped by the advance.
        {"flat rate R8,5", [](Scenario& s) {
             s.date = QDate(2021, 5, 10); s.amount = money("200"); s.record = QStringLiteral("ERZ");
             s.context.taxType = QStringLiteral("R8,5"); s.rates.eligible = true; },
         "PrKosztu 20 Koszt 35.50 SklEm 19.52 SklEm1 19.52 SklRe 3.00 SklRe1 13.00 SklZdr 14.03 "
         "ZalPod 14.03 Pay 149.42 Employer 32.52"},
        // Person's PPK 2 %, the unit fills the employer's 1.5 %; base 1410.64 → 1411: 239.87 − 133.75.
        {"PPK", [](Scenario& s) {
             s.date = QDate(2021, 6, 10); s.amount = money("2000");
             s.rates.personRow = PpkRow{money("2"), std::nullopt};
             s.rates.unitRow = PpkRow{money("0.5"), money("1.5")}; },
         "PrKosztu 20 Koszt 345.16 SklEm 195.20 SklEm1 195.20 SklRe 30.00 SklRe1 130.00 SklCh 49.00 SklWy 33.40 "
         "SklFP 49.00 SklFG 2.00 SklFEP 30.00 SklZdr 155.32 SklZdr_p 133.75 PPK 40.00 PPKz 30.00 ZalPod 106.12 "
         "Pay 1424.36 Employer 439.60"},
        {"PPK advance to tenths", [](Scenario& s) {
             s.date = QDate(2021, 6, 10); s.amount = money("2000"); s.context.advanceRounding = 1;
             s.rates.personRow = PpkRow{money("2"), money("1.5")}; },
         "PrKosztu 20 Koszt 345.16 SklEm 195.20 SklEm1 195.20 SklRe 30.00 SklRe1 130.00 SklCh 49.00 SklWy 33.40 "
         "SklFP 49.00 SklFG 2.00 SklFEP 30.00 SklZdr 155.32 SklZdr_p 133.75 PPK 40.00 PPKz 30.00 ZalPod 106.10 "
         "Pay 1424.38 Employer 439.60"},
        {"PPK advance to whole złoty", [](Scenario& s) {
             s.date = QDate(2021, 6, 10); s.amount = money("2000"); s.context.advanceRounding = 2;
             s.rates.personRow = PpkRow{money("2"), money("1.5")}; },
         "PrKosztu 20 Koszt 345.16 SklEm 195.20 SklEm1 195.20 SklRe 30.00 SklRe1 130.00 SklCh 49.00 SklWy 33.40 "
         "SklFP 49.00 SklFG 2.00 SklFEP 30.00 SklZdr 155.32 SklZdr_p 133.75 PPK 40.00 PPKz 30.00 ZalPod 106.00 "
         "Pay 1424.48 Employer 439.60"},
        {"no PPK without the person's row", [](Scenario& s) {
             s.date = QDate(2021, 3, 15); s.amount = money("2000");
             s.rates.unitRow = PpkRow{money("2"), money("1.5")}; },
         "PrKosztu 20 Koszt 345.16 SklEm 195.20 SklEm1 195.20 SklRe 30.00 SklRe1 130.00 SklCh 49.00 SklWy 33.40 "
         "SklFP 49.00 SklFG 2.00 SklFEP 30.00 SklZdr 155.32 SklZdr_p 133.75 ZalPod 101.02 Pay 1469.46 Employer 439.60"},
        // "UST" from 2022 (art. 41 ust. 1 of the income-tax act: the relief of 300 on a
        // contract's advance with the statement): 12 % of 138 = 16.56 − 300 < 0, the advance
        // is 0; the health contribution, 9 % of 172.58 = 15.53, stays below the 2021 rules'
        // 17 % of 138 = 23.46, which take no reducing amount off a contract's advance.
        {"relief above the tax", [](Scenario& s) {
             s.date = QDate(2022, 9, 10); s.amount = money("200"); s.record = QStringLiteral("ERCZ");
             s.context.taxType = QStringLiteral("UST"); },
         "PrKosztu 20 Koszt 34.52 SklEm 19.52 SklEm1 19.52 SklRe 3.00 SklRe1 13.00 SklCh 4.90 SklZdr 15.53 "
         "Ulga 300.00 Pay 157.05 Employer 32.52"},
        // Before 2022 a contract's advance had no relief (art. 41 ust. 1 of the income-tax act
        // as then in force), statement or not: 17 % of 138 = 23.46, less the deducted 7.75 % of
        // 172.58 = 13.37: 10.09; the health contribution 15.53 stays below the tax.
        {"no relief on a contract before 2022", [](Scenario& s) {
             s.date = QDate(2021, 2, 10); s.amount = money("200"); s.record = QStringLiteral("ERCZ");
             s.context.taxType = QStringLiteral("UST"); },
         "PrKosztu 20 Koszt 34.52 SklEm 19.52 SklEm1 19.52 SklRe 3.00 SklRe1 13.00 SklCh 4.90 SklZdr 15.53 "
         "SklZdr_p 13.37 ZalPod 10.09 Pay 146.96 Employer 32.52"},
        // A specific task of a person who is not the payer's employee is no insurance
        // title (social-insurance act art. 6 ust. 1): whatever the record, no
        // contribution; author's costs 50 % of 6000 = 3000, 12 % of 3000 = 360.00.
        {"specific task of a non-employee", [](Scenario& s) {
             s.date = QDate(2022, 9, 10); s.amount = money("6000");
             s.context.contractType = QStringLiteral("D"); s.context.typeCostPercent = money("50"); },
         "PrKosztu 50 Koszt 3000.00 ZalPod 360.00 Pay 5640.00"},
        {"exempt from the tax", [](Scenario& s) {
             s.date = QDate(2021, 3, 15); s.amount = money("2000"); s.rates.exemption = {QDate(2021, 1, 1), QDate()}; },
         "PrKosztu 20 Koszt 345.16 SklEm 195.20 SklEm1 195.20 SklRe 30.00 SklRe1 130.00 SklCh 49.00 SklWy 33.40 "
         "SklFP 49.00 SklFG 2.00 SklFEP 30.00 SklZdr 155.32 SklZdr_p 133.75 Pay 1570.48 Employer 439.60"},
    };
    return bills;
}

QString fieldText(const std::optional<Currency>& value) { return value ? value->toPlainString(2) : QStringLiteral("-"); }

// Every output of the bill, by name.
QMap<QString, QString> outputs(const BillComputation& c)
{
    const BillRecord& b = c.Bill;
    return {
        {"Zwoln26", fieldText(b.Zwoln26)}, {"PrKosztu", fieldText(b.PrKosztu)}, {"Koszt", fieldText(b.Koszt)},
        {"Ulga", b.Ulga.toPlainString(2)}, {"SklEm", b.SklEm.toPlainString(2)}, {"SklEm1", b.SklEm1.toPlainString(2)},
        {"SklRe", b.SklRe.toPlainString(2)}, {"SklRe1", b.SklRe1.toPlainString(2)}, {"SklCh", b.SklCh.toPlainString(2)},
        {"SklWy", b.SklWy.toPlainString(2)}, {"SklFP", b.SklFP.toPlainString(2)}, {"SklFG", b.SklFG.toPlainString(2)},
        {"SklFEP", b.SklFEP.toPlainString(2)}, {"SklZdr", b.SklZdr.toPlainString(2)},
        {"SklZdr_p", b.SklZdr_p.toPlainString(2)}, {"ZalPod", b.ZalPod.toPlainString(2)},
        {"ZalPod2021", b.ZalPod2021.toPlainString(2)}, {"NadwZal", b.NadwZal.toPlainString(2)},
        {"PPK", b.PPK.toPlainString(2)}, {"PPKz", b.PPKz.toPlainString(2)},
        {"Pay", c.AmountToPay().toPlainString(2)}, {"Employer", c.EmployerContributions().toPlainString(2)},
    };
}

QMap<QString, QString> expectedOutputs(const char* expected)
{
    QMap<QString, QString> values;
    FakeBillRates none;
    for (const QString& name : outputs(BillComputation(none, {})).keys())
        values.insert(name, QStringLiteral("0.00"));
    values.insert(QStringLiteral("Zwoln26"), QStringLiteral("-"));
    const QStringList words = QString::fromUtf8(expected).split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < words.size(); i += 2)
        values.insert(words[i], words[i + 1] == u'-' ? words[i + 1] : Currency::parse(words[i + 1])->toPlainString(2));
    return values;
}

} // namespace

class TestBillComputation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedBill_data();
    void workedBill();
    void exemptionMeasuredInTheBillsYear();
    void exemptionFollowsTheKindOfWork_data();
    void exemptionFollowsTheKindOfWork();
    void sicknessBaseSharesTheMonthsCap_data();
    void sicknessBaseSharesTheMonthsCap();
    void typedSicknessContributionWins();
    void zeroAmountWithTypedExemptDividesNothing();
    void missingSourceStopsAndIsNotKept_data();
    void missingSourceStopsAndIsNotKept();
    void typedReliefKeptUntilDateOrTaxTypeChanges();
    void leavingAnUnchangedDateKeepsTypedValues();
    void costPercentComesBackWhenNoLongerWhollyExempt();
    void newInsuranceRecordSetsBoxesAndRecomputes();
    void specificTaskInsuredWithOnesOwnEmployer_data();
    void specificTaskInsuredWithOnesOwnEmployer();
    void untickingABoxRecomputes_data();
    void untickingABoxRecomputes();
    void panelsFollowTheDate_data();
    void panelsFollowTheDate();
};

void TestBillComputation::workedBill_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < workedBills().size(); ++i)
        QTest::newRow(workedBills()[i].name) << i;
}

void TestBillComputation::workedBill()
{
    QFETCH(int, index);
    const WorkedBill& worked = workedBills()[index];
    Scenario scenario;
    worked.setup(scenario);
    const auto computation = scenario.enter();
    QCOMPARE(outputs(*computation), expectedOutputs(worked.expected));
}

void TestBillComputation::exemptionMeasuredInTheBillsYear()
{
    Scenario scenario;
    scenario.date = QDate(2021, 11, 5);
    scenario.amount = money("3000");
    scenario.rates.eligible = true;
    scenario.enter();
    QCOMPARE(scenario.rates.exemptionDateAsked, QDate(2021, 11, 5));
}

void TestBillComputation::exemptionFollowsTheKindOfWork_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("exempt");
    QTest::newRow("mandate") << "ZL" << "Z" << "1000.00";
    QTest::newRow("mandate without a kind") << "" << "Z" << "1000.00";
    QTest::newRow("specific work") << "UD" << "Z" << "-";
    QTest::newRow("board appointment") << "CZ" << "Z" << "-";
    QTest::newRow("type O") << "" << "O" << "-";
    QTest::newRow("type D") << "" << "D" << "-";
}

void TestBillComputation::exemptionFollowsTheKindOfWork()
{
    QFETCH(QString, kind);
    QFETCH(QString, type);
    QFETCH(QString, exempt);
    Scenario scenario;
    scenario.date = QDate(2022, 9, 10);
    scenario.amount = money("1000");
    scenario.rates.eligible = true;
    scenario.context.kindOfWork = kind;
    scenario.context.contractType = type;
    QCOMPARE(fieldText(scenario.enter()->Bill.Zwoln26), exempt);
}

// The month's cap of 14 805 less the person's earlier bills of the month.
void TestBillComputation::sicknessBaseSharesTheMonthsCap_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("contribution");
    QTest::newRow("one bill below the cap") << "10000" << "0" << "245.00";
    QTest::newRow("one bill above the cap") << "20000" << "0" << "362.72";
    QTest::newRow("a bill of 30 289,82") << "30289.82" << "0" << "362.72";
    QTest::newRow("second bill passes the cap") << "10000" << "10000" << "117.72";
    QTest::newRow("second bill after the cap") << "10000" << "15000" << "0.00";
}

void TestBillComputation::sicknessBaseSharesTheMonthsCap()
{
    QFETCH(QString, amount);
    QFETCH(QString, before);
    QFETCH(QString, contribution);
    Scenario scenario;
    scenario.date = QDate(2022, 9, 10);
    scenario.amount = *Currency::parse(amount);
    scenario.rates.sicknessBefore = *Currency::parse(before);
    QCOMPARE(scenario.enter()->Bill.SklCh.toPlainString(2), contribution);
}

void TestBillComputation::typedSicknessContributionWins()
{
    Scenario scenario;
    scenario.date = QDate(2022, 9, 10);
    scenario.amount = money("20000");
    const auto c = scenario.enter();
    c->Bill.SklCh = money("490");
    c->PersonContributionLeft();
    QCOMPARE(c->Bill.SklCh.toPlainString(2), QStringLiteral("490.00"));
}

void TestBillComputation::zeroAmountWithTypedExemptDividesNothing()
{
    Scenario scenario;
    scenario.date = QDate(2021, 3, 15);
    scenario.record = QStringLiteral("ERCZ");
    const auto c = scenario.enter();
    c->Bill.Zwoln26 = money("500");
    c->ExemptLeft(false);
    QCOMPARE(fieldText(c->Bill.Zwoln26), QStringLiteral("500.00"));
    QCOMPARE(c->Bill.SklZdr_p, Currency());
    QCOMPARE(fieldText(c->Bill.Koszt), QStringLiteral("0.00"));
    QCOMPARE(c->Bill.ZalPod, Currency());
    QCOMPARE(c->AmountToPay(), Currency());
}

void TestBillComputation::missingSourceStopsAndIsNotKept_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("withRates");
    QTest::addColumn<QString>("message");
    QTest::newRow("year without a tax table") << QDate(2020, 5, 10) << true << "Brak tabeli podatkowej na rok 2020.";
    QTest::newRow("month without insurance rates") << QDate(2021, 5, 10) << false
                                                   << "Brak stawek składek ubezpieczeniowych na maj 2021.";
    QTest::newRow("invalid bill date") << QDate() << true << "Niepoprawna data rachunku.";
}

void TestBillComputation::missingSourceStopsAndIsNotKept()
{
    QFETCH(QDate, date);
    QFETCH(bool, withRates);
    QFETCH(QString, message);
    Scenario scenario;
    scenario.date = QDate(2021, 3, 15);
    scenario.amount = money("2000");
    const auto c = scenario.enter();
    if (!withRates)
        scenario.rates.rates.reset();
    c->Bill.DataRach = date;
    QString told;
    try {
        c->DateLeft();
    } catch (const EBillDataMissing& error) {
        told = error.message();
    }
    QVERIFY2(told.startsWith(QStringLiteral("\r\n")) && told.contains(message), qPrintable(told));
    QVERIFY_THROWS_EXCEPTION(EBillDataMissing, c->ComputeContributions());
    QVERIFY_THROWS_EXCEPTION(EBillDataMissing, c->CheckCanSave());

    scenario.rates.rates = standardRates();
    c->Bill.DataRach = QDate(2021, 3, 15);
    c->DateLeft();
    c->CheckCanSave();
    QCOMPARE(c->Bill.ZalPod, money("101.02"));
}

void TestBillComputation::typedReliefKeptUntilDateOrTaxTypeChanges()
{
    Scenario scenario;
    scenario.date = QDate(2021, 3, 15);
    scenario.amount = money("2000");
    const auto c = scenario.enter();
    c->Bill.Ulga = money("43.76");
    c->ReliefLeft(true);
    // 234.77 − 43.76 − 133.75
    QCOMPARE(c->Bill.ZalPod, money("57.26"));
    c->PersonContributionLeft();
    QCOMPARE(c->Bill.Ulga, money("43.76"));
    QCOMPARE(c->Bill.ZalPod, money("57.26"));

    c->Bill.DataRach = QDate(2021, 4, 15);
    c->DateLeft();
    QCOMPARE(c->Bill.Ulga, Currency());
    QCOMPARE(c->Bill.ZalPod, money("101.02"));

    c->Bill.Ulga = money("43.76");
    c->ReliefLeft(true);
    c->SetTaxType(QString());
    c->CostPercentLeft();
    QCOMPARE(c->Bill.Ulga, Currency());
}

void TestBillComputation::leavingAnUnchangedDateKeepsTypedValues()
{
    Scenario scenario;
    scenario.date = QDate(2021, 3, 15);
    scenario.amount = money("2000");
    const auto c = scenario.enter();
    c->Bill.SklEm = money("100");
    c->DateLeft();
    QCOMPARE(c->Bill.SklEm, money("100"));
    c->Bill.DataRach = QDate(2021, 3, 16);
    c->DateLeft();
    QCOMPARE(c->Bill.SklEm, money("195.20"));
}

void TestBillComputation::costPercentComesBackWhenNoLongerWhollyExempt()
{
    Scenario scenario;
    scenario.date = QDate(2021, 11, 5);
    scenario.amount = money("3000");
    scenario.record = QStringLiteral("ERZ");
    scenario.rates.eligible = true;
    const auto c = scenario.enter();
    QVERIFY(!c->Bill.PrKosztu);
    c->Bill.Kwota = money("100000");
    c->AmountLeft();
    QCOMPARE(fieldText(c->Bill.Zwoln26), QStringLiteral("85528.00"));
    QCOMPARE(fieldText(c->Bill.PrKosztu), QStringLiteral("20.00"));
    // 20 % of the taxed part's income (the Ministry of Finance's explanations of 30 December
    // 2022 on the relief for young persons, point 7): 14 472 less its share of the 11 260 of
    // contributions (1 629.55) = 12 842.45, 20 % = 2 568.49.
    QCOMPARE(fieldText(c->Bill.Koszt), QStringLiteral("2568.49"));
}

void TestBillComputation::newInsuranceRecordSetsBoxesAndRecomputes()
{
    Scenario scenario;
    scenario.date = QDate(2021, 3, 15);
    scenario.amount = money("2000");
    const auto c = scenario.enter();
    c->InsuranceRecordChanged(boxes(QStringLiteral("ERZ")));
    QVERIFY(c->Boxes.tEm && c->Boxes.tRe && c->Boxes.tZdr);
    QVERIFY(!c->Boxes.tCH && !c->Boxes.tWyp && !c->Boxes.tFP && !c->Boxes.tFG && !c->Boxes.tFEP);
    QCOMPARE(c->Bill.SklCh, Currency());
    QCOMPARE(c->Bill.SklFP, Currency());
    // H = 1774.80; costs 354.96; base 1419.84 → 1420: 241.40 − 137.55.
    QCOMPARE(c->Bill.SklZdr, money("159.73"));
    QCOMPARE(c->Bill.ZalPod, money("103.85"));
}

void TestBillComputation::untickingABoxRecomputes_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("withPpk");
    QTest::addColumn<QString>("expected");
    // From the plain 2021 bill (advance 101.02): without sickness H = 1774.80, costs 354.96,
    // base 1419.84 → 1420: 241.40 − 137.55.
    QTest::newRow("sickness") << int(Box::CH) << false << "SklCh 0.00 SklZdr 159.73 SklZdr_p 137.55 ZalPod 103.85";
    QTest::newRow("health") << int(Box::Zdr) << false << "SklZdr 0.00 SklZdr_p 0.00 ZalPod 234.77";
    QTest::newRow("Labour Fund, no advance change") << int(Box::FP) << false << "SklFP 0.00 ZalPod 101.02 Employer 390.60";
    QTest::newRow("PPK") << int(Box::PPK) << true << "PPK 0.00 PPKz 0.00 ZalPod 101.02";
}

void TestBillComputation::untickingABoxRecomputes()
{
    QFETCH(int, box);
    QFETCH(bool, withPpk);
    QFETCH(QString, expected);
    Scenario scenario;
    scenario.date = QDate(2021, 6, 10);
    scenario.amount = money("2000");
    if (withPpk)
        scenario.rates.personRow = PpkRow{money("2"), money("1.5")};
    const auto c = scenario.enter();
    c->Boxes[Box(box)] = false;
    c->BoxClicked(Box(box));
    const QMap<QString, QString> actual = outputs(*c);
    const QStringList words = expected.split(u' ');
    for (qsizetype i = 0; i + 1 < words.size(); i += 2)
        QCOMPARE(words[i] + u' ' + actual.value(words[i]), words[i] + u' ' + words[i + 1]);
}

void TestBillComputation::panelsFollowTheDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("deductedHealth");
    QTest::addColumn<bool>("advance2021");
    QTest::newRow("end of 2021") << QDate(2021, 12, 31) << true << false;
    QTest::newRow("first day of 2022") << QDate(2022, 1, 1) << false << true;
    QTest::newRow("last day of June 2022") << QDate(2022, 6, 30) << false << true;
    QTest::newRow("first day of July 2022") << QDate(2022, 7, 1) << false << false;
}

void TestBillComputation::panelsFollowTheDate()
{
    QFETCH(QDate, date);
    QFETCH(bool, deductedHealth);
    QFETCH(bool, advance2021);
    Scenario s;
    const LawOfDay law = s.rates.lawOfDay(date);
    QCOMPARE(BillComputation::DeductedHealthShown(law), deductedHealth);
    QCOMPARE(BillComputation::Advance2021Shown(law), advance2021);
}

QTEST_APPLESS_MAIN(TestBillComputation)
// With one's own employer a specific task is insured as the employment is
// (social-insurance act art. 8 ust. 2a): the record's contributions on the whole
// bill while the post runs on the bill's date, none once the date moves past it.
void TestBillComputation::specificTaskInsuredWithOnesOwnEmployer_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("contributions"); // SklEm SklRe SklCh SklEm1 SklRe1 Employer
    // 9,76 % of 6000 = 585.60, 1,5 % = 90.00, 2,45 % = 147.00; the employer's 585.60 and
    // 6,5 % = 390.00, with accident 1,67 % = 100.20, FP 147.00, FGŚP 6.00, FEP 90.00: 1318.80.
    QTest::newRow("employed on the date") << QDate(2022, 9, 10) << "585.60 90.00 147.00 585.60 390.00 1318.80";
    QTest::newRow("the post ended before") << QDate(2022, 10, 3) << "0.00 0.00 0.00 0.00 0.00 0.00";
}

void TestBillComputation::specificTaskInsuredWithOnesOwnEmployer()
{
    QFETCH(QDate, date);
    QFETCH(QString, contributions);
    Scenario scenario;
    scenario.date = QDate(2022, 9, 10);
    scenario.amount = money("6000");
    scenario.context.contractType = QStringLiteral("D");
    scenario.context.typeCostPercent = money("50");
    scenario.rates.employedUntil = QDate(2022, 9, 30);
    const auto computation = scenario.enter();
    computation->Bill.DataRach = date;
    computation->DateLeft();
    const BillRecord& b = computation->Bill;
    QCOMPARE(QStringList({b.SklEm.toPlainString(2), b.SklRe.toPlainString(2), b.SklCh.toPlainString(2),
                          b.SklEm1.toPlainString(2), b.SklRe1.toPlainString(2),
                          computation->EmployerContributions().toPlainString(2)})
                 .join(u' '),
             contributions);
    QCOMPARE(b.SklZdr.isZero(), contributions.startsWith(QLatin1String("0.00")));
}

#include "tst_bill_computation.moc"
