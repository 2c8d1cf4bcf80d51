#pragma once
// An e-Deklaracje document as a tree of elements, written one element per line:
// as the UTF-8 file (CR LF after every line, no byte-order mark) and as the text
// stored in the declarations table (the same lines, CR LF). Values are escaped
// for XML and characters that XML forbids are dropped.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

class XmlElement {
public:
    // A container: its start tag, its children on their own lines, its end tag.
    static XmlElement container(const QString& name, const QString& rawAttributes = QString());
    // A leaf with its value on one line: "<name attrs>value</name>".
    static XmlElement leaf(const QString& name, const QString& value, const QString& rawAttributes = QString());
    // An element with no content: "<name/>".
    static XmlElement empty(const QString& name);

    XmlElement& add(XmlElement child);
    const QList<XmlElement>& children() const { return m_children; }
    const QString& name() const { return m_name; }
    const QString& value() const { return m_value; }
    // The value of the first child of that name, or an empty text.
    QString childValue(const QString& name) const;
    const XmlElement* child(const QString& name) const;

    // The XML declaration and the elements, each line ended by CR LF.
    QString storedText() const;
    // The stored text as UTF-8.
    QByteArray fileText() const;

private:
    enum class Kind { Container, Leaf, Empty };
    void appendLines(QString& text) const;

    Kind m_kind = Kind::Leaf;
    QString m_name;
    QString m_attributes; // written as they stand after the name, blanks included
    QString m_value;
    QList<XmlElement> m_children;
};
// Its texts and list of children move as plain bytes.
Q_DECLARE_TYPEINFO(XmlElement, Q_RELOCATABLE_TYPE);

// Escapes &, < and > and drops characters that XML 1.0 does not allow.
QString XmlEscapedValue(const QString& value);
