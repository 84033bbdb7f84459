/*
 * Makes the program compose its long messages and checks that the message window shows them whole.
 * The table in composers() holds one way to obtain each text: some functions return it directly,
 * while others show it themselves and are caught by recorded(). shownWhole then puts the text into
 * the real message window and compares what can be seen with what was composed. initTestCase has
 * to set the folders first, because the texts are composed only while a test row runs.
 */
#include <QtTest>

#include <functional>
#include <memory>

#include "albums/editor/pagetextquestion.h"
#include "archive/archiveerasing.h"
#include "connect/coding/photoencoding.h"
#include "connect/duplicates/duplicatefinder.h"
#include "connect/servicetab/outsidefiles.h"
#include "fixturemessages.h"
#include "imageviews/smallphotos/unreadablephotos.h"
#include "mainwindowfixture.h"
#include "model/archivefolders.h"
#include "model/inexactdate.h"
#include "model/programsettings.h"
#include "model/rowrecords.h"
#include "shell/startarchive.h"
#include "shownmessage.h"
#include "storage/attachedfileindex.h"
#include "storage/holdablepaths.h"

namespace {

const QString album = QStringLiteral("/home/ученица/Kelvara/Выпуск 2021 года/");

// A path of the Album as a photo of a class's day has it.
QString photo_path(int i)
{
    // The number is padded to two digits, so 7 gives IMG_20210911_101507.JPG and the paths of one
    // list are equally long up to i = 99.
    return album + QStringLiteral("Фото/2021-09-11 Линейка/IMG_20210911_1015%1.JPG").arg(i, 2, 10, QLatin1Char('0'));
}

// Callers ask for 40 paths, far more than the nine lines the window can show, so a text that
// simply listed them all could not pass.
QStringList photo_paths(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths.append(photo_path(i));
    return paths;
}

// The one message the call shows, as the recorder in place of the message window took it.
QString recorded(const std::function<void()> &call)
{
    fixture::MessageRecorder messages(fixture::Unanswered::no);
    call();
    // value(0) gives an empty string when the call showed nothing; shownWhole then fails on its
    // check for an empty text instead of reading past the list's end.
    return messages.texts().value(0);
}

// A message by name, with the function that composes it. The function is stored and not its text,
// so that building the table composes nothing.
struct Composer
{
    const char *name;
    bool check_box; // the message comes with the check box against showing it again
    std::function<QString()> text;
};

const QList<Composer> &composers()
{
    // Built at the first call and unchanged after it, so the indexes that shownWhole_data hands
    // out still mean the same entries when shownWhole looks them up.
    static const QList<Composer> table{
        {"question before encoding, names kept", false,
         [] {
             return recorded([] {
                 bool asked = false;
                 confirm_replacing_sources(false, false, asked);
             });
         }},
        {"question before encoding, names replaced", false,
         [] {
             return recorded([] {
                 bool asked = false;
                 confirm_replacing_sources(false, true, asked);
             });
         }},
        {"Album file refused, a copy kept", false,
         [] {
             return refused_file_text(album + QStringLiteral("Zelvo.klv"),
                                      album + QStringLiteral("Zelvo.klv.не прочитан 2024-05-17 09-41-12"),
                                      album + QStringLiteral("___Lib/Backup/"));
         }},
        {"Album file refused, no copy", false,
         [] {
             return refused_file_text(album + QStringLiteral("Zelvo.klv"), QString(),
                                      album + QStringLiteral("___Lib/Backup/"));
         }},
        {"photos that cannot be read", false, [] { return unreadable_photos_text(photo_paths(40)); }},
        {"files the Album cannot hold", false, [] { return unholdable_files_text(photo_paths(40)); }},
        {"small photos left after the erase", false,
         [] { return leftover_small_photos_question(photo_paths(40)); }},
        {"file date differs", true,
         [] {
             return recorded([] {
                 VIC2_DATE row_date;
                 VIC2_DATE file_date;
                 reset_date(row_date);
                 reset_date(file_date);
                 int setting = 1;
                 report_already_attached_file(photo_path(1), row_date, file_date, true, setting);
             });
         }},
        {"files outside the Album, some missing", false,
         [] {
             // Each count has one digit fewer than the one before, and the sizes are long as well;
             // the total and the first kind do not fit into 32 bits, so a narrower type on the way
             // would spoil the figures.
             OutsideFileSizes sizes;
             sizes.count = 12345;
             sizes.outside = 1234;
             sizes.missing = 123;
             sizes.missing_removable = 12;
             sizes.total = 123456789012;
             sizes.by_kind[path_kind_absolute] = 12345678901;
             sizes.by_kind[path_kind_in_album_parent] = 1234567890;
             sizes.by_kind[path_kind_other_removable] = 123456789;
             return outside_files_text(sizes);
         }},
        {"files whose size cannot be read", false, [] { return unreadable_sizes_text(photo_paths(40)); }},
        {"page text of twelve lines", false,
         [] {
             // Twelve lines are three more than the window shows, so the question cannot simply
             // repeat the whole page text.
             QList<QString> lines;
             for (int i = 1; i <= 12; ++i)
                 lines.append(QStringLiteral("Строка %1 подписи к странице").arg(i));
             return page_text_delete_question(lines);
         }},
    };
    return table;
}

} // namespace

// The messages the program composes of a text and paths, lists of files or counts, at their
// longest: the program's own message window, which shows at most nine lines, shows each whole,
// every line of it and none cut at its edge.
class TestComposedMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The current folders are read, changed in two places and set again, which leaves the
        // other fields as they were.
        ArchiveFolders folders = archive_folders();
        folders.album_folder = album;
        folders.library_folder = album + QStringLiteral("___Lib/");
        set_archive_folders(folders);
        program_settings().check_file_date = 1;
    }

    void shownWhole_data()
    {
        QTest::addColumn<int>("composer");
        for (int i = 0; i < composers().size(); ++i)
            QTest::newRow(composers()[i].name) << i;
    }
    void shownWhole()
    {
        QFETCH(int, composer);
        const QString text = composers()[composer].text();
        QVERIFY(!text.isEmpty());
        // The check box is passed on because the message has to fit in the form in which the user
        // gets it.
        const ShownMessage shown = show_in_message_window(text, composers()[composer].check_box);
        // Comparing line by line finds a line that is missing or broken differently; the list of
        // cut lines finds one that is there but runs past the edge.
        QCOMPARE(shown.lines, message_text_lines(text));
        QCOMPARE(shown.cut, QStringList());
    }
};

// The smallest screen the program's windows are laid out for.
int main(int argc, char *argv[])
{
    TestComposedMessages test;
    return run_tests_on_screen(test, 1024, 768, argc, argv);
}

#include "tst_composedmessages.moc"
