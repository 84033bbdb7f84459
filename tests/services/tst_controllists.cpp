/*
 * Drives the list box, check row, drive, folder, window enabling and popup menu helpers on real Qt
 * widgets and compares what they leave behind. The archive rows, the photo row and the fake
 * interface are set up once, before the first test, and shared by the tests after it. Qt Test runs
 * the slots in the order they are declared, and the check row tests depend on that, because one of
 * them leaves extra references in the shared archive. The fake interface logs its calls as text,
 * so a test can check which windows were asked for and in what order. Temporary folders give the
 * folder tests known contents.
 */
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include <optional>

#include "fakeuserinterface.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/waitwindow.h"
#include "services/checkrows.h"
#include "services/drivefolderboxes.h"
#include "services/listboxselection.h"
#include "services/modaldriver.h"
#include "services/popupatcursor.h"
#include "services/windowenable.h"

namespace {

// The wait and message windows stand in: "show:<text>", "update:<text>", "close",
// "message:<text>".
std::optional<FakeUserInterface> ui;

// Holds the folder of the latest fake_lister call, so that a test can tell the installed lister
// was the one asked.
QString lister_folder;
// Appends two fixed paths without touching the disk. The names are joined straight on, so the
// folder must end with a slash: "/data/" gives "/data/deep/one.jpg".
void fake_lister(const QString &folder, QStringList &paths)
{
    lister_folder = folder;
    paths.append(folder + QStringLiteral("deep/one.jpg"));
    paths.append(folder + QStringLiteral("two.jpg"));
}

// Reads the captions from top to bottom, so one comparison checks text, order and number of lines
// together.
QStringList line_texts(const QListWidget &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts.append(box.item(i)->text());
    return texts;
}

// Gives one flag per line, in line order. A partly checked line would count as false, since just
// Qt::Checked gives true.
QList<bool> line_marks(const QListWidget &box)
{
    QList<bool> marks;
    for (int i = 0; i < box.count(); ++i)
        marks.append(box.item(i)->checkState() == Qt::Checked);
    return marks;
}

// Walks the rows upwards, so the result is in ascending order whatever order the lines were
// selected in.
QList<int> selected_rows(const QListWidget &box)
{
    QList<int> rows;
    for (int i = 0; i < box.count(); ++i)
        if (box.item(i)->isSelected())
            rows.append(i);
    return rows;
}

// Creates the parent folders first, because QFile::open does not create them. A failed QVERIFY
// here returns from this helper alone; the calling test is marked as failed but goes on.
void make_file(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

class TestControlLists : public QObject
{
    Q_OBJECT
    int photo = -1;

private slots:
    // Links the photo to rows 0 and 2 of list 7 and to row 0 of list 8. Row 1 of list 7 stays
    // unlinked on purpose: the check row tests need one candidate that is not a reference of the
    // photo.
    void initTestCase()
    {
        // The fake is built here and not as a plain global, so it does not exist before main has
        // created the application. The tests reach it through ui-> without a check, which holds
        // because this slot runs first.
        ui.emplace();
        VIC2_BASE &archive = current_archive();
        archive.add_row(7, QStringLiteral("Иванов"), 7, 1);
        archive.add_row(7, QStringLiteral("Петров"), 7, 1);
        archive.add_row(7, QStringLiteral("Сидоров"), 7, 1);
        archive.add_row(8, QStringLiteral("5А"), 8, 1);
        archive.add_row(1, QStringLiteral("Фото"), 1, 1);
        // Has to follow the add_row for list 1 directly: it takes the index of the last row there,
        // which is the photo just added.
        photo = last_row_index(1);
        QVERIFY(photo >= 0);
        QVERIFY(archive.set_mutual_reference(1, photo, 7, 0, true));
        QVERIFY(archive.set_mutual_reference(1, photo, 7, 2, true));
        QVERIFY(archive.set_mutual_reference(1, photo, 8, 0, true));
    }
    // Runs before each test, so the call log a test compares holds its own calls only.
    void init() { ui->calls.clear(); }

    // ---- list boxes

    void singleSelection_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("current");
        QTest::newRow("a line") << 2 << true << 2;
        QTest::newRow("none") << -1 << false << -1;
        // A line number past the end still returns true but leaves no line current, unlike -1,
        // which returns false.
        QTest::newRow("past the end") << 9 << true << -1;
    }
    void singleSelection()
    {
        QFETCH(int, n);
        QFETCH(bool, result);
        QFETCH(int, current);
        QListWidget box;
        box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        // Starts from a current line, so the rows expecting -1 show that the earlier selection was
        // really taken away.
        box.setCurrentRow(1);
        QCOMPARE(select_list_box_index(&box, n, true), result);
        QCOMPARE(box.currentRow(), current);
        // The expected selection follows from the current row: 2 gives the list {2}, and -1 gives
        // an empty list.
        QCOMPARE(selected_rows(box), current >= 0 ? QList<int>{current} : QList<int>{});
    }

    // In a multi-selection box the last argument decides what happens to lines already selected:
    // false keeps them, true drops them.
    void multiSelection()
    {
        QListWidget box;
        box.setSelectionMode(QAbstractItemView::MultiSelection);
        box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        box.item(1)->setSelected(true);
        box.item(3)->setSelected(true);
        // Rows 1 and 3 are selected beforehand, so adding row 2 without clearing must give 1, 2,
        // 3.
        QVERIFY(select_list_box_index(&box, 2, false));
        QCOMPARE(selected_rows(box), (QList<int>{1, 2, 3}));
        QCOMPARE(box.currentRow(), 2);
        QVERIFY(select_list_box_index(&box, 0, true));
        QCOMPARE(selected_rows(box), QList<int>{0});
        QCOMPARE(box.currentRow(), 0);
        box.item(3)->setSelected(true);
        // NoUpdate moves the current line without touching the selection. Rows 0 and 3 are now
        // both selected with row 3 current, which is the state reselect_list_box_item has to
        // reduce to row 3 alone.
        box.selectionModel()->setCurrentIndex(box.model()->index(3, 0), QItemSelectionModel::NoUpdate);
        reselect_list_box_item(&box);
        QCOMPARE(selected_rows(box), QList<int>{3});
        // With -1 the call reports false, yet it still clears the selection.
        QVERIFY(!select_list_box_index(&box, -1, true));
        QVERIFY(selected_rows(box).isEmpty());
    }

    // ---- the check list of rows

    void fillUncheckAndRemove()
    {
        QListWidget box;
        // possible_references is a global shared with the code under test, so the test empties it
        // before filling it.
        possible_references.clear();
        possible_references.add(7, 0);
        possible_references.add(7, 1);
        possible_references.add(7, 2);
        // Set to the last entry so that the check after the removal can show it is left at 2, even
        // though only two entries remain.
        possible_references.current_index = 2;
        fill_check_rows(&box);
        QCOMPARE(
            line_texts(box),
            (QStringList{QStringLiteral("Иванов"), QStringLiteral("Петров"), QStringLiteral("Сидоров")}));
        QCOMPARE(line_marks(box), (QList<bool>{false, false, false}));

        box.setCurrentRow(-1);
        remove_selected_check_row(&box); // no line selected: nothing
        QCOMPARE(possible_references.count(), 3);

        box.item(0)->setCheckState(Qt::Checked);
        box.item(2)->setCheckState(Qt::Checked);
        box.setCurrentRow(1);
        remove_selected_check_row(&box);
        QCOMPARE(possible_references.count(), 2);
        // item_at gives the archive row, not the position in the box: after the removal, position
        // 1 holds row 2.
        QCOMPARE(possible_references.item_at(0), 0);
        QCOMPARE(possible_references.item_at(1), 2);
        QCOMPARE(possible_references.current_index, 2);
        QCOMPARE(line_texts(box), (QStringList{QStringLiteral("Иванов"), QStringLiteral("Сидоров")}));
        QCOMPARE(line_marks(box), (QList<bool>{true, true}));

        uncheck_all_check_rows(&box);
        QCOMPARE(line_marks(box), (QList<bool>{false, false}));
        // Empties the box and possible_references together; the two are parallel lists and must
        // keep the same length.
        clear_check_rows(&box);
        QCOMPARE(possible_references.count(), 0);
        QCOMPARE(box.count(), 0);
    }

    // Lines come in two groups: first the entries already in possible_references, then the photo's
    // references that were not among them. Here that is row 1 of list 7 and the photo itself,
    // followed by rows 0 and 2 of list 7 and row 0 of list 8, five lines in total.
    void checkRowsOfARow()
    {
        QListWidget box;
        box.addItem(QStringLiteral("старое"));
        possible_references.clear();
        possible_references.add(7, 1);
        possible_references.add(1, photo);
        // A copy for comparison: the call may use the global list while it works but must leave it
        // as it found it. The rows behind the lines come back through set instead.
        const LIST_BOX before = possible_references;
        // 7 is a value the call does not produce, so the 1 checked below must have been written by
        // it.
        int done = 7;
        LIST_BOX set;
        build_check_rows_for(1, photo, &box, done, &set);
        QCOMPARE(done, 1);
        QCOMPARE(line_texts(box),
                 (QStringList{QStringLiteral("Петров"),
                              QStringLiteral("[") + list_name(1) + QStringLiteral("]Фото"),
                              QStringLiteral("Иванов"), QStringLiteral("Сидоров"), QStringLiteral("5А")}));
        // The first two lines are mere candidates and stay unmarked; the three linked rows are
        // marked.
        QCOMPARE(line_marks(box), (QList<bool>{false, false, true, true, true}));
        QCOMPARE(set.count(), 5);
        QCOMPARE(set.list_at(4), 8);
        QVERIFY(possible_references == before);
        // With this few references the wait window is closed without having been shown.
        QCOMPARE(ui->calls, QStringList{QStringLiteral("close")});
    }

    // Neither pair names a row: list 0 is refused even with a usable row number, and row -1 even
    // in a list that exists.
    void checkRowsOfNoRow_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::newRow("list 0") << 0 << 1;
        QTest::newRow("negative row") << 7 << -1;
    }
    void checkRowsOfNoRow()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QListWidget box;
        box.addItem(QStringLiteral("остаётся"));
        // A refused call must write nothing: done keeps its 7, the old line stays in the box, and
        // the wait window is not even closed.
        int done = 7;
        build_check_rows_for(list, row, &box, done, nullptr);
        QCOMPARE(done, 7);
        QCOMPARE(box.count(), 1);
        QVERIFY(ui->calls.isEmpty());
    }

    // Two lists with 301 and 302 references must bring up the wait window once, not once per list.
    // The references to list 9 stay in the archive afterwards, so tests that count the photo's
    // references have to be declared above this one.
    void manyReferencesShowTheWaitWindowOnce()
    {
        VIC2_BASE &archive = current_archive();
        // Rows of list 9 are addressed from the count before the loop, so rows already there would
        // do no harm. List 10 is addressed from 0 and therefore has to be empty at the start.
        const int first = row_count(9);
        for (int i = 0; i < 301; ++i) {
            archive.add_row(9, QStringLiteral("Событие %1").arg(i), 9, 1);
            archive.set_mutual_reference(1, photo, 9, first + i, true);
        }
        for (int i = 0; i < 302; ++i) {
            archive.add_row(10, QStringLiteral("Год %1").arg(i), 10, 1);
            archive.set_mutual_reference(1, photo, 10, i, true);
        }
        possible_references.clear();
        QListWidget box;
        int done = 0;
        build_check_rows_for(1, photo, &box, done, nullptr);
        QCOMPARE(done, 1);
        QCOMPARE(ui->calls,
                 (QStringList{QStringLiteral("show:Создание списка ..."), QStringLiteral("close")}));
        // 606 lines: the three references from initTestCase plus those of lists 9 and 10.
        QCOMPARE(box.count(), 3 + 301 + 302);
        // Takes the references to list 10 away again; the rows themselves stay in that list.
        for (int i = 0; i < 302; ++i)
            QVERIFY(archive.set_mutual_reference(1, photo, 10, i, false));
    }

    // ---- drives and folders

    void driveListByVolume()
    {
        DriveComboBox drives;
        // The volumes are handed in rather than read from the machine, so the result does not
        // depend on what is mounted where the test runs.
        drives.set_volumes(
            {MountedVolume{QStringLiteral("/"), QStringLiteral("/dev/sda1"), QStringLiteral("ext4")},
             MountedVolume{QStringLiteral("/media/nobody/NOWHERE/"), QStringLiteral("/dev/sdz1"),
                           QStringLiteral("vfat")}});
        QCOMPARE(drives.count(), 2);
        QCOMPARE(drives.itemText(1), QStringLiteral("NOWHERE"));
        QCOMPARE(selected_drive_letter(&drives), QString()); // nothing selected
        QCOMPARE(selected_drive_letter(nullptr), QString());
        // The trailing slash may be missing from the argument. The call also selects the line it
        // finds, as the next check shows.
        QCOMPARE(drive_combo_index(&drives, QStringLiteral("/media/nobody/NOWHERE")), 1);
        QCOMPARE(selected_drive_letter(&drives), QStringLiteral("/media/nobody/NOWHERE/"));
        // The root must match as a whole: "/other/" lies below "/" but is no volume root, so the
        // answer is -1 and the selection is cleared.
        QCOMPARE(drive_combo_index(&drives, QStringLiteral("/other/")), -1);
        QCOMPARE(drives.currentIndex(), -1);
        select_drive_letter(&drives, QStringLiteral("/media/nobody/NOWHERE/photos/a.jpg"));
        QCOMPARE(drives.currentIndex(), 1);
        select_drive_letter(&drives, QStringLiteral("/home/anna/a.jpg"));
        QCOMPARE(drives.currentIndex(), 0);
    }

    // A drive change either moves the folder list to the volume's root or, when the volume cannot
    // be reached, tells the user and puts the drive box back.
    void goingToADrive()
    {
        QTemporaryDir dir;
        DirectoryListBox folders;
        folders.set_directory(dir.path());
        DriveComboBox drives;
        drives.set_volumes(
            {MountedVolume{QStringLiteral("/"), QStringLiteral("/dev/sda1"), QStringLiteral("ext4")},
             MountedVolume{QStringLiteral("/media/nobody/NOWHERE/"), QStringLiteral("/dev/sdz1"),
                           QStringLiteral("vfat")}});
        go_to_selected_drive(&drives, &folders); // nothing selected: nothing happens
        QVERIFY(ui->calls.isEmpty());

        drives.setCurrentIndex(1); // a volume that is not mounted
        go_to_selected_drive(&drives, &folders);
        QCOMPARE(ui->calls, QStringList{QStringLiteral("message:Пожалуйста, вставьте диск в дисковод")});
        // The failed change must not move the folder list.
        QCOMPARE(folders.directory(), dir.path() + QLatin1Char('/'));
        QCOMPARE(drives.currentIndex(), 0); // back on the folder's own volume

        drives.setCurrentIndex(0);
        go_to_selected_drive(&drives, &folders);
        QCOMPARE(folders.directory(), QStringLiteral("/"));
        // Checks only that a missing drive box is tolerated.
        go_to_selected_drive(nullptr, &folders);
    }

    // The first call replaces the control it is given, and the second, with both flags the other
    // way round, keeps it and only moves and shows it.
    void creatingTheDriveList()
    {
        QTemporaryDir dir;
        DirectoryListBox folders;
        folders.set_directory(dir.path());
        QWidget owner;
        owner.setObjectName(QStringLiteral("FormFiles"));
        QWidget panel(&owner);
        panel.setObjectName(QStringLiteral("PP_drives"));
        panel.resize(300, 40);
        // An unusual pixel size, so that finding 17 on the new control proves the font came from
        // the panel.
        QFont font = panel.font();
        font.setPixelSize(17);
        panel.setFont(font);
        DriveComboBox *drives = new DriveComboBox(&panel);
        // A QPointer turns null when its object is deleted, which is how the test sees that the
        // old control is gone.
        QPointer<DriveComboBox> old = drives;
        const int index = create_drive_folder_boxes(drives, &folders, &owner, &panel, false, true, -100, 7);
        QVERIFY(!old);
        QVERIFY(drives);
        // The name is built from "DCB", the owner's object name and the panel's object name.
        QCOMPARE(drives->objectName(), QStringLiteral("DCBFormFilesPP_drives"));
        QCOMPARE(drives->parentWidget(), &panel);
        // A negative x counts from the right: in the 300 px panel the control spans 110 to 200, so
        // it ends 100 px short of the right edge.
        QCOMPARE(drives->geometry().topLeft(), QPoint(110, 7));
        QCOMPARE(drives->width(), 90);
        QVERIFY(drives->isHidden());
        QCOMPARE(drives->font().pixelSize(), 17);
        QCOMPARE(drives->cursor().shape(), Qt::PointingHandCursor);
        // The temporary folder may sit on any real volume, so the expected root is worked out from
        // the mounted ones, and the index is checked through the root it stands for.
        const QString root = volume_root_of(dir.path() + QLatin1Char('/'), mounted_volumes());
        QVERIFY(!root.isEmpty());
        QCOMPARE(drives->root_at(index), root);
        QCOMPARE(drives->currentIndex(), -1); // the selection is left alone

        DriveComboBox *same = drives;
        QCOMPARE(create_drive_folder_boxes(drives, &folders, &owner, &panel, true, false, 5, 2), index);
        QCOMPARE(drives, same);
        QCOMPARE(drives->geometry().topLeft(), QPoint(5, 2));
        QVERIFY(!drives->isHidden());
    }

    // Follows the folder box, the file box attached to it and the two path collectors through one
    // small folder tree.
    void foldersUnderTheCurrentOne()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        QDir().mkpath(root + QStringLiteral("Альбом/Класс"));
        QDir().mkpath(root + QStringLiteral("backup"));
        make_file(root + QStringLiteral("b.txt"));
        make_file(root + QStringLiteral("a.jpg"));
        DirectoryListBox folders;
        FileListBox files;
        // Attached before set_directory, so that changing the folder also fills the file list.
        folders.file_list = &files;
        folders.set_directory(root);
        QCOMPARE(folders.directory(), root);
        // The lines start with the root folder and lead down to the current folder, which is the
        // current line; its sub-folders come after it.
        QCOMPARE(folders.line_path(0), QStringLiteral("/"));
        QCOMPARE(folders.line_path(folders.currentRow()), root);
        QStringList paths;
        // Only direct sub-folders count, so "Альбом/Класс" is left out. "backup" comes first
        // because Latin letters sort before Cyrillic ones.
        QCOMPARE(selected_folder_paths(&folders, paths), 2);
        QCOMPARE(paths, (QStringList{root + QStringLiteral("backup/"), root + QStringLiteral("Альбом/")}));
        QCOMPARE(files.count(), 2);

        paths.clear();
        QCOMPARE(collect_folder_files(&folders, false, root, paths), 2);
        // The files come back sorted by name, although b.txt was created first, and the
        // sub-folders are not among them.
        QCOMPARE(paths, (QStringList{root + QStringLiteral("a.jpg"), root + QStringLiteral("b.txt")}));

        // Activating a sub-folder's line goes there; the file list follows.
        QListWidgetItem *line = folders.item(folders.count() - 1);
        // Emitting the signal by hand stands in for the user's activation. The last line is
        // "Альбом", the last sub-folder in sort order.
        emit folders.itemActivated(line);
        QCOMPARE(folders.directory(), root + QStringLiteral("Альбом/"));
        QCOMPARE(files.count(), 0);
        // paths still holds the two files from before, so getting exactly one entry shows that the
        // call replaces the list.
        QCOMPARE(selected_folder_paths(&folders, paths), 1);
        QCOMPARE(paths, QStringList{root + QStringLiteral("Альбом/Класс/")});

        // Without a current line there is no folder to look in, and the list is emptied as well.
        folders.setCurrentRow(-1);
        QCOMPARE(selected_folder_paths(&folders, paths), 0);
        QVERIFY(paths.isEmpty());
    }

    // A sub-folder whose name is no valid text has its line, a replacement character standing for
    // the byte, and its line goes there.
    void aFolderNamedWithBytesThatAreNoTextHasItsLine()
    {
        // Declared ahead of the guard below and so destroyed after it: the odd folder is gone by
        // the time the temporary folder removes itself.
        QTemporaryDir dir;
        const QString root = dir.path() + QLatin1Char('/');
        // The byte e9 followed by nothing is not valid UTF-8. The name is kept as raw bytes and
        // passed to mkdir, since a QString could not carry it unchanged.
        const QByteArray raw = QFile::encodeName(root) + QByteArray("odd\xe9");
        QCOMPARE(::mkdir(raw.constData(), 0700), 0);
        // The temporary folder's own removal cannot see names that are no text.
        const auto remove_odd = qScopeGuard([raw] { ::rmdir(raw.constData()); });
        QDir().mkpath(root + QStringLiteral("plain"));
        DirectoryListBox folders;
        folders.set_directory(root);
        const QString shown = root + QStringLiteral("odd") + QChar(0xfffd) + QLatin1Char('/');
        QStringList paths;
        QCOMPARE(selected_folder_paths(&folders, paths), 2);
        QCOMPARE(paths, (QStringList{shown, root + QStringLiteral("plain/")}));
        // The two sub-folders are the last two lines, "odd" before "plain", so the second line
        // from the end is the odd one.
        emit folders.itemActivated(folders.item(folders.count() - 2));
        QCOMPARE(folders.directory(), shown);
    }

    void collectingRecursively()
    {
        // A leftover entry that must not survive a search.
        QStringList paths{QStringLiteral("старое")};
        QCOMPARE(collect_folder_files(nullptr, true, QStringLiteral("/data/"), paths), 0);
        // The wait window opens and closes even when nothing is found. The folder is put straight
        // after the three dots of its text.
        QCOMPARE(
            ui->calls,
            (QStringList{QStringLiteral("show:Поиск файлов в папке .../data/"), QStringLiteral("close")}));
        // Without the editor's lister the plain walk finds the files below the folder.
        QTemporaryDir dir;
        const QString root = dir.path() + QStringLiteral("/");
        QVERIFY(QDir().mkpath(root + QStringLiteral("deep")));
        make_file(root + QStringLiteral("deep/one.jpg"));
        make_file(root + QStringLiteral("two.jpg"));
        QCOMPARE(collect_folder_files(nullptr, true, root, paths), 2);
        // The plain walk gives a folder's own files before those of its sub-folders. fake_lister
        // answers in the opposite order, so the first path tells which of the two did the work.
        QCOMPARE(paths,
                 (QStringList{root + QStringLiteral("two.jpg"), root + QStringLiteral("deep/one.jpg")}));
        install_recursive_file_lister(fake_lister);
        QCOMPARE(collect_folder_files(nullptr, true, QStringLiteral("/data/"), paths), 2);
        QCOMPARE(lister_folder, QStringLiteral("/data/"));
        QCOMPARE(paths.first(), QStringLiteral("/data/deep/one.jpg"));
        // Takes the lister out again, so it does not stay in force for later searches.
        install_recursive_file_lister(nullptr);
        // A search without sub-folders reads from the folder box, so with none given it finds
        // nothing.
        QCOMPARE(collect_folder_files(nullptr, false, QStringLiteral("/data/"), paths), 0);
    }

    // ---- enabling windows

    void enablingWindowsBySlot()
    {
        QWidget window;
        QVERIFY(register_window_enable_slot(14, &window));
        // These numbers take no window; -1 lies outside the range altogether.
        for (int slot : {0, 5, 6, 8, 9, 10, 11, 16, -1})
            QVERIFY(!register_window_enable_slot(slot, &window));
        set_window_enabled(14, false);
        QVERIFY(!window.isEnabled());
        // The flag has the opposite sense to the argument: enabling with false stores 1, enabling
        // with true stores 0.
        QCOMPARE(window_disabled_flags[14], 1);
        QCOMPARE(window_enable_windows[14].data(), &window);
        set_window_enabled(14, true);
        QVERIFY(window.isEnabled());
        QCOMPARE(window_disabled_flags[14], 0);
        // Mixes numbers out of range, such as -3 and 40, with slots that hold no window. None of
        // them may reach the window registered at 14.
        for (int slot : {-3, 0, 2, 5, 11, 15, 16, 40})
            set_window_enabled(slot, false); // no window there, or none found yet: nothing
        QVERIFY(window.isEnabled());
    }

    // ---- a window's own menu at the mouse

    void menuAtTheMouse_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("offset");
        // Offsets from the pointer at (400, 300): "near" opens at (395, 295), "above" at (399,
        // 210) and "given" at (412, 303).
        QTest::newRow("near") << 0 << QPoint(-5, -5);
        QTest::newRow("above") << 1 << QPoint(-1, -90);
        QTest::newRow("given") << 2 << QPoint(12, 3);
    }
    void menuAtTheMouse()
    {
        QFETCH(int, kind);
        QFETCH(QPoint, offset);
        QMenu menu;
        QAction *first = menu.addAction(QStringLiteral("Первый"));
        menu.addAction(QStringLiteral("Второй"));
        bool triggered = false;
        connect(first, &QAction::triggered, this, [&triggered] { triggered = true; });
        // Fixes the pointer, since the expected positions are counted from it.
        QCursor::setPos(400, 300);
        QPoint shown_at;
        PopupDriver<QMenu> driver;
        // The popup call does not return until the menu closes, so the keys have to be set up
        // beforehand. Down highlights the first line and Return chooses it, which ends the call.
        driver.when_shown([&shown_at](QMenu *popup) {
            shown_at = popup->pos();
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QAction *chosen = kind == 0 ? popup_menu_near_cursor(&menu)
            : kind == 1             ? popup_menu_above_cursor(&menu)
                                    : popup_menu_at_cursor(&menu, 12, 3);
        QVERIFY(driver.did_run());
        // The choice arrives in two ways, as the returned action and through its triggered signal.
        QCOMPARE(chosen, first);
        QVERIFY(triggered);
        QCOMPARE(shown_at, QPoint(400, 300) + offset);
        // Without a menu the call returns null at once and waits for nothing.
        QVERIFY(!popup_menu_at_cursor(nullptr, 0, 0));
    }
};

QTEST_MAIN(TestControlLists)
#include "tst_controllists.moc"
