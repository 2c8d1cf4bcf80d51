/*
 * Reads a template XML file into a tree of Nodes, then into the typed Template model of pages,
 * bands and objects. loadTree parses the bytes and follows ParentReport links from inherited
 * files, laying each child's changes over its parent's tree with applyInherited. rebuild runs
 * ModelReader over that tree. ModelReader first reads the report's flags, data sets and variables,
 * taking them from element lists or from a hex-encoded binary property stream decoded by
 * PropertyStream. It then reads pages, bands and objects, converting sizes, colors, fonts and
 * frames. Pages, bands and objects keep pointers to their Nodes, and save writes the tree rather
 * than the typed fields.
 */
#include "platform/template/template_model.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace templates {

// Every comma becomes a point, so "12,5" parses as 12.5. Text that does not parse, or that parses
// to infinity or NaN, gives the fallback.
double parseNumber(const QString& text, double fallback) {
    QString normalised = text.trimmed();
    normalised.replace(u',', u'.');
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

namespace {

// Fully transparent: all channels, alpha included, are zero.
constexpr QRgb Transparent = 0;

// Looks up the low byte of a system color code in a fixed table of opaque colors. An index the
// table lacks gives opaque black.
QRgb systemColor(int index) {
    static const std::map<int, QRgb> table{
        {0, 0xffc8c8c8}, {1, 0xff000000}, {2, 0xff99b4d1}, {3, 0xffbfcddb}, {4, 0xfff0f0f0},
        {5, 0xffffffff}, {6, 0xff646464}, {7, 0xff000000}, {8, 0xff000000}, {9, 0xff000000},
        {10, 0xffb4b4b4}, {11, 0xfff4f7fc}, {12, 0xffababab}, {13, 0xff0078d7}, {14, 0xffffffff},
        {15, 0xfff0f0f0}, {16, 0xffa0a0a0}, {17, 0xff6d6d6d}, {18, 0xff000000}, {19, 0xff000000},
        {20, 0xffffffff}, {21, 0xff696969}, {22, 0xffe3e3e3}, {23, 0xff000000}, {24, 0xffffffe1}};
    const auto found = table.find(index);
    return found == table.end() ? 0xff000000 : found->second;
}

}  // namespace

// The text must be a decimal integer, or "clNone" in any case, which gives Transparent. Empty or
// non-numeric text gives the fallback. With argb set, the low 32 bits are returned unchanged.
// Otherwise they are read in the file's own color form, as the steps below show.
QRgb parseColor(const QString& text, bool argb, QRgb fallback) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return fallback;
    if (trimmed.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0)
        return Transparent;
    bool ok = false;
    const qint64 number = trimmed.toLongLong(&ok);
    if (!ok)
        return fallback;
    // Only the low 32 bits count, so a negative number wraps. For example, -16777201 becomes
    // 0xFF00000F, whose high byte selects systemColor(15).
    const quint32 bits = quint32(number);
    if (argb)
        return bits;
    if (bits == 0x1FFFFFFF)
        return Transparent;
    if (bits == 0x20000000)
        return fallback;  // clDefault
    // A high byte of 0xFF or 0x80 marks a system color chosen by the low byte. The other bytes are
    // ignored.
    if ((bits & 0xFF000000) == 0xFF000000 || (bits & 0xFF000000) == 0x80000000)
        return systemColor(int(bits & 0xFF));
    // The low byte is red, the next green and the third blue. So 0x00FF8000 gives qRgb(0, 128,
    // 255), and 255 gives pure red.
    return qRgb(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

namespace {

// A present attribute is true only when it reads "True" in any case. Any other text, including
// empty text, is false. Only a missing attribute yields the fallback.
bool isTrue(const Node& node, QStringView name, bool fallback) {
    if (!node.has(name))
        return fallback;
    return node.attribute(name).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// A size or position of the file; values far beyond any paper are cut, so that
// a damaged file cannot make the layout and its exports work with absurd numbers.
qreal number(const Node& node, QStringView name, qreal fallback = 0) {
    // A missing attribute returns the fallback without clamping. A present but unparsable one
    // becomes the fallback and is then clamped.
    constexpr qreal Limit = 1e6;
    return node.has(name) ? std::clamp<qreal>(parseNumber(node.attribute(name), fallback), -Limit, Limit) : fallback;
}

// ---- Binary property streams (PropData of old files) ------------------------

// One value of a binary property stream: a text, a number, a list of values or
// a collection of items with named properties (kept as their texts).
struct StreamValue {
    QByteArray text;
    qint64 integer = 0;
    // Nested values of a list. Each entry may itself be a list.
    std::vector<StreamValue> list;
    // Each collection item is its property list as name and text pairs. A numeric property inside
    // an item keeps only its empty text, so its number is lost.
    std::vector<std::vector<std::pair<QByteArray, QByteArray>>> items;
};

// Reads the stream forward with a single cursor. The first failed read clears m_ok; after that,
// reads return zero or empty values and every loop stops. A truncated or unknown stream therefore
// yields only what was read before the failure.
class PropertyStream {
public:
    explicit PropertyStream(QByteArray bytes) : m_data(std::move(bytes)) {}

    // The named properties up to the end marker; what cannot be read ends the
    // list early.
    std::vector<std::pair<QByteArray, StreamValue>> properties(int depth = 0) {
        // Each property is a length-prefixed name followed by a typed value, and an empty name
        // ends the list. A property whose value fails partway is dropped, along with everything
        // after it.
        std::vector<std::pair<QByteArray, StreamValue>> result;
        while (m_ok && m_pos < m_data.size()) {
            const QByteArray name = shortString();
            if (name.isEmpty() || !m_ok)
                break;
            StreamValue value = readValue(depth);
            if (!m_ok)
                break;
            result.emplace_back(name, std::move(value));
        }
        return result;
    }

private:
    // Reading past the end marks the stream failed and returns 0. Zero also ends lists and names,
    // so the callers' loops stop.
    quint8 byte() {
        if (m_pos >= m_data.size()) {
            m_ok = false;
            return 0;
        }
        return quint8(m_data.at(m_pos++));
    }

    // Joins size bytes low byte first, then sign-extends from the top bit of the last byte. With
    // size 2, FF FF gives -1 and 2A 00 gives 42. A full 8-byte value needs no extension.
    qint64 littleEndian(int size) {
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value |= quint64(byte()) << (8 * i);
        const int bits = size * 8;
        if (bits < 64 && (value >> (bits - 1)) & 1)
            value |= ~quint64(0) << bits;  // sign extension
        return qint64(value);
    }

    QByteArray bytes(qint64 length) {
        // The length is checked against the bytes that remain, rather than by adding it to m_pos.
        // A huge or negative length read from the stream then cannot overflow and simply fails.
        if (length < 0 || length > m_data.size() - m_pos) {
            m_ok = false;
            return {};
        }
        const QByteArray result = m_data.mid(m_pos, length);
        m_pos += length;
        return result;
    }

    // The length is a single byte, so a short string holds at most 255 bytes. Length zero gives an
    // empty array, which callers treat as an end marker.
    QByteArray shortString() { return bytes(byte()); }

    // The first byte selects the value's type. Integers go to integer, texts to text, and lists
    // and collections are read recursively. Floating-point, currency and date values are skipped
    // over so that the cursor stays aligned, but their contents are not kept. Depth above 16 fails
    // the stream, which bounds recursion on nested input.
    StreamValue readValue(int depth) {
        StreamValue value;
        if (depth > 16) {
            m_ok = false;
            return value;
        }
        switch (byte()) {
        case 0: case 8: case 9: case 13: break;                      // null, false, true, nil
        case 1:                                                       // list
            // A list runs until a zero type byte, and the byte() after the loop consumes that
            // terminator.
            while (m_ok && m_pos < m_data.size() && m_data.at(m_pos) != 0)
                value.list.push_back(readValue(depth + 1));
            byte();
            break;
        case 2: value.integer = littleEndian(1); break;
        case 3: value.integer = littleEndian(2); break;
        case 4: value.integer = littleEndian(4); break;
        case 19: value.integer = littleEndian(8); break;
        case 5: bytes(10); break;                                     // extended
        case 15: bytes(4); break;                                     // single
        case 16: case 17: bytes(8); break;                            // currency, date
        case 6: case 7: value.text = shortString(); break;            // string, identifier
        // These string types carry a four-byte length before their bytes.
        case 10: case 12: case 20: value.text = bytes(littleEndian(4)); break;
        case 18: {                                                    // UTF-16 string
            // The length counts UTF-16 code units, so twice as many bytes are taken. A negative or
            // oversized count fails inside bytes().
            const QByteArray utf16 = bytes(littleEndian(4) * 2);
            value.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()), utf16.size() / 2).toUtf8();
            break;
        }
        case 11:                                                      // set
            // A set is a series of short names ended by an empty one. The names themselves are
            // discarded.
            while (m_ok && !shortString().isEmpty()) {}
            break;
        case 14:                                                      // collection
            // Items follow one another until a zero byte. An item may begin with an integer giving
            // its order; that value is read and thrown away before the item's properties.
            while (m_ok && m_pos < m_data.size() && m_data.at(m_pos) != 0) {
                const quint8 type = quint8(m_data.at(m_pos));
                if (type == 2 || type == 3 || type == 4)
                    readValue(depth + 1);  // the item's order
                auto& item = value.items.emplace_back();
                // Each item's properties end at an empty name. Only their texts are kept.
                for (auto& [name, property] : properties(depth + 1))
                    item.emplace_back(name, property.text);
            }
            byte();
            break;
        // An unknown type cannot be sized, so reading stops there.
        default: m_ok = false;
        }
        return value;
    }

    QByteArray m_data;
    // Cursor into m_data. It only moves forward.
    qsizetype m_pos = 0;
    // Stays false once any read has failed.
    bool m_ok = true;
};

// An attribute fragment such as ` Name="doc_id" Value="9"` as a node.
std::unique_ptr<Node> fragmentNode(const QByteArray& fragment, LegacyCodePage codePage) {
    // Wraps the attribute fragment in an element so the XML parser reads its attributes, using the
    // given legacy code page. A parse error gives null, and the caller skips that item.
    try {
        XmlReadOptions options;
        options.codePage = codePage;
        return parseXml("<item " + fragment + "/>", options);
    } catch (const TemplateError&) {
        return nullptr;
    }
}

// The items of one property of a PropData stream ("Datasets", "Variables") as
// nodes with the attributes the element form of newer files has.
std::vector<std::unique_ptr<Node>> propDataItems(const QString& hex, const char* property, LegacyCodePage codePage) {
    // Only properties named exactly as requested are used, and every occurrence of the name
    // contributes. A list supplies attribute fragments, taken from each element's own text or from
    // the first entry of a nested list. A collection supplies items whose named properties become
    // attributes. Both kinds become "item" nodes, the same shape that addDataSet and addVariable
    // read from elements.
    std::vector<std::unique_ptr<Node>> items;
    PropertyStream stream(QByteArray::fromHex(hex.toLatin1()));
    for (const auto& [name, value] : stream.properties()) {
        if (name != property)
            continue;
        for (const StreamValue& element : value.list) {
            const QByteArray& fragment = element.list.empty() ? element.text : element.list.front().text;
            if (auto node = fragmentNode(fragment, codePage))
                items.push_back(std::move(node));
        }
        for (const auto& item : value.items) {
            auto node = std::make_unique<Node>();
            node->tag = QStringLiteral("item");
            for (const auto& [key, v] : item)
                node->setAttribute(QString::fromLatin1(key), QString::fromUtf8(v));
            items.push_back(std::move(node));
        }
    }
    return items;
}

// ---- element kinds ----------------------------------------------------------

struct BandType {
    QStringView tag;
    BandKind kind;
    // Nesting depth of a data band, from 1 for master to 6. Every other kind has 0.
    int level;
};

// Matches tags exactly and case-sensitively. A tag not listed here is not a band, and readPage
// reads it as an object instead.
constexpr std::array<BandType, 20> BandTypes{{
    {u"TfrxReportTitle", BandKind::ReportTitle, 0}, {u"TfrxReportSummary", BandKind::ReportSummary, 0},
    {u"TfrxPageHeader", BandKind::PageHeader, 0}, {u"TfrxPageFooter", BandKind::PageFooter, 0},
    {u"TfrxColumnHeader", BandKind::ColumnHeader, 0}, {u"TfrxColumnFooter", BandKind::ColumnFooter, 0},
    {u"TfrxHeader", BandKind::Header, 0}, {u"TfrxFooter", BandKind::Footer, 0},
    {u"TfrxMasterData", BandKind::Data, 1}, {u"TfrxDetailData", BandKind::Data, 2},
    {u"TfrxSubdetailData", BandKind::Data, 3}, {u"TfrxDataBand4", BandKind::Data, 4},
    {u"TfrxDataBand5", BandKind::Data, 5}, {u"TfrxDataBand6", BandKind::Data, 6},
    {u"TfrxGroupHeader", BandKind::GroupHeader, 0}, {u"TfrxGroupFooter", BandKind::GroupFooter, 0},
    {u"TfrxChild", BandKind::Child, 0}, {u"TfrxOverlay", BandKind::Overlay, 0},
    {u"TfrxNullBand", BandKind::Other, 0}, {u"TfrxBand", BandKind::Other, 0},
}};

// Returns a pointer into the static table, which stays valid for the whole run. Unknown tags give
// null.
const BandType* bandType(const QString& tag) {
    for (const BandType& type : BandTypes)
        if (tag == type.tag)
            return &type;
    return nullptr;
}

// Several tags share a kind; for example, the plain, dot-matrix and rich text views all read as
// Memo. Unlisted tags give Other, which readObjects treats as a possible container.
ObjectKind objectKind(const QString& tag) {
    static const std::array<std::pair<QStringView, ObjectKind>, 11> kinds{{
        {u"TfrxMemoView", ObjectKind::Memo}, {u"TfrxDMPMemoView", ObjectKind::Memo},
        {u"TfrxSysMemoView", ObjectKind::SystemMemo}, {u"TfrxLineView", ObjectKind::Line},
        {u"TfrxDMPLineView", ObjectKind::Line}, {u"TfrxShapeView", ObjectKind::Shape},
        {u"TfrxPictureView", ObjectKind::Picture}, {u"TfrxBarCodeView", ObjectKind::Barcode},
        {u"TfrxBarcode2DView", ObjectKind::Barcode}, {u"TfrxGradientView", ObjectKind::Gradient},
        {u"TfrxRichView", ObjectKind::Memo}}};
    for (const auto& [name, kind] : kinds)
        if (tag == name)
            return kind;
    return ObjectKind::Other;
}

// Dot-matrix pages count as report pages. Dialog pages are picked up separately by read.
bool isReportPage(const QString& tag) {
    return tag == u"TfrxReportPage" || tag == u"TfrxDMPPage";
}

// ---- reading the typed model -----------------------------------------------

class ModelReader {
public:
    // m_argb starts false. read sets it from the root before any page is read, and every later
    // color parse depends on it.
    explicit ModelReader(Template& target) : m_target(target), m_argb(false) {}

    void read(Node& root) {
        // Must be set before any object is read, because parseColor takes this flag for every
        // color.
        m_argb = isTrue(root, u"ReportOptions.IsFMXReport", false);
        m_target.colorsAreArgb = m_argb;
        m_target.version = root.attribute(u"Version");
        m_target.doublePass = isTrue(root, u"EngineOptions.DoublePass", false);
        m_target.scriptText = root.attribute(u"ScriptText.Text");
        // True only when the script holds procedure, function or var as a whole word, or an
        // assignment. The "begin end." body that blank() writes counts as no script.
        m_target.hasScript = scriptHasCode(m_target.scriptText);
        // Lists are read before pages because dataSetNamed resolves the data set components of
        // pages, bands and objects against them.
        readLists(root);
        for (const auto& child : root.children) {
            // Pages keep their document order. Other root children, such as Datasets or Variables,
            // are not pages.
            if (isReportPage(child->tag) || child->tag == u"TfrxDialogPage")
                m_target.pages.push_back(readPage(*child));
        }
    }

private:
    static bool scriptHasCode(const QString& script) {
        static const QRegularExpression code(QStringLiteral("\\b(procedure|function|var)\\b|:="),
                                             QRegularExpression::CaseInsensitiveOption);
        return script.contains(code);
    }

    // An element list takes precedence over the PropData stream: the stream is read only for a
    // list that has no element of its own. Data sets are added in this order: stream items, then
    // the root's own DataSetName, then Datasets elements. Duplicates are kept.
    void readLists(const Node& root) {
        std::vector<std::unique_ptr<Node>> fromStream;
        const Node* datasets = root.child(u"Datasets");
        const Node* variables = root.child(u"Variables");
        if (root.has(u"PropData")) {
            const QString hex = root.attribute(u"PropData");
            if (!datasets)
                for (auto& item : propDataItems(hex, "Datasets", LegacyCodePage::Automatic))
                    addDataSet(*item);
            if (!variables)
                for (auto& item : propDataItems(hex, "Variables", LegacyCodePage::Automatic))
                    addVariable(*item);
        }
        if (root.has(u"DataSetName"))
            addDataSet(root);
        if (datasets)
            for (const auto& item : datasets->children)
                addDataSet(*item);
        if (variables)
            for (const auto& item : variables->children)
                addVariable(*item);
    }

    // Without a DataSetName, the name is the last dot-separated part of the component, so
    // "Form1.frxDB" becomes "frxDB". An entry with neither value is dropped.
    void addDataSet(const Node& item) {
        DataSetReference ref{item.attribute(u"DataSet"), item.attribute(u"DataSetName")};
        if (ref.name.isEmpty())
            ref.name = ref.component.section(u'.', -1);
        if (!ref.name.isEmpty())
            m_target.dataSets.push_back(ref);
    }

    // Falls back to InheritedName when Name is missing. The stored name is trimmed, and the third
    // field records whether the untrimmed name began with a space.
    void addVariable(const Node& item) {
        const QString name = item.attribute(u"Name", item.attribute(u"InheritedName"));
        if (name.isEmpty())
            return;
        m_target.variables.push_back({name.trimmed(), item.attribute(u"Value"), name.startsWith(u' ')});
    }

    // The name expressions use for a data set the file gives by its host
    // component ("Form1.frxDB"), through the report's list of data sets.
    QString dataSetNamed(const QString& component) const {
        if (component.isEmpty())
            return {};
        // A component that matches no entry still yields its last part, so an unlisted
        // "Form1.frxX" gives "frxX".
        const QString plain = component.section(u'.', -1);
        for (const DataSetReference& ref : m_target.dataSets)
            if (ref.component == component || ref.component.section(u'.', -1) == plain)
                return ref.name;
        return plain;
    }

    // A dialog page keeps only its name, kind and visibility. Paper defaults to 210×297 mm, and
    // any side of 1 mm or less, or over 5000 mm, resets both sides to that default. Landscape
    // swaps sides only when width is less than height, so a file that already stores landscape
    // sizes keeps them. Children with band tags become bands; all others are read as objects
    // placed directly on the page.
    TemplatePage readPage(Node& node) {
        TemplatePage page;
        page.node = &node;
        page.name = node.attribute(u"Name");
        page.dialog = node.tag == u"TfrxDialogPage";
        page.dotMatrix = node.tag == u"TfrxDMPPage";
        page.visible = isTrue(node, u"Visible", true);
        if (page.dialog)
            return page;
        page.paperMm = QSizeF(number(node, u"PaperWidth", 210), number(node, u"PaperHeight", 297));
        if (page.paperMm.width() <= 1 || page.paperMm.height() <= 1 || page.paperMm.width() > 5000 || page.paperMm.height() > 5000)
            page.paperMm = QSizeF(210, 297);
        const bool landscape = node.attribute(u"Orientation") == u"poLandscape";
        if (landscape && page.paperMm.width() < page.paperMm.height())
            page.paperMm.transpose();
        page.marginsMm = QMarginsF(number(node, u"LeftMargin", 10), number(node, u"TopMargin", 10),
                                   number(node, u"RightMargin", 10), number(node, u"BottomMargin", 10));
        // int() truncates, so "2,9" gives 2 columns. Values outside 1 to 20 are clamped.
        page.columns = std::clamp(int(number(node, u"Columns", 1)), 1, 20);
        page.columnWidthMm = number(node, u"ColumnWidth", 0);
        page.titleBeforeHeader = isTrue(node, u"TitleBeforeHeader", true);
        page.printOnPreviousPage = isTrue(node, u"PrintOnPreviousPage", false);
        page.printIfEmpty = isTrue(node, u"PrintIfEmpty", true);
        // A DataSetName attribute, even an empty one, wins over resolving the DataSet component.
        page.dataSetName = node.has(u"DataSetName") ? node.attribute(u"DataSetName") : dataSetNamed(node.attribute(u"DataSet"));
        // Dot-matrix pages always use the fixed monospaced font and ignore the page's font
        // attributes. Other pages start from Arial 9.75 pt, the size readFont gives for a height
        // of 13 pixels.
        page.font = page.dotMatrix ? report::FontSpec{QStringLiteral("Courier New"), 10} : readFont(node, report::FontSpec{QStringLiteral("Arial"), 9.75});
        for (const auto& child : node.children) {
            if (const BandType* type = bandType(child->tag))
                page.bands.push_back(readBand(*child, *type, page.font));
            else
                readObjects(*child, page.font, page.objects, 0);
        }
        return page;
    }

    // Height is at least 0, and RowCount is clamped to 0 to 100000. The band's font starts from
    // the page font, and each object's font starts from the band's.
    TemplateBand readBand(Node& node, const BandType& type, const report::FontSpec& pageFont) {
        TemplateBand band;
        band.node = &node;
        band.kind = type.kind;
        band.level = type.level;
        band.name = node.attribute(u"Name");
        band.top = number(node, u"Top");
        band.height = std::max<qreal>(0, number(node, u"Height"));
        band.visible = isTrue(node, u"Visible", true);
        band.stretched = isTrue(node, u"Stretched", false);
        band.dataSetName = node.has(u"DataSetName") ? node.attribute(u"DataSetName") : dataSetNamed(node.attribute(u"DataSet"));
        band.rowCount = std::clamp(int(number(node, u"RowCount", 0)), 0, 100000);
        band.filter = node.attribute(u"Filter");
        band.printIfDetailEmpty = isTrue(node, u"PrintIfDetailEmpty", false);
        band.startNewPage = isTrue(node, u"StartNewPage", false);
        band.keepTogether = isTrue(node, u"KeepTogether", false);
        band.reprintOnNewPage = isTrue(node, u"ReprintOnNewPage", false);
        band.printOnFirstPage = isTrue(node, u"PrintOnFirstPage", true);
        band.printOnLastPage = isTrue(node, u"PrintOnLastPage", true);
        band.printOnTop = isTrue(node, u"PrintOnTop", false);
        band.condition = node.attribute(u"Condition");
        band.childName = node.attribute(u"Child");
        // Band columns allow up to 50, while page columns allow up to 20.
        band.columns = std::clamp(int(number(node, u"Columns", 1)), 1, 50);
        band.columnWidth = number(node, u"ColumnWidth", 0);
        band.columnGap = number(node, u"ColumnGap", 0);
        const report::FontSpec font = readFont(node, pageFont);
        for (const auto& child : node.children)
            readObjects(*child, font, band.objects, 0);
        return band;
    }

    // An object, or the objects inside a container (a table, a cross-tab).
    void readObjects(Node& node, const report::FontSpec& parentFont, std::vector<TemplateObject>& into, int depth) {
        // Only Tfrx tags are read. The depth limit of 8 bounds recursion through nested
        // containers, and deeper nodes are dropped.
        if (!node.tag.startsWith(u"Tfrx") || depth > 8)
            return;
        const ObjectKind kind = objectKind(node.tag);
        // A table is expanded into its cells and is never stored as an object itself.
        if (node.tag == u"TfrxTableObject") {
            readTable(node, readFont(node, parentFont), into);
            return;
        }
        // Children of an unknown container are read first, with the parent's font rather than the
        // container's. The container itself is then kept as an Other object only if it has a Width
        // and its tag does not begin with TfrxTable.
        if (kind == ObjectKind::Other) {
            for (const auto& child : node.children)
                readObjects(*child, parentFont, into, depth + 1);
            if (!node.has(u"Width") || node.tag.startsWith(u"TfrxTable"))
                return;
        }
        into.push_back(readObject(node, kind, parentFont));
    }

    // Explicit CanGrow and CanShrink attributes override the defaults derived from StretchMode.
    // smActualHeight means grow and shrink; smMaxHeight means grow and stretch to the band. Text
    // defaults to black, and fill comes from Fill.BackColor, then Color, then transparent.
    TemplateObject readObject(Node& node, ObjectKind kind, const report::FontSpec& parentFont) {
        TemplateObject object;
        object.node = &node;
        object.kind = kind;
        object.name = node.attribute(u"Name");
        object.rect = QRectF(number(node, u"Left"), number(node, u"Top"), number(node, u"Width"), number(node, u"Height"));
        object.visible = isTrue(node, u"Visible", true);
        object.text = node.attribute(u"Text", node.attribute(u"Memo.Text"));
        object.font = readFont(node, parentFont);
        object.textColor = parseColor(node.attribute(u"Font.Color"), m_argb, 0xff000000);
        object.fill = parseColor(node.attribute(u"Fill.BackColor", node.attribute(u"Color")), m_argb, Transparent);
        object.frame = readFrame(node);
        object.alignment = alignment(node);
        object.wordWrap = isTrue(node, u"WordWrap", true);
        object.autoWidth = isTrue(node, u"AutoWidth", false);
        const QString stretch = node.attribute(u"StretchMode");
        object.canGrow = isTrue(node, u"CanGrow", stretch == u"smActualHeight" || stretch == u"smMaxHeight");
        object.canShrink = isTrue(node, u"CanShrink", stretch == u"smActualHeight");
        object.stretchToBand = stretch == u"smMaxHeight";
        object.rotation = int(number(node, u"Rotation"));
        object.hideZeros = isTrue(node, u"HideZeros", false);
        object.allowExpressions = isTrue(node, u"AllowExpressions", true);
        object.allowHtmlTags = isTrue(node, u"AllowHTMLTags", false);
        // Only a comma-separated pair with both parts non-empty replaces the delimiters. "<%,%>"
        // sets them, while "[" alone leaves the defaults.
        const QStringList delimiters = node.attribute(u"ExpressionDelimiters").split(u',');
        if (delimiters.size() == 2 && !delimiters[0].isEmpty() && !delimiters[1].isEmpty()) {
            object.openDelimiter = delimiters[0];
            object.closeDelimiter = delimiters[1];
        }
        object.format = displayFormat(node);
        object.highlight = highlight(node, object.font);
        object.gapX = number(node, u"GapX", 2);
        object.gapY = number(node, u"GapY", 1);
        object.dataSetName = node.has(u"DataSetName") ? node.attribute(u"DataSetName") : dataSetNamed(node.attribute(u"DataSet"));
        object.dataField = node.attribute(u"DataField");
        object.diagonal = isTrue(node, u"Diagonal", false);
        object.shape = shapeKind(node.attribute(u"Shape"));
        if (kind == ObjectKind::Barcode)
            readBarcode(node, object);
        // A memo bound to a field but with no text gets a field expression. DataSet "Orders" with
        // field "Total" becomes [Orders."Total"].
        if (kind == ObjectKind::Memo && object.text.isEmpty() && !object.dataField.isEmpty())
            object.text = boundField(object);
        if (kind == ObjectKind::Picture)
            object.picture = embeddedPicture(node.attribute(u"Picture.PropData"));
        return object;
    }

    static QString boundField(const TemplateObject& object) {
        // The field name is quoted inside the brackets, after the data set name and a dot.
        return QStringLiteral("[%1.\"%2\"]").arg(object.dataSetName, object.dataField);
    }

    // A barcode encodes its expression, else its bound field, else the sample
    // value the designer shows (2D barcodes keep it as UTF-16 hex).
    static void readBarcode(const Node& node, TemplateObject& object) {
        object.barcodeType = node.attribute(u"BarType");
        object.barcodeShowsText = isTrue(node, u"ShowText", true);
        // These two lines overwrite the file's wrap and alignment for every barcode: its text sits
        // centred at the bottom and is never wrapped.
        object.wordWrap = false;
        object.alignment = Qt::AlignHCenter | Qt::AlignBottom;
        if (!node.attribute(u"Expression").trimmed().isEmpty())
            object.text = u'[' + node.attribute(u"Expression") + u']';
        else if (!object.dataField.isEmpty())
            object.text = boundField(object);
        else if (node.has(u"HexData"))
            object.text = utf16FromHex(node.attribute(u"HexData"));
    }

    // Takes byte pairs low byte first, so hex "4100" gives "A". A trailing odd byte is dropped.
    static QString utf16FromHex(const QString& hex) {
        const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
        QString text;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            text += QChar(char16_t(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8));
        return text;
    }

    // A table's cells become texts placed on the grid of its columns and rows;
    // a cell spanning columns or rows covers the cells it spans.
    void readTable(Node& table, const report::FontSpec& font, std::vector<TemplateObject>& into) {
        // lefts and tops hold cumulative edges that start at 0. Columns of widths 100 and 50 give
        // lefts {0, 100, 150}, so a one-column cell in column 1 spans x from 100 to 150. A missing
        // width counts as 100 and a missing height as 20. The cells are then shifted by the
        // table's Left and Top.
        std::vector<qreal> lefts{0};
        std::vector<qreal> tops{0};
        std::vector<Node*> rows;
        for (const auto& child : table.children) {
            if (child->tag == u"TfrxTableColumn")
                lefts.push_back(lefts.back() + number(*child, u"Width", 100));
            else if (child->tag == u"TfrxTableRow") {
                tops.push_back(tops.back() + number(*child, u"Height", 20));
                rows.push_back(child.get());
            }
        }
        const std::size_t columnCount = lefts.size() - 1;
        const QPointF origin(number(table, u"Left"), number(table, u"Top"));
        // A row lists one cell element per grid slot. Elements that land on a slot covered by an
        // earlier span, from the left or from rows above, use up that slot without output. Cells
        // beyond the last column end the row.
        std::vector<std::vector<bool>> covered(rows.size(), std::vector<bool>(columnCount, false));
        for (std::size_t row = 0; row < rows.size(); ++row) {
            std::size_t column = 0;
            for (const auto& cell : rows[row]->children) {
                if (cell->tag != u"TfrxTableCell")
                    continue;
                if (column >= columnCount)
                    break;
                if (!covered[row][column]) {
                    // A span below 1 or not numeric counts as 1. A span is cut to the columns or
                    // rows that remain; ColSpan 5 starting at column 2 of 4 becomes 2.
                    const std::size_t columnSpan = std::clamp<std::size_t>(std::size_t(std::max(1, cell->attribute(u"ColSpan").toInt())), 1, columnCount - column);
                    const std::size_t rowSpan = std::clamp<std::size_t>(std::size_t(std::max(1, cell->attribute(u"RowSpan").toInt())), 1, rows.size() - row);
                    for (std::size_t r = row; r < row + rowSpan; ++r)
                        for (std::size_t c = column; c < column + columnSpan; ++c)
                            covered[r][c] = true;
                    TemplateObject object = readObject(*cell, ObjectKind::Memo, font);
                    object.rect = QRectF(QPointF(lefts[column], tops[row]), QPointF(lefts[column + columnSpan], tops[row + rowSpan])).translated(origin);
                    // A hidden table hides every one of its cells.
                    object.visible = object.visible && isTrue(table, u"Visible", true);
                    into.push_back(std::move(object));
                }
                ++column;
            }
        }
    }

    // A blank condition returns a default Highlight, so the other highlight attributes are
    // ignored. The highlight font starts from the object's font and reads the prefixed attributes,
    // and its color defaults to red.
    Highlight highlight(const Node& node, const report::FontSpec& font) const {
        Highlight h;
        h.condition = node.attribute(u"Highlight.Condition");
        if (h.condition.trimmed().isEmpty())
            return {};
        h.applyFont = isTrue(node, u"Highlight.ApplyFont", true);
        h.applyFill = isTrue(node, u"Highlight.ApplyFill", true);
        h.visible = isTrue(node, u"Highlight.Visible", true);
        h.font = readFont(node, font, QStringLiteral("Highlight."));
        h.fontColor = parseColor(node.attribute(u"Highlight.Font.Color"), m_argb, 0xffff0000);
        h.fill = parseColor(node.attribute(u"Highlight.Fill.BackColor", node.attribute(u"Highlight.Color")), m_argb, Transparent);
        return h;
    }

    // Starts from the inherited font and overrides only the attributes present. Height is in
    // pixels at 96 dpi and its sign is ignored, so -13 becomes 13 × 72 / 96 = 9.75 pt. Height wins
    // over Size, and both are clamped to 1 to 400 pt. '@' is removed from family names. Style bits
    // are 1 bold, 2 italic, 4 underline and 8 strikeout.
    static report::FontSpec readFont(const Node& node, report::FontSpec font, const QString& prefix = {}) {
        const QString name = prefix + QStringLiteral("Font.Name");
        const QString height = prefix + QStringLiteral("Font.Height");
        const QString size = prefix + QStringLiteral("Font.Size");
        const QString styleName = prefix + QStringLiteral("Font.Style");
        if (node.has(name) && !node.attribute(name).trimmed().isEmpty())
            font.family = node.attribute(name).trimmed().remove(u'@');
        if (node.has(height)) {
            // Unparsable text counts as 13 pixels, giving 9.75 pt.
            const qreal pixels = std::abs(parseNumber(node.attribute(height), 13));
            font.pointSize = std::clamp<qreal>(pixels * 72.0 / 96.0, 1, 400);
        } else if (node.has(size)) {
            font.pointSize = std::clamp<qreal>(parseNumber(node.attribute(size), 10), 1, 400);
        }
        if (node.has(styleName)) {
            const int style = node.attribute(styleName).toInt();
            font.bold = style & 1;
            font.italic = style & 2;
            font.underline = style & 4;
            font.strikeOut = style & 8;
        }
        if (node.has(u"FontStyle"))  // dot-matrix printer styles: 1 bold
            font.bold = node.attribute(u"FontStyle").toInt() & 1;
        return font;
    }

    // Frame.Typ is either a number, whose low four bits are used, or a set text such as "ftLeft,
    // ftTop" whose names are OR-ed in. Width defaults to 1 and is clamped to 0.1 to 50. A style
    // that matches none of the names exactly keeps the FrameStyle default.
    FrameStyle readFrame(const Node& node) const {
        FrameStyle frame;
        const QString sides = node.attribute(u"Frame.Typ");
        bool numeric = false;
        // toInt gives 0 when the text is not numeric, so named sides are added to an empty set.
        frame.sides = sides.toInt(&numeric) & 15;
        if (!numeric) {
            static const std::array<std::pair<QStringView, int>, 4> names{
                {{u"ftLeft", FrameLeft}, {u"ftRight", FrameRight}, {u"ftTop", FrameTop}, {u"ftBottom", FrameBottom}}};
            for (const auto& [name, bit] : names)
                if (sides.contains(name))
                    frame.sides |= bit;
        }
        frame.width = std::clamp<qreal>(number(node, u"Frame.Width", 1), 0.1, 50);
        frame.color = parseColor(node.attribute(u"Frame.Color"), m_argb, 0xff000000);
        static const std::array<std::pair<QStringView, Qt::PenStyle>, 5> styles{
            {{u"fsDash", Qt::DashLine}, {u"fsDot", Qt::DotLine}, {u"fsDashDot", Qt::DashDotLine},
             {u"fsDashDotDot", Qt::DashDotDotLine}, {u"fsAltDot", Qt::DotLine}}};
        for (const auto& [name, style] : styles)
            if (node.attribute(u"Frame.Style") == name)
                frame.style = style;
        return frame;
    }

    // Defaults to left and top. haBlock maps to justified text.
    static Qt::Alignment alignment(const Node& node) {
        Qt::Alignment result = Qt::AlignLeft;
        const QString h = node.attribute(u"HAlign");
        if (h == u"haRight")
            result = Qt::AlignRight;
        else if (h == u"haCenter")
            result = Qt::AlignHCenter;
        else if (h == u"haBlock")
            result = Qt::AlignJustify;
        const QString v = node.attribute(u"VAlign");
        return result | (v == u"vaCenter" ? Qt::AlignVCenter : v == u"vaBottom" ? Qt::AlignBottom : Qt::AlignTop);
    }

    // An unknown or missing kind becomes Text. Separators are kept as raw text and are empty when
    // absent.
    static DisplayFormat displayFormat(const Node& node) {
        DisplayFormat format;
        const QString kind = node.attribute(u"DisplayFormat.Kind");
        format.kind = kind == u"fkNumeric" ? DisplayFormat::Kind::Numeric
                    : kind == u"fkDateTime" ? DisplayFormat::Kind::DateTime
                    : kind == u"fkBoolean" ? DisplayFormat::Kind::Boolean
                    : DisplayFormat::Kind::Text;
        format.format = node.attribute(u"DisplayFormat.FormatStr");
        format.decimalSeparator = node.attribute(u"DisplayFormat.DecimalSeparator");
        format.thousandSeparator = node.attribute(u"DisplayFormat.ThousandSeparator");
        return format;
    }

    // An empty or unknown name gives Rectangle.
    static ShapeKind shapeKind(const QString& name) {
        static const std::array<std::pair<QStringView, ShapeKind>, 6> kinds{
            {{u"skRoundRectangle", ShapeKind::RoundRectangle}, {u"skEllipse", ShapeKind::Ellipse},
             {u"skTriangle", ShapeKind::Triangle}, {u"skDiamond", ShapeKind::Diamond},
             {u"skDiagonal1", ShapeKind::Diagonal}, {u"skDiagonal2", ShapeKind::BackDiagonal}}};
        for (const auto& [text, kind] : kinds)
            if (name == text)
                return kind;
        return ShapeKind::Rectangle;
    }

    // The image inside a picture's property data, found by its magic bytes.
    static QImage embeddedPicture(const QString& hex) {
        if (hex.isEmpty())
            return {};
        const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
        static const std::array<QByteArrayView, 4> magics{"\x89PNG", "\xFF\xD8\xFF", "BM", "GIF8"};
        for (QByteArrayView magic : magics) {
            const qsizetype at = bytes.indexOf(magic);
            QImage image;
            if (at >= 0 && image.loadFromData(bytes.mid(at)))
                return image;
        }
        return {};
    }

    Template& m_target;
    // Set by read from the report root. It is false until then.
    bool m_argb;
};

// ---- inherited templates ----------------------------------------------------

Node* findNamed(Node& node, const QString& name) {
    // Depth-first, checking the node itself first, and returns the first exact, case-sensitive
    // match.
    if (node.attribute(u"Name") == name)
        return &node;
    for (const auto& child : node.children)
        if (Node* found = findNamed(*child, name))
            return found;
    return nullptr;
}

// Copies every attribute except ParentReport, so the merged tree never carries the child's link to
// its parent.
void overrideAttributes(Node& target, const Node& source) {
    for (const auto& [name, value] : source.attributes)
        if (name != u"ParentReport")
            target.setAttribute(name, value);
}

// Applies a child template's elements to the tree of its parent: elements
// named after a parent's object change it, others are added.
void applyInherited(Node& root, Node& target, const Node& source) {
    // An "inherited" element is looked up by Name in the whole parent tree, not only under target,
    // and is dropped if nothing matches. Datasets, Styles and Variables match target's child of
    // the same tag. Any other element is always cloned onto target, even when target already has a
    // like-named one.
    overrideAttributes(target, source);
    for (const auto& element : source.children) {
        Node* match = nullptr;
        if (element->tag == u"inherited")
            match = findNamed(root, element->attribute(u"Name"));
        else if (element->tag == u"Variables" || element->tag == u"Datasets" || element->tag == u"Styles")
            match = target.child(element->tag);
        if (!match) {
            if (element->tag != u"inherited")
                target.children.push_back(element->clone());
            continue;
        }
        // Variables merge item by item. An existing variable whose Name equals the item's
        // InheritedName (or else Name) gets only its Value replaced; any other item is appended.
        if (element->tag == u"Variables") {
            for (const auto& item : element->children) {
                Node* existing = nullptr;
                for (const auto& old : match->children)
                    if (old->attribute(u"Name") == item->attribute(u"InheritedName", item->attribute(u"Name")))
                        existing = old.get();
                if (existing)
                    existing->setAttribute(QStringLiteral("Value"), item->attribute(u"Value"));
                else
                    match->children.push_back(item->clone());
            }
            continue;
        }
        applyInherited(root, *match, *element);
    }
}

// An absolute parent path is used only if that file exists. Otherwise only its file name, after
// the last / or \, is looked up in the child's folder, so a missing "C:\Reports\base.fr3" becomes
// folder/base.fr3.
QString defaultParentPath(const QString& parentName, const QString& childFolder) {
    if (QFileInfo(parentName).isAbsolute() && QFileInfo::exists(parentName))
        return parentName;
    const QString fileName = parentName.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
    return QDir(childFolder).filePath(fileName);
}

// Checks the size limit of 64 MiB before reading. Open failures and oversized files throw
// TemplateError naming the path.
QByteArray readTemplateFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateError(QObject::tr("Nie można odczytać pliku wzorca %1: %2").arg(path, file.errorString()));
    constexpr qint64 MaxSize = 64 * 1024 * 1024;
    if (file.size() > MaxSize)
        throw TemplateError(QObject::tr("Plik wzorca %1 jest zbyt duży.").arg(path));
    return file.readAll();
}

// An inherited root loads its parent recursively, and the parent's own folder resolves the next
// link. An inherited root at depth 5 throws, so at most five inherited files sit above the base
// report. The result is the parent's tree with the child applied. An "inherited" root lacking
// ParentReport, or any root that is not TfrxReport, throws.
std::unique_ptr<Node> loadTree(const QByteArray& bytes, const QString& folder, const LoadOptions& options, int depth) {
    XmlReadOptions xml;
    xml.codePage = options.codePage;
    auto root = parseXml(bytes, xml);
    if (root->tag == u"inherited" && root->has(u"ParentReport")) {
        if (depth > 4)
            throw TemplateError(QObject::tr("Zbyt długi łańcuch wzorców dziedziczonych."));
        const QString parentName = root->attribute(u"ParentReport");
        const QString parentPath = options.resolveParent ? options.resolveParent(parentName, folder)
                                                         : defaultParentPath(parentName, folder);
        auto merged = loadTree(readTemplateFile(parentPath), QFileInfo(parentPath).absolutePath(), options, depth + 1);
        applyInherited(*merged, *merged, *root);
        return merged;
    }
    if (root->tag != u"TfrxReport")
        throw TemplateError(QObject::tr("Plik XML nie jest wzorcem wydruku (element główny <%1>).").arg(root->tag));
    return root;
}

// Returns the first page, or the first band of any page in page order, that matches. The pointer
// points into pages, so rebuild makes it invalid.
template <class Item, class Match>
Item* findIn(std::vector<TemplatePage>& pages, Match match) {
    for (TemplatePage& page : pages) {
        if constexpr (std::is_same_v<Item, TemplatePage>) {
            if (match(page))
                return &page;
        } else {
            for (TemplateBand& band : page.bands)
                if (match(band))
                    return &band;
        }
    }
    return nullptr;
}

}  // namespace

// Starts with an empty TfrxReport root, so m_root is never null.
Template::Template() : m_root(std::make_unique<Node>()) {
    m_root->tag = QStringLiteral("TfrxReport");
}
Template::~Template() = default;
Template::Template(Template&&) noexcept = default;
Template& Template::operator=(Template&&) noexcept = default;

// The file's folder becomes the base for resolving ParentReport links.
Template Template::fromFile(const QString& path, const LoadOptions& options) {
    return fromBytes(readTemplateFile(path), QFileInfo(path).absolutePath(), options);
}

// Errors from reading or parsing propagate as exceptions, and no Template is returned then.
Template Template::fromBytes(const QByteArray& bytes, const QString& folder, const LoadOptions& options) {
    Template result;
    result.m_root = loadTree(bytes, folder, options, 0);
    result.rebuild();
    return result;
}

// Builds one 210×297 mm page with 10 mm margins and Arial at height -13, which is 9.75 pt. Its
// script body counts as no script.
Template Template::blank() {
    Template result;
    result.m_root->setAttribute(QStringLiteral("Version"), QStringLiteral("4.15"));
    result.m_root->setAttribute(QStringLiteral("ScriptLanguage"), QStringLiteral("PascalScript"));
    result.m_root->setAttribute(QStringLiteral("ScriptText.Text"), QStringLiteral("begin\r\n\r\nend."));
    Node& page = result.m_root->addChild(QStringLiteral("TfrxReportPage"));
    for (const auto& [name, value] : {std::pair{"Name", "Page1"}, {"PaperWidth", "210"}, {"PaperHeight", "297"}, {"PaperSize", "9"},
                                      {"LeftMargin", "10"}, {"RightMargin", "10"}, {"TopMargin", "10"}, {"BottomMargin", "10"},
                                      {"Font.Name", "Arial"}, {"Font.Height", "-13"}})
        page.setAttribute(QString::fromLatin1(name), QString::fromLatin1(value));
    result.rebuild();
    return result;
}

// Clears and re-reads the whole model from the tree. Flags such as doublePass are not cleared here
// because read assigns them every time. Earlier page and band pointers are invalid afterwards.
void Template::rebuild() {
    version.clear();
    scriptText.clear();
    dataSets.clear();
    variables.clear();
    pages.clear();
    ModelReader(*this).read(*m_root);
}

// Writes the Node tree, so a change made only to the typed fields is not saved.
QByteArray Template::save() const {
    return writeXml(*m_root);
}

// Matches names without regard to case and returns the first match.
TemplatePage* Template::findPage(const QString& name) {
    return findIn<TemplatePage>(pages, [&](const TemplatePage& p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
}

TemplateBand* Template::findBand(const QString& name) {
    return findIn<TemplateBand>(pages, [&](const TemplateBand& b) { return b.name.compare(name, Qt::CaseInsensitive) == 0; });
}

}  // namespace templates
