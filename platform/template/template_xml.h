#pragma once
// The XML of report template files, read tolerantly: the structure must be
// well formed, but each attribute value is decoded on its own, as UTF-8 when its
// bytes are valid UTF-8 and in a legacy Windows code page otherwise, because
// older designers wrote some values in the machine's code page while the file
// declares UTF-8. Written back always as UTF-8.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace templates {

// A template that cannot be read: the message says why and, for a damaged
// file, where (1-based line and column; 0 when the file as a whole is wrong).
class TemplateError : public std::runtime_error {
public:
    TemplateError(const QString& message, int line = 0, int column = 0);
    const QString& message() const { return m_message; }
    int line() const { return m_line; }
    int column() const { return m_column; }

private:
    QString m_message;
    int m_line;
    int m_column;
};

// One element with its attributes in file order, its children and its text
// (non-blank character data, which templates do not use but which is kept).
struct Node {
    QString tag;
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<std::unique_ptr<Node>> children;
    QString text;

    bool has(QStringView name) const;
    // The attribute's value, or the fallback when the attribute is absent.
    QString attribute(QStringView name, const QString& fallback = {}) const;
    void setAttribute(const QString& name, const QString& value);
    void removeAttribute(QStringView name);
    // The first child with the tag, or null.
    Node* child(QStringView tag) const;
    Node& addChild(const QString& tag);
    std::unique_ptr<Node> clone() const;
};

// The code page for values that are not UTF-8. Automatic picks one per file
// from the letters of its UTF-8 texts, its fonts' character sets and the bytes
// themselves (Cyrillic, Central European, Western, Arabic, Greek, Turkish).
enum class LegacyCodePage { Automatic, Windows1250, Windows1251, Windows1252, Windows1253, Windows1254, Windows1256 };

struct XmlReadOptions {
    LegacyCodePage codePage = LegacyCodePage::Automatic;
    int maxDepth = 200;
};

// Parses a whole file. Throws TemplateError for what is not well-formed XML
// (with the line and column of the fault) and for binary or compressed data.
std::unique_ptr<Node> parseXml(const QByteArray& bytes, const XmlReadOptions& options = {});

// The file as it is saved: an XML declaration and the tree, two blanks of
// indentation per level, line breaks and quotes inside values as character
// references.
QByteArray writeXml(const Node& root);

}  // namespace templates
