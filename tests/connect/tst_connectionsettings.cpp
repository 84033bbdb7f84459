#include <QLabel>
#include <QtTest>

#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "connect/connecttab/connecttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/servicetab/settingspage.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "editing/drives/drivewatch.h"
#include "editing/referencepanel/checklistbox.h"
#include "editing/referencepanel/referencetab.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/referencepanel/setreferencepanel.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "shell/heartbeat.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "windowshots.h"

namespace {

using Editor = TFormADD_EImage;


QStringList checked_player_choices(const ConnectionSettingsPage *page)
{
    QStringList chosen;
    for (const char *name :
         {"RB_setup_internal_program", "RB_setup_external_program", "RB_setup_ask_program"})
        if (QRadioButton *choice = page->findChild<QRadioButton *>(QLatin1String(name)); choice->isChecked())
            chosen << choice->text();
    return chosen;
}

} // namespace

// The connection editor's settings page and the reference panel on its connect tab, as the
// program opens them over a fixture Album with photos and persons: the options every run starts
// with, how the page follows and sets them, and which marked entries the panel links.
class TestConnectionSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir start_folder;
    ConnectionEditorProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeMountTable mounts;
    int anna = 0;

    Editor *editor() const { return program.editor(); }
    ConnectionSettingsPage *settings() const { return editor()->settings_page(); }
    // A control of the settings page by its object name.
    template<class W = QAbstractButton> W *setting(const char *name) const
    {
        return settings()->findChild<W *>(QLatin1String(name));
    }
    template<class W = QWidget> W *control(const char *name) const { return control_of<W>(editor(), name); }
    ReferenceTab *host() const { return editor()->findChild<ReferenceTab *>(); }
    SetReferencePanel &panel() const { return dynamic_cast<SetReferencePanel &>(host()->reference_panel()); }

    // The connect tab with its first page, as the file list shows it once it has entries: the
    // given rows (list 0: a free file) are the main list's entries. Entering the tab leaves only
    // the current entry marked; then all of them are marked, as the user marks them there.
    void show_connect_tab(const LIST_BOX &marked)
    {
        LBIEMV *list = control<LBIEMV>("M1");
        list->clear();
        for (int i = 0; i < marked.count(); ++i) {
            const int row_list = marked.list_at(i);
            const QString free_file = start_folder.path() + QStringLiteral("/free%1.jpg").arg(i);
            list->add_entry(QStringLiteral("entry %1").arg(i), row_list, marked.item_at(i),
                            row_list > 0 ? QString() : free_file, 0);
        }
        editor()->UpdateConnectTabVisibility(false);
        editor()->ShowPage(1);
        QCOMPARE(control<QTabWidget>("PageControl3")->currentWidget(), control("TS_name_ref"));
        list->mark_all();
        editor()->file_manager()->UpdateFileManagerButtons();
        editor()->connect_tab()->UpdateReferencePanel();
    }

private slots:
    void initTestCase()
    {
        program.start_on_root(mounts);
    }

    void cleanupTestCase()
    {
        program.end();
    }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 3;
        options.persons = 2;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        anna = album->add_person(QStringLiteral("Анна"), 2);
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        program->main->show();
    }

    void cleanup()
    {
        program.close_editor(false);
        messages.reset();
        album.reset();
    }

    // ---- Settings

    // Every run starts from the same options, and the first show chooses the file name again.
    void theOptionsAtStart()
    {
        const ConnectionOptions defaults;
        QCOMPARE(defaults.title_file_name, AttachedFileName::name);
        QVERIFY(defaults.ask_player && !defaults.external_player);
        QVERIFY(!defaults.file_date_without_exif);
        QCOMPARE(defaults.exif_comment, ExifComment::none);
        QVERIFY(defaults.attach_small_photos);
        QVERIFY(defaults.warn_outside_album && defaults.ask_video_main_photo && defaults.offer_mark_all);

        QVERIFY(program.open_from_editors_menu());
        const ConnectionSettingsPage *page = settings();
        QVERIFY(setting("RadioButton7")->isChecked());
        QCOMPARE(setting("RadioButton7")->text(), QStringLiteral("Имя файла"));
        QCOMPARE(checked_player_choices(page),
                 QStringList{QStringLiteral("Запрос на выбор программы просмотра/прослушивания")});
        QVERIFY(setting("RadioButton4")->isChecked());
        QCOMPARE(setting("RadioButton4")->text(), QStringLiteral("Не устанавливать дату"));
        QVERIFY(setting("RB_setup_EXIF_comment_NO")->isChecked());
        QCOMPARE(setting("RB_setup_EXIF_comment_NO")->text(),
                 QStringLiteral("Не формировать автоматически комментарий из EXIF"));
        QVERIFY(setting("CheckBoxSmallPhoto")->isChecked());
        QVERIFY(!setting("RB_setup_internal_program")->isEnabled());
        QVERIFY(setting("CheckBox6")->isChecked() && !setting("CheckBox6")->isEnabled());
        QVERIFY(!setting("CheckBox7")->isChecked() && !setting("CheckBox7")->isEnabled());
        QVERIFY(setting<QWidget>("Label34")->isHidden() && setting("RadioButton1")->isHidden()
                && setting("RadioButton2")->isHidden());
    }

    // The player question with its box cleared sets the flags so; the page opened from a menu
    // shows them: the standard program as "Внешней программой", the built-in player as no choice.
    void thePlayerQuestionsAnswer_data()
    {
        QTest::addColumn<bool>("standard_program");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Стандартная программа") << true << QStringList{QStringLiteral("Внешней программой")};
        QTest::newRow("Встроенный плэйер") << false << QStringList{};
    }
    void thePlayerQuestionsAnswer()
    {
        QFETCH(bool, standard_program);
        QFETCH(QStringList, shown);
        QVERIFY(program.open_from_editors_menu());
        editor()->state.options.ask_player = false;
        editor()->state.options.external_player = standard_program;
        editor()->N58Click();
        QCOMPARE(checked_player_choices(settings()), shown);
        // What the page shows is what it stores back.
        QTest::mouseClick(setting("CheckBox1"), Qt::LeftButton);
        QVERIFY(!editor()->state.options.ask_player);
        QCOMPARE(editor()->state.options.external_player, standard_program);
        editor()->state.options = ConnectionOptions();
        editor()->N58Click();
    }

    // A click changes its option at once; an option a question's check box cleared shows cleared
    // the next time the page is opened from a menu, on the service tab.
    void clicksAndMenusKeepThePageAndOptionsTogether()
    {
        QVERIFY(program.open_from_editors_menu());
        editor()->N58Click();
        QTest::mouseClick(setting("RB_setup_EXIF_comment2"), Qt::LeftButton);
        QCOMPARE(editor()->state.options.exif_comment, ExifComment::without_them);
        QTest::mouseClick(setting("CheckBoxSmallPhoto"), Qt::LeftButton);
        QVERIFY(!editor()->state.options.attach_small_photos);
        setting("CheckBoxBasked")->click();
        QVERIFY(!program_settings().delete_to_recycle_bin);
        setting("CheckBoxBasked")->click();
        QVERIFY(program_settings().delete_to_recycle_bin);

        editor()->state.options.warn_outside_album = false; // as the warning's own check box does
        QVERIFY(setting("CheckBox9")->isChecked());
        editor()->N58Click();
        QVERIFY(!setting("CheckBox9")->isChecked());
        QCOMPARE(control<QTabWidget>("PageControlTotalAdd")->currentWidget(), control("TabSheet11"));
        // The page scrolls on a low screen: its tab is the scroll area that holds it.
        QWidget *settings_tab = control<QTabWidget>("PageControlService")->currentWidget();
        QVERIFY(settings_tab && settings_tab->isAncestorOf(settings()));
        QCOMPARE(control<QTabWidget>("PageControlService")
                     ->tabText(control<QTabWidget>("PageControlService")->indexOf(settings_tab)),
                 QStringLiteral("Настройки подключения"));
        save_shot(editor(), QStringLiteral("connection-editor-settings"));

        // Nothing is kept beyond the run's options: a new set of options is the defaults again.
        editor()->state.options = ConnectionOptions();
        editor()->N58Click();
        QVERIFY(setting("RB_setup_EXIF_comment_NO")->isChecked());
        QVERIFY(setting("CheckBoxSmallPhoto")->isChecked());
    }

    // ---- The reference panel on the connect tab

    // Only rows are targets: marking free files alone hides the panel.
    void theMarkedRowsAreTheTargets_data()
    {
        QTest::addColumn<QList<int>>("lists");
        QTest::addColumn<int>("targets");
        QTest::newRow("free files only") << QList<int>{0, 0} << 0;
        QTest::newRow("a photo and a free file") << QList<int>{photo_list, 0} << 1;
        QTest::newRow("two photos") << QList<int>{photo_list, photo_list} << 2;
    }
    void theMarkedRowsAreTheTargets()
    {
        QFETCH(QList<int>, lists);
        QFETCH(int, targets);
        QVERIFY(program.open_from_editors_menu());
        LIST_BOX marked;
        for (int i = 0; i < lists.size(); ++i)
            marked.add(lists[i], i + 1);
        show_connect_tab(marked);
        QCOMPARE(panel().targets().count(), targets);
        QCOMPARE(host()->PanelSetRef->isVisible(), targets > 0);
    }

    // Nothing marked any more empties the targets and hides the panel: a tick then reaches no row.
    void unmarkingEmptiesTheTargets()
    {
        QVERIFY(program.open_from_editors_menu());
        LIST_BOX marked;
        marked.add(photo_list, 0);
        show_connect_tab(marked);
        QTest::mouseClick(host()->SB_ppl_ref, Qt::LeftButton);
        QVERIFY(host()->PanelSetRef->isVisible());
        QCOMPARE(panel().targets().count(), 1);

        editor()->state.marked_entries.clear();
        editor()->connect_tab()->UpdateReferencePanel();
        QCOMPARE(panel().targets().count(), 0);
        QVERIFY(!host()->PanelSetRef->isVisible());
        // A tick on the hidden panel's list changes no reference of the photo marked before.
        host()->CLB_ref->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(row_reference_count(photo_list, 0, person_list), 0);
    }

    // Ticking a person links every marked photo with it, both ways.
    void tickingLinksTheMarkedPhotos()
    {
        QVERIFY(program.open_from_editors_menu());
        LIST_BOX marked;
        marked.add(photo_list, 0);
        marked.add(photo_list, 1);
        marked.add(0, 0);
        show_connect_tab(marked);
        QTest::mouseClick(host()->SB_ppl_ref, Qt::LeftButton);
        QCOMPARE(host()->CLB_ref->count(), row_count(person_list));
        host()->CLB_ref->item(0)->setCheckState(Qt::Checked);
        for (int photo : {0, 1}) {
            QCOMPARE(row_reference_count(photo_list, photo, person_list), 1);
            QCOMPARE(referenced_row(photo_list, photo, person_list, 0), 0);
        }
        QCOMPARE(row_reference_count(person_list, 0, photo_list), 2);
    }

    // A dismissed menu of further lists leaves the shown list's button pressed.
    void aDismissedMenuKeepsTheShownList()
    {
        QVERIFY(program.open_from_editors_menu());
        LIST_BOX marked;
        marked.add(photo_list, 2);
        show_connect_tab(marked);
        QTest::mouseClick(host()->SB_ppl_ref, Qt::LeftButton);
        QTimer::singleShot(0, host(), [] {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                menu->close();
        });
        QTest::mouseClick(host()->SB_other_ref, Qt::LeftButton);
        QVERIFY(host()->SB_ppl_ref->isChecked());
        QVERIFY(!host()->SB_other_ref->isChecked());
        QCOMPARE(host()->other_lists_menu_open, 0);
        QCOMPARE(panel().current_list(), person_list);
    }

    // The connect tab with a marked photo that shows a person: the panel lists the persons with
    // that person ticked.
    void theConnectTabWithReferences()
    {
        QVERIFY(program.open_from_editors_menu());
        LIST_BOX marked;
        marked.add(photo_list, 2);
        show_connect_tab(marked);
        QTest::mouseClick(host()->SB_ppl_ref, Qt::LeftButton);
        const int line = anna; // the persons in row order
        QCOMPARE(host()->CLB_ref->item(line)->text(), QStringLiteral("Анна"));
        QCOMPARE(host()->CLB_ref->item(line)->checkState(), Qt::Checked);
        QCOMPARE(host()->CLB_ref->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(control<QTabWidget>("PageControl3")->tabText(0),
                 QStringLiteral("Подключение/редактирование"));
        save_shot(editor(), QStringLiteral("connection-editor-connect-references"));
        // Closing forgets the marks.
        editor()->close();
        QCOMPARE(editor()->state.marked_entries.count(), 0);
    }

    // The file service hosts the same panel: its reference tab binds it back to its own controls.
    void theFileServiceTakesThePanelBack()
    {
        QVERIFY(program.open_from_editors_menu());
        editor()->close();
        ReferenceTab *service_tab = program->file_service->window->reference_tab;
        service_tab->bind_reference_panel();
        QVERIFY(panel().ref_panel_split_switch());
        service_tab->SB_ppl_refClick();
        QCOMPARE(service_tab->CLB_ref->count(), row_count(person_list));
        QVERIFY(service_tab->SB_ppl_ref->isChecked());
    }
};

QTEST_MAIN(TestConnectionSettings)
#include "tst_connectionsettings.moc"
