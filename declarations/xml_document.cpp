/*
 * Builds an XML document as a tree of elements and writes it as text, one element per line with CR
 * LF endings, after the XML declaration. The factory functions fix each element's kind, and add()
 * hangs children under a container. storedText() walks the tree depth-first through appendLines(),
 * escaping each leaf value with appendEscaped(), and fileText() encodes that text as UTF-8.
 */
#include "declarations/xml_document.h"

namespace {

const QString Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
const QString LineEnd = QStringLiteral("\r\n");

// A UTF-16 unit that goes into a value unchanged; surrogates are looked at in pairs.
bool keptAsIs(char16_t c)
{
    // Surrogates fail here on purpose, so the caller can check them as a pair. For example, 'A'
    // (0x41) and tab pass, while 0x01 and '<' stop the run.
    return (c >= 0x20 && c < 0xD800 && c != u'&' && c != u'<' && c != u'>') || c == 0x9 || c == 0xA || c == 0xD
        || (c >= 0xE000 && c <= 0xFFFD);
}

void appendEscaped(QString& text, const QString& value)
{
    const QChar* c = value.constData();
    const QChar* const end = c + value.size();
    while (c < end) {
        // Each pass copies the longest run of kept units in one append, then handles the single
        // unit that stopped it.
        const QChar* plain = c;
        while (c < end && keptAsIs(c->unicode()))
            ++c;
        text.append(QStringView(plain, c));
        if (c == end)
            break;
        switch (c->unicode()) {
        case u'&': text += QLatin1String("&amp;"); break;
        case u'<': text += QLatin1String("&lt;"); break;
        case u'>': text += QLatin1String("&gt;"); break;
        default:
            // A high surrogate followed by a low one, such as D83D DE00 for U+1F600, is copied
            // whole. Here c steps past the first unit and the ++c at the bottom steps past the
            // second.
            if (QChar::isHighSurrogate(c->unicode()) && c + 1 < end && QChar::isLowSurrogate(c[1].unicode())) {
                text.append(QStringView(c, 2));
                ++c;
            } else if (QChar::isSurrogate(c->unicode())) {
                text += QChar(QChar::ReplacementCharacter); // a broken pair reads as U+FFFD
            } // other control characters and U+FFFE, U+FFFF are dropped
        }
        ++c;
    }
}

} // namespace

QString XmlEscapedValue(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size());
    appendEscaped(escaped, value);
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
    // m_kind is not set, so the element keeps its default Kind::Leaf.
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
    // The reference points into m_children, so a later add() that regrows the list may leave it
    // dangling.
    return m_children.last();
}

const XmlElement* XmlElement::child(const QString& name) const
{
    // With duplicate names, only the first matching child is ever returned.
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

void XmlElement::appendLines(QString& text) const
{
    text += QLatin1Char('<') + m_name;
    switch (m_kind) {
    case Kind::Empty:
        // No attributes are written for an empty element; empty() never sets any.
        text += QLatin1String("/>") + LineEnd;
        return;
    case Kind::Leaf:
        text += m_attributes + QLatin1Char('>');
        appendEscaped(text, m_value);
        break;
    case Kind::Container:
        text += m_attributes + QLatin1Char('>') + LineEnd;
        for (const XmlElement& c : m_children)
            c.appendLines(text);
        break;
    }
    text += QLatin1String("</") + m_name + QLatin1Char('>') + LineEnd;
}

QString XmlElement::storedText() const
{
    QString text;
    text.reserve(4096);
    text += Declaration + LineEnd;
    appendLines(text);
    return text;
}

QByteArray XmlElement::fileText() const { return storedText().toUtf8(); }
