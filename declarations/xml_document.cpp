#include "declarations/xml_document.h"

namespace {

const QString Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
const QString LineEnd = QStringLiteral("\r\n");

bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

QString XmlEscapedValue(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (char32_t c : value.toUcs4()) {
        if (!allowedInXml(c))
            continue;
        switch (c) {
        case '&': escaped += QStringLiteral("&amp;"); break;
        case '<': escaped += QStringLiteral("&lt;"); break;
        case '>': escaped += QStringLiteral("&gt;"); break;
        default: escaped += QString::fromUcs4(&c, 1);
        }
    }
    return escaped;
}

XmlElement XmlElement::container(const QString& name, const QString& rawAttributes)
{
    XmlElement element;
    element.m_kind = Kind::Container;
    element.m_name = name;
    element.m_attributes = rawAttributes;
    return element;
}

XmlElement XmlElement::leaf(const QString& name, const QString& value, const QString& rawAttributes)
{
    XmlElement element;
    element.m_name = name;
    element.m_value = value;
    element.m_attributes = rawAttributes;
    return element;
}

XmlElement XmlElement::empty(const QString& name)
{
    XmlElement element;
    element.m_kind = Kind::Empty;
    element.m_name = name;
    return element;
}

XmlElement& XmlElement::add(XmlElement child)
{
    m_children.append(std::move(child));
    return m_children.last();
}

const XmlElement* XmlElement::child(const QString& name) const
{
    for (const XmlElement& c : m_children)
        if (c.m_name == name)
            return &c;
    return nullptr;
}

QString XmlElement::childValue(const QString& name) const
{
    const XmlElement* c = child(name);
    return c ? c->m_value : QString();
}

void XmlElement::appendLines(QStringList& lines) const
{
    const QString startTag = QLatin1Char('<') + m_name + m_attributes + QLatin1Char('>');
    switch (m_kind) {
    case Kind::Empty:
        lines.append(QLatin1Char('<') + m_name + QStringLiteral("/>"));
        break;
    case Kind::Leaf:
        lines.append(startTag + XmlEscapedValue(m_value) + QStringLiteral("</") + m_name + QLatin1Char('>'));
        break;
    case Kind::Container:
        lines.append(startTag);
        for (const XmlElement& c : m_children)
            c.appendLines(lines);
        lines.append(QStringLiteral("</") + m_name + QLatin1Char('>'));
        break;
    }
}

QStringList XmlElement::documentLines() const
{
    QStringList lines{Declaration};
    appendLines(lines);
    return lines;
}

QString XmlElement::storedText() const { return documentLines().join(LineEnd) + LineEnd; }

QByteArray XmlElement::fileText() const { return storedText().toUtf8(); }
