#include <QtTest>

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QScrollBar>

#include <memory>

#include "app/program.h"
#include "connect/coding/accesscodechecks.h"
#include "connect/coding/codedfilenames.h"
#include "connect/coding/codingwindow.h"
#include "connect/coding/photoencoding.h"
#include "connect/connectmodule.h"
#include "connectioneditorprogram.h"
#include "cutcaptions.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "forgottenaccesscode.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/messagewindow.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/quickviewer.h"
#include "shell/smallinfowindow.h"
#include "shownmessage.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/holdablepaths.h"
#include "storage/infofile.h"
#include "testpictures.h"
#include "windowshots.h"

// The window of secret photos as the program opens it from the editors menu over a fixture Album:
// creating the access code, entering it in a later run, the start setting, encoding photos one
// by one and all at once, and writing a coded photo back plain.
class TestCodingWindow : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    FakeMountTable mounts;
    DrawnPictures pictures;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    TFormCPic *window() const { return program->connect_part->coding_window.form(); }
    QString photos() const { return album->album() + QStringLiteral("photos/"); }

    void make_album(int photos_count)
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.pictures = &pictures;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        for (int i = 1; i <= photos_count; ++i)
            album->add_photo(QStringLiteral("img_%1.jpg").arg(i), pattern_picture(40 + i, 30));
        current_archive().change_count = 0;
    }

    // The coding window opened on the given photo rows of an Album of photos_count photos, under
    // the access code "abc"; null when the code could not be set.
    TFormCPic *open_for_coding(int photos_count, const QList<int> &photo_rows)
    {
        make_album(photos_count);
        if (!set_new_access_code_text(QStringLiteral("abc")))
            return nullptr;
        LIST_BOX rows;
        for (int row : photo_rows)
            rows.add(photo_list, row);
        program->connect_part->show_coding_window_for_rows(rows);
        return window();
    }

    // The Album's information file written and read again, as the next run of the program reads
    // it: the code of this run is gone.
    void next_run()
    {
        const int a = current_archive().access_check_a;
        const int b = current_archive().access_check_b;
        const QByteArray salt = current_archive().access_salt;
        QCOMPARE(write_archive_file(current_archive(), album->info_file()), 1);
        QCOMPARE(read_archive_file(current_archive(), album->info_file()), 1);
        // The code is kept as the file can keep it.
        QCOMPARE(current_archive().access_check_a, a);
        QCOMPARE(current_archive().access_check_b, b);
        QCOMPARE(current_archive().access_salt, salt);
        current_archive().root_dir = album->album();
        current_archive().root_length = int(album->album().size());
        current_archive().change_count = 0;
    }

    // The row encoded as the coding window encodes it, with the run's code.
    bool encode_row(int row)
    {
        ImageView view;
        int report = 1;
        EncodingRecord record;
        return show_photo_row_image(row, &view, fit_none) && encode_source_row(row, false, false, report, record);
    }

    // «Просмотр фото» on the coded photos' page, with no line selected, takes the first line and
    // shows its picture in the small viewer: the size of the picture shown, or none.
    QSize view_first_coded_photo(TFormCPic *w)
    {
        w->PageControl3->setCurrentWidget(w->TabSheet3);
        if (w->selected_coded_row != -1)
            return {};
        const QStringList before = messages->texts();
        const QSize shown = click_view_photo(w);
        if (!shown.isValid() || messages->texts() != before || w->selected_coded_row < 0
            || w->ImageEnView2->is_empty() || w->ImageEnView2->image().size() != shown)
            return {};
        return shown;
    }

    // Clicks «Просмотр фото»: the size of the picture the small viewer showed, or none when it
    // did not open or showed nothing.
    static QSize click_view_photo(TFormCPic *w)
    {
        QSize shown;
        ModalDriver<TFormSmallView> viewer;
        viewer.when_shown([&](TFormSmallView *v) {
            if (!v->ImageEnViewSmallView->is_empty())
                shown = v->ImageEnViewSmallView->image().size();
            QTest::keyClick(v, Qt::Key_Escape);
        });
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
        return viewer.did_run() ? shown : QSize();
    }

    // Every line of the list shows its whole text in sight: within the part of the line the
    // list shows, as the list draws it. The long name only may not: it is then cut in the middle
    // with the whole name as its hint, or its line is whole and the list scrolls sideways to it.
    // What is wrong with the list, or empty.
    static QString names_not_shown_whole(LBIEMV *list, const QString &long_name)
    {
        LbiemvListBox *box = list->list_box;
        if (!list->isVisible())
            return QStringLiteral("the list is not shown");
        if (box->textElideMode() != Qt::ElideMiddle)
            return QStringLiteral("lines are not cut in the middle");
        const int margins = 2 * (box->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, box) + 1);
        for (int i = 0; i < list->count(); ++i) {
            const QString line = list->line_text(i);
            const QString hint = box->cut_line_hint(i);
            const QRect in_sight = box->visualItemRect(box->item(i)) & box->viewport()->rect();
            const int needed = box->fontMetrics().horizontalAdvance(line) + margins;
            if (needed <= in_sight.width())
                continue;
            if (!long_name.isEmpty() && line.contains(long_name)
                && (hint == line || (hint.isEmpty() && box->horizontalScrollBar()->isVisible())))
                continue;
            return line + QStringLiteral(": ") + QString::number(needed) + QStringLiteral(" pixels in ")
                + QString::number(in_sight.width()) + QStringLiteral(", hint \"") + hint + QLatin1Char('"');
        }
        return {};
    }

    static void type_into(QLineEdit *field, const QString &text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

private slots:
    void initTestCase() { program.start_on_root(mounts); }
    void cleanupTestCase() { program.end(); }

    void init() { messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no); }

    void cleanup()
    {
        if (window() && window()->isVisible())
            window()->close();
        messages.reset();
        album.reset();
        forget_access_code();
    }

    // ---- Creating the code

    void aNewCode_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("typed again wrongly") << QStringLiteral("abd") << false
                                             << QStringList{QStringLiteral("Ошибка повторного ввода кода")};
        QTest::newRow("typed again rightly")
            << QStringLiteral("abc") << true
            << QStringList{QStringLiteral("Установить для этого Альбома\nкод доступа\n\nabc"),
                           QStringLiteral("Пожалуйста, сохраните свой код доступа и не забудьте записать файл Альбома")};
    }
    void aNewCode()
    {
        QFETCH(QString, second);
        QFETCH(bool, stored);
        QFETCH(QStringList, told);
        make_album(1);
        remove_access_code();
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        // Without a code only the new-code panel shows.
        QVERIFY(w->PanelNewPassword->isVisible());
        QVERIFY(!w->PageControl3->isVisible());
        QCOMPARE(w->width(), TFormCPic::new_code_panel_width);
        QCOMPARE(w->LabelNewHead->text(), QStringLiteral("Ввод НОВОГО кода доступа"));
        QTest::keyClicks(w->Edit_Code_1, QStringLiteral("ab"));
        QVERIFY(!w->Edit_Code_2->isEnabled());
        QTest::keyClicks(w->Edit_Code_1, QStringLiteral("c"));
        QVERIFY(w->Edit_Code_2->isEnabled());
        QVERIFY(!w->SB_SET_NEW_CODE->isEnabled());
        QTest::keyClicks(w->Edit_Code_2, second);
        QVERIFY(w->SB_SET_NEW_CODE->isEnabled());
        messages->answer(true);
        QTest::mouseClick(w->SB_SET_NEW_CODE, Qt::LeftButton);

        QCOMPARE(messages->texts(), told);
        QVERIFY(!w->isVisible());
        const VIC2_BASE &archive = current_archive();
        QCOMPARE(archive.access_check_a != 0, stored);
        QCOMPARE(archive.access_check_b != 0, stored);
        QCOMPARE(access_code_is_set(), stored);
        QCOMPARE(archive.change_count, stored ? 1 : 0);
        if (stored) {
            QCOMPARE(archive.secret_option, 0);
            QCOMPARE(access_code_entered, 1);
            QVERIFY(archive.access_code_matches(QStringLiteral("abc")));
        }
    }

    // A letter the Album's single-byte texts cannot hold is refused where a code is typed.
    void codesTakeOnlyTheArchivesLetters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("new code") << QStringLiteral("Edit_Code_1");
        QTest::newRow("code entry") << QStringLiteral("Edit3");
    }
    void codesTakeOnlyTheArchivesLetters()
    {
        QFETCH(QString, field);
        make_album(1);
        QVERIFY(program->connect_part->coding_window.create_coding_window());
        QLineEdit *edit = window()->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        edit->clear();
        for (const QChar letter : QStringLiteral("аб") + QChar(0x65E5) + QStringLiteral("в"))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QCOMPARE(edit->text(), QStringLiteral("абв"));
        QCOMPARE(messages->texts().size(), 1);
        edit->clear();
    }

    // ---- Entering the code in a later run

    void enteringTheCode_data()
    {
        QTest::addColumn<bool>("coded_photo");
        QTest::newRow("no coded photos") << false;
        QTest::newRow("a coded photo") << true;
    }
    void enteringTheCode()
    {
        QFETCH(bool, coded_photo);
        make_album(2);
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        if (coded_photo)
            QVERIFY(encode_row(0));
        next_run();
        QCOMPARE(access_code_entered, 0);
        QVERIFY(!access_code_is_set());

        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        QTabWidget *pages = w->PageControl3;
        QCOMPARE(pages->tabText(pages->indexOf(w->TabSheet6)), QStringLiteral("Ввод кода доступа"));
        QVERIFY(!pages->isTabVisible(pages->indexOf(w->TabSheet4)));
        QVERIFY(w->PanelPassword->isVisible());

        type_into(w->Edit3, QStringLiteral("ab"));
        QVERIFY(!w->SpeedButton8->isEnabled());
        type_into(w->Edit3, QStringLiteral("abd"));
        QVERIFY(w->SpeedButton8->isEnabled());
        QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Введен ошибочный код")});
        QVERIFY(w->Edit3->text().isEmpty());
        QVERIFY(!pages->isTabVisible(pages->indexOf(w->TabSheet4)));
        QVERIFY(!access_code_is_set());

        type_into(w->Edit3, QStringLiteral("abc"));
        QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
        QCOMPARE(messages->texts().size(), 1);
        QCOMPARE(pages->tabText(pages->indexOf(w->TabSheet6)), QStringLiteral("Настройка кодирования"));
        QVERIFY(pages->isTabVisible(pages->indexOf(w->TabSheet4)));
        QCOMPARE(pages->isTabVisible(pages->indexOf(w->TabSheet3)), coded_photo);
        QVERIFY(w->PanelCodeRegime->isVisible());
        QVERIFY(access_code_is_set());
        QCOMPARE(access_code_entered, 1);
        QCOMPARE(current_archive().change_count, 0);
        w->close();
        QCOMPARE(current_archive().change_count, 0);
    }

    // Opening and closing counts no change; each click of a start setting counts one.
    void theStartSetting()
    {
        make_album(1);
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        current_archive().change_count = 0;
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        QVERIFY(w->RadioButton1->isChecked());
        QCOMPARE(current_archive().change_count, 0);
        QTest::mouseClick(w->RadioButton2, Qt::LeftButton, {}, QPoint(8, w->RadioButton2->height() / 2));
        QCOMPARE(current_archive().secret_option, 1);
        QCOMPARE(current_archive().change_count, 1);
        QTest::mouseClick(w->RadioButton1, Qt::LeftButton, {}, QPoint(8, w->RadioButton1->height() / 2));
        QCOMPARE(current_archive().secret_option, 0);
        QCOMPARE(current_archive().change_count, 2);
        w->close();
        QCOMPARE(current_archive().change_count, 2);
    }

    // ---- Encoding

    void encodingAllAsks_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("200") << 200 << QStringList{QStringLiteral("Закодировать все файлы?\n  [200]  файлов")};
        QTest::newRow("201") << 201
                             << QStringList{QStringLiteral("Закодировать все файлы?\n  [201]  файлов"),
                                            QStringLiteral("Вы действительно желаете закодировать такое большое "
                                                           "количество файлов ?!\n\n201\n")};
    }
    void encodingAllAsks()
    {
        QFETCH(int, entries);
        QFETCH(QStringList, asked);
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = entries;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        LIST_BOX rows;
        for (int row = 0; row < entries; ++row)
            rows.add(photo_list, row);
        program->connect_part->show_coding_window_for_rows(rows);
        QVERIFY(window()->isVisible());
        window()->replacing_sources_confirmed = true; // the question has its own test
        QCOMPARE(window()->encode_rows().size(), entries);
        messages->answer(true); // the first question; the second, when asked, is answered no
        if (entries == 200)
            messages->message_answers = {false};
        QCOMPARE(window()->encode_all_entries(), 0);
        QCOMPARE(messages->texts(), asked);
        QCOMPARE(window()->encode_rows().size(), entries);
    }

    // The window stays on top of the program's others, and the questions it asks come above it:
    // the program's own message window, shown while the coding window is up, is kept on top too.
    void questionsShowAboveTheWindow()
    {
        TFormCPic *w = open_for_coding(2, {0, 1});
        QVERIFY(w && w->isVisible());
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        messages.reset(); // the program's own message window asks now
        ModalDriver<TFormMessage_3> driver;
        bool above = false;
        QString asked;
        driver.when_shown([&](TFormMessage_3 *message) {
            above = message->isVisible() && message->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            asked = message->lines.join(QLatin1Char('\n'));
            message->SB_Cancel->click();
        });
        QTest::mouseClick(w->SpeedButton15, Qt::LeftButton);
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        QVERIFY(driver.did_run());
        QVERIFY2(asked.startsWith(QStringLiteral("Закодировать все файлы?")), qPrintable(asked));
        QVERIFY(above);
        QCOMPARE(w->encode_rows().size(), 2);
    }

    // The entries go last to first; "Прекратить" after the third leaves three coded and the rest
    // listed.
    void encodingAllStops()
    {
        TFormCPic *w = open_for_coding(5, {0, 1, 2, 3, 4});
        QVERIFY(w && w->isVisible());
        w->replacing_sources_confirmed = true; // the question has its own test
        QVERIFY(w->PageControl3->currentWidget() == w->TabSheet4);
        QList<int> order;
        auto stop = connect(w, &TFormCPic::entry_encoded, this, [&](int count) {
            order.append(w->record.coded_rows.last());
            if (count == 3)
                QTest::mouseClick(w->SB_interrupt_Encode, Qt::LeftButton);
        });
        messages->message_answers = {true, true}; // encode all; then "Прекратить"
        QCOMPARE(w->encode_all_entries(), 3);
        disconnect(stop);
        QCOMPARE(order, (QList<int>{4, 3, 2}));
        QCOMPARE(w->encode_rows(), (QList<int>{0, 1}));
        QCOMPARE(messages->texts().last(), QStringLiteral("Прекратить\nкодирование изображений ?"));
        QCOMPARE(messages->captions().last(), QStringLiteral("Прекратить|Продолжить"));
        for (int row = 0; row < 5; ++row)
            QCOMPARE(int(archive_row(photo_list, row)->coded), row >= 2 ? 1 : 0);
        // "Заменять название файла" is on as the window opens: numbered names, the last entry first.
        QCOMPARE(photo_file_path(4), photos() + QStringLiteral("1.EIM"));
        QCOMPARE(photo_file_path(2), photos() + QStringLiteral("3.EIM"));
        QVERIFY(w->PageControl3->isTabVisible(w->PageControl3->indexOf(w->TabSheet3)));
    }

    void allSecretPhotos_data()
    {
        QTest::addColumn<QList<int>>("secret");
        QTest::addColumn<QList<int>>("coded");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("none secret") << QList<int>{} << QList<int>{} << QList<int>{}
                                     << QStringList{QStringLiteral("Секретные фото отсутствуют")};
        QTest::newRow("all coded") << QList<int>{1} << QList<int>{1} << QList<int>{}
                                   << QStringList{QStringLiteral("Все секретные фото\nуже закодированы")};
        QTest::newRow("a coded one left out") << QList<int>{0, 1, 2} << QList<int>{1} << QList<int>{0, 2}
                                              << QStringList{};
    }
    void allSecretPhotos()
    {
        QFETCH(QList<int>, secret);
        QFETCH(QList<int>, coded);
        QFETCH(QList<int>, listed);
        QFETCH(QStringList, told);
        make_album(3);
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        for (int row : coded)
            QVERIFY(encode_row(row));
        for (int row = 0; row < 3; ++row)
            archive_row(photo_list, row)->secret = secret.contains(row) ? 1 : 0;
        program->connect_part->show_coding_window_for_rows(LIST_BOX());
        TFormCPic *w = window();
        QVERIFY(w->isVisible());
        QTest::mouseClick(w->SB_all_photo, Qt::LeftButton);
        QCOMPARE(w->encode_rows(), listed);
        QCOMPARE(messages->texts(), told);
        // Nor does a coded photo enter through "Все фото Альбома".
        QTest::mouseClick(w->SB_all_secret, Qt::LeftButton);
        for (int row : coded)
            QVERIFY(!w->encode_rows().contains(row));
    }

    // One photo through the page: encoded with the page's options.
    void encodingOneEntry()
    {
        TFormCPic *w = open_for_coding(2, {1});
        QVERIFY(w && w->ImageEnView3->isVisible());
        w->replacing_sources_confirmed = true; // the question has its own test
        w->CheckBoxChangeName->setChecked(false);
        QTest::mouseClick(w->SpeedButton14, Qt::LeftButton);
        QCOMPARE(photo_file_path(1), photos() + QStringLiteral("IMG_2.EIM"));
        QVERIFY(w->encode_rows().isEmpty());
        QCOMPARE(w->record.coded_rows, QList<int>{1});
    }

    // Before the first encoding of a run that keeps no copy of the sources, one question says
    // that the files are replaced and where a copy would go, and with «Заменять название файла»
    // that the coded files get numbers for names while the photos keep their titles; "Отмена"
    // encodes nothing, "Заменить файлы" goes on, and the run does not ask again. With copies kept
    // nothing is asked. The message window shows the question whole, the folder on a line of its own.
    void replacingSourcesIsAskedOnce_data()
    {
        QTest::addColumn<bool>("replace_name");
        QTest::addColumn<QStringList>("coded_names"); // of rows 2 and 1, encoded in that order
        QTest::newRow("names kept") << false << QStringList{QStringLiteral("IMG_3.EIM"), QStringLiteral("IMG_2.EIM")};
        QTest::newRow("names replaced") << true << QStringList{QStringLiteral("1.EIM"), QStringLiteral("2.EIM")};
    }
    void replacingSourcesIsAskedOnce()
    {
        QFETCH(bool, replace_name);
        QFETCH(QStringList, coded_names);
        TFormCPic *w = open_for_coding(3, {0, 1, 2});
        QVERIFY(w && w->isVisible());
        const bool replace_name_was = w->CheckBoxChangeName->isChecked();
        w->CheckBoxChangeName->setChecked(replace_name);
        w->replacing_sources_confirmed = false;
        QVERIFY(!w->CheckBox6->isChecked());
        QString question = QStringLiteral("Исходные файлы будут заменены закодированными и отправлены в корзину,\n"
                                          "копии не сохраняются. Чтобы сохранить копии, отметьте\n"
                                          "«Копировать исходные файлы в папку»:\n")
            + secret_sources_folder();
        if (replace_name)
            question += QStringLiteral("\n\nОтмечено «Заменять название файла»: закодированные файлы получат\n"
                                       "вместо названий порядковые номера (например, IMG_0101.JPG станет 1.EIM,\n"
                                       "после раскодирования 1.jpg), а названия фото в Альбоме останутся прежними.");
        QStringList titles;
        for (int row = 0; row < 3; ++row)
            titles.append(row_title(photo_list, row));
        w->encode_list->select_last();
        w->show_encode_entry();
        // The program's own message window shows every line of it, none cut; "Отмена" there
        // encodes nothing and leaves the question to be asked again.
        messages.reset();
        ModalDriver<TFormMessage_3> driver;
        QStringList shown;
        QStringList cut;
        driver.when_shown([&](TFormMessage_3 *message) {
            shown = message_window_lines(*message);
            cut = message_window_cut_lines(*message);
            message->SB_Cancel->click();
        });
        QVERIFY(!w->encode_current_entry());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        QVERIFY(driver.did_run());
        QCOMPARE(shown, message_text_lines(question));
        QCOMPARE(cut, QStringList());
        messages->answer(false);
        QVERIFY(!w->encode_current_entry());
        QCOMPARE(messages->texts(), QStringList{question});
        QCOMPARE(messages->captions(), QStringList{QStringLiteral("Заменить файлы|Отмена")});
        for (int row = 0; row < 3; ++row)
            QCOMPARE(int(archive_row(photo_list, row)->coded), 0);
        messages->answer(true);
        QVERIFY(w->encode_current_entry());
        w->encode_list->select_last();
        w->show_encode_entry();
        QVERIFY(w->encode_current_entry());
        QCOMPARE(messages->texts(), (QStringList{question, question}));
        QCOMPARE(photo_file_path(2), photos() + coded_names[0]);
        QCOMPARE(photo_file_path(1), photos() + coded_names[1]);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(row_title(photo_list, row), titles[row]);
        w->replacing_sources_confirmed = false;
        w->CheckBox6->setChecked(true);
        w->encode_list->select_first();
        w->show_encode_entry();
        QVERIFY(w->encode_current_entry());
        QCOMPARE(messages->texts().size(), 2);
        w->CheckBox6->setChecked(false);
        w->CheckBoxChangeName->setChecked(replace_name_was);
    }

    // At the size the window opens in, no caption of any of its pages is wider or taller than its
    // control, or cut by the panel that holds it: also when it opened first on the new code's
    // panel, which sets a width of its own.
    void noCutCaptions_data()
    {
        QTest::addColumn<bool>("code_first");
        QTest::newRow("opened with the code") << false;
        QTest::newRow("opened first to make the code") << true;
    }
    void noCutCaptions()
    {
        QFETCH(bool, code_first);
        make_album(2);
        LIST_BOX rows;
        rows.add(photo_list, 0);
        rows.add(photo_list, 1);
        if (code_first) {
            program->connect_part->show_coding_window_for_rows(rows);
            QVERIFY(window() && window()->PanelNewPassword->isVisible());
            window()->close();
        }
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        program->connect_part->show_coding_window_for_rows(rows);
        TFormCPic *w = window();
        QVERIFY(w && w->isVisible() && w->PageControl3->isVisible());
        QStringList cut;
        for (int page = 0; page < w->PageControl3->count(); ++page) {
            if (!w->PageControl3->isTabVisible(page) || !w->PageControl3->isTabEnabled(page))
                continue;
            w->PageControl3->setCurrentIndex(page);
            for (const QString &caption : cut_captions(w))
                cut << w->PageControl3->tabText(page) + QStringLiteral(": ") + caption;
        }
        QCOMPARE(cut.join(QLatin1Char('\n')), QString());
    }

    // The preview of the encoding page: fit, 1:1, zoom by 20 either way (never down to nothing),
    // the wheel zooming, the small information window and a double click to the small viewer.
    void encodingPreviewButtons()
    {
        TFormCPic *w = open_for_coding(1, {0});
        QVERIFY(w && w->ImageEnView3->isVisible());
        for (QToolButton *button : {w->SB_feet_ADD, w->SB_100_ADD, w->SB_plus_ADD, w->SB_minus_ADD, w->SB_info_ADD})
            QVERIFY(button->isVisible() && button->isEnabled());
        const double fitted = w->ImageEnView3->zoom();
        QVERIFY(fitted != 100);
        QVERIFY(w->SB_feet_ADD->isChecked());
        QTest::mouseClick(w->SB_100_ADD, Qt::LeftButton);
        QCOMPARE(w->ImageEnView3->zoom(), 100.0);
        QVERIFY(w->SB_100_ADD->isChecked());
        QVERIFY(!w->SB_feet_ADD->isChecked());
        QTest::mouseClick(w->SB_plus_ADD, Qt::LeftButton);
        QCOMPARE(w->ImageEnView3->zoom(), 120.0);
        for (int i = 0; i < 8; ++i)
            QTest::mouseClick(w->SB_minus_ADD, Qt::LeftButton);
        QVERIFY(w->ImageEnView3->zoom() > 0);
        QCOMPARE(w->ImageEnView3->zoom(), 20.0);
        QTest::mouseClick(w->SB_feet_ADD, Qt::LeftButton);
        QCOMPARE(w->ImageEnView3->zoom(), fitted);
        QVERIFY(w->SB_feet_ADD->isChecked());

        const QPoint centre = w->ImageEnView3->rect().center();
        QWheelEvent wheel(centre, w->ImageEnView3->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->ImageEnView3, &wheel);
        QVERIFY(w->ImageEnView3->zoom() > fitted);

        ModalDriver<TFormSmallInfo4> info;
        info.when_shown([](TFormSmallInfo4 *) {});
        QTest::mouseClick(w->SB_info_ADD, Qt::LeftButton);
        QVERIFY(info.did_run());

        bool shown = false;
        ModalDriver<TFormSmallView> viewer;
        viewer.when_shown([&](TFormSmallView *v) {
            shown = !v->ImageEnViewSmallView->is_empty();
            QTest::keyClick(v, Qt::Key_Escape);
        });
        QTest::mouseDClick(w->ImageEnView3, Qt::LeftButton, {}, centre);
        QVERIFY(viewer.did_run());
        QVERIFY(shown);
    }

    // Each list of the window, at the size it opens in, shows every photo's whole name: names as
    // cameras and the program give them side by side in columns, a name too long for the list's
    // width elided in the middle, the whole name its line's hint. The encoding list is filled as
    // the window opens, from the main window on its code page or with rows on the encoding page;
    // the coded photos' lists as photos are encoded and as the window opens again.
    void namesShowWhole_data()
    {
        QTest::addColumn<bool>("from_main_window");
        QTest::addColumn<QString>("long_name"); // none when empty
        const QString long_name = QStringLiteral("Поход на озеро с ночёвкой, вечер у костра, 14 июля 2009.jpg");
        QTest::newRow("opened from the main window") << true << QString();
        QTest::newRow("opened with rows") << false << QString();
        QTest::newRow("a long name, opened from the main window") << true << long_name;
        QTest::newRow("a long name, opened with rows") << false << long_name;
    }
    void namesShowWhole()
    {
        QFETCH(bool, from_main_window);
        QFETCH(QString, long_name);
        make_album(0);
        for (const QString &name : {QStringLiteral("IMG_0101.JPG"), QStringLiteral("000_blank.jpg"),
                                    QStringLiteral("IMG_0102.JPG"), QStringLiteral("I.JPG"),
                                    long_name.isEmpty() ? QStringLiteral("IMG_0103.JPG") : long_name})
            album->add_photo(name, pattern_picture(40, 30));
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        TFormCPic *w = nullptr;
        if (from_main_window) {
            w = program.open_coding_window_from_editors_menu();
            QVERIFY(w);
            QVERIFY(w->PageControl3->currentWidget() != w->TabSheet4);
            w->PageControl3->setCurrentWidget(w->TabSheet4);
        } else {
            LIST_BOX rows;
            for (int row = 0; row < 5; ++row)
                rows.add(photo_list, row);
            program->connect_part->show_coding_window_for_rows(rows);
            w = window();
        }
        QVERIFY(w && w->isVisible());
        const QSize opened = w->size();
        QCOMPARE(w->encode_list->count(), 5);
        QCOMPARE(names_not_shown_whole(w->encode_list, long_name), QString());
        const QString shot = QStringLiteral("coding-names-%1%2-")
                                 .arg(from_main_window ? QStringLiteral("main") : QStringLiteral("rows"),
                                      long_name.isEmpty() ? QString() : QStringLiteral("-long"));
        save_shot(w, shot + QStringLiteral("encode"));

        // Three encoded (the last entries first), their list on the coded photos' page.
        w->replacing_sources_confirmed = true; // the question has its own test
        for (int i = 0; i < 3; ++i) {
            w->encode_list->select_last();
            w->show_encode_entry();
            QVERIFY(w->encode_current_entry());
        }
        w->PageControl3->setCurrentWidget(w->TabSheet3);
        QCOMPARE(w->size(), opened);
        QCOMPARE(w->new_coded_list->count(), 3);
        QCOMPARE(names_not_shown_whole(w->new_coded_list, long_name), QString());
        save_shot(w, shot + QStringLiteral("coded"));

        // Opened again: the coded photos of the Album.
        w->close();
        w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        w->PageControl3->setCurrentWidget(w->TabSheet3);
        QCOMPARE(w->old_coded_list->count(), 3);
        QCOMPARE(names_not_shown_whole(w->old_coded_list, long_name), QString());
        w->PageControl3->setCurrentWidget(w->TabSheet4);
        QCOMPARE(w->encode_list->count(), 2);
        QCOMPARE(names_not_shown_whole(w->encode_list, long_name), QString());
    }

    // ---- Decoding

    // «Просмотр фото» on the coded photos' page shows the decoded picture in the small viewer.
    void viewingACodedPhoto()
    {
        make_album(1);
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        QVERIFY(encode_row(0));
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        w->PageControl3->setCurrentWidget(w->TabSheet3);
        QVERIFY(w->old_coded_list->select_entry(0));
        w->select_coded_entry(w->old_coded_list);
        QVERIFY(!w->ImageEnView2->is_empty());
        QCOMPARE(click_view_photo(w), w->ImageEnView2->image().size());
    }

    // The photos coded under a code show in the run it was set in, and in a next run once it was
    // entered, also after the window closed: the code set (the window closes), the window opened
    // again and five photos encoded with «Закодировать все», then viewed; the next run, the code
    // entered, the window closed and opened again, then viewed.
    void codedPhotosShowUnderTheirCode()
    {
        make_album(5);
        remove_access_code();
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        QTest::keyClicks(w->Edit_Code_1, QStringLiteral("abc"));
        QTest::keyClicks(w->Edit_Code_2, QStringLiteral("abc"));
        messages->answer(true);
        QTest::mouseClick(w->SB_SET_NEW_CODE, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(current_archive().access_check_a != 0);

        w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        w->PageControl3->setCurrentWidget(w->TabSheet4);
        QCOMPARE(w->encode_rows().size(), 5);
        w->replacing_sources_confirmed = true; // the question has its own test
        messages->answer(true);
        QCOMPARE(w->encode_all_entries(), 5);
        QVERIFY(w->PageControl3->isTabVisible(w->PageControl3->indexOf(w->TabSheet3)));
        QSize shown = view_first_coded_photo(w);
        // The first line of the photos coded in this opening: the last photo, coded first.
        QCOMPARE(w->selected_coded_row, 4);
        QCOMPARE(shown, pattern_picture(45, 30).size());
        w->close();

        next_run();
        w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        type_into(w->Edit3, QStringLiteral("abc"));
        QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
        QVERIFY(access_code_is_set());
        w->close();
        w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        shown = view_first_coded_photo(w);
        // The first line of the Album's coded photos.
        QCOMPARE(w->selected_coded_row, 0);
        QCOMPARE(shown, pattern_picture(41, 30).size());
    }

    // With the secret files hidden the decoded picture is not shown, and the decode buttons say
    // why they write nothing.
    void decodingWhileSecretFilesAreHidden()
    {
        make_album(1);
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        QVERIFY(encode_row(0));
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        w->PageControl3->setCurrentWidget(w->TabSheet3);
        program_settings().show_secret_files = 0;
        update_secret_view_flags();
        QVERIFY(w->old_coded_list->select_entry(0));
        w->select_coded_entry(w->old_coded_list);
        const QStringList before = messages->texts();
        QVERIFY(!w->write_decoded_copy_of_selected());
        QVERIFY(!w->write_album_file_plain());
        program_settings().show_secret_files = 1;
        update_secret_view_flags();
        const QString why = QStringLiteral("Раскодировать нельзя: секретные файлы скрыты.\nВключите показ "
                                           "секретных файлов и повторите.");
        QCOMPARE(messages->texts().mid(before.size()), (QStringList{why, why}));
        QCOMPARE(int(archive_row(photo_list, 0)->coded), 1);
    }

    // The Album's file written plain points the row at it, then the coded file may go.
    void writingTheAlbumFilePlain()
    {
        make_album(1);
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        QVERIFY(encode_row(0));
        const QString coded = photo_file_path(0);
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        QVERIFY(w->PageControl3->isTabVisible(w->PageControl3->indexOf(w->TabSheet3)));
        w->PageControl3->setCurrentWidget(w->TabSheet3);
        QVERIFY(w->old_coded_list->select_entry(0));
        w->select_coded_entry(w->old_coded_list);
        QCOMPARE(w->selected_coded_row, 0);
        QVERIFY(!w->ImageEnView2->is_empty());
        QVERIFY(w->SpeedButton18->isEnabled());

        ModalDriver<QFileDialog> dialog;
        dialog.when_shown([](QFileDialog *d) { static_cast<QDialog *>(d)->accept(); });
        // When the coded file's question comes, the information file already names the decoded
        // file: neither an end of the program nor quitting without saving leaves the row at a
        // file that is gone.
        QString stored_at_question;
        messages->answer_message = [&](const FakeUserInterface::Message &, int *) {
            VIC2_BASE stored;
            if (read_archive_file(stored, current_archive().info_file_path) == 1)
                stored_at_question = full_file_path(stored, photo_list, 0);
            return true;
        };
        QVERIFY(w->write_album_file_plain());
        messages->answer_message = nullptr;
        QVERIFY(dialog.did_run());
        QCOMPARE(stored_at_question, photos() + QStringLiteral("IMG_1.jpg"));
        QCOMPARE(photo_file_path(0), photos() + QStringLiteral("IMG_1.jpg"));
        QCOMPARE(int(archive_row(photo_list, 0)->coded), 0);
        QCOMPARE(messages->texts().last(),
                 QStringLiteral("Загружен раскодированный файл\nУничтожить закодированный вариант файла?\n\n") + coded);
        QVERIFY(!QFile::exists(coded));
        QVERIFY(QFile::exists(photos() + QStringLiteral("IMG_1.jpg")));
        // The entry left its list; the page goes with the last coded photo.
        QCOMPARE(w->old_coded_list->count(), 0);
        QVERIFY(!w->PageControl3->isTabVisible(w->PageControl3->indexOf(w->TabSheet3)));
    }

    // The plain file written under a name the information file cannot hold stays a free file:
    // the row keeps its coded file and its entry, and the Album can still be written.
    void aPlainFileTheAlbumCannotNameStaysFree()
    {
        make_album(1);
        QVERIFY(set_new_access_code_text(QStringLiteral("abc")));
        QVERIFY(encode_row(0));
        const QString coded = photo_file_path(0);
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        w->PageControl3->setCurrentWidget(w->TabSheet3);
        QVERIFY(w->old_coded_list->select_entry(0));
        w->select_coded_entry(w->old_coded_list);
        const QString plain = photos() + QStringLiteral("Café.jpg");
        ModalDriver<QFileDialog> dialog;
        dialog.when_shown([plain](QFileDialog *d) {
            d->selectFile(plain);
            static_cast<QDialog *>(d)->accept();
        });
        const QStringList before = messages->texts();
        QVERIFY(!w->write_album_file_plain());
        QVERIFY(dialog.did_run());
        QCOMPARE(messages->texts().mid(before.size()), QStringList{unholdable_files_text({plain})});
        QCOMPARE(photo_file_path(0), coded);
        QCOMPARE(int(archive_row(photo_list, 0)->coded), 1);
        QVERIFY(QFile::exists(coded));
        QVERIFY(QFile::exists(plain));
        QCOMPARE(w->old_coded_list->count(), 1);
        QCOMPARE(save_current_archive(), 1);
    }

    // Decoding one of several photos coded in this opening: its entry goes and the next one is
    // shown.
    void theNextCodedEntryShows()
    {
        TFormCPic *w = open_for_coding(2, {0, 1});
        QVERIFY(w);
        w->replacing_sources_confirmed = true; // the question has its own test
        messages->answer(true);
        QCOMPARE(w->encode_all_entries(), 2);
        QCOMPARE(w->new_coded_list->count(), 2);
        QVERIFY(w->new_coded_list->select_entry(0));
        w->select_coded_entry(w->new_coded_list);
        const int decoded = w->selected_coded_row;
        ModalDriver<QFileDialog> dialog;
        dialog.when_shown([](QFileDialog *d) { static_cast<QDialog *>(d)->accept(); });
        messages->answer(false); // the coded file stays
        QVERIFY(w->write_album_file_plain());
        QCOMPARE(w->new_coded_list->count(), 1);
        QCOMPARE(w->selected_coded_row, 1 - decoded);
        QCOMPARE(w->LabelFNCode->text(), photo_file_path(1 - decoded));
        QVERIFY(!w->ImageEnView2->is_empty());
    }

    // The whole road on a copy of the sample Album, shot at each step when KELVARA_SHOTS names a
    // folder: a code set, the next run, the code entered, three photos encoded, one decoded.
    void sampleAlbumShots()
    {
        if (qEnvironmentVariableIsEmpty("KELVARA_SHOTS"))
            QSKIP("KELVARA_SHOTS not set");
        std::unique_ptr<fixture::FixtureAlbum> sample = load_sample_album();
        QVERIFY(sample);
        program->main->show();
        TFormCPic *w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        QTest::keyClicks(w->Edit_Code_1, QStringLiteral("abc"));
        QTest::keyClicks(w->Edit_Code_2, QStringLiteral("abc"));
        save_shot(w, QStringLiteral("57-new-code"));
        messages->answer(true);
        QTest::mouseClick(w->SB_SET_NEW_CODE, Qt::LeftButton);
        QVERIFY(current_archive().access_check_a != 0);

        const QString info = sample->album() + QStringLiteral("Zelvo.klv");
        QCOMPARE(write_archive_file(current_archive(), info), 1);
        QCOMPARE(read_archive_file(current_archive(), info), 1);
        current_archive().root_dir = sample->album();
        current_archive().root_length = int(sample->album().size());
        w = program.open_coding_window_from_editors_menu();
        QVERIFY(w);
        save_shot(w, QStringLiteral("57-enter-code"));
        QTest::keyClicks(w->Edit3, QStringLiteral("abc"));
        QTest::mouseClick(w->SpeedButton8, Qt::LeftButton);
        save_shot(w, QStringLiteral("57-code-settings"));

        w->PageControl3->setCurrentWidget(w->TabSheet4);
        w->replacing_sources_confirmed = true; // the question has its own test
        QTest::mouseClick(w->SB_all_secret, Qt::LeftButton);
        QVERIFY(w->encode_rows().size() >= 3);
        w->encode_list->select_entry(0);
        w->show_encode_entry();
        save_shot(w, QStringLiteral("57-encode-list"));
        for (int i = 0; i < 3; ++i) {
            w->encode_list->select_entry(0);
            w->show_encode_entry();
            QVERIFY(w->encode_current_entry());
        }
        save_shot(w, QStringLiteral("57-three-encoded"));

        w->PageControl3->setCurrentWidget(w->TabSheet3);
        QVERIFY(w->new_coded_list->select_entry(0));
        w->select_coded_entry(w->new_coded_list);
        save_shot(w, QStringLiteral("57-coded-page"));
        ModalDriver<QFileDialog> dialog;
        dialog.when_shown([](QFileDialog *d) { static_cast<QDialog *>(d)->accept(); });
        messages->answer(true);
        QVERIFY(w->write_album_file_plain());
        save_shot(w, QStringLiteral("57-one-decoded"));
        w->close();
        program->main->hide();
    }
};

int main(int argc, char *argv[])
{
    TestCodingWindow test;
    // A screen the window of its design size fits on: its captions are judged as a user sees them.
    return run_tests_on_screen(test, 1366, 768, argc, argv);
}
#include "tst_codingwindow.moc"
