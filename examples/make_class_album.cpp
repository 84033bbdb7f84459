// Makes the sample Album "class-album": pictures drawn here (class photos, portraits, school
// events) and an information file written by Kelvara's own storage code, with persons,
// classes, a school, years of study, events, dates and references between them.
//
//   make_class_album <folder>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cstdio>

#include "archive/archivefolders.h"
#include "model/archivefolders.h"
#include "model/albumrecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/infofile.h"

namespace {

// The scenes place their shapes at fixed coordinates that fit 480 by 360: the ground of the yard
// starts at y 230 and is 130 high, so it ends at 360. Another size needs those numbers changed
// too.
constexpr int picture_width = 480;
constexpr int picture_height = 360;
// Applied by save_picture, so to the photos and the splash picture; the album backgrounds are
// saved with settings of their own.
constexpr int jpeg_quality = 72;

struct Person
{
    const char *name;
    // Goes to add_row as the third argument, where the other lists pass their own number, and
    // makes draw_person add long hair for 2.
    int sex; // 1 male, 2 female
    int birth_day, birth_month, birth_year;
    QColor shirt;
    QColor hair;
};

// An index here also serves as the row in person_list and, because the portraits are added before
// other photos, as the row of that person's portrait in photo_list. Inserting or reordering
// entries therefore moves links and page pictures with them.
const Person people[] = {
    {"Андреев Павел", 1, 12, 3, 1990, QColor(60, 90, 160), QColor(70, 50, 30)},
    {"Белова Ирина", 2, 5, 7, 1990, QColor(200, 60, 80), QColor(200, 160, 60)},
    {"Волков Сергей", 1, 23, 11, 1990, QColor(40, 130, 70), QColor(30, 30, 30)},
    {"Григорьева Анна", 2, 14, 2, 1991, QColor(150, 80, 170), QColor(120, 70, 40)},
    {"Дмитриев Олег", 1, 30, 9, 1990, QColor(200, 140, 40), QColor(90, 60, 30)},
    {"Егорова Мария", 2, 8, 1, 1991, QColor(50, 160, 170), QColor(40, 25, 20)},
    {"Жуков Алексей", 1, 17, 6, 1990, QColor(110, 110, 120), QColor(160, 120, 60)},
    {"Зайцева Ольга", 2, 3, 4, 1990, QColor(230, 120, 40), QColor(60, 40, 25)},
    {"Ильина Татьяна Петровна", 2, 21, 8, 1962, QColor(90, 60, 50), QColor(110, 110, 110)},
    {"Козлов Виктор Иванович", 1, 9, 12, 1958, QColor(50, 50, 70), QColor(150, 150, 150)},
};
// The pupils fill the entries 0 to 7 and the teachers follow at 8 and 9. The teachers are picked
// in main with the literal 8, so a further pupil means changing both numbers.
constexpr int pupil_count = 8;

struct Event
{
    const char *title;
    int day, month, year;
};

// The index ties an event's row, its scene and its file names together: entry 1 gets scenes[1] and
// the files event2_1.jpg to event2_3.jpg. A new event needs an entry in scenes too.
const Event events[] = {
    {"Первое сентября", 1, 9, 2003},   {"Поход на озеро", 14, 6, 2005},  {"Новогодний вечер", 28, 12, 2006},
    {"Последний звонок", 25, 5, 2008}, {"Выпускной вечер", 21, 6, 2008},
};

// Gives a range that begins and ends on the same day. The copy into the end comes last, since
// fields set after it would be missing there.
VIC2_DATE day_date(int day, int month, int year)
{
    VIC2_DATE date;
    date.from.day = day;
    date.from.month = month;
    date.from.year = year;
    date.from.precision = 0;
    date.to = date.from;
    return date;
}

// The figure is drawn around the middle of the head, which is what lands on at; before scaling,
// the body reaches from 30 to 110 below that point and 30 to either side. Callers use this to
// judge how much room a person takes.
void draw_person(QPainter &painter, QPointF at, double scale, const Person &person)
{
    painter.save();
    // Moving before scaling keeps at in the picture's own pixels. The other way round the position
    // would be scaled too: a portrait's (150, 170) at 2.6 would become (390, 442), outside its 300
    // by 400 picture.
    painter.translate(at);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(person.shirt);
    painter.drawRoundedRect(QRectF(-30, 30, 60, 80), 18, 18);
    painter.setBrush(QColor(240, 200, 170));
    painter.drawEllipse(QPointF(0, 0), 26, 30);
    painter.setBrush(person.hair);
    // One curve goes over the top of the head from left to right, the second comes back lower
    // along the forehead, and the area between them is the hair.
    QPainterPath hair;
    hair.moveTo(-28, -2);
    hair.cubicTo(-30, -40, 30, -40, 28, -2);
    hair.cubicTo(20, -22, -20, -22, -28, -2);
    if (person.sex == 2) {
        // The strands hang from y -6 to 34, a little past the chin at 30.
        hair.addRect(-30, -6, 8, 40);
        hair.addRect(22, -6, 8, 40);
    }
    painter.drawPath(hair);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(QPointF(-9, -2), 3, 3);
    painter.drawEllipse(QPointF(9, -2), 3, 3);
    painter.setPen(QPen(QColor(150, 60, 60), 2));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 200
    // over 140 degrees the arc passes 270, the lowest point, which makes a smile.
    painter.drawArc(QRectF(-10, 4, 20, 12), 200 * 16, 140 * 16);
    // Without this the next person would be placed in this one's moved and scaled coordinates.
    painter.restore();
}

// Covers the whole picture, which matters because the caller's image starts with undefined pixels.
// Kinds other than 0, 1 and 2 give the classroom. The lake and the hall take numbers from random,
// the generator main also uses to choose classmates, so changing how many they take changes the
// groups that follow. Pen, brush and font are left as last set.
void draw_scene_background(QPainter &painter, int kind, QRandomGenerator &random)
{
    const QRect all(0, 0, picture_width, picture_height);
    switch (kind) {
    case 0: { // the school yard
        QLinearGradient sky(0, 0, 0, picture_height);
        sky.setColorAt(0, QColor(140, 190, 240));
        sky.setColorAt(1, QColor(220, 235, 250));
        painter.fillRect(all, sky);
        painter.fillRect(QRect(40, 60, 400, 170), QColor(200, 120, 90));
        painter.setBrush(QColor(230, 240, 250));
        painter.setPen(QColor(120, 70, 50));
        // The last window starts at x 60 + 7 * 48 = 396 and ends at 426, inside the wall that ends
        // at 440; the lowest row ends at 209, above the ground at 230.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 8; ++column)
                painter.drawRect(60 + column * 48, 75 + row * 50, 30, 34);
        painter.fillRect(QRect(0, 230, picture_width, 130), QColor(120, 170, 90));
        break;
    }
    case 1: { // a lake in summer
        painter.fillRect(all, QColor(170, 215, 245));
        painter.setBrush(QColor(255, 220, 90));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(400, 60), 30, 30);
        painter.fillRect(QRect(0, 170, picture_width, 60), QColor(70, 130, 190));
        painter.fillRect(QRect(0, 230, picture_width, 130), QColor(110, 160, 70));
        // The trees come after the water and the meadow because they reach down to y 190, over the
        // water that begins at 170.
        painter.setBrush(QColor(40, 110, 50));
        for (int i = 0; i < 6; ++i) {
            // Shifts a tree by 0 to 19 pixels, so the middles stay between 20 and 464.
            const int x = 20 + i * 85 + random.bounded(20);
            painter.drawEllipse(QPointF(x, 150), 26, 40);
        }
        break;
    }
    case 2: { // a hall with a fir tree
        painter.fillRect(all, QColor(70, 60, 110));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 120, 60));
        QPolygonF tree{{380, 40}, {440, 230}, {320, 230}};
        painter.drawPolygon(tree);
        // The coloured lights fall within x 340 to 419 and y 100 to 219, around the tree's lower
        // part.
        for (int i = 0; i < 14; ++i) {
            painter.setBrush(QColor::fromHsv(random.bounded(360), 200, 255));
            painter.drawEllipse(QPointF(340 + random.bounded(80), 100 + random.bounded(120)), 5, 5);
        }
        painter.fillRect(QRect(0, 250, picture_width, 110), QColor(140, 100, 70));
        break;
    }
    default: { // a classroom
        painter.fillRect(all, QColor(235, 225, 200));
        painter.fillRect(QRect(60, 30, 360, 130), QColor(40, 80, 60));
        painter.setPen(QColor(240, 240, 240));
        QFont font = painter.font();
        font.setPixelSize(26);
        painter.setFont(font);
        painter.drawText(QRect(60, 30, 360, 130), Qt::AlignCenter, QStringLiteral("2 + 2 = 4"));
        painter.fillRect(QRect(0, 260, picture_width, 100), QColor(170, 130, 90));
        break;
    }
    }
}

// The numbers in who are indexes into people. The picture is built from back to front: scenery,
// persons in the order of who, then the caption strip over their lower ends.
QImage draw_group_picture(const QList<int> &who, int scene, const QString &caption, QRandomGenerator &random)
{
    QImage image(picture_width, picture_height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw_scene_background(painter, scene, random);
    // One step more than there are persons leaves a gap at both edges. Nine persons give 480 / 10
    // = 48 pixels, just the width of a body at the scale 0.8 used for more than six. An empty who
    // would leave a scene without people.
    const double step = double(picture_width) / (who.size() + 1);
    for (int i = 0; i < who.size(); ++i)
        draw_person(painter, QPointF(step * (i + 1), 205 + (i % 2) * 20), who.size() > 6 ? 0.8 : 1.0,
                    people[who[i]]);
    // The strip is half transparent and comes after the persons: someone at y 225 in full size
    // reaches 335, past the strip's top at 330.
    painter.fillRect(QRect(0, picture_height - 30, picture_width, 30), QColor(0, 0, 0, 120));
    painter.setPen(Qt::white);
    // The classroom scene leaves a 26 pixel font in the painter, so the caption sets its own size,
    // which fits the strip of 30.
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    painter.drawText(QRect(10, picture_height - 30, picture_width - 20, 30), Qt::AlignVCenter, caption);
    return image;
}

// Here who is one index into people, not a list.
QImage draw_portrait(int who)
{
    QImage image(300, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, 400);
    // Steps of 37 degrees give the ten persons the hues 0 to 333, no two alike.
    back.setColorAt(0, QColor::fromHsv((who * 37) % 360, 60, 230));
    back.setColorAt(1, QColor::fromHsv((who * 37) % 360, 90, 160));
    painter.fillRect(image.rect(), back);
    // At 2.6 the body would end at 170 + 110 * 2.6 = 456, so the lower edge at 400 cuts it and a
    // bust remains.
    draw_person(painter, QPointF(150, 170), 2.6, people[who]);
    return image;
}

// Shows the pupils without the teachers. Eight at 74 pixels apart put the last at 578, and half a
// body of 27 ends at 605, within the width of 640; the heads stay below the title's box, which
// ends at 70.
QImage draw_splash_picture()
{
    QImage image(640, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 640, 300);
    back.setColorAt(0, QColor(0, 120, 90));
    back.setColorAt(1, QColor(200, 225, 215));
    painter.fillRect(image.rect(), back);
    for (int i = 0; i < pupil_count; ++i)
        draw_person(painter, QPointF(60 + i * 74, 190), 0.9, people[i]);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 10, 640, 60), Qt::AlignCenter, QStringLiteral("Наш класс 2003–2008"));
    return image;
}

// An album background: a paper-like gradient with a frame and corner ornaments.
QImage draw_background(QColor paper, QColor ink, int seed)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius is the exact distance from the middle to a corner, since 800 and 600 are the
    // sides of a triangle whose longest side is 1000. The darkest tone is thus reached right in
    // the corners.
    QRadialGradient back(800, 600, 1000);
    back.setColorAt(0, paper.lighter(115));
    back.setColorAt(1, paper.darker(115));
    painter.fillRect(image.rect(), back);
    // A generator of its own with a fixed seed gives the same specks in every run and leaves the
    // numbers main draws untouched.
    QRandomGenerator random{quint32(seed)};
    for (int i = 0; i < 4000; ++i) {
        const QColor speck = i % 2 ? paper.darker(106) : paper.lighter(106);
        painter.setPen(speck);
        painter.drawPoint(random.bounded(1600), random.bounded(1200));
    }
    painter.setPen(QPen(ink, 6));
    painter.drawRect(QRectF(10, 8, 1580, 1184));
    painter.setPen(QPen(ink, 2));
    painter.drawRect(QRectF(20, 16, 1560, 1168));
    painter.setBrush(ink);
    // These are the corners of the inner frame: 20 + 1560 = 1580 and 16 + 1168 = 1184. Moving the
    // frame means moving them too.
    for (const QPointF corner : {QPointF(20, 16), QPointF(1580, 16), QPointF(20, 1184), QPointF(1580, 1184)})
        painter.drawEllipse(corner, 14, 14);
    return image;
}

// Writes JPEG whatever the name ends in. The folder has to exist already, since saving does not
// make it.
bool save_picture(const QImage &image, const QString &path)
{
    if (!image.save(path, "JPG", jpeg_quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// Works in a fixed order: folders, the basic rows, photos, links to the title, backgrounds, the
// album's pages, and the information file last. Returns 2 for a missing argument and 1 when a step
// that it checks fails.
int main(int argc, char *argv[])
{
    // Has to be set before the application object, which picks its platform when constructed.
    // Offscreen lets the program run without a display; a value the user has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object is made, because Qt takes its own options out of argc
    // and argv first.
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_class_album <folder>\n");
        return 2;
    }
    // mkpath makes missing parents as well and succeeds for a folder that exists, so the program
    // can run again on the same one.
    QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.mkpath(QStringLiteral("Фото")) || !root.mkpath(QStringLiteral("___Lib/_SPH_"))
        || !root.mkpath(QStringLiteral("___Lib/_STD_"))) {
        std::fprintf(stderr, "cannot make the folders of %s\n", argv[1]);
        return 1;
    }
    // The closing slash is needed because paths are made by plain joining, as with the library
    // folder on the next line.
    const QString album = root.absolutePath() + QLatin1Char('/');
    setup_program_paths({album, album + QStringLiteral("___Lib/")});
    const QString album_folder = archive_folders().album_folder;
    const QString library_folder = archive_folders().library_folder;

    // Must stay a reference: with a copy, the rows would go into an object other than the one
    // current_archive hands out.
    VIC2_BASE &archive = current_archive();
    reset_to_folder(archive, album_folder);
    archive.info_file_path = album_folder + QStringLiteral("Zelvo.klv");
    archive.name = QStringLiteral("Наш класс. Выпуск 2008 года");
    archive.album_kind = 4;

    // The title, the school and the class are added once and first, and the links further down
    // name them as row 0 of their lists.
    archive.add_row(title_list, archive.name, title_list, 1);
    archive.add_row(school_list, QStringLiteral("Школа № 17"), school_list, 1);
    archive.add_row(group_list, QStringLiteral("Класс «А»"), group_list, 1);
    // Gives five school years, from 2003/2004 to 2007/2008. Each runs from 1 September to 31 May
    // of the following year, so the second date uses year + 1.
    for (int year = 2003; year < 2008; ++year) {
        archive.add_row(school_years_list, QStringLiteral("%1/%2 учебный год").arg(year).arg(year + 1),
                        school_years_list, 1);
        VIC2_DATE &date = archive.lists[school_years_list].rows.last().first_date;
        date = day_date(1, 9, year);
        archive.lists[school_years_list].rows.last().second_date = day_date(31, 5, year + 1);
    }
    for (const Person &person : people) {
        // The value add_row returns is used less one as the row's index, here and below.
        const int row = archive.add_row(person_list, QString::fromUtf8(person.name), person.sex, 1) - 1;
        archive.lists[person_list].rows[row].first_date
            = day_date(person.birth_day, person.birth_month, person.birth_year);
        link_rows(person_list, row, group_list, 0);
        link_rows(person_list, row, school_list, 0);
    }
    // Added in the order of the array, as add_photo later gets the array's index as the event's
    // row.
    for (const Event &event : events) {
        const int row = archive.add_row(event_list, QString::fromUtf8(event.title), event_list, 1) - 1;
        archive.lists[event_list].rows[row].first_date = day_date(event.day, event.month, event.year);
        link_rows(event_list, row, group_list, 0);
    }

    // The fixed seed makes the groups and the scenery come out alike in every run.
    QRandomGenerator random(2008);
    int written = 0;
    // The file is written before the row is added, so a failed write leaves no row without a
    // picture. The numbers in who are rows of person_list; an event below 0 means that the photo
    // belongs to none. On false main gives up with 1.
    auto add_photo = [&](const QImage &image, const QString &file_name, const QString &title,
                         const VIC2_DATE &date, const QList<int> &who, int event) {
        const QString path = album_folder + QStringLiteral("Фото/") + file_name;
        if (!save_picture(image, path))
            return false;
        const int row = archive.add_row(photo_list, title, photo_list, 1) - 1;
        set_file_path(archive, photo_list, row, path);
        archive.lists[photo_list].rows[row].first_date = date;
        for (int person : who)
            link_rows(photo_list, row, person_list, person);
        link_rows(photo_list, row, group_list, 0);
        if (event >= 0)
            link_rows(photo_list, row, event_list, event);
        ++written;
        return true;
    };

    // Portraits: one per person.
    for (int i = 0; i < int(std::size(people)); ++i) {
        // The number is padded to two digits, from 01 to 10.
        const QString title = QStringLiteral("ПОРТРЕТ %1").arg(i + 1, 2, 10, QLatin1Char('0'));
        if (!add_photo(draw_portrait(i),
                       QStringLiteral("portrait_%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')), title,
                       day_date(1, 9, 2007), {i}, -1))
            return 1;
    }
    // Three pictures of each event, with changing groups of classmates.
    const int scenes[] = {0, 1, 2, 3, 0};
    // Three photos an event follow the ten portraits, so shot s of event e, both from 0, is photo
    // row 10 + 3 * e + s. The album pages below count on this.
    for (int e = 0; e < int(std::size(events)); ++e) {
        for (int shot = 0; shot < 3; ++shot) {
            QList<int> who;
            // The first shot has all the pupils and takes no random numbers for it, as the test
            // stops at shot == 0. In the others each pupil is in with an even chance.
            for (int p = 0; p < pupil_count; ++p)
                if (shot == 0 || random.bounded(2) == 1)
                    who << p;
            // When chance picked nobody, pupil 1 or 2 stands alone, by the number of the shot.
            if (who.isEmpty())
                who << shot;
            // Only the first and the last event have a teacher: person 8 in the shots 0 and 2,
            // person 9 in shot 1.
            if (e == 0 || e == 4)
                who << (8 + shot % 2); // a teacher
            const Event &event = events[e];
            const QString caption = QString::fromUtf8(event.title) + QStringLiteral(", %1").arg(event.year);
            const QString title
                = QString::fromUtf8(event.title).toUpper() + QStringLiteral(" %1").arg(shot + 1);
            if (!add_photo(draw_group_picture(who, scenes[e], caption, random),
                           QStringLiteral("event%1_%2.jpg").arg(e + 1).arg(shot + 1), title,
                           day_date(event.day, event.month, event.year), who, e))
                return 1;
        }
    }

    // The title row is linked with every row, as the Album's own files have it.
    for (int list = 1; list < archive.lists.size(); ++list)
        for (int row = 0; row < archive.list_size(list); ++row)
            if (list != 6 && !(list == title_list && row == 0))
                link_rows(list, row, title_list, 0);

    // The album backgrounds: "frv" files read by their content, a JPEG and a PNG among them.
    const QString standard = library_folder + QStringLiteral("_STD_/");
    // The format is named because Qt knows no picture type by the ending "frv". The chain stops at
    // the first picture that cannot be written.
    if (!draw_background(QColor(236, 224, 196), QColor(120, 90, 50), 1).save(standard + "A.frv", "JPG", 90)
        || !draw_background(QColor(205, 222, 236), QColor(40, 70, 120), 2).save(standard + "A1.frv", "PNG")
        || !draw_background(QColor(214, 232, 210), QColor(40, 100, 60), 3).save(standard + "A2.frv", "JPG", 90)) {
        std::fprintf(stderr, "cannot write the album backgrounds\n");
        return 1;
    }

    // A three-page album: pictures in the fixed slots, placed freely and turned, and at the
    // default size, with text blocks.
    const int first_event_photo = int(std::size(people));
    // Here row is a row of photo_list, and x is stored as given, so the first page can pass a slot
    // constant in its place. The turn goes into layer_value.
    auto picture = [](int x, int y, int width, int height, int row, int turn = 0) {
        ALBUM_PAGE_SRC_3 source;
        source.left = x;
        source.top = y;
        source.width = width;
        source.height = height;
        source.list = photo_list;
        source.row = row;
        source.layer_value = turn;
        return source;
    };
    auto block = [](int x, int y, const QList<QString> &lines) {
        ALBUM_PAGE_TEXT_3 text;
        text.left = x;
        text.top = y;
        text.lines = lines;
        return text;
    };
    ALBUM_3 class_album;
    class_album.album_type = 1;
    class_album.title = QStringLiteral("Наш класс 2003–2008");
    class_album.font_size = 16;
    class_album.reserved_numbers[3] = 3; // the pictures' soft shadow
    ALBUM_PAGE_3 first;
    first.name = QStringLiteral("Первое сентября 2003");
    first.sources = {picture(album_first_slot, 0, 0, 0, first_event_photo),
                     picture(album_second_slot, 0, 0, 0, first_event_photo + 1)};
    first.text_blocks
        = {block(60, 620, {QStringLiteral("Первый раз в пятый класс"), QStringLiteral("1 сентября 2003 года")})};
    ALBUM_PAGE_3 second;
    second.name = QStringLiteral("Одноклассники");
    second.caption_place = 1;
    // Two rows of four: x runs 70, 450, 830, 1210 and y is 110 or 630, which leaves 50 pixels
    // between pictures 330 wide. Turns repeat as 0, -4, 3. The row i is the portrait of pupil i.
    for (int i = 0; i < pupil_count; ++i)
        second.sources.append(
            picture(70 + (i % 4) * 380, 110 + (i / 4) * 520, 330, 248, i, i % 3 == 1 ? -4 : i % 3 == 2 ? 3 : 0));
    second.text_blocks = {block(380, 20, {QStringLiteral("Одноклассники")})};
    ALBUM_PAGE_3 third;
    third.name = QStringLiteral("Поход на озеро");
    // With ten portraits before them, these are the photo rows 13, 14 and 15, the three shots of
    // event 1. The first two give no place or size; the third is placed freely and turned by 6.
    third.sources = {picture(0, 0, 0, 0, first_event_photo + 3), picture(0, 0, 0, 0, first_event_photo + 4),
                     picture(900, 520, 600, 450, first_event_photo + 5, 6)};
    third.text_blocks = {block(-1, -1, {QStringLiteral("Поход на озеро"), QStringLiteral("14 июня 2005")}),
                         block(640, 60, {QStringLiteral("Палатки, костёр"), QString(), QStringLiteral("и рыбалка")})};
    // The pages go in once they are complete, since the list holds copies and later changes to
    // them would not reach the album.
    class_album.pages = {first, second, third};
    class_album.choose_main_photo(-1);
    archive.albums.append(class_album);
    archive.rebuild_album_rows();

    save_picture(draw_splash_picture(), library_folder + QStringLiteral("Zelvo.jpg"));
    // Written after the rows, links and album are in place. An earlier failure returns before this
    // point, leaving pictures but no information file from this run.
    if (!write_archive_file(archive, archive.info_file_path)) {
        std::fprintf(stderr, "cannot write the information file\n");
        return 1;
    }
    // The count covers the photos from add_photo, 10 portraits and 15 event pictures; the splash
    // picture and the backgrounds are not in it.
    std::printf("%d pictures and %s written\n", written, qPrintable(archive.info_file_path));
    return 0;
}
