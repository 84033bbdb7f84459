// Draws the standard pictures every Album keeps in its "___Lib/_STD_" folder: the album page
// backgrounds ("A", "A1", "A2" under the "frv" name), the picture of a missing thumbnail and the
// placeholders that stand for rows and files without a picture of their own. The build runs it
// once; the program copies what it made into each Album that lacks it. It draws the program's
// icon for the desktop's menu too.
//
//   make_standard_pictures <folder> <icon.png>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Small photos are 140 pixels on their longer side; the list icons a little larger.
constexpr int small_width = 140;
// Both placeholder sizes keep 4 to 3, as 140 by 105 and 160 by 120, so a symbol sits alike in
// either.
constexpr int small_height = 105;
constexpr int icon_width = 160;
constexpr int icon_height = 120;
constexpr int page_width = 1600;
constexpr int page_height = 1200;

// The colour of the symbols' lines and of their filled parts; draw_missing uses a fainter copy.
const QColor ink(86, 96, 104);
// The field behind the symbols, apart from the missing thumbnail, which has a lighter grey.
const QColor paper(236, 238, 232);

using Symbol = std::function<void(QPainter &, const QRectF &)>;

// A page: a soft gradient, a fine pattern of lines and a double frame inside the edge.
QImage album_background(QColor light, QColor dark, QColor frame, int pattern_step)
{
    QImage image(page_width, page_height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, page_width, page_height);
    back.setColorAt(0, light);
    back.setColorAt(1, dark);
    painter.fillRect(image.rect(), back);
    QColor line = dark;
    // About 11 percent opaque, so the pattern barely darkens the gradient beneath.
    line.setAlpha(28);
    painter.setPen(QPen(line, 1));
    // The lines slant down to the right at 45 degrees. Starting a page height left of the edge
    // fills the lower left corner too: the line from x -1200 ends at (0, 1200).
    for (int x = -page_height; x < page_width; x += pattern_step)
        painter.drawLine(QPointF(x, 0), QPointF(x + page_height, page_height));
    // The radius is 960 and the corners lie 1000 from the middle, so the glow has faded out before
    // it reaches them. Being drawn over the pattern, it softens the lines most in the middle.
    QRadialGradient glow(page_width / 2.0, page_height / 2.0, page_width * 0.6);
    QColor centre = light.lighter(108);
    centre.setAlpha(150);
    glow.setColorAt(0, centre);
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(image.rect(), glow);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(frame, 5));
    // A 5 pixel pen centred on 6 covers 3.5 to 8.5, so the frame is not cut by the edge and leaves
    // a gap before the thin one at 13.
    painter.drawRect(QRectF(6, 6, page_width - 12, page_height - 12));
    painter.setPen(QPen(frame, 1.5));
    painter.drawRect(QRectF(13, 13, page_width - 26, page_height - 26));
    return image;
}

// A placeholder: the symbol drawn in the middle of a plain field of one colour, so that its
// top-left pixel names the colour a window may make transparent.
QImage placeholder(int width, int height, QColor field, const Symbol &symbol)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(field);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is square and follows the shorter side: a small photo gives 105 * 0.72 = 75.6,
    // placed at (32.2, 14.7). This margin keeps the symbol off the corner pixel.
    const double side = std::min(width, height) * 0.72;
    const QRectF box((width - side) / 2, (height - side) / 2, side, side);
    // The line width grows with the box, about 3.4 pixels for a small photo and 3.9 for an icon,
    // so both sizes look alike.
    painter.setPen(QPen(ink, side / 22, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Symbols count on starting with the ink pen and no fill; those that fill a part set the brush
    // and restore it.
    painter.setBrush(Qt::NoBrush);
    symbol(painter, box);
    return image;
}

// Turns fractions of the box into pixels, with (0, 0) its top left and (1, 1) its bottom right. In
// a small photo's box (0.5, 0.5) gives (70, 52.5), the middle of the picture. Nothing is clamped,
// so fractions past 1 land outside the box.
QPointF at(const QRectF &box, double x, double y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

// The last two values are a size, not the far corner: x 0.02 with w 0.96 ends at 0.98.
QRectF part(const QRectF &box, double x, double y, double w, double h)
{
    return {at(box, x, y), QSizeF(w * box.width(), h * box.height())};
}

// Sets no pen of its own, so that program_icon can draw it with a thick light line. The corner
// radius is in pixels and does not grow with the box.
void draw_photo(QPainter &painter, const QRectF &box)
{
    painter.drawRoundedRect(part(box, 0.02, 0.14, 0.96, 0.72), 4, 4);
    // Left open, so no line joins the feet of the hills.
    QPainterPath hills(at(box, 0.08, 0.78));
    hills.lineTo(at(box, 0.36, 0.42));
    hills.lineTo(at(box, 0.56, 0.64));
    hills.lineTo(at(box, 0.70, 0.50));
    hills.lineTo(at(box, 0.92, 0.78));
    painter.drawPath(hills);
    painter.drawEllipse(part(box, 0.68, 0.22, 0.14, 0.14));
}

void draw_video(QPainter &painter, const QRectF &box)
{
    painter.drawRoundedRect(part(box, 0.04, 0.26, 0.62, 0.48), 5, 5);
    // Starts and ends on the right edge of the body, 0.04 + 0.62 = 0.66, which closes the shape
    // without a line drawn twice.
    QPainterPath lens(at(box, 0.66, 0.42));
    lens.lineTo(at(box, 0.96, 0.28));
    lens.lineTo(at(box, 0.96, 0.72));
    lens.lineTo(at(box, 0.66, 0.58));
    painter.drawPath(lens);
    QPainterPath play(at(box, 0.26, 0.38));
    play.lineTo(at(box, 0.46, 0.50));
    play.lineTo(at(box, 0.26, 0.62));
    play.closeSubpath();
    // The fill is for the triangle alone; without the restore it would stay in the caller's
    // painter.
    painter.save();
    painter.setBrush(ink);
    painter.drawPath(play);
    painter.restore();
}

// Two joined notes, the second 0.08 higher throughout, so that the beams slant. The stems stand
// just inside the heads' right edges, 0.37 against 0.38 and 0.79 against 0.80, and start at the
// heads' middle height.
void draw_sound(QPainter &painter, const QRectF &box)
{
    painter.save();
    painter.setBrush(ink);
    painter.drawEllipse(part(box, 0.16, 0.66, 0.22, 0.16));
    painter.drawEllipse(part(box, 0.58, 0.58, 0.22, 0.16));
    painter.restore();
    painter.drawLine(at(box, 0.37, 0.74), at(box, 0.37, 0.16));
    painter.drawLine(at(box, 0.79, 0.66), at(box, 0.79, 0.08));
    painter.drawLine(at(box, 0.37, 0.16), at(box, 0.79, 0.08));
    painter.drawLine(at(box, 0.37, 0.28), at(box, 0.79, 0.20));
}

// The sheet with a folded corner that draw_document and draw_text_file draw on; their marks have
// to stay between x 0.22 and 0.80.
void draw_file(QPainter &painter, const QRectF &box)
{
    QPainterPath sheet(at(box, 0.22, 0.04));
    sheet.lineTo(at(box, 0.62, 0.04));
    sheet.lineTo(at(box, 0.80, 0.22));
    sheet.lineTo(at(box, 0.80, 0.96));
    sheet.lineTo(at(box, 0.22, 0.96));
    sheet.closeSubpath();
    painter.drawPath(sheet);
    // Joins the two ends of the slanted cut by way of its inner corner, which makes the fold.
    QPainterPath fold(at(box, 0.62, 0.04));
    fold.lineTo(at(box, 0.62, 0.22));
    fold.lineTo(at(box, 0.80, 0.22));
    painter.drawPath(fold);
}

void draw_document(QPainter &painter, const QRectF &box)
{
    draw_file(painter, box);
    // The last line stops at 0.54 like the end of a paragraph. The test compares with 0.8, between
    // the last two heights, and so needs no exact match of doubles.
    for (double y : {0.40, 0.54, 0.68, 0.82})
        painter.drawLine(at(box, 0.32, y), at(box, y < 0.8 ? 0.70 : 0.54, y));
}

void draw_text_file(QPainter &painter, const QRectF &box)
{
    draw_file(painter, box);
    // A letter T: the stem at 0.51 stands midway between the bar's ends at 0.34 and 0.68.
    painter.drawLine(at(box, 0.34, 0.44), at(box, 0.68, 0.44));
    painter.drawLine(at(box, 0.51, 0.44), at(box, 0.51, 0.80));
}

// Sizes are measured from the box's middle height and from cx, so a smaller scale shrinks the
// figure towards that point. At scale 1 the head spans 0.10 to 0.40 and the shoulders end at 0.96;
// at 0.62 they end at about 0.79.
void draw_person_at(QPainter &painter, const QRectF &box, double cx, double scale)
{
    painter.drawEllipse(QRectF(at(box, cx - 0.13 * scale, 0.50 - 0.40 * scale),
                               QSizeF(0.26 * scale * box.width(), 0.30 * scale * box.height())));
    QPainterPath shoulders(at(box, cx - 0.34 * scale, 0.50 + 0.46 * scale));
    // Both control points lie straight above the ends, which gives a round arch. Its top is at
    // 0.63 for scale 1, clear of the head.
    shoulders.cubicTo(at(box, cx - 0.34 * scale, 0.50 + 0.02 * scale), at(box, cx + 0.34 * scale, 0.50 + 0.02 * scale),
                      at(box, cx + 0.34 * scale, 0.50 + 0.46 * scale));
    painter.drawPath(shoulders);
}

// Fits the single figure to the form that Symbol asks for.
void draw_person(QPainter &painter, const QRectF &box)
{
    draw_person_at(painter, box, 0.5, 1.0);
}

// The outer two stay inside the box: 0.22 - 0.34 * 0.62 is about 0.01, and the right one mirrors
// it.
void draw_group(QPainter &painter, const QRectF &box)
{
    draw_person_at(painter, box, 0.22, 0.62);
    draw_person_at(painter, box, 0.78, 0.62);
    draw_person_at(painter, box, 0.5, 0.80);
}

void draw_building(QPainter &painter, const QRectF &box)
{
    QPainterPath roof(at(box, 0.04, 0.38));
    roof.lineTo(at(box, 0.50, 0.06));
    roof.lineTo(at(box, 0.96, 0.38));
    roof.closeSubpath();
    painter.drawPath(roof);
    painter.drawLine(at(box, 0.04, 0.94), at(box, 0.96, 0.94));
    // The columns are spaced evenly about the middle, 0.16 with 0.84 and 0.38 with 0.62, and leave
    // gaps to the roof and the ground line.
    for (double x : {0.16, 0.38, 0.62, 0.84})
        painter.drawLine(at(box, x, 0.44), at(box, x, 0.88));
}

void draw_calendar(QPainter &painter, const QRectF &box)
{
    painter.drawRoundedRect(part(box, 0.08, 0.14, 0.84, 0.80), 4, 4);
    painter.drawLine(at(box, 0.08, 0.34), at(box, 0.92, 0.34));
    painter.drawLine(at(box, 0.30, 0.04), at(box, 0.30, 0.22));
    painter.drawLine(at(box, 0.70, 0.04), at(box, 0.70, 0.22));
    painter.save();
    painter.setBrush(ink);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            painter.drawEllipse(QRectF(at(box, 0.19 + 0.19 * column, 0.44 + 0.16 * row), QSizeF(3, 3)));
    painter.restore();
}

void draw_star(QPainter &painter, const QRectF &box)
{
    QPainterPath star;
    // Ten corners 36 degrees apart, by turns at the outer radius 0.46 and the inner 0.20. The
    // angle starts at -90 degrees, which points up as y grows downwards, so the first tip is at
    // (0.5, 0.08).
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 ? 0.20 : 0.46;
        // The middle is at 0.54 because the lower tips reach less far than the top one: they end
        // near 0.91, which leaves about the same margin above and below.
        const QPointF point = at(box, 0.5 + radius * std::cos(angle), 0.54 + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    painter.drawPath(star);
}

// A missing thumbnail: an empty frame crossed out.
void draw_missing(QPainter &painter, const QRectF &box)
{
    painter.save();
    QColor light = ink;
    light.setAlpha(110);
    // Thinner than the pen placeholder sets, about 1.9 pixels for a small photo, and dashed, so
    // the restore has to bring the caller's pen back.
    painter.setPen(QPen(light, box.width() / 40, Qt::DashLine));
    painter.drawRect(part(box, 0.0, 0.1, 1.0, 0.8));
    painter.drawLine(at(box, 0.0, 0.1), at(box, 1.0, 0.9));
    painter.drawLine(at(box, 0.0, 0.9), at(box, 1.0, 0.1));
    painter.restore();
}

// The program's icon: a photo on a rounded tile in the program's emerald.
QImage program_icon()
{
    constexpr int side = 256;
    // Has an alpha channel, unlike the other pictures, so that the area outside the rounded tile
    // stays clear; main saves it as PNG, which keeps alpha where JPEG would lose it.
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the tile does not cover the corners.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tile(0, 0, 0, side);
    tile.setColorAt(0, QColor(38, 150, 118));
    tile.setColorAt(1, QColor(22, 98, 84));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(8, 8, side - 16, side - 16), 40, 40);
    painter.setPen(QPen(QColor(250, 250, 246), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The box of 176 pixels leaves 32 to the tile's edge on each side, room enough for the 12
    // pixel pen.
    draw_photo(painter, QRectF(40, 40, side - 80, side - 80));
    return image;
}

// The format is passed apart from the path because names ending in "frv" or "sph" tell Qt nothing
// about it.
bool save(const QImage &image, const QString &path, const char *format)
{
    // JPEG at a good quality; PNG at its default compression.
    const int quality = QByteArray(format) == "JPG" ? 90 : -1;
    if (image.save(path, format, quality))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Needed before the application object below, which reads it when it starts; a platform
    // already chosen by the user stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Both arguments are required, and a wrong count returns 2, apart from the 1 of a failed
    // write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_standard_pictures <folder> <icon.png>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Makes the pictures' folder with its parents. The icon's path is not prepared here, so its
    // folder has to exist.
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    auto file = [&](const char *name) { return folder.filePath(QString::fromLatin1(name)); };
    // This and icon differ in size alone, so one symbol function serves both.
    auto small = [](const Symbol &symbol) { return placeholder(small_width, small_height, paper, symbol); };
    auto icon = [](const Symbol &symbol) { return placeholder(icon_width, icon_height, paper, symbol); };

    // The calls are chained, so the first failure ends the work: later pictures are neither drawn
    // nor written, and those already saved remain. The order matters to nothing else, as no
    // picture depends on another.
    const bool made =
        // Album page backgrounds, JPEG under their "frv" name.
        save(album_background(QColor(246, 238, 220), QColor(222, 206, 176), QColor(132, 104, 64), 24), file("A.frv"),
             "JPG")
        && save(album_background(QColor(226, 236, 244), QColor(188, 206, 224), QColor(52, 82, 124), 32),
                file("A1.frv"), "JPG")
        && save(album_background(QColor(232, 242, 228), QColor(196, 218, 190), QColor(56, 104, 68), 28),
                file("A2.frv"), "JPG")
        // The picture of a thumbnail whose file is missing.
        && save(placeholder(small_width, small_height, QColor(244, 244, 244), draw_missing), file("000_blank.jpg"), "JPG")
        // The lists' placeholders, as the main window and the viewer show them.
        && save(icon(draw_video), file("000_video.png"), "PNG") && save(icon(draw_sound), file("000_sound.jpg"), "JPG")
        && save(icon(draw_text_file), file("000_film.png"), "PNG")
        // Their small photos, and those of the subject lists: plain JPEG as every small photo.
        && save(small(draw_photo), file("000_PIC.sph"), "JPG") && save(small(draw_video), file("000_video.sph"), "JPG")
        && save(small(draw_sound), file("000_sound.sph"), "JPG")
        && save(small(draw_text_file), file("000_film.sph"), "JPG")
        && save(small(draw_person), file("000_PPL_B.sph"), "JPG")
        && save(small(draw_group), file("000_PPL_group.sph"), "JPG")
        && save(small(draw_building), file("000_object.sph"), "JPG")
        && save(small(draw_calendar), file("000_event.sph"), "JPG")
        && save(small(draw_document), file("000_DOC.sph"), "JPG")
        && save(small(draw_star), file("000_others.sph"), "JPG")
        && save(program_icon(), QString::fromLocal8Bit(argv[2]), "PNG");
    // A failure has been reported by save with the path, so the exit code is all that is left to
    // give.
    return made ? 0 : 1;
}
