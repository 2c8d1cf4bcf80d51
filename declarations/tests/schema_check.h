#pragma once
// PIT-11 (27) documents checked with xmllint against the form's schema with each
// set of common types at hand: the stand-ins, and the tax authority's own sets
// published before and after the one the schema imports, put under that one's
// namespace date as data/xsd/official/make_bracket.py does (see data/xsd/README.md).

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <memory>

namespace schema_check {

inline QString xsdFolder()
{
    // If R27_TEST_SOURCE_DIR is unset, the path starts at the file-system root.
    return qEnvironmentVariable("R27_TEST_SOURCE_DIR") + QStringLiteral("/declarations/tests/data/xsd");
}

inline const QString ImportedTypes = QStringLiteral("crd.gov.pl/xml/schematy/dziedzinowe/mf/2020/07/06/eD/");

inline void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    // QFile::copy does not overwrite, so a file already at the target is left as it was.
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), to + u'/' + name);
    for (const QString& name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        copyTree(source.filePath(name), to + u'/' + name);
}

inline void writeText(const QString& path, const QString& text)
{
    // Parent folders are made first; a file that cannot be opened is skipped without notice.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

// One official set ("2020-03-11" or "2021-06-08") built into `out`; answers its catalogue.
inline QString buildOfficialTree(const QString& set, const QString& out)
{
    // Any set other than exactly "2020-03-11" counts as the newer one: "2021-06-08" gives date
    // 2021/06/08, types v8-0E and offices v7-0E.
    const bool older = set == u"2020-03-11";
    const QString date = older ? QStringLiteral("2020/03/11") : QStringLiteral("2021/06/08");
    const QString version = older ? QStringLiteral("v6-0E") : QStringLiteral("v8-0E");
    const QString offices = older ? QStringLiteral("KodyUrzedowSkarbowych_v6-0E.xsd") : QStringLiteral("KodyUrzedowSkarbowych_v7-0E.xsd");
    const QString source = xsdFolder() + QStringLiteral("/official/") + set;
    auto read = [&](const QString& name) {
        QFile file(source + u'/' + name);
        file.open(QIODevice::ReadOnly);
        // Every reference is rewritten, so mf/2021/06/08/eD/ becomes mf/2020/07/06/eD/ and the
        // official files claim the namespace the schema imports. A file that cannot be read gives
        // empty text.
        return QString::fromUtf8(file.readAll()).replace(QStringLiteral("mf/") + date + QStringLiteral("/eD/"),
                                                         QStringLiteral("mf/2020/07/06/eD/"));
    };
    const QString root = out + u'/' + ImportedTypes;
    for (const char* part : {"ORDZU", "PITR"})
        copyTree(xsdFolder() + QStringLiteral("/standin/") + ImportedTypes + QLatin1String(part), root + QLatin1String(part));
    const QString types = root + QStringLiteral("DefinicjeTypy/");
    for (const QString& name : {QStringLiteral("StrukturyDanych_%1.xsd").arg(version), QStringLiteral("ElementarneTypyDanych_%1.xsd").arg(version),
                                QStringLiteral("KodyKrajow_%1.xsd").arg(version), offices})
        writeText(types + name, read(name));
    // A data-structures file under the v7-0E name is written for every set, with the content of
    // the set's own version.
    writeText(types + QStringLiteral("StrukturyDanych_v7-0E.xsd"), read(QStringLiteral("StrukturyDanych_%1.xsd").arg(version)));
    // The office list is written again with its paths moved to the KodyUrzedowSkarbowychExWUS
    // folder and its TKodUS type renamed TKodUS1.
    writeText(root + QStringLiteral("KodyUrzedowSkarbowychExWUS/KodyUrzedowSkarbowychExWUS_v7-0E.xsd"),
              read(offices)
                  .replace(QStringLiteral("mf/2020/07/06/eD/DefinicjeTypy/"), QStringLiteral("mf/2020/07/06/eD/KodyUrzedowSkarbowychExWUS/"))
                  .replace(QStringLiteral("name=\"TKodUS\""), QStringLiteral("name=\"TKodUS1\"")));
    const QString prefix = QStringLiteral("http://") + ImportedTypes;
    const QString catalog = out + QStringLiteral("/catalog.xml");
    writeText(catalog, QStringLiteral("<?xml version=\"1.0\"?>\n<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n"
                                      "  <rewriteSystem systemIdStartString=\"%1\" rewritePrefix=\"%2\"/>\n"
                                      "  <rewriteURI uriStartString=\"%1\" rewritePrefix=\"%2\"/>\n</catalog>\n")
                           .arg(prefix, root));
    return catalog;
}

// The catalogues of the sets, each with its name: the stand-ins and both official sets.
inline const QList<QPair<QString, QString>>& catalogues()
{
    // The pointer is static, so the temporary trees outlive every call and are removed only when
    // the process exits.
    static const std::unique_ptr<QTemporaryDir> trees = std::make_unique<QTemporaryDir>();
    static const QList<QPair<QString, QString>> sets = {
        {QStringLiteral("stand-ins"), xsdFolder() + QStringLiteral("/catalog-standin.xml")},
        {QStringLiteral("official 2020-03-11"), buildOfficialTree(QStringLiteral("2020-03-11"), trees->filePath(QStringLiteral("older")))},
        {QStringLiteral("official 2021-06-08"), buildOfficialTree(QStringLiteral("2021-06-08"), trees->filePath(QStringLiteral("newer")))},
    };
    return sets;
}

// xmllint's complaints about the file under each set, each headed by the set's
// name; empty when every set finds the file valid.
inline QString errors(const QString& file)
{
    QString found;
    for (const auto& [name, catalogue] : catalogues()) {
        QProcess xmllint;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XML_CATALOG_FILES"), catalogue);
        xmllint.setProcessEnvironment(env);
        // Running in xsdFolder lets the relative schema path PIT-11-27/schemat.xsd resolve.
        xmllint.setWorkingDirectory(xsdFolder());
        xmllint.start(QStringLiteral("xmllint"), {"--nonet", "--noout", "--schema", "PIT-11-27/schemat.xsd", file});
        // The wait lasts at most 60 s. A process that could not start also lands here and is
        // reported as not finished.
        if (!xmllint.waitForFinished(60000))
            found += name + QStringLiteral(": xmllint did not finish\n");
        else if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
            found += name + QStringLiteral(":\n") + QString::fromUtf8(xmllint.readAllStandardError());
    }
    return found;
}

} // namespace schema_check
