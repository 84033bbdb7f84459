// libFuzzer target of the whole information-file reader: the bytes are an information file as
// it lies on disk, read by read_archive_file itself, whole (first byte even) or only its header
// (first byte odd). Whatever the bytes: no crash, no sanitizer report, memory by what the file
// holds; a refused file leaves the archive as it was; a file read whole and written back reads
// again and writes back to the same bytes.
//
// Its seeds (the sample Album's file, a file with everything the records hold, and files of the
// older versions the reader converts) are written by the target itself:
//   KELVARA_FUZZ_SEEDS=folder bench/fuzz_infofile
// then, for instance:
//   bench/fuzz_infofile corpus folder -runs=1000000 -rss_limit_mb=2048
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/kinship.h"
#include "storage/archivestream.h"
#include "storage/infofile.h"

namespace {

void require(bool condition)
{
    if (!condition)
        abort();
}

// The reader tells the person at the screen about damaged files; here nobody is there.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

struct Place
{
    std::unique_ptr<QTemporaryDir> dir;
    QString input;
    QString first;
};

Place &place()
{
    static Place p;
    return p;
}

QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool put_file(const QString &path, const char *data, qsizetype size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data, size) == size;
}

// ---------------------------------------------------------------- seeds

// A file as the layout of a version stores it: an empty list in every slot but the persons',
// which holds two persons referencing each other, a photo in list 1, the kinship matrix, the
// reserved texts, the scratch date, the options, the folders and the settings.
QByteArray old_version_file(int version)
{
    clear_output_stream();
    const int lists = 21;
    write_number(lists);
    write_number(3);
    write_number(version);
    write_number(0);
    write_number(0);
    if (version >= 350) {
        write_int_list(std::vector<int>{1, 1});
        write_text_list(QStringList{QString(), QString(), QString()});
        for (int i = 0; i < 3; ++i)
            write_text_list(QStringList{QStringLiteral("комментарий")});
    } else {
        for (int i = 0; i < lists; ++i)
            write_number(0);
        write_text_list(QStringList{QStringLiteral("старый комментарий")});
    }
    write_number(0);
    write_text(QStringLiteral("Выпуск"));
    write_text(QStringLiteral("C:/путь/Zelvo.klv"));
    write_number(0);
    write_number(1);
    auto plain_date = [version](int day, int month, int year) {
        write_number(year);
        write_number(0);
        write_number(day);
        write_number(month);
        write_number(0);
        write_number(0);
        write_number(0);
        write_number(0);
        write_number(0);
        write_number(-1);
        write_number(0);
        write_text(QString());
        (void)version;
    };
    auto row = [&](const QString &title, int list_with_refs, const std::vector<int> &refs) {
        write_number(-1);
        write_number(0);
        write_text(title);
        write_text(list_with_refs == 7 ? QStringLiteral("Фото/1.JPG") : QString());
        write_text(QString());
        write_text(QString());
        write_number(11); // one group reference
        write_number(1);
        write_number(0);
        if (version >= 230) {
            write_number(0);
            write_number(version >= 322 ? 500 : 6); // optional; secret before 322
            write_number(0);
            write_number(1); // map points
            write_number(1);
            for (int v = 0; v < 7; ++v)
                write_number(v);
        }
        plain_date(8, 9, 1983);
        write_number(0);
        write_number(0);
        write_number(1);
        plain_date(1, 9, -1);
        if (version >= 290)
            write_int_list(std::vector<int>{2, 0});
        write_text_list(QStringList{QStringLiteral("строка")});
        if (version >= 301) {
            write_number(2);
            write_text_list(QStringList{QStringLiteral("Минск"), QString()});
        } else {
            write_number(1);
            for (int i = 0; i < 14; ++i)
                write_text(i == 0 ? QStringLiteral("Минск") : QString());
            write_text_list(QStringList{QStringLiteral("ул. Мира")});
        }
        for (int k = 0; k < lists; ++k)
            write_int_list(k == list_with_refs ? refs : std::vector<int>());
    };
    for (int slot = 0; slot < lists; ++slot) {
        if (slot != 1 && slot != 7) {
            write_number(0);
            if (version >= 300)
                write_text(QString());
        } else {
            write_number(1);
            write_text(slot == 1 ? QStringLiteral("фото") : QStringLiteral("Личности"));
            write_number(0);
            write_number(0);
            if (version < 300) {
                plain_date(1, 1, 2000);
                plain_date(1, 1, 2000);
            }
            if (slot == 1) {
                write_number(1);
                row(QStringLiteral("Фото 1"), 7, {0, 1});
            } else {
                write_number(2);
                row(QStringLiteral("Иванов"), 1, {0});
                row(QStringLiteral("Петрова"), 1, {0});
            }
            if (version >= 280)
                write_number(0);
        }
        write_text(QStringLiteral("000_PIC.sph"));
    }
    // Albums: an old one before 315, else one of the current layout.
    write_number(1);
    if (version < 315) {
        write_number(1);
        write_number(1);
        write_number(0);
        write_text_list(QStringList{QStringLiteral("Подпись")});
        write_number(0);
        write_text(QStringLiteral("Старый альбом"));
        write_number(0);
    } else {
        for (int i = 0; i < 8; ++i)
            write_number(i == 7 ? 0 : i);
        write_text(QStringLiteral("Альбом"));
        write_text(QString());
        for (int i = 0; i < 4; ++i)
            write_number(i);
        write_number(1);
        write_text(QStringLiteral("Страница"));
        write_number(0);
        write_number(0);
        write_number(1);
        for (int i = 0; i < 8; ++i)
            write_number(i == 4 ? 1 : 0);
        write_number(1);
        for (int i = 0; i < 5; ++i)
            write_number(i);
        write_text_list(QStringList{QStringLiteral("текст")});
    }
    // The kinship matrix: pairs from 322, every cell before.
    write_number(2);
    if (version >= 322) {
        write_int_list(std::vector<int>{1, 5});
        write_int_list(std::vector<int>{0, 6});
    } else {
        for (int cell : {0, 5, 6, 0})
            write_number(cell);
    }
    const int group = version >= 314 ? 9 : 10;
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < group; ++i)
            write_text(QStringLiteral("t%1").arg(i));
    for (int i = 0; i < 7; ++i)
        write_text(QStringLiteral("s%1").arg(i));
    plain_date(5, 3, 2000);
    write_number(-1);
    write_number(1);
    write_number(0);
    for (int slot = 0; slot < 21; ++slot) {
        write_number(slot == 7 ? 1 : 0);
        if (slot == 7) {
            write_text(QStringLiteral("Страница людей"));
            write_int_list(std::vector<int>{1});
        }
    }
    write_int_list(std::vector<int>{0, 0, 0, 0, 0, 0, 0});
    QByteArray content = output_stream + stream_trailer;
    clear_output_stream();
    substitute_bytes(content, 0, 0, 0);
    return content;
}

void write_seed(const QString &folder, const QString &name, const QByteArray &file, char mode)
{
    QByteArray input(1, mode);
    input += file;
    put_file(QDir(folder).filePath(name), input.constData(), input.size());
}

void write_seeds(const QString &folder)
{
    QDir().mkpath(folder);
    // The sample Album's file, as make_class_album writes it.
    const QString sample = QStringLiteral(KELVARA_SOURCE_DIR "/examples/class-album/Zelvo.klv");
    const QByteArray sample_bytes = file_bytes(sample);
    if (!sample_bytes.isEmpty()) {
        write_seed(folder, QStringLiteral("sample_album"), sample_bytes, 0);
        write_seed(folder, QStringLiteral("sample_album_header"), sample_bytes, 1);
    }
    for (int version : {229, 230, 280, 290, 300, 301, 314, 315, 321, 322, 323, 349, 350})
        write_seed(folder, QStringLiteral("version_%1").arg(version), old_version_file(version), 0);
}

// ---------------------------------------------------------------- one input

// A small archive already in memory, as a read would find it.
const VIC2_BASE &archive_in_memory()
{
    static const VIC2_BASE archive = [] {
        VIC2_BASE a;
        a.name = QStringLiteral("в памяти");
        a.add_row(7, QStringLiteral("Иванов"), 1, 1);
        a.add_row(1, QStringLiteral("Фото"), 1, 1);
        a.set_mutual_reference(7, 0, 1, 0, true);
        return a;
    }();
    return archive;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    current_archive();
    build_substitution_table();
    const QByteArray seeds = qgetenv("KELVARA_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        write_seeds(QString::fromLocal8Bit(seeds));
        exit(0);
    }
    // The files live in memory where the system has such a folder.
    Place &p = place();
    p.dir = QDir(QStringLiteral("/dev/shm")).exists()
        ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/fuzz_infofile-XXXXXX"))
        : std::make_unique<QTemporaryDir>();
    p.input = p.dir->filePath(QStringLiteral("Zelvo.klv"));
    p.first = p.dir->filePath(QStringLiteral("written.klv"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const Place &p = place();
    const bool header_only = (data[0] & 1) != 0;
    require(put_file(p.input, reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));

    VIC2_BASE archive = archive_in_memory();
    if (!read_archive_file(archive, p.input, header_only ? 1 : 0)) {
        require(archive == archive_in_memory());
        return 0;
    }
    if (header_only)
        return 0;
    // What a read gives, written, reads again; and that read writes the same bytes.
    require(write_archive_file(archive, p.first));
    const QByteArray written = file_bytes(p.first);
    VIC2_BASE again;
    require(read_archive_file(again, p.first) == 1);
    require(write_archive_file(again, p.first));
    require(file_bytes(p.first) == written);
    return 0;
}
