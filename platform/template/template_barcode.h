#pragma once
// Barcodes of templates, encoded by the zint library in the symbology the
// template names (linear codes such as EAN-13, Code 39 and Code 128, and 2D
// codes such as QR Code and Data Matrix).

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <vector>

namespace templates {

struct BarcodeSymbol {
    std::vector<QRectF> bars;  // the dark parts, in the symbol's own units
    QSizeF size;               // the whole symbol in those units
    bool twoDimensional = false;
    QString humanText;         // what prints under the bars
    QString error;             // why the value could not be encoded; empty when it was
};

// The zint symbology for a bar type of the file ("bcCodeEAN13", "bcCodeQR" ...),
// or 0 for a type zint does not know.
int barcodeSymbology(const QString& barType);

// The value encoded as a symbol of the bar type (checksums added where the
// symbology has them).
BarcodeSymbol encodeBarcode(const QString& barType, const QString& value);

}  // namespace templates
