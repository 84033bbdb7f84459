#include <QtTest>

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "builtprogram.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/albumservicepage.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/loadsettingspage.h"
#include "listedit/listeditor/servicepage.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "imageviews/imageview.h"
#include "services/formscaling.h"
#include "shell/mainwindow.h"
#include "shell/windows/listeditwindows.h"
#include "windowstandins.h"

namespace {

using Editor = TFormListEditor_v3;

// The quick viewer, recorded.
class QuickViewerWindows : public StandInWindows
{
public:
    int list = 0;
    int row = -1;
    void show_small_view_row(int l, int r) override
    {
        list = l;
        row = r;
    }
};

// The size of a control's font in points, whether it is kept in points or in pixels.
double font_points(const QWidget *control)
{
    const QFont font = control->font();
    return font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : font.pointSizeF();
}

} // namespace

// The list editor's start settings ("Загрузка") and its font buttons, as the program opens the
// editor over a fixture Album with photos, persons and groups.
class TestListEditorStart : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    Editor *editor() const { return program->list_edit->list_editor.get(); }
    ListEditorLoadPage *load_page() const { return editor()->service_page->load_page; }
    ListEditorAlbumPage *album_page() const { return editor()->service_page->album_page; }

    void open_load_page()
    {
        list_edit_windows().open_list_editor(person_list, 0, QString());
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetService);
        editor()->service_page->show_sub_page(ServiceSubPage::load);
        QVERIFY(editor()->service_page->sub_page_shown(ServiceSubPage::load));
    }

    QStringList load_lines() const
    {
        QStringList lines;
        for (int i = 0; i < load_page()->ListBoxLoad->count(); ++i)
            lines << load_page()->ListBoxLoad->item(i)->text();
        return lines;
    }

private slots:
    void initTestCase() { program.start(); }

    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 2;
        options.persons = 3;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        current_archive().add_row(event_list, QStringLiteral("выпускной"), event_list, 0);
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

    // The lines: "НЕ УСТАНОВЛЕНО", then the lists from 7 to 20 that have rows. The start list's
    // line is chosen; one whose list has no rows any more shows as not set and is kept.
    void theStartListLines_data()
    {
        QTest::addColumn<int>("start_list");
        QTest::addColumn<int>("chosen_line");
        QTest::newRow("not set") << 0 << 0;
        QTest::newRow("the persons") << int(person_list) << 1;
        QTest::newRow("the events") << int(event_list) << 2;
        QTest::newRow("a list without rows") << int(group_list) << 0;
    }
    void theStartListLines()
    {
        QFETCH(int, start_list);
        QFETCH(int, chosen_line);
        current_archive().start_list = start_list;
        open_load_page();
        QStringList lines{QStringLiteral("НЕ УСТАНОВЛЕНО")};
        for (int list = person_list; list <= 20; ++list)
            if (row_count(list) > 0)
                lines << list_name(list);
        QCOMPARE(load_lines(), lines);
        QCOMPARE(load_lines().mid(1, 2), (QStringList{list_name(person_list), list_name(event_list)}));
        QCOMPARE(load_page()->ListBoxLoad->currentRow(), chosen_line);
        QCOMPARE(current_archive().start_list, start_list);
        QCOMPARE(current_archive().change_count, 0);
        QCOMPARE(load_page()->LL_current_object_1->text(), QStringLiteral("При загрузке начать просмотр со списка"));
        QCOMPARE(load_page()->ListBoxLoad->y() - load_page()->LL_current_object_1->y(), 33);
    }

    // Choosing a line stores its list as the start list and counts a change.
    void choosingALineStoresTheStartList_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("start_list");
        QTest::newRow("the events") << 2 << int(event_list);
        QTest::newRow("НЕ УСТАНОВЛЕНО") << 0 << 0;
    }
    void choosingALineStoresTheStartList()
    {
        QFETCH(int, line);
        QFETCH(int, start_list);
        current_archive().start_list = person_list;
        open_load_page();
        const QRect place = load_page()->ListBoxLoad->visualItemRect(load_page()->ListBoxLoad->item(line));
        QTest::mouseClick(load_page()->ListBoxLoad->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(current_archive().start_list, start_list);
        QCOMPARE(current_archive().change_count, 1);
    }

    // Without an access code the behaviour without it cannot be chosen and shows viewing
    // allowed; with one, the choice is the archive's and each click stores it.
    void theBehaviourWithoutTheCode_data()
    {
        QTest::addColumn<bool>("code");
        QTest::addColumn<int>("option");
        QTest::newRow("no code, stored 0") << false << 0;
        QTest::newRow("a code, viewing allowed") << true << 1;
        QTest::newRow("a code, no start") << true << 0;
    }
    void theBehaviourWithoutTheCode()
    {
        QFETCH(bool, code);
        QFETCH(int, option);
        current_archive().access_check_a = code ? 7 : 0;
        current_archive().secret_option = option;
        open_load_page();
        for (QWidget *control : {static_cast<QWidget *>(load_page()->RB_CPIC_1),
                                 static_cast<QWidget *>(load_page()->RB_CPIC_2),
                                 static_cast<QWidget *>(load_page()->Label4),
                                 static_cast<QWidget *>(load_page()->Label19),
                                 static_cast<QWidget *>(load_page()->Label21)})
            QCOMPARE(control->isEnabled(), code);
        QCOMPARE(load_page()->RB_CPIC_2->text(), QStringLiteral("Разрешить просмотр Альбома, ЗАПРЕТИТЬ:"));
        QCOMPARE(load_page()->RB_CPIC_2->isChecked(), !code || option == 1);
        QCOMPARE(load_page()->RB_CPIC_1->isChecked(), code && option == 0);
        QCOMPARE(load_page()->RB_CPIC_1->x(), 11);
        QCOMPARE(load_page()->RB_CPIC_1->width(), 500);
        QCOMPARE(load_page()->Label4->x(), load_page()->RB_CPIC_1->x() + 19);
        if (!code)
            return;
        // The other choice, by its button and by a click on a line of its caption.
        const bool to_first = option == 1;
        if (to_first)
            QTest::mouseClick(load_page()->Label4, Qt::LeftButton);
        else
            QTest::mouseClick(load_page()->RB_CPIC_2, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(current_archive().secret_option, to_first ? 0 : 1);
        QCOMPARE(load_page()->RB_CPIC_1->isChecked(), to_first);
        QCOMPARE(current_archive().change_count, 1);
        QTest::mouseClick(to_first ? load_page()->Label21 : load_page()->Label4, Qt::LeftButton);
        QCOMPARE(current_archive().secret_option, to_first ? 1 : 0);
        QCOMPARE(current_archive().change_count, 2);
    }

    // SB_up three times: every control with a font of its own is three points larger; SB_down
    // brings them back, and never below one point.
    void theFontButtons()
    {
        list_edit_windows().open_list_editor(person_list, 0, QString());
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetService);
        QList<QWidget *> controls;
        // The editor's own controls; the parts Qt makes inside them and the list widgets, which
        // keep the fonts of the program's list settings, are left out.
        for (QWidget *control : editor()->findChildren<QWidget *>())
            if (takes_component_font(control) && !control->objectName().isEmpty()
                && !control->objectName().startsWith(QLatin1String("qt_"))
                && !QByteArray(control->metaObject()->className()).startsWith("Lbiemv"))
                controls << control;
        QVERIFY(controls.size() > 20);
        QList<double> before;
        for (const QWidget *control : std::as_const(controls))
            before << font_points(control);
        for (int i = 0; i < 3; ++i)
            album_page()->SB_up->click();
        for (int i = 0; i < controls.size(); ++i)
            QVERIFY2(qAbs(font_points(controls[i]) - (before[i] + 3)) < 0.8,
                     qPrintable(controls[i]->objectName()));
        for (int i = 0; i < 3; ++i)
            album_page()->SB_down->click();
        for (int i = 0; i < controls.size(); ++i)
            QVERIFY2(qAbs(font_points(controls[i]) - before[i]) < 0.8, qPrintable(controls[i]->objectName()));
    }

    // A font at one point stays there, in points or in pixels.
    void theFontsStopAtOnePoint_data()
    {
        QTest::addColumn<bool>("pixels");
        QTest::newRow("a font in points") << false;
        QTest::newRow("a font in pixels") << true;
    }
    void theFontsStopAtOnePoint()
    {
        QFETCH(bool, pixels);
        list_edit_windows().open_list_editor(person_list, 0, QString());
        QWidget *control = album_page()->ListBoxStat;
        QFont font = control->font();
        if (pixels)
            font.setPixelSize(2);
        else
            font.setPointSizeF(1.5);
        control->setFont(font);
        for (int i = 0; i < 3; ++i)
            album_page()->SB_down->click();
        QVERIFY(font_points(control) >= 1.0);
        QVERIFY(font_points(control) <= 1.5);
        album_page()->SB_up->click(); // a larger font is brought back up
        QVERIFY(font_points(control) > 1.0);
    }


    // A double click on the edited row's picture shows the row in the quick viewer.
    void theRowsPictureOpensTheQuickViewer()
    {
        list_edit_windows().open_list_editor(person_list, 1, QString());
        QuickViewerWindows windows;
        auto *picture = editor()->findChild<ImageView *>(QStringLiteral("ImageEnViewSelectList"));
        QVERIFY(picture);
        emit picture->double_clicked();
        QCOMPARE(windows.list, int(person_list));
        QCOMPARE(windows.row, 1);
    }

    // The rows' step buttons make the next, last, previous and first row the edited one.
    void theRowStepButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("row");
        QTest::newRow("next") << QStringLiteral("SpeedButton22") << 0 << 1;
        QTest::newRow("last") << QStringLiteral("SpeedButton31") << 0 << 2;
        QTest::newRow("previous") << QStringLiteral("SpeedButton19") << 2 << 1;
        QTest::newRow("first") << QStringLiteral("SpeedButton5") << 2 << 0;
        QTest::newRow("next at the end") << QStringLiteral("SpeedButton22") << 2 << 2;
    }
    void theRowStepButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, start);
        QFETCH(int, row);
        list_edit_windows().open_list_editor(person_list, start, QString());
        QCOMPARE(editor()->state.editor_row, start);
        editor()->findChild<QToolButton *>(button)->click();
        QCOMPARE(editor()->state.editor_row, row);
        QCOMPARE(editor()->state.editor_row_valid, 1);
        QCOMPARE(archive_list(person_list)->current_row, row);
    }

    // Closing empties the editor's views; the next opening fills them again.
    void closingClearsTheViews()
    {
        list_edit_windows().open_list_editor(person_list, 1, QString());
        auto *chooser = editor()->findChild<QListWidget *>(QStringLiteral("ListBoxMainLists"));
        QVERIFY(chooser->count() > 0);
        editor()->close();
        QCOMPARE(chooser->count(), 0);
        list_edit_windows().open_list_editor(person_list, 1, QString());
        QVERIFY(chooser->count() > 0);
        QCOMPARE(editor()->state.editor_row, 1);
    }
};

QTEST_MAIN(TestListEditorStart)
#include "tst_listeditorstart.moc"
