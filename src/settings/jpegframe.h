#pragma once
// What a JPEG file asks of its decoder before a pixel is decoded: the frame
// (size, components and their sampling, progressive or not) and how many
// scans follow it. Read from the markers alone, without decoding.

#include <QList>
#include <optional>

class QIODevice;

namespace qivaro::settings {

struct JpegFrame {
    struct Component {
        int horizontal = 1; // sampling factors, 1 to 4
        int vertical = 1;
    };
    int width = 0;
    int height = 0;
    bool progressive = false;
    QList<Component> components;
    int scans = 0; // counted up to the stopAfterScans given, then one more
};

// Reads device from its start and leaves it where it was. Counting
// stops once more than stopAfterScans scans have been seen. std::nullopt when
// no frame header comes before the end of the file or of the image.
std::optional<JpegFrame> readJpegFrame(QIODevice &device, int stopAfterScans);

// The bytes the JPEG library keeps for the coefficients of the whole image
// when it cannot decode as it reads: for a progressive frame, and for a frame
// whose components come in more than one scan.
qint64 wholeImageCoefficientBytes(const JpegFrame &frame);

} // namespace qivaro::settings
