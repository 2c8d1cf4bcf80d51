/*
 * Maps a template's bar-type name to a zint symbology and turns a value into a BarcodeSymbol of
 * dark rectangles. encodeBarcode looks the type up, has zint encode the UTF-8 value into its
 * vector output, and copies rectangles, hexagons and dark circles into one list with the symbol's
 * size and human-readable text. A failure at any step leaves bars empty and fills error instead.
 */
#include "platform/template/template_barcode.h"

#include <QtCore/QObject>
#include <array>
#include <memory>
#include <zint.h>

namespace templates {
namespace {

struct SymbologyName {
    QStringView name;
    int symbology;
};

// Several file names share one symbology, such as the A, B and C variants of Code 128, which all
// map to BARCODE_CODE128.
constexpr std::array<SymbologyName, 32> Symbologies{{
    {u"bcCode128", BARCODE_CODE128},
    {u"bcCode128A", BARCODE_CODE128},
    {u"bcCode128B", BARCODE_CODE128},
    {u"bcCode128C", BARCODE_CODE128},
    {u"bcCodeEAN128", BARCODE_GS1_128},
    {u"bcCodeEAN128A", BARCODE_GS1_128},
    {u"bcCodeEAN128B", BARCODE_GS1_128},
    {u"bcCodeEAN128C", BARCODE_GS1_128},
    {u"bcGS1Code128", BARCODE_GS1_128},
    {u"bcCodeEAN13", BARCODE_EANX},
    {u"bcCodeEAN8", BARCODE_EANX},
    {u"bcCodeUPC_A", BARCODE_UPCA},
    {u"bcCodeUPC_E0", BARCODE_UPCE},
    {u"bcCodeUPC_E1", BARCODE_UPCE},
    {u"bcCode39", BARCODE_CODE39},
    {u"bcCode39Extended", BARCODE_EXCODE39},
    {u"bcCode93", BARCODE_CODE93},
    {u"bcCode93Extended", BARCODE_CODE93},
    {u"bcCode_2_5_interleaved", BARCODE_C25INTER},
    {u"bcCode_2_5_industrial", BARCODE_C25IND},
    {u"bcCode_2_5_matrix", BARCODE_C25STANDARD},
    {u"bcCodeITF14", BARCODE_ITF14},
    {u"bcCodeCodabar", BARCODE_CODABAR},
    {u"bcCodeMSI", BARCODE_MSI_PLESSEY},
    {u"bcCodePostNet", BARCODE_POSTNET},
    {u"bcCodeUSPSIntelligentMail", BARCODE_USPS_IMAIL},
    {u"bcCodeQR", BARCODE_QRCODE},
    {u"bcCodeDataMatrix", BARCODE_DATAMATRIX},
    {u"bcCodePDF417", BARCODE_PDF417},
    {u"bcCodeAztec", BARCODE_AZTEC},
    {u"bcCodeMaxiCode", BARCODE_MAXICODE},
    {u"bcCodeMicroQR", BARCODE_MICROQR},
}};

// Lets unique_ptr free the symbol with ZBarcode_Delete on every return path.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// The 2D symbologies of the table; every other entry counts as linear.
bool isTwoDimensional(int symbology) {
    switch (symbology) {
    case BARCODE_QRCODE: case BARCODE_DATAMATRIX: case BARCODE_PDF417: case BARCODE_AZTEC:
    case BARCODE_MAXICODE: case BARCODE_MICROQR:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Linear, case-insensitive search; the first matching name wins, and an unknown type gives 0,
// which encodeBarcode treats as unknown.
int barcodeSymbology(const QString& barType) {
    for (const SymbologyName& entry : Symbologies)
        if (barType.compare(entry.name, Qt::CaseInsensitive) == 0)
            return entry.symbology;
    return 0;
}

BarcodeSymbol encodeBarcode(const QString& barType, const QString& value) {
    BarcodeSymbol result;
    const int symbology = barcodeSymbology(barType);
    if (!symbology) {
        result.error = QObject::tr("Nieznany rodzaj kodu kreskowego: %1").arg(barType);
        return result;
    }
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = QObject::tr("Brak pamięci na kod kreskowy.");
        return result;
    }
    symbol->symbology = symbology;
    // UNICODE_MODE has zint read the bytes as UTF-8, matching toUtf8 below.
    symbol->input_mode = UNICODE_MODE;
    // Keeps the text out of the vector output; humanText carries it separately.
    symbol->show_hrt = 0;
    const QByteArray data = value.toUtf8();
    const int status = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                                         int(data.size()), 0);
    // Statuses below ZINT_ERROR are warnings and still give a symbol.
    if (status >= ZINT_ERROR || !symbol->vector) {
        result.error = QObject::tr("Kodu kreskowego %1 nie można utworzyć z wartości \"%2\": %3")
                           .arg(barType, value, QString::fromUtf8(symbol->errtxt));
        return result;
    }
    const zint_vector& vector = *symbol->vector;
    result.size = QSizeF(vector.width, vector.height);
    result.twoDimensional = isTwoDimensional(symbology);
    result.humanText = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    // Falls back to the input value when zint produced no text.
    if (result.humanText.isEmpty())
        result.humanText = value;
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next)
        result.bars.emplace_back(r->x, r->y, r->width, r->height);
    // MaxiCode's hexagons and its rings go in as squares of their size.
    for (const zint_vector_hexagon* h = vector.hexagons; h; h = h->next)
        result.bars.emplace_back(h->x - h->diameter / 2, h->y - h->diameter / 2, h->diameter, h->diameter);
    // Only circles with colour 0 are kept as dark areas; the others are skipped.
    for (const zint_vector_circle* c = vector.circles; c; c = c->next)
        if (!c->colour)
            result.bars.emplace_back(c->x - c->diameter / 2, c->y - c->diameter / 2, c->diameter, c->diameter);
    return result;
}

}  // namespace templates
