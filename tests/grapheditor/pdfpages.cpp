/*
 * Reads a PDF as plain bytes, without a renderer, and reports where its page draws pictures. The
 * bytes are first cut into numbered objects; the page object then gives the sheet's size and the
 * number of its content stream. That stream is walked token by token with a running
 * transformation, and each picture drawn is placed in millimetres and decoded from its own object.
 * The sheet's height has to be known before the walk, because it turns PDF's upward y into a
 * distance from the top. The result's ok stays false when the file can't be opened or no page
 * content is found.
 */
#include "pdfpages.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTransform>

#include <cstring>
#include <optional>

// Qt's PDF engine writes one content stream a page, of q/Q, "a b c d e f cm" and "/ImN Do", and
// each picture as an image object with /Width, /Height and a DCT (JPEG) or Flate (8-bit RGB) body.

namespace {

constexpr double millimetres_per_point = 25.4 / 72.0;

struct PdfObject
{
    QByteArray dictionary;
    QByteArray stream;
};

QHash<int, PdfObject> read_objects(const QByteArray &pdf)
{
    QHash<int, PdfObject> objects;
    static const QRegularExpression start(QStringLiteral("(\\d+) 0 obj\\s*"));
    qsizetype at = 0;
    // Latin-1 turns each byte into exactly one character, so positions matched in the text are
    // also valid offsets into pdf.
    const QString text = QString::fromLatin1(pdf);
    while (true) {
        const QRegularExpressionMatch found = start.match(text, at);
        if (!found.hasMatch())
            break;
        const qsizetype body = found.capturedEnd();
        const qsizetype end = pdf.indexOf("endobj", body);
        if (end < 0)
            break;
        PdfObject object;
        const QByteArray whole = pdf.mid(body, end - body);
        const qsizetype stream = whole.indexOf("stream\n");
        if (stream >= 0) {
            object.dictionary = whole.left(stream);
            // The 7 skips "stream\n" itself. The end is searched from the back, so the same word
            // inside binary data doesn't cut the body short.
            const qsizetype data = stream + 7;
            const qsizetype data_end = whole.lastIndexOf("endstream");
            object.stream = whole.mid(data, data_end - data);
            // One newline at most is dropped, the one before "endstream"; any further one belongs
            // to the data.
            if (object.stream.endsWith('\n'))
                object.stream.chop(1);
        } else {
            object.dictionary = whole;
        }
        objects.insert(found.captured(1).toInt(), object);
        // Resuming past "endobj" keeps digits inside this object's body from being taken for the
        // start of another object.
        at = end + 6;
    }
    return objects;
}

QByteArray inflated(const QByteArray &data, quint32 size_hint)
{
    // qUncompress expects the unpacked length in four big-endian bytes before the zlib data, which
    // a PDF stream lacks. A hint of 1 << 20 becomes 0, 16, 0, 0.
    QByteArray framed(4, '\0');
    framed[0] = char(size_hint >> 24);
    framed[1] = char(size_hint >> 16);
    framed[2] = char(size_hint >> 8);
    framed[3] = char(size_hint);
    return qUncompress(framed + data);
}

std::optional<double> number_after(const QByteArray &dictionary, const char *key)
{
    const QRegularExpression form(QStringLiteral("%1\\s+([-\\d.]+)").arg(QRegularExpression::escape(QLatin1String(key))));
    const QRegularExpressionMatch found = form.match(QString::fromLatin1(dictionary));
    if (!found.hasMatch())
        return std::nullopt;
    return found.captured(1).toDouble();
}

QImage image_of(const PdfObject &object)
{
    // A missing key counts as 0 and so ends in a null image.
    const int width = int(number_after(object.dictionary, "/Width").value_or(0));
    const int height = int(number_after(object.dictionary, "/Height").value_or(0));
    if (width <= 0 || height <= 0)
        return {};
    if (object.dictionary.contains("/DCTDecode"))
        return QImage::fromData(object.stream, "JPEG");
    if (!object.dictionary.contains("/FlateDecode") || !object.dictionary.contains("/DeviceRGB"))
        return {};
    const QByteArray pixels = inflated(object.stream, quint32(width) * quint32(height) * 3);
    // A body that unpacks too short is refused here, since the copy below reads width * height * 3
    // bytes: 12 for a 2 x 2 picture.
    if (pixels.size() < qsizetype(width) * height * 3)
        return {};
    QImage image(width, height, QImage::Format_RGB888);
    // Rows are copied singly because QImage pads each to a multiple of four bytes: 5 pixels take
    // 15 bytes in the PDF but 16 in the image.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels.constData() + qsizetype(y) * width * 3, size_t(width) * 3);
    return image;
}

} // namespace

PdfPage read_pdf_first_page(const QString &path)
{
    PdfPage page;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return page;
    const QByteArray pdf = file.readAll();
    const QHash<int, PdfObject> objects = read_objects(pdf);

    static const QRegularExpression media_box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    static const QRegularExpression contents(QStringLiteral("/Contents\\s+(\\d+) 0 R"));
    static const QRegularExpression xobject(QStringLiteral("/(Im\\d+)\\s+(\\d+) 0 R"));
    QByteArray content;
    double sheet_height = 0;
    for (const PdfObject &object : objects) {
        // The line end after "/Page" keeps the "/Type /Pages" tree node from matching.
        if (!object.dictionary.contains("/Type /Page\n") && !object.dictionary.contains("/Type /Page\r"))
            continue;
        const QString dictionary = QString::fromLatin1(object.dictionary);
        const QRegularExpressionMatch box = media_box.match(dictionary);
        const QRegularExpressionMatch stream = contents.match(dictionary);
        if (!box.hasMatch() || !stream.hasMatch())
            continue;
        // The box holds left, bottom, right and top in points, so a width of 595 gives about 209.9
        // mm.
        const double width = box.captured(3).toDouble() - box.captured(1).toDouble();
        sheet_height = box.captured(4).toDouble() - box.captured(2).toDouble();
        page.sheet_millimetres = QSizeF(width, sheet_height) * millimetres_per_point;
        const PdfObject body = objects.value(stream.captured(1).toInt());
        content = body.dictionary.contains("/FlateDecode") ? inflated(body.stream, 1u << 20) : body.stream;
        break;
    }
    if (content.isEmpty())
        return page;
    QHash<QString, int> names; // "Im7" -> its object
    // Names are gathered from all objects, so it doesn't matter which dictionary lists the
    // pictures.
    for (const PdfObject &object : objects) {
        QRegularExpressionMatchIterator each = xobject.globalMatch(QString::fromLatin1(object.dictionary));
        while (each.hasNext()) {
            const QRegularExpressionMatch one = each.next();
            names.insert(one.captured(1), one.captured(2).toInt());
        }
    }

    // The current transformation, followed through the stream.
    QTransform ctm;
    QList<QTransform> saved;
    QList<double> operands;
    QString name; // the last name seen, which "Do" draws
    for (const QByteArray &token : content.simplified().split(' ')) {
        bool number = false;
        const double value = token.toDouble(&number);
        if (number) {
            operands << value;
            continue;
        }
        if (token == "q") {
            saved << ctm;
        } else if (token == "Q") {
            if (!saved.isEmpty())
                ctm = saved.takeLast();
        } else if (token == "cm" && operands.size() >= 6) {
            // The last six operands form the matrix. It goes on the left because Qt applies the
            // left factor first: after a shift by 10, a scale by 2 takes x = 1 to 2 and then to
            // 12.
            const qsizetype n = operands.size();
            ctm = QTransform(operands[n - 6], operands[n - 5], operands[n - 4], operands[n - 3], operands[n - 2],
                             operands[n - 1])
                  * ctm;
        } else if (token == "Do" && names.contains(name)) {
            // The picture is the unit square under the transformation; the sheet's y runs upwards.
            const QRectF points = ctm.mapRect(QRectF(0, 0, 1, 1));
            PdfPicture picture;
            // In PDF's upward y, bottom() is the larger value and thus the picture's upper edge.
            // On a sheet 842 points high, a picture from y 100 to 300 starts 542 points from the
            // top.
            picture.millimetres = QRectF(QPointF(points.left(), sheet_height - points.bottom()) * millimetres_per_point,
                                         points.size() * millimetres_per_point);
            picture.image = image_of(objects.value(names.value(name)));
            page.pictures << picture;
        }
        // Any token but a number replaces the name and clears the operands, so values never carry
        // over from one operator to the next.
        name = token.startsWith('/') ? QString::fromLatin1(token.mid(1)) : QString();
        operands.clear();
    }
    page.ok = true;
    return page;
}
