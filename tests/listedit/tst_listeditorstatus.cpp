#include <QtTest>

#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

#include "app/program.h"
#include "builtprogram.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/rowpage.h"
#include "listedit/statustab/playertab.h"
#include "listedit/statustab/rowstatustabs.h"
#include "listedit/statustab/statustab.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "shell/mainwindow.h"
#include "shell/windows/listeditwindows.h"
#include "sourcefolders.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "windowshots.h"

namespace {

using Editor = TFormListEditor_v3;

const QString secret_warning_check = QStringLiteral("Не показывать это сообщение в дальнейшем");

QString secret_warning(const QString &title)
{
    return QStringLiteral("У строки\n[ ") + title
           + QStringLiteral(" ],\n которая стала НЕ секретной,\nимеются ссылки на секретные источники.");
}

} // namespace

// The row page's status tab and player tab over a fixture Album: the marks of the edited row, the
// warning when a row stops being secret while it refers to secret files, and how a video is
// played.
class TestListEditorStatus : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    Editor *editor() const { return program->list_edit->list_editor.get(); }
    ListEditorStatusTab *status() const { return editor()->row_status_tabs->status_tab; }
    ListEditorPlayerTab *player() const { return editor()->row_status_tabs->player_tab; }
    QTabWidget *bottom() const { return editor()->row_page->PageControlLE_bottom; }

    // The editor on the row page of (list, row), with the tab shown.
    void open_tab(int list, int row, QWidget *tab)
    {
        list_edit_windows().open_list_editor(list, row, QString());
        editor()->go_to_editor_row(list, row, true);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditString);
        QCOMPARE(editor()->state.editor_row, row);
        bottom()->setCurrentWidget(tab);
        QCOMPARE(bottom()->currentWidget(), tab);
    }

    // A secret row of the list that refers to a secret photo.
    int secret_row_with_secret_photo(int list, const QString &title)
    {
        int row = 0;
        if (list == person_list)
            row = album->add_person(title);
        else
            row = album->add_file_row(list, title, title + QStringLiteral(".txt"));
        archive_row(list, row)->secret = 1;
        archive_row(photo_list, 0)->secret = 1;
        current_archive().set_mutual_reference(list, row, photo_list, 0, true);
        current_archive().change_count = 0;
        return row;
    }

    // A copy of the sample Album read as the current archive.
    void read_sample_album()
    {
        messages.reset();
        album.reset();
        album = fixture::load_sample_album();
        QVERIFY(album);
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    }

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        messages.reset();
        album.reset();
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 2;
        options.persons = 1;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        program->main->show();
    }

    void cleanup()
    {
        if (editor()->isVisible())
            editor()->close();
        messages.reset();
        album.reset();
    }

    // The three statuses, captioned for the list, store 0, 5 and 2.
    void theStatusesAreStored_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::newRow("a person made optional") << int(person_list) << "Свойства строки" << 1
                                                << "Необязательная строка" << 5;
        QTest::newRow("a person made special") << int(person_list) << "Свойства строки" << 2 << "Особая строка" << 2;
        QTest::newRow("a person made ordinary") << int(person_list) << "Свойства строки" << 0 << "Обычная строка"
                                                << 0;
        QTest::newRow("a photo made optional") << int(photo_list) << "Свойства файла" << 1 << "Необязательное" << 5;
        QTest::newRow("a photo made special") << int(photo_list) << "Свойства файла" << 2 << "Особое" << 2;
        QTest::newRow("a photo made ordinary") << int(photo_list) << "Свойства файла" << 0
                                               << "Обычное фото/видео/..." << 0;
    }
    void theStatusesAreStored()
    {
        QFETCH(int, list);
        QFETCH(QString, caption);
        QFETCH(int, button);
        QFETCH(QString, text);
        QFETCH(int, stored);
        // A value none of the buttons stands for: none is checked, and the click writes its own.
        archive_row(list, 0)->status = 3;
        open_tab(list, 0, status());
        QCOMPARE(bottom()->tabText(bottom()->indexOf(status())), caption);
        QRadioButton *buttons[] = {status()->RB_32_status_STD, status()->RB_32_status_BAD,
                                   status()->RB_32_status_SPEC};
        for (QRadioButton *radio : buttons)
            QVERIFY(!radio->isChecked());
        QCOMPARE(buttons[button]->text(), text);
        buttons[button]->click();
        QCOMPARE(int(archive_row(list, 0)->status), stored);
        QVERIFY(buttons[button]->isChecked());
        QVERIFY(current_archive().change_count > 0);
    }

    // The document group only for photos, the illustration group for photos and sounds.
    void theGroupsFollowTheList_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("illustration");
        QTest::newRow("photos") << int(photo_list) << true << true;
        QTest::newRow("sounds") << int(sound_list) << false << true;
        QTest::newRow("persons") << int(person_list) << false << false;
    }
    void theGroupsFollowTheList()
    {
        QFETCH(int, list);
        QFETCH(bool, document);
        QFETCH(bool, illustration);
        if (list == sound_list)
            album->add_file_row(sound_list, QStringLiteral("song"), QStringLiteral("song.mp3"));
        open_tab(list, 0, status());
        QCOMPARE(status()->GB_doc->isVisible(), document);
        QCOMPARE(status()->GB_illustration->isVisible(), illustration);
    }

    // A secret person that refers to a secret photo, made ordinary, is warned about until the
    // warning's box is ticked; the change stands either way.
    void aPersonLeavingSecrecyIsWarned()
    {
        const int row = secret_row_with_secret_photo(person_list, QStringLiteral("Иванов"));
        open_tab(person_list, row, status());
        QVERIFY(status()->RB_32_is_secret->isChecked());
        messages->check_answers = {0};
        status()->RB_32_not_secret->click();
        QCOMPARE(int(archive_row(person_list, row)->secret), 0);
        QCOMPARE(messages->messages.size(), 1);
        const FakeUserInterface::Message &warning = messages->messages.first();
        QCOMPARE(warning.caption, QStringLiteral("Предупреждение"));
        QCOMPARE(warning.text, secret_warning(QStringLiteral("Иванов")));
        QCOMPARE(warning.check_text, secret_warning_check);
        QCOMPARE(warning.ok_code, 3);
        QCOMPARE(warning.style, 2);

        // Again, the box ticked this time: the third time says nothing.
        status()->RB_32_is_secret->click();
        messages->check_answers = {1};
        status()->RB_32_not_secret->click();
        QCOMPARE(messages->messages.size(), 2);
        status()->RB_32_is_secret->click();
        status()->RB_32_not_secret->click();
        QCOMPARE(messages->messages.size(), 2);
        QCOMPARE(int(archive_row(person_list, row)->secret), 0);
        status()->secret_warning_silenced = 0;
    }

    // Rows of the file lists never warn.
    void fileRowsNeverWarn()
    {
        const int row = secret_row_with_secret_photo(other_file_list, QStringLiteral("doc"));
        open_tab(other_file_list, row, status());
        QVERIFY(status()->RB_32_is_secret->isChecked());
        status()->RB_32_not_secret->click();
        QCOMPARE(int(archive_row(other_file_list, row)->secret), 0);
        QVERIFY(messages->messages.isEmpty());
    }

    // A photo that is a page of a multipage photo (illustration mark 2) keeps its mark through
    // clicks that leave the illustration choice as it was.
    void thePageMarkStaysUnlessTheChoiceChanges_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mark");
        QTest::newRow("a status") << "RB_32_status_BAD" << 2;
        QTest::newRow("the secret mark") << "RB_32_is_secret" << 2;
        QTest::newRow("the illustration choice as it was") << "RB_32_only_illustration" << 2;
        QTest::newRow("an ordinary file") << "RB_32_std" << 0;
    }
    void thePageMarkStaysUnlessTheChoiceChanges()
    {
        QFETCH(QString, button);
        QFETCH(int, mark);
        archive_row(photo_list, 1)->illustration_only = 2;
        open_tab(photo_list, 1, status());
        QVERIFY(status()->RB_32_only_illustration->isChecked());
        auto *radio = status()->findChild<QRadioButton *>(button);
        QVERIFY(radio);
        radio->click();
        QCOMPARE(int(archive_row(photo_list, 1)->illustration_only), mark);
    }

    // A video the player cannot show goes to its associated program, with no choice; another may
    // choose, and a changed choice is a change of the archive.
    void theVideoPlayer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("forced");
        QTest::newRow("MOV") << "clip.mov" << true;
        QTest::newRow("AVI") << "clip.avi" << false;
    }
    void theVideoPlayer()
    {
        QFETCH(QString, file);
        QFETCH(bool, forced);
        const int row = album->add_file_row(video_list, QStringLiteral("clip"), file);
        open_tab(video_list, row, player());
        QVERIFY(bottom()->isTabVisible(bottom()->indexOf(player())));
        QCOMPARE(int(archive_row(video_list, row)->external_player), forced ? 1 : 0);
        QCOMPARE(player()->RB_use_external->isEnabled(), !forced);
        QCOMPARE(player()->RB_internal_player->isEnabled(), !forced);
        QCOMPARE(player()->RB_use_external->isChecked(), forced);
        if (forced)
            return;
        current_archive().change_count = 0;
        player()->RB_use_external->click();
        QCOMPARE(int(archive_row(video_list, row)->external_player), 1);
        QVERIFY(current_archive().change_count > 0);
    }

    // The player tab is offered for videos and sounds only.
    void thePlayerTabOnlyForMedia()
    {
        open_tab(person_list, 0, status());
        QVERIFY(!bottom()->isTabVisible(bottom()->indexOf(player())));
    }

    // On a copy of the sample Album: a person marked secret on its status tab (saved as a picture
    // when KELVARA_SHOTS is set).
    void onTheSampleAlbum()
    {
        read_sample_album();
        QVERIFY(row_count(person_list) > 0);
        open_tab(person_list, 0, status());
        editor()->setGeometry(20, 40, 1560, 940);
        status()->RB_32_is_secret->click();
        QVERIFY(status()->RB_32_is_secret->isChecked());
        QCOMPARE(int(archive_row(person_list, 0)->secret), 1);
        save_shot(editor(), QStringLiteral("63-row-secret"));
        save_screen(QStringLiteral("63-row-secret"));
    }
};

QTEST_MAIN(TestListEditorStatus)
#include "tst_listeditorstatus.moc"
