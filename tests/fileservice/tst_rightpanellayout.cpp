#include <QtTest>

#include <QToolButton>

#include "fileservice/connect/rightpanellayout.h"

// The right-hand panel the references page shares with the connect page: the picture tools in a
// column and the three file buttons sharing their bar by their captions.
class TestRightPanelLayout : public QObject
{
    Q_OBJECT

private slots:
    void theConnectPagesButtonsAreLaidOut()
    {
        QWidget page;
        page.resize(800, 300);
        RightPanelControls controls;
        std::array<QToolButton *, 6> tools{};
        std::array<QWidget *, 6> frames{};
        QWidget bevel46(&page), bevel22(&page), pic_edit(&page), panel8(&page);
        bevel46.setFixedWidth(10);
        bevel22.setFixedWidth(4);
        panel8.resize(584, 40);
        QToolButton all(&panel8), file(&panel8), remove(&panel8);
        file.setText(QStringLiteral("Подключить файл"));
        remove.setText(QStringLiteral("Отключить от Альбома выбранный файл"));
        for (std::size_t i = 0; i < tools.size(); ++i) {
            tools[i] = new QToolButton(&pic_edit);
            frames[i] = new QWidget(&pic_edit);
            controls.picture_tools[i] = tools[i];
            controls.picture_tool_bevels[i] = frames[i];
        }
        controls.Bevel46 = &bevel46;
        controls.Bevel22 = &bevel22;
        controls.Panel_PicEdit = &pic_edit;
        controls.SB_ADD_all = &all;
        controls.SB_ADD_file = &file;
        controls.SB_ADD_del_from_archive = &remove;
        controls.Panel8 = &panel8;

        // Before the window was prepared the file buttons keep their widths.
        const int file_width = file.width();
        lay_out_right_panel(controls, false);
        QCOMPARE(file.width(), file_width);

        lay_out_right_panel(controls, true);
        QCOMPARE(tools[2]->geometry(), QRect(14, 2 * 29 + 3, 26, 26));
        QVERIFY(frames[5]->isHidden());
        QCOMPARE(pic_edit.width(), 14 + 32);
        QCOMPARE(all.width(), 160);
        // (584 - 184) / 2 = 200 each; the wider caption takes a quarter of the other's.
        QCOMPARE(file.width(), 100);
        QCOMPARE(remove.width(), 300);
        QCOMPARE(file.x(), 172);
        QCOMPARE(remove.x(), 172 + 100 + 6);
    }
};

QTEST_MAIN(TestRightPanelLayout)
#include "tst_rightpanellayout.moc"
