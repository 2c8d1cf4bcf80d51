/*
 * Turns template file bytes into a tree of Nodes and back. Parser walks the bytes once with a
 * position and an explicit stack of open elements. Element names and text are decoded as they are
 * read. Each attribute value is instead queued in m_pending as resolved bytes, with its node and
 * attribute index. decodeValues settles these after the whole file is read, so one code page,
 * chosen from evidence across every value, applies to all values that are not UTF-8. writeXml
 * serializes a tree as UTF-8, with numeric references for markup and control characters.
 */
#include "platform/template/template_xml.h"

#include <QtCore/QObject>
#include <QtCore/QStringDecoder>
#include <array>

namespace templates {

TemplateError::TemplateError(const QString& message, int line, int column)
    : std::runtime_error(message.toStdString()), m_message(message), m_line(line), m_column(column) {}

bool Node::has(QStringView name) const {
    // Linear search in file order; with repeated names the first entry wins.
    for (const auto& [key, value] : attributes)
        if (key == name)
            return true;
    return false;
}

QString Node::attribute(QStringView name, const QString& fallback) const {
    for (const auto& [key, value] : attributes)
        if (key == name)
            return value;
    return fallback;
}

void Node::setAttribute(const QString& name, const QString& value) {
    // An existing attribute keeps its position and only its value changes; a new one goes to the
    // end.
    for (auto& [key, old] : attributes)
        if (key == name) {
            old = value;
            return;
        }
    attributes.emplace_back(name, value);
}

void Node::removeAttribute(QStringView name) {
    // Removes every entry with the name, not just the first.
    std::erase_if(attributes, [&](const auto& a) { return a.first == name; });
}

Node* Node::child(QStringView tag) const {
    for (const auto& c : children)
        if (c->tag == tag)
            return c.get();
    return nullptr;
}

Node& Node::addChild(const QString& tag) {
    // Children are held through unique_ptr, so the returned reference and other node pointers stay
    // valid as more children are added; PendingValue and the parser's stack rely on this.
    children.push_back(std::make_unique<Node>());
    children.back()->tag = tag;
    return *children.back();
}

std::unique_ptr<Node> Node::clone() const {
    auto copy = std::make_unique<Node>();
    copy->tag = tag;
    copy->attributes = attributes;
    copy->text = text;
    // Deep copy: each child is cloned recursively, so the copy shares no node with the original.
    for (const auto& c : children)
        copy->children.push_back(c->clone());
    return copy;
}

namespace {

bool isValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // Checks the whole sequence, not just lead bytes. E.g. C3 A9 gives length 2 and code (0x03 <<
    // 6) | 0x29 = 0xE9, which is accepted. C0 80 gives code 0, below the smallest two-byte value
    // 0x80, so overlong forms are rejected. So are surrogates, values past 0x10FFFF, truncated
    // sequences and stray continuation bytes.
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        int length = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool hasHighBytes(const QByteArray& bytes) {
    // An all-ASCII value is decoded as Latin-1 by decodeValues, which gives the same characters as
    // UTF-8 and adds no evidence.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

const char* codecName(LegacyCodePage page) {
    switch (page) {
    case LegacyCodePage::Windows1250: return "windows-1250";
    case LegacyCodePage::Windows1251: return "windows-1251";
    case LegacyCodePage::Windows1253: return "windows-1253";
    case LegacyCodePage::Windows1254: return "windows-1254";
    case LegacyCodePage::Windows1256: return "windows-1256";
    case LegacyCodePage::Windows1252:
    case LegacyCodePage::Automatic: break;
    }
    // Automatic and Windows1252 both fall through to the Western page, so the decoder always gets
    // a name.
    return "windows-1252";
}

// An attribute value still in bytes, decoded once the file's code page is known.
struct PendingValue {
    // Attributes are only appended while parsing, and nodes live on the heap, so this pointer and
    // index stay valid until decodeValues writes the value.
    Node* node;
    std::size_t index;
    QByteArray bytes;
};

// Evidence for the code page of the values that are not UTF-8.
class CodePageGuess {
public:
    // Each character in a recognised range overwrites m_script, so the last such character across
    // all UTF-8 values decides.
    void addUtf8(const QString& text) {
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= 0x0400 && u <= 0x04FF)
                m_script = LegacyCodePage::Windows1251;
            else if (u >= 0x0600 && u <= 0x06FF)
                m_script = LegacyCodePage::Windows1256;
            else if (u >= 0x0370 && u <= 0x03FF)
                m_script = LegacyCodePage::Windows1253;
            else if (QStringView(u"ąćęłńśźżĄĆĘŁŃŚŹŻ").contains(c))
                m_script = LegacyCodePage::Windows1250;
            else if (QStringView(u"ğışĞİŞ").contains(c))
                m_script = LegacyCodePage::Windows1254;
        }
    }

    void addCharset(const QString& charset) {
        static const std::array<std::pair<int, LegacyCodePage>, 5> table{{
            {204, LegacyCodePage::Windows1251}, {238, LegacyCodePage::Windows1250},
            {178, LegacyCodePage::Windows1256}, {161, LegacyCodePage::Windows1253},
            {162, LegacyCodePage::Windows1254}}};
        // A value that is not a number converts to 0 and matches no entry; a later matching
        // Font.Charset replaces an earlier one.
        for (const auto& [code, page] : table)
            if (charset.toInt() == code)
                m_charset = page;
    }

    void addLegacy(const QByteArray& bytes) {
        // Only bytes of values that failed UTF-8 reach this, since decodeValues calls it for those
        // alone.
        for (char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            if (b >= 0x80)
                ++m_high;
            else if ((b | 0x20) >= 'a' && (b | 0x20) <= 'z')
                ++m_asciiLetters;
            // Letters of Polish that no Western text uses: ą Ą ł ś Ś ź Ź.
            if (b == 0xB9 || b == 0xA5 || b == 0xB3 || b == 0x9C || b == 0x8C || b == 0x9F || b == 0x8F)
                ++m_centralEuropean;
        }
    }

    // Evidence is weighed in a fixed order: script letters in UTF-8 values, then font character
    // sets, then byte counts. E.g. legacy values with 12 bytes above 0x7F and 5 ASCII letters give
    // Windows1251. With 2 high bytes, 30 letters and one of the listed bytes they give
    // Windows1250; otherwise Windows1252.
    LegacyCodePage result() const {
        if (m_script != LegacyCodePage::Automatic)
            return m_script;
        if (m_charset != LegacyCodePage::Automatic)
            return m_charset;
        // Cyrillic words are written almost wholly in bytes above 0x7F.
        if (m_high > m_asciiLetters)
            return LegacyCodePage::Windows1251;
        if (m_centralEuropean > 0)
            return LegacyCodePage::Windows1250;
        return LegacyCodePage::Windows1252;
    }

private:
    LegacyCodePage m_script = LegacyCodePage::Automatic;
    LegacyCodePage m_charset = LegacyCodePage::Automatic;
    int m_high = 0;
    int m_asciiLetters = 0;
    int m_centralEuropean = 0;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameEnd(char c) {
    // Names run until whitespace or one of these markup characters; any other byte, including
    // non-ASCII, belongs to the name.
    return isSpace(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' || c == '\'';
}

void appendUtf8(QByteArray& out, char32_t code) {
    const char32_t chars[1] = {code};
    // QString converts the code point to UTF-8; appendEntity has already ruled out zero,
    // surrogates and values past 0x10FFFF.
    out += QString::fromUcs4(chars, 1).toUtf8();
}

class Parser {
public:
    // Only references to the bytes and options are kept, so both must outlive the parser; parseXml
    // uses it as a temporary.
    Parser(const QByteArray& bytes, const XmlReadOptions& options) : m_data(bytes), m_options(options) {}

    std::unique_ptr<Node> parse() {
        // The BOM is skipped before the XML check so the check sees '<'; attribute values are
        // decoded last, once every value has been seen.
        skipBom();
        checkLooksLikeXml();
        skipMisc();
        if (atEnd() || peek() != '<')
            fail(QObject::tr("Brak elementu głównego wzorca."));
        auto root = std::make_unique<Node>();
        parseElements(*root);
        skipMisc();
        // After the root, blanks and NUL bytes are tolerated; anything else is an error.
        while (!atEnd() && (peek() == '\0' || isSpace(peek())))
            ++m_pos;
        if (!atEnd())
            fail(QObject::tr("Nieoczekiwana treść po końcu wzorca."));
        decodeValues();
        return root;
    }

private:
    bool atEnd() const { return m_pos >= m_data.size(); }
    char peek(qsizetype ahead = 0) const {
        // Past the end this returns '\0', which matches no character the parser looks for, so
        // lookahead needs no separate bounds check.
        return m_pos + ahead < m_data.size() ? m_data.at(m_pos + ahead) : '\0';
    }
    bool lookingAt(const char* text) const {
        const qsizetype length = qsizetype(qstrlen(text));
        return m_data.size() - m_pos >= length && std::equal(text, text + length, m_data.constData() + m_pos);
    }

    [[noreturn]] void fail(const QString& message) const { fail(message, m_pos); }
    [[noreturn]] void fail(const QString& message, qsizetype at) const {
        int line = 1;
        int column = 1;
        // Lines count '\n' bytes; columns count only bytes that are not UTF-8 continuation bytes,
        // so a multi-byte character advances one column. For "\né<" with the fault at '<', the
        // line is 2 and the column 2.
        for (qsizetype i = 0; i < at && i < m_data.size(); ++i) {
            if (m_data.at(i) == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(m_data.at(i)) & 0xC0) != 0x80) {
                ++column;
            }
        }
        throw TemplateError(QObject::tr("Uszkodzony plik wzorca (wiersz %1, kolumna %2): %3").arg(line).arg(column).arg(message),
                            line, column);
    }

    void skipBom() {
        if (lookingAt("\xEF\xBB\xBF"))
            m_pos += 3;
    }

    void checkLooksLikeXml() const {
        qsizetype i = m_pos;
        while (i < m_data.size() && isSpace(m_data.at(i)))
            ++i;
        if (i < m_data.size() && m_data.at(i) == '<')
            return;
        // Only reached when the first non-blank byte is not '<'. These errors carry no line or
        // column because the file as a whole is wrong. The leading-byte signatures or a NUL in the
        // first 512 bytes mark binary data; nothing but blanks marks an empty file.
        const QByteArray head = m_data.mid(i, 4);
        const bool compressed = head.startsWith("\x1F\x8B") || head.startsWith("\x78\x9C") ||
                                head.startsWith("\x78\xDA") || head.startsWith("\x78\x01") || head.startsWith("PK");
        if (compressed || m_data.left(512).contains('\0'))
            throw TemplateError(QObject::tr("Plik wzorca jest skompresowany lub binarny; ten rodzaj zapisu nie jest obsługiwany."));
        if (i >= m_data.size())
            throw TemplateError(QObject::tr("Plik wzorca jest pusty."));
        throw TemplateError(QObject::tr("Plik nie jest wzorcem wydruku (to nie jest plik XML)."));
    }

    // Comments, processing instructions, a document type and blanks.
    void skipMisc() {
        // Loops because a prolog may hold any number of declarations, comments and a document type
        // in any order.
        for (;;) {
            while (!atEnd() && isSpace(peek()))
                ++m_pos;
            if (lookingAt("<?"))
                skipPast("?>");
            else if (lookingAt("<!--"))
                skipPast("-->");
            else if (lookingAt("<!DOCTYPE") || lookingAt("<!doctype"))
                skipPast(">");
            else
                return;
        }
    }

    void skipPast(const char* end) {
        const qsizetype start = m_pos;
        // The search starts one byte on, and a missing end is reported at the start of the
        // construct rather than at the end of the data.
        const qsizetype found = m_data.indexOf(end, m_pos + 1);
        if (found < 0)
            fail(QObject::tr("Niezakończony element."), start);
        m_pos = found + qsizetype(qstrlen(end));
    }

    QString readName() {
        const qsizetype start = m_pos;
        while (!atEnd() && !isNameEnd(peek()))
            ++m_pos;
        if (m_pos == start)
            fail(QObject::tr("Oczekiwano nazwy."));
        return QString::fromUtf8(m_data.constData() + start, m_pos - start);
    }

    void skipSpaces() {
        while (!atEnd() && isSpace(peek()))
            ++m_pos;
    }

    // Reads elements with an explicit stack, so that deep nesting in a damaged
    // file is refused instead of exhausting the call stack.
    void parseElements(Node& root) {
        std::vector<Node*> open;
        // The first start tag fills root itself; every later one becomes a child of the innermost
        // open element. A self-closing tag is not pushed, so a self-closing root ends the loop at
        // once, as does closing the root.
        bool first = true;
        do {
            if (lookingAt("</")) {
                closeElement(open);
            } else if (lookingAt("<!--")) {
                skipPast("-->");
            } else if (lookingAt("<![CDATA[")) {
                const qsizetype start = m_pos + 9;
                skipPast("]]>");
                // "<![CDATA[" is 9 bytes long, and after skipPast m_pos is past "]]>", so m_pos -
                // 3 is where the section ends; its content is taken without resolving references.
                appendText(*open.back(), m_data.mid(start, m_pos - 3 - start));
            } else if (lookingAt("<?")) {
                skipPast("?>");
            } else if (peek() == '<') {
                Node* node = first ? &root : &open.back()->addChild(QString());
                first = false;
                if (openElement(*node))
                    open.push_back(node);
                // The limit is checked after the push, so with maxDepth 200 the 201st open level
                // fails.
                if (int(open.size()) > m_options.maxDepth)
                    fail(QObject::tr("Zbyt głębokie zagnieżdżenie elementów."));
            } else {
                readText(*open.back());
            }
            // Checked on every pass, so a file cut short names the innermost unclosed element.
            if (!open.empty() && atEnd())
                fail(QObject::tr("Plik kończy się przed zamknięciem elementu <%1>.").arg(open.back()->tag));
        } while (!open.empty());
    }

    // Reads a start tag; true when the element has content to follow.
    bool openElement(Node& node) {
        ++m_pos;
        node.tag = readName();
        for (;;) {
            skipSpaces();
            if (atEnd())
                fail(QObject::tr("Niezakończony znacznik <%1>.").arg(node.tag));
            if (peek() == '/') {
                if (peek(1) != '>')
                    fail(QObject::tr("Oczekiwano \"/>\"."));
                m_pos += 2;
                return false;
            }
            if (peek() == '>') {
                ++m_pos;
                return true;
            }
            readAttribute(node);
        }
    }

    void readAttribute(Node& node) {
        const QString name = readName();
        skipSpaces();
        if (peek() != '=')
            fail(QObject::tr("Oczekiwano \"=\" po nazwie atrybutu %1.").arg(name));
        ++m_pos;
        skipSpaces();
        // The value ends at the next byte equal to its opening quote, so the other kind of quote
        // may appear inside it.
        const char quote = peek();
        if (quote != '"' && quote != '\'')
            fail(QObject::tr("Oczekiwano cudzysłowu przed wartością atrybutu %1.").arg(name));
        const qsizetype start = ++m_pos;
        const qsizetype end = m_data.indexOf(quote, start);
        if (end < 0)
            fail(QObject::tr("Niezakończona wartość atrybutu %1.").arg(name), start);
        m_pos = end + 1;
        // The value stays empty until decodeValues fills it from the queued bytes; a repeated name
        // adds a second entry, and attribute() returns the first.
        node.attributes.emplace_back(name, QString());
        m_pending.push_back({&node, node.attributes.size() - 1, resolveReferences(m_data.mid(start, end - start))});
    }

    void closeElement(std::vector<Node*>& open) {
        const qsizetype start = m_pos;
        m_pos += 2;
        const QString name = readName();
        skipSpaces();
        if (peek() != '>')
            fail(QObject::tr("Oczekiwano \">\"."));
        ++m_pos;
        // A closing tag must match the innermost open element; the error points at its '<'.
        if (open.empty() || open.back()->tag != name)
            fail(QObject::tr("Znacznik </%1> nie zamyka otwartego elementu.").arg(name), start);
        open.pop_back();
    }

    void readText(Node& node) {
        const qsizetype start = m_pos;
        while (!atEnd() && peek() != '<')
            ++m_pos;
        appendText(node, resolveReferences(m_data.mid(start, m_pos - start)));
    }

    void appendText(Node& node, const QByteArray& bytes) {
        // Blank runs between elements are dropped. Other text is kept whole and decoded at once,
        // as UTF-8 or else in the Western page, without the code-page guess.
        if (bytes.trimmed().isEmpty())
            return;
        node.text += isValidUtf8(bytes) ? QString::fromUtf8(bytes) : QStringDecoder(codecName(LegacyCodePage::Windows1252)).decode(bytes);
    }

    // Character and entity references to bytes (code points as UTF-8); an
    // ampersand that starts no reference stays as it is.
    static QByteArray resolveReferences(const QByteArray& raw) {
        if (!raw.contains('&'))
            return raw;
        QByteArray out;
        out.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const qsizetype semicolon = raw.at(i) == '&' ? raw.indexOf(';', i) : -1;
            // A reference must end with ';' within 10 bytes of its '&'. Otherwise, or when
            // appendEntity rejects it, the '&' is copied and scanning goes on after it. E.g.
            // "a&amp;b" becomes "a&b", "&#x41;" becomes "A", and "R&D; x" keeps its '&'.
            if (semicolon < 0 || semicolon - i > 10) {
                out += raw.at(i);
                continue;
            }
            const QByteArray entity = raw.mid(i + 1, semicolon - i - 1);
            if (appendEntity(out, entity))
                i = semicolon;
            else
                out += raw.at(i);
        }
        return out;
    }

    static bool appendEntity(QByteArray& out, const QByteArray& entity) {
        static const std::array<std::pair<const char*, char>, 5> named{
            {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}}};
        for (const auto& [name, c] : named)
            if (entity == name) {
                out += c;
                return true;
            }
        if (!entity.startsWith('#') || entity.size() < 2)
            return false;
        bool ok = false;
        // "#x41" parses "41" in base 16 to 65; "#65" parses "65" in base 10 to the same value.
        const uint code = entity.at(1) == 'x' || entity.at(1) == 'X' ? entity.mid(2).toUInt(&ok, 16) : entity.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // Code points below 0x80 are a single byte; larger ones are written as UTF-8 byte
        // sequences.
        if (code < 0x80)
            out += char(code);
        else
            appendUtf8(out, char32_t(code));
        return true;
    }

    void decodeValues() {
        CodePageGuess guess;
        std::vector<PendingValue*> legacy;
        for (PendingValue& value : m_pending) {
            auto& [name, text] = value.node->attributes[value.index];
            // Pure ASCII needs no guess. Valid UTF-8 is decoded at once and feeds the script
            // evidence, while the rest waits for the code page. Attributes whose names end in
            // Font.Charset add their value as evidence whatever its encoding.
            if (!hasHighBytes(value.bytes)) {
                text = QString::fromLatin1(value.bytes);
            } else if (isValidUtf8(value.bytes)) {
                text = QString::fromUtf8(value.bytes);
                guess.addUtf8(text);
            } else {
                legacy.push_back(&value);
                guess.addLegacy(value.bytes);
            }
            if (name.endsWith(QLatin1String("Font.Charset")))
                guess.addCharset(text);
        }
        if (legacy.empty())
            return;
        // An explicit code page in the options overrides the guess; one decoder then handles every
        // legacy value of the file.
        const LegacyCodePage page = m_options.codePage != LegacyCodePage::Automatic ? m_options.codePage : guess.result();
        QStringDecoder decoder(codecName(page));
        for (PendingValue* value : legacy)
            value->node->attributes[value->index].second = decoder.decode(value->bytes);
    }

    const QByteArray& m_data;
    const XmlReadOptions& m_options;
    qsizetype m_pos = 0;
    std::vector<PendingValue> m_pending;
};

void appendEscaped(QByteArray& out, const QString& value, bool attribute) {
    for (QChar c : value) {
        switch (c.unicode()) {
        // Markup characters are always written as numeric references, the double quote only inside
        // attribute values, and CR everywhere.
        case '&': out += "&#38;"; break;
        case '<': out += "&#60;"; break;
        case '>': out += "&#62;"; break;
        case '"': out += attribute ? "&#34;" : "\""; break;
        case '\r': out += "&#13;"; break;
        // Inside attributes, line breaks and tabs become references so an XML reader keeps them
        // instead of normalizing them to spaces; in text they stay literal.
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        default:
            // Other control characters are dropped without trace.
            if (c.unicode() < 0x20)
                continue;  // not representable in XML 1.0
            out += QString(c).toUtf8();
        }
    }
}

void writeNode(QByteArray& out, const Node& node, int depth) {
    // Indentation is two spaces per depth, with attributes in their stored order.
    out += QByteArray(depth * 2, ' ') + '<' + node.tag.toUtf8();
    for (const auto& [name, value] : node.attributes) {
        out += ' ' + name.toUtf8() + "=\"";
        appendEscaped(out, value, true);
        out += '"';
    }
    // An element with neither children nor text is self-closing. E.g. at depth 1, a Band with
    // Name="A" gives two spaces then <Band Name="A"/>. Text follows the start tag directly, and
    // the closing tag is indented only after children.
    if (node.children.empty() && node.text.isEmpty()) {
        out += "/>\n";
        return;
    }
    out += '>';
    appendEscaped(out, node.text, false);
    if (!node.children.empty()) {
        out += '\n';
        for (const auto& child : node.children)
            writeNode(out, *child, depth + 1);
        out += QByteArray(depth * 2, ' ');
    }
    out += "</" + node.tag.toUtf8() + ">\n";
}

}  // namespace

std::unique_ptr<Node> parseXml(const QByteArray& bytes, const XmlReadOptions& options) {
    return Parser(bytes, options).parse();
}

QByteArray writeXml(const Node& root) {
    // The declaration always names utf-8, matching what writeNode emits.
    QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n";
    writeNode(out, root, 0);
    return out;
}

}  // namespace templates
