/*
 * Checks how the program's titles follow from the album kind and the archive name. program_title()
 * looks up the kind's title, returns it, stores it in current_kind_title and updates the
 * application's display name; set_application_title() does only the last step. The display name is
 * the archive name, or the kind title when that name is empty. All of this lives in globals, so
 * init() resets them before each test.
 */
#include <QtTest>

#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "texts/catalogue_texts.h"

class TestProgramTitle : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        current_archive().name.clear(); // made now, it names itself to the application title
        current_album_kind = 0;
        current_kind_title = album_kind_titles[0];
    }

    void kindTitles()
    {
        // Kinds 1 and 2 share a title, and so do 3 and 5, so a kind cannot be recovered from its
        // title.
        QCOMPARE(album_kind_titles.size(), size_t(6));
        const QStringList expected{QStringLiteral("Зельво"),           QStringLiteral("Выпускной Альбом"),
                                   QStringLiteral("Выпускной Альбом"), QStringLiteral("Альбом"),
                                   QStringLiteral("Мой класс"),        QStringLiteral("Альбом")};
        for (int kind = 0; kind < 6; ++kind)
            QCOMPARE(album_kind_titles[size_t(kind)], expected[kind]);
    }

    void programTitle_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("application_title");
        QTest::newRow("kind 0") << 0 << QString() << QStringLiteral("Зельво") << QStringLiteral("Зельво");
        QTest::newRow("kind 5") << 5 << QString() << QStringLiteral("Альбом") << QStringLiteral("Альбом");
        // A name changes only the application title; the program title still comes from the kind.
        QTest::newRow("kind 4, named archive")
            << 4 << QStringLiteral("Выпуск 1990") << QStringLiteral("Мой класс")
            << QStringLiteral("Выпуск 1990");
        QTest::newRow("kind 4, no name")
            << 4 << QString() << QStringLiteral("Мой класс") << QStringLiteral("Мой класс");
        // A damaged file may carry a kind outside 0..5: the title is kind 0's.
        QTest::newRow("kind 9") << 9 << QString() << QStringLiteral("Зельво") << QStringLiteral("Зельво");
        QTest::newRow("kind -1") << -1 << QString() << QStringLiteral("Зельво") << QStringLiteral("Зельво");
    }
    void programTitle()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, application_title);
        current_album_kind = kind;
        current_archive().name = name;
        QCOMPARE(program_title(), title);
        QCOMPARE(current_kind_title, title);
        QCOMPARE(QGuiApplication::applicationDisplayName(), application_title);
        QCOMPARE(current_album_kind, kind); // the stored kind is kept as it was read
    }

    void typedTitleIsPutBack()
    {
        // The header page's title field writes the typed text into the kind title and asks for
        // the program title, which puts the kind's title back.
        current_album_kind = 1;
        current_archive().name = QStringLiteral("Наш класс");
        // Overwrites the stored kind title, so the test passes only if program_title() looks it up
        // again from kind 1.
        current_kind_title = current_archive().name;
        QCOMPARE(program_title(), QStringLiteral("Выпускной Альбом"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Наш класс"));
    }

    void applicationTitle()
    {
        // The kind is still 0 here, whose title differs, so the display name must come from
        // current_kind_title as it stands and not from a fresh lookup.
        current_kind_title = QStringLiteral("Мой класс");
        set_application_title();
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Мой класс"));
        current_archive().name = QStringLiteral("Школа 5");
        set_application_title();
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Школа 5"));
        QCOMPARE(current_kind_title, QStringLiteral("Мой класс"));
    }
};

QTEST_MAIN(TestProgramTitle)
#include "tst_programtitle.moc"
