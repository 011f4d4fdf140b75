#pragma once
// Picture files made byte by byte, of kinds that are hard on a reader.

#include <QByteArray>

class QImage;

namespace hostilepictures {

// A 24-bit bitmap of image stored top-down: a negative height in its header,
// the top row first.
QByteArray topDownBitmap(const QImage &image);

// Progressive JPEGs: every coefficient is zero and each code takes a few
// bits, so a file of a few hundred bytes can claim 8192 x 8192 pixels, and a
// repeated scan costs the decoder a pass over the whole picture for some 80
// bytes.

enum class Colours {
    Grey,     // one component
    YCbCr420, // colour, chroma sampled at half the size each way
    Cmyk      // four components at full size, with Adobe's marker
};

// A progressive JPEG of width x height: the frame, its tables and a DC scan
// over all components whose data is left out (decoders read it as zeros),
// then acScans AC scans of the first component, each coded in full.
QByteArray progressiveJpeg(int width, int height, Colours colours, int acScans = 0);

} // namespace hostilepictures
