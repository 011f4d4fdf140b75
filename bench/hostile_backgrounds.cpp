// hostile_backgrounds FOLDER: makes one working folder under FOLDER for each
// hostile background picture, the picture inside it and stored as the
// background, so that the program started there reads it at start-up:
//   fifo             a FIFO named 背景.jpg, which no one writes
//   many-scans       a progressive JPEG of 8192 x 8192 whose AC scan comes
//                    10 000 times (about 0.8 MB)
//   cmyk-8192        a progressive CMYK JPEG of 181 bytes that claims
//                    8192 x 8192 pixels
//   largest-jpeg     a baseline colour JPEG claiming 8192 x 6144, the most
//                    pixels a picture could have before pictures were read
//                    at the size they are shown
//   largest-cmyk     a progressive CMYK JPEG claiming 4096 x 4096 (128 MiB
//                    of coefficients)
//   photo-8000       photos as cameras write them (colour, chroma at half
//   photo-8000-progressive   the size each way), 8000 x 8000 and
//   photo-12000x9000         12000 x 9000, baseline and progressive
//   photo-12000x9000-progressive
//   none             no background, for comparison

#include "hostilepictures.h"
#include "jpegclaiming.h"

#include "settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <sys/stat.h>

using namespace qivaro;

namespace {
const QString PictureName = QStringLiteral("背景.jpg");

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes the case's folder with its picture (made by place) and stores the
// picture's path as the background.
bool makeCase(const QString &root, const QString &name, const std::function<bool(const QString &)> &place)
{
    const QString folder = root + QLatin1Char('/') + name;
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder) || !settings::createSettingsDirectory())
        return false;
    const QString picture = folder + QLatin1Char('/') + PictureName;
    return place(picture) && settings::writeBackground(name == QLatin1String("none") ? settings::NoBackground : picture);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: hostile_backgrounds FOLDER\n");
        return 2;
    }
    const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    using hostilepictures::Colours;
    const bool made =
        makeCase(root, QStringLiteral("fifo"),
                 [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; })
        && makeCase(root, QStringLiteral("many-scans"),
                    [](const QString &path) {
                        return writeFile(path, hostilepictures::progressiveJpeg(8192, 8192, Colours::YCbCr420, 10000));
                    })
        && makeCase(root, QStringLiteral("cmyk-8192"),
                    [](const QString &path) {
                        return writeFile(path, hostilepictures::progressiveJpeg(8192, 8192, Colours::Cmyk));
                    })
        && makeCase(root, QStringLiteral("largest-jpeg"),
                    [](const QString &path) { return writeFile(path, jpegClaiming(8192, 6144)); })
        && makeCase(root, QStringLiteral("largest-cmyk"),
                    [](const QString &path) {
                        return writeFile(path, hostilepictures::progressiveJpeg(4096, 4096, Colours::Cmyk));
                    })
        && makeCase(root, QStringLiteral("photo-8000"),
                    [](const QString &path) { return writeFile(path, twoColourPhoto({8000, 8000}, false)); })
        && makeCase(root, QStringLiteral("photo-8000-progressive"),
                    [](const QString &path) { return writeFile(path, twoColourPhoto({8000, 8000}, true)); })
        && makeCase(root, QStringLiteral("photo-12000x9000"),
                    [](const QString &path) { return writeFile(path, twoColourPhoto({12000, 9000}, false)); })
        && makeCase(root, QStringLiteral("photo-12000x9000-progressive"),
                    [](const QString &path) { return writeFile(path, twoColourPhoto({12000, 9000}, true)); })
        && makeCase(root, QStringLiteral("none"), [](const QString &) { return true; });
    if (!made) {
        std::fprintf(stderr, "cannot make the cases under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
