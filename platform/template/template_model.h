#pragma once
// A report template as the engine understands it: the data sets and variables
// of the report, its pages with their bands and the objects on them. The model
// is a typed reading of the file's element tree, which it keeps whole: what the
// engine does not understand stays in the tree and is saved back unchanged.
// Editing changes attributes of the tree and rebuilds the model.
//
// Geometry is in layout units (1/96 inch, the file's own pixels), relative to
// the band, or to the page inside its margins for objects outside any band.
// Paper sizes and margins are in millimetres.

#include "platform/report/page_document.h"
#include "platform/template/template_xml.h"

#include <QtCore/QMarginsF>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <functional>
#include <memory>
#include <vector>

namespace templates {

enum class BandKind {
    ReportTitle, ReportSummary, PageHeader, PageFooter, ColumnHeader, ColumnFooter,
    Header, Footer, Data, GroupHeader, GroupFooter, Child, Overlay, Other
};

enum class ObjectKind { Memo, SystemMemo, Line, Shape, Picture, Barcode, Gradient, Other };

// Sides as the file counts them: 1 left, 2 right, 4 top, 8 bottom.
enum FrameSides { FrameLeft = 1, FrameRight = 2, FrameTop = 4, FrameBottom = 8 };

struct FrameStyle {
    int sides = 0;
    qreal width = 1;
    QRgb color = 0xff000000;
    Qt::PenStyle style = Qt::SolidLine;
};

struct DisplayFormat {
    enum class Kind { Text, Numeric, DateTime, Boolean };
    Kind kind = Kind::Text;
    QString format;
    QString decimalSeparator;
    QString thousandSeparator;
};

enum class ShapeKind { Rectangle, RoundRectangle, Ellipse, Triangle, Diamond, Diagonal, BackDiagonal };

// Conditional look of a text: while the condition holds (Value is the text's
// own value) the text takes this font and fill, or is hidden.
struct Highlight {
    QString condition;
    bool applyFont = true;
    bool applyFill = true;
    bool visible = true;
    report::FontSpec font;
    QRgb fontColor = 0xffff0000;
    QRgb fill = 0;
};

struct TemplateObject {
    Node* node = nullptr;
    ObjectKind kind = ObjectKind::Other;
    QString name;
    QRectF rect;
    bool visible = true;

    // Texts (memos, system memos, and barcodes with the value they encode).
    QString text;
    report::FontSpec font;
    QRgb textColor = 0xff000000;
    QRgb fill = 0;  // 0 = transparent
    FrameStyle frame;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool autoWidth = false;  // the box widens to the text's longest line
    bool canGrow = false;
    bool canShrink = false;
    bool stretchToBand = false;  // takes the height of its stretched band
    int rotation = 0;
    bool hideZeros = false;
    bool allowExpressions = true;
    bool allowHtmlTags = false;
    QString openDelimiter = QStringLiteral("[");
    QString closeDelimiter = QStringLiteral("]");
    DisplayFormat format;
    Highlight highlight;  // none when its condition is empty
    qreal gapX = 2;
    qreal gapY = 1;
    QString dataSetName;
    QString dataField;

    bool diagonal = false;      // lines
    ShapeKind shape = ShapeKind::Rectangle;
    QImage picture;             // pictures with an embedded image

    QString barcodeType;        // barcodes: the symbology as the file names it
    bool barcodeShowsText = true;  // the human-readable text under the bars

    bool isText() const { return kind == ObjectKind::Memo || kind == ObjectKind::SystemMemo || kind == ObjectKind::Barcode; }
};

struct TemplateBand {
    Node* node = nullptr;
    BandKind kind = BandKind::Other;
    QString name;
    int level = 0;  // data bands: 1 master, 2 detail, 3 sub-detail ...
    qreal top = 0;
    qreal height = 0;
    bool visible = true;
    bool stretched = false;
    QString dataSetName;
    int rowCount = 0;
    QString filter;
    bool printIfDetailEmpty = false;
    bool startNewPage = false;
    bool keepTogether = false;
    bool reprintOnNewPage = false;
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    bool printOnTop = false;  // an overlay painted over the page, not beneath it
    QString condition;   // group headers
    QString childName;   // the child band printed after this one
    int columns = 1;     // data bands printed side by side
    qreal columnWidth = 0;
    qreal columnGap = 0;
    std::vector<TemplateObject> objects;
};

struct TemplatePage {
    Node* node = nullptr;
    QString name;
    bool visible = true;
    bool dialog = false;  // a dialog page: kept, never printed
    bool dotMatrix = false;
    QSizeF paperMm{210, 297};  // as oriented
    QMarginsF marginsMm{10, 10, 10, 10};
    int columns = 1;
    qreal columnWidthMm = 0;
    bool titleBeforeHeader = true;
    bool printOnPreviousPage = false;
    bool printIfEmpty = true;  // false: printed only when a data band of the page has a row to print
    QString dataSetName;  // the page prints once per row of this data set
    report::FontSpec font;
    std::vector<TemplateBand> bands;
    std::vector<TemplateObject> objects;  // outside any band
};

struct DataSetReference {
    QString component;  // the host's name for it
    QString name;       // the name expressions use
};

struct VariableDefinition {
    QString name;
    QString expression;  // what the file holds: an expression, often a quoted text
    bool category = false;
};

struct LoadOptions {
    LegacyCodePage codePage = LegacyCodePage::Automatic;
    // Finds the parent file of an inherited template by the name the child
    // gives; by default the file of that name beside the child.
    std::function<QString(const QString& parentName, const QString& childFolder)> resolveParent;
};

class Template {
public:
    Template();
    ~Template();
    Template(Template&&) noexcept;
    Template& operator=(Template&&) noexcept;

    // Throws TemplateError for a file that cannot be read or is no template.
    static Template fromFile(const QString& path, const LoadOptions& options = {});
    static Template fromBytes(const QByteArray& bytes, const QString& folder = {}, const LoadOptions& options = {});
    // A new template as the designer starts one: an A4 portrait page with
    // 10 mm margins, Arial, script language PascalScript.
    static Template blank();

    QString version;
    QString scriptText;
    bool hasScript = false;  // a script with code of its own (which is never run)
    bool doublePass = false;
    bool colorsAreArgb = false;
    std::vector<DataSetReference> dataSets;
    std::vector<VariableDefinition> variables;
    std::vector<TemplatePage> pages;

    Node& root() { return *m_root; }
    const Node& root() const { return *m_root; }
    // Re-reads the model after the tree was edited.
    void rebuild();
    // The template in its file format.
    QByteArray save() const;

    TemplatePage* findPage(const QString& name);
    TemplateBand* findBand(const QString& name);

private:
    std::unique_ptr<Node> m_root;
};

// A number of the file: either decimal separator, exponents allowed.
double parseNumber(const QString& text, double fallback = 0);
// A colour of the file (decimal TColor, system colours, "none").
QRgb parseColor(const QString& text, bool argb, QRgb fallback);

}  // namespace templates
