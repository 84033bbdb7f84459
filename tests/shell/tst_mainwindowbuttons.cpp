#include <QtTest>

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "../services/modaldriver.h"
#include "connect/commenteditor/editcommentform.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "listedit/refanddate/setrefanddateform.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "services/dropdownmenu.h"
#include "services/sharedservicewindows.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/shellmodule.h"
#include "shell/viewer/photovideoviewer.h"
#include "startfixture.h"
#include "texts/catalogue_texts.h"

// The main window's command buttons and keys on the sample Album lead to their commands: the
// menus show under their titles, the commands whose windows are not built say so.
class TestMainWindowButtons : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;

    std::unique_ptr<SampleAlbumStart> program;
    ModalDriver<TFormMenu1> menu;

private slots:
    void initTestCase()
    {
        shared_windows.make_dropdown_menu();
        shared_windows.install();
    }

    void init()
    {
        program = std::make_unique<SampleAlbumStart>();
        QVERIFY(program->started());
        QCOMPARE(program->main_window()->commands->show_full_editors, 0);
        QCOMPARE(program->main_window()->commands->full_editors_key_armed, 0);
        shown_messages.clear();
    }
    void cleanup() { program.reset(); }

    void buttonsOpenTheirMenus_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("editors") << QStringLiteral("SB_EDIT") << QStringLiteral("Вызов редактора");
        QTest::newRow("search and dates")
            << QStringLiteral("SB_next_functions") << QStringLiteral("Поиск, Подбор, Даты");
    }
    void buttonsOpenTheirMenus()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QString seen;
        menu.when_shown([&](TFormMenu1 *w) { seen = w->LabelTitle->text(); });
        QTest::mouseClick(program->main_window()->findChild<QToolButton *>(button), Qt::LeftButton);
        QVERIFY(menu.did_run());
        QCOMPARE(seen, title);
        QVERIFY(shown_messages.isEmpty());
    }

    // "Комментарий к Альбому" opens the Album's comment in the comment editor; what is applied
    // there is the Album's comment and counts one change.
    void albumCommentOpensTheCommentEditor()
    {
        QToolButton *control = program->main_window()->findChild<QToolButton *>(QStringLiteral("SB_info"));
        QVERIFY(control);
        QVERIFY(control->isEnabled());
        const int changes = current_archive().change_count;
        QString caption;
        ModalDriver<TFormEditComment> editor;
        editor.when_shown([&](TFormEditComment *w) {
            caption = w->LabelCaption->text();
            w->Memo1->setPlainText(QStringLiteral("Наш класс"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(control, Qt::LeftButton);
        QVERIFY(editor.did_run());
        QCOMPARE(caption, QStringLiteral("  Комментарий к Альбому"));
        QCOMPARE(current_archive().comments[0].lines, QStringList{QStringLiteral("Наш класс")});
        QVERIFY(current_archive().change_count > changes);
        QVERIFY(shown_messages.isEmpty());
    }

    // The row's references button opens the reference and date editor on the main window's row,
    // with the way on to the main editor.
    void rowReferencesOpenTheEditor()
    {
        main_current_list = sample_person_list;
        main_current_row = 0;
        QString caption;
        bool main_editor_button = false;
        ModalDriver<TFormSetRefAndDate> editor;
        editor.when_shown([&](TFormSetRefAndDate *w) {
            caption = w->windowTitle();
            main_editor_button = w->SB_SE->isVisible();
            QTest::mouseClick(w->SB_CANCEL, Qt::LeftButton);
        });
        QTest::mouseClick(program->main_window()->SB_EDIT_ref, Qt::LeftButton);
        QVERIFY(editor.did_run());
        QCOMPARE(caption, QStringLiteral("Редактирование [") + row_title(sample_person_list, 0) + QLatin1Char(']'));
        QVERIFY(main_editor_button);
        QVERIFY(shown_messages.isEmpty());
    }

    // "Строки списков Альбома" offers every row of the lists 7 to 14 in the row picker, its
    // title over the list; the row the user picks is the main window's row from then on.
    void allListsPickARow()
    {
        LIST_BOX expected;
        for (int list = 7; list <= 14; ++list)
            for (int row = 0; row < row_count(list); ++row)
                expected.add(list, row);
        QVERIFY(expected.count() > 3);
        LIST_BOX offered;
        QString caption = QStringLiteral("-");
        QString title;
        ModalDriver<TFormSelectFromLB> picker;
        picker.when_shown([&](TFormSelectFromLB *w) {
            w->widget->to_list_box(offered);
            caption = w->windowTitle();
            title = w->widget->caption_label->text();
            LbiemvListBox *lines = w->widget->list_box;
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(2)).center());
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(program->main_window()->findChild<QToolButton *>(QStringLiteral("SB_all_lists")),
                          Qt::LeftButton);
        QVERIFY(picker.did_run());
        QCOMPARE(offered, expected);
        QCOMPARE(caption, QString());
        QCOMPARE(title, QStringLiteral("Строки списков Альбома"));
        QCOMPARE(main_current_list, expected.list_at(2));
        QCOMPARE(main_current_row, expected.item_at(2));
        QVERIFY(shown_messages.isEmpty());
    }

    // "Все фото" opens the photo and video viewer on every photo.
    void allPhotosOpenTheViewer()
    {
        QTest::mouseClick(program->main_window()->SB_all_photo, Qt::LeftButton);
        TFormVP_24 *viewer = program->program->shell->viewer.get();
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->item_count, row_count(sample_photo_list));
        QVERIFY(shown_messages.isEmpty());
        viewer->close_viewer();
    }

    void keysOfTheWindowSwitchTheFullEditors_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("full");
        QTest::newRow("F11, F9") << QList<int>{Qt::Key_F11, Qt::Key_F9} << 1;
        QTest::newRow("F11, F5, F9") << QList<int>{Qt::Key_F11, Qt::Key_F5, Qt::Key_F9} << 0;
    }
    void keysOfTheWindowSwitchTheFullEditors()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, full);
        for (const int key : keys)
            QTest::keyClick(program->main_window(), Qt::Key(key));
        QCOMPARE(program->main_window()->commands->show_full_editors, full);
    }
};

QTEST_MAIN(TestMainWindowButtons)
#include "tst_mainwindowbuttons.moc"
