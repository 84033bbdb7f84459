#include <QtTest>

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "builtprogram.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imagealbum.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/commentref/commentrefform.h"
#include "listedit/listeditmodule.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/heartbeatstate.h"
#include "services/modaldriver.h"
#include "shell/windows/listeditwindows.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

namespace {

const ColouredPictures comment_pictures;

// Remembers the row the window went to.
class GoToRecorder final : public GoToReferenceReceiver
{
public:
    void go_to_reference(int list, int row) override
    {
        went_list = list;
        went_row = row;
    }
    int went_list = 0;
    int went_row = -1;
};

} // namespace

// The comment and references window through the program's window opener, over a fixture Album
// of photos and persons: its texts, the comment's scroll bar, the referenced rows and going to
// one of them. And the row picker over entries of its own, as the album viewer's page list
// opens it.
class TestCommentRef : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options = fixture::image_album();
        options.pictures = &comment_pictures;
        options.photos = 3;
        options.persons = 3;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        current_archive().set_mutual_reference(person_list, 1, photo_list, 0, true);
        current_archive().set_mutual_reference(person_list, 2, photo_list, 0, true);
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>();
    }

    void cleanup()
    {
        messages.reset();
        album.reset();
    }

    void texts_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("scroll_bar");
        QTest::newRow("no comment") << 0 << false;
        QTest::newRow("one line") << 1 << false;
        QTest::newRow("21 lines") << 21 << false;
        QTest::newRow("22 lines") << 22 << true;
    }

    // The row's title as the caption and in "Ссылки для [...]"; its comment, from 22 lines on
    // with a scroll bar, none shown as "Комментарий отсутствует"; its referenced subject rows.
    // "Выход" closes without going anywhere, the heartbeat as it was.
    void texts()
    {
        QFETCH(int, lines);
        QFETCH(bool, scroll_bar);
        VIC2_ELEMENT *photo = archive_row(photo_list, 0);
        photo->comment.lines.clear();
        for (int i = 0; i < lines; ++i)
            photo->comment.lines.append(QStringLiteral("строка %1").arg(i + 1));
        const int busy_before = timer_busy;
        int busy_shown = -1;
        QString caption;
        QString references;
        QString memo;
        bool bar = !scroll_bar;
        int referenced = -1;
        ModalDriver<TFormCommentRef> window;
        window.when_shown([&](TFormCommentRef *w) {
            busy_shown = timer_busy;
            caption = w->windowTitle();
            references = w->Label3->text();
            memo = w->MemoVPComment->toPlainText();
            bar = w->MemoVPComment->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
            referenced = w->widget->count();
            QTest::mouseClick(w->SB_exit, Qt::LeftButton);
        });
        GoToRecorder went;
        QVERIFY(!list_edit_windows().show_comment_ref(photo_list, 0, &went, QString()));
        QVERIFY(window.did_run());
        const QString title = row_title(photo_list, 0);
        QCOMPARE(caption, title);
        QCOMPARE(references, QStringLiteral("Ссылки для [") + title + QStringLiteral("]"));
        QCOMPARE(memo, lines == 0 ? t_kommentarij_otsutstvuet : photo->comment.lines.join(QLatin1Char('\n')));
        QCOMPARE(bar, scroll_bar);
        QCOMPARE(referenced, 2);
        QCOMPARE(busy_shown, 1);
        QCOMPARE(timer_busy, busy_before);
        QCOMPARE(went.went_row, -1);
    }

    // "Переход по ссылке" is disabled until a referenced row is clicked; it then hands that row
    // to the caller and closes with OK.
    void goingToAReference()
    {
        bool before = true;
        bool after = false;
        QString shown;
        ModalDriver<TFormCommentRef> window;
        window.when_shown([&](TFormCommentRef *w) {
            before = w->SB_GO->isEnabled();
            w->widget->select_entry(1);
            w->widget_clicked();
            after = w->SB_GO->isEnabled();
            shown = w->LabelRef->text();
            QTest::mouseClick(w->SB_GO, Qt::LeftButton);
        });
        GoToRecorder went;
        QVERIFY(list_edit_windows().show_comment_ref(photo_list, 0, &went, QString()));
        QVERIFY(!before);
        QVERIFY(after);
        QCOMPARE(went.went_list, int(person_list));
        QCOMPARE(went.went_row, 2);
        QCOMPARE(shown, row_title(person_list, 2));
    }

    void titledEntries_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    // The picker over entries of its own: their texts, the start entry selected; the entry chosen
    // comes back by its index, and the next opening that keeps the shown entries finds none.
    void titledEntries()
    {
        QFETCH(bool, choose);
        LIST_BOX pictures;
        pictures.add(photo_list, 1);
        pictures.add(0, 0);
        pictures.add(photo_list, 1);
        QStringList lines;
        int selected = -1;
        ModalDriver<TFormSelectFromLB> picker;
        picker.when_shown([&](TFormSelectFromLB *w) {
            for (int i = 0; i < w->widget->count(); ++i)
                lines.append(w->widget->line_text(i).trimmed());
            selected = w->widget->current_index();
            if (choose)
                QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
            else
                w->reject();
        });
        const int picked = list_edit_windows().pick_titled_entry(
            QStringLiteral("Выбор страницы Альбома"), pictures,
            {QStringLiteral("Титул"), QStringLiteral("Текст"), QStringLiteral("Пустая страница")}, 2, QString());
        QCOMPARE(lines, (QStringList{QStringLiteral("Титул"), QStringLiteral("Текст"), QStringLiteral("Пустая страница")}));
        QCOMPARE(selected, 2);
        QCOMPARE(picked, choose ? 2 : -1);
        QCOMPARE(program->list_edit->select_form.form()->widget->count(), 0);
    }
};

QTEST_MAIN(TestCommentRef)
#include "tst_commentref.moc"
