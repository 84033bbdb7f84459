/*
 * Sets up a copy page over a small album and makes files and photo rows for it to work on. A wait
 * window variant breaks off a copy part way through.
 */
#include "copypagefixture.h"

#include <QDir>
#include <QFile>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

namespace {

fixture::AlbumOptions album_options()
{
    fixture::AlbumOptions options;
    options.archive = true;
    options.photos = 1;
    return options;
}

} // namespace

CopyPageFixture::CopyPageFixture()
    : album(album_options())
{
    QDir().mkpath(camera());
    drop_attached_file_index(); // no rows of an earlier Album
    page = std::make_unique<CopyPage>(state, host);
    page->resize(1000, 700);
    state.copy_page_shown = true;
}

CopyPageFixture::~CopyPageFixture()
{
    page.reset();
}

QString CopyPageFixture::make_file(const QString &path, qint64 size)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    if (size <= 0) {
        file.write("kelvara test file");
    } else {
        // Written in blocks of 1048576 bytes, the last one cut short: 2500000 bytes make two full
        // blocks and 402848 more.
        const QByteArray block(1 << 20, 'k');
        for (qint64 left = size; left > 0; left -= block.size())
            file.write(block.constData(), qMin<qint64>(left, block.size()));
    }
    return path;
}

int CopyPageFixture::connect_photo(const QString &path, const QString &title)
{
    VIC2_BASE &archive = current_archive();
    VIC2_ELEMENT photo;
    photo.reset_as(title, 1);
    // The count before the append is the new row's index, which lets the photo name itself as its
    // main photo.
    const int row = archive.lists[1].row_count();
    photo.main_photo = row;
    archive.append_row(1, photo);
    set_file_path(archive, 1, row, path);
    archive.change_count = 0;
    return row;
}

int EscInsideAFile::update_wait(const QString &text, int resize, int percent)
{
    // Called for its recording only: its result is dropped, so queued update answers have no
    // effect here.
    FakeUserInterface::update_wait(text, resize, percent);
    // Percentages 0, 40, 70 are answered 0, 2, 0, and answered_at stays 40.
    if (answered_at < 0 && percent > 0 && percent < 100) {
        answered_at = percent;
        return 2;
    }
    return 0;
}
