// Translation of a typical text the program sends (about 300 characters): the first
// time (parse and write) and from the translator's cache.

#include "platform/data/sqlite/tsql/tsql_translator.h"

#include <QtCore/QElapsedTimer>

#include <cstdio>

namespace {

const QString typicalText =
    u"SELECT Osoba=Rtrim(IsNull(o.Nazwisko,''))+' '+Rtrim(IsNull(o.Imie,''))+' '+Rtrim(IsNull(o.ImieDrugie,''))"
    u"+' ('+Convert(varchar(10),o.NrEto)+')',p.UID,p.UID_kdtListy_wykaz\r\nFROM kdtListy_pozycje p INNER JOIN "
    u"tblPracownicy o\r\nON p.UID_tblPracownicy=o.UID\r\nWHERE UID_kdtListy_wykaz=:wUID\r\n"
    u"ORDER BY o.Nazwisko,o.Imie,IsNull(o.ImieDrugie,''),o.NrEto"_qs;

double microsecondsPer(int rounds, const auto& work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work(i);
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}

} // namespace

int main()
{
    std::size_t sink = 0;
    const double cold = microsecondsPer(2000, [&](int) {
        data::sqlite::TsqlTranslator translator;
        sink += translator.translate(typicalText).size();
    });
    data::sqlite::TsqlTranslator cached;
    cached.translate(typicalText);
    const double warm = microsecondsPer(200000, [&](int) { sink += cached.translate(typicalText).size(); });
    std::printf("tsql-translate-us: %.1f / %.3f (goal: 200 / 1; %d characters)\n", cold, warm, int(typicalText.size()));
    return sink == 0;
}
