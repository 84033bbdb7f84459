/*
 * Compares the program's text constants with fixed expectations, so that an accidental edit, a
 * lost entry or a shifted table index shows up as a failed test. Two of the checks walk the whole
 * pointer array that all_catalogue_texts returns together with its length; the others read named
 * constants and table entries directly. The checks share no state and can run in any order. Where
 * a function has a partner ending in _data, Qt Test calls that partner first and then runs the
 * function once for each row it added.
 */
#include <QtTest>

#include "storage/cp1251.h"
#include "texts/catalogue_texts.h"

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // Pins the size of the catalogue: 2594 plain texts and 230 variants, 2824 pointers in the
    // array. Adding or removing a text means changing these numbers too.
    void shapeMatchesData()
    {
        int count = 0;
        const QString *const *texts = all_catalogue_texts(&count);
        QCOMPARE(count, 2594 + 230);
        QCOMPARE(catalogue_text_count, 2594);
        QCOMPARE(variant_text_count, 230);
        // Empty entries are counted, not rejected, because some table places are blank on purpose.
        // The total of 40 catches a text that loses its content, which the length of the array
        // alone would not show.
        int empty = 0;
        for (int i = 0; i < count; ++i) {
            if (texts[i]->isEmpty())
                ++empty;
            QVERIFY2(is_cp1251_text(*texts[i]), qPrintable(*texts[i]));
        }
        QCOMPARE(empty, 40);
    }

    // Spot checks at chosen indexes. An entry inserted or dropped earlier in a table moves the
    // later ones, so a comparison near the end of a table also guards the order before it.
    void indexedTables()
    {
        QCOMPARE(period_names[17], QStringLiteral("I   квартал"));
        QCOMPARE(period_names[18], QStringLiteral("II  квартал"));
        QCOMPARE(period_names[23], QStringLiteral("Учебный год"));
        QCOMPARE(period_names_genitive[0], QStringLiteral("января"));
        QCOMPARE(default_list_names[18], QStringLiteral("Альбом (наборы страниц)"));
        QCOMPARE(default_list_names[7], QStringLiteral("Личности"));
        // An empty place still takes up its index, which is what keeps entry 7 at "после". QString
        // compares a null string equal to an empty one, so QString() matches either.
        QCOMPARE(date_qualifier_words[0], QString());
        QCOMPARE(date_qualifier_words[7], QStringLiteral("после"));
        QCOMPARE(default_first_date_names[7], QStringLiteral("Дата рождения"));
        QCOMPARE(default_end_date_names[13], QStringLiteral("Дата окончания"));
        QCOMPARE(default_first_date_names[10], QString());
        QCOMPARE(weekday_short_names[0], QStringLiteral("пнд"));
        QCOMPARE(weekday_names[6], QStringLiteral("Воскресенье"));
        QCOMPARE(month_names[11], QStringLiteral("Декабрь"));
        QCOMPARE(period_button_captions[0], QStringLiteral("  Зима (начало года)"));
        QCOMPARE(current_kind_title, QStringLiteral("Зельво"));
        QCOMPARE(transition_effect_names[0], QStringLiteral("Исчезающий крест"));
        QCOMPARE(transition_effect_names[18], QString());
        QCOMPARE(transition_effect_names[223], QStringLiteral("Расгручивание"));
        QCOMPARE(transition_effect_names[225], QStringLiteral("---"));
    }

    // The rows hold blanks, line ends and spellings that look like mistakes but are expected
    // exactly so, such as the nine leading blanks of the first row or the blank that ends the
    // third.
    void textsStandAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leading blanks") << t_zapisat_fajly << QStringLiteral("         Записать файлы");
        QTest::newRow("odd spelling kept") << t_ne_udalos_zpisat_maloe_foto_dlya
                                           << QStringLiteral("Не удалось зписать \"Малое Фото\" для\n\n");
        QTest::newRow("internal error")
            << t_vnutrennyaya_oshibka_programmy_no << QStringLiteral("Внутренняя ошибка программы No ");
        QTest::newRow("start lock, wrong code")
            << t_ili_vveden_s_oshibkami_to << QStringLiteral("или введен с ошибками); то:");
        QTest::newRow("start lock, what is locked")
            << t_redaktirovanie_i_zapis_fajlov_prosmotr << QStringLiteral("редактирование и запись файлов); просмотр");
    }
    void textsStandAsWritten()
    {
        // QFETCH finds a column by name and type, so both must agree with the addColumn calls of
        // the partner function.
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // Ten texts of the access-code group came with "); " where the sentence needs ", ". The two
    // lines of the start lock's labels keep theirs as written.
    void mendedCommas_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("coded this run") << t_fajly_zakodirovannye_pri_etom_zapuske_redaktora
                                        << QStringLiteral("Файлы, закодированные при этом запуске редактора");
        QTest::newRow("secret status off")
            << t_ubrat_status_sekretnoe_foto_prisvoit_status_obychnoe_foto
            << QStringLiteral("Убрать статус \"секретное фото\", присвоить статус \"обычное\" фото");
        QTest::newRow("sources moved") << t_ishodnye_do_kodirovaniya_fajly_peremescheny_v_papku_secret
                                       << QStringLiteral("Исходные (до кодирования) файлы перемещены в папку "
                                                         "[Secret SRC], но не уничтожены.");
        QTest::newRow("edit and write") << t_otredaktirovat_zapisat_fajl_osnovnogo_foto
                                        << QStringLiteral("Отредактировать, записать файл Основного Фото");
        QTest::newRow("re-code") << t_perekodirovat_izobrazheniya
                                 << QStringLiteral(", перекодировать изображения");
        QTest::newRow("decode") << t_raskodirovat_izobrazheniya
                                << QStringLiteral(", раскодировать изображения");
        QTest::newRow("errors, not removed") << t_byli_oshibki_kod_dostupa_ne_unichtozhen
                                             << QStringLiteral("Были ошибки, код доступа не уничтожен");
        QTest::newRow("errors, not changed")
            << t_byli_oshibki_kod_dostupa_ne_izmenen << QStringLiteral("Были ошибки, код доступа не изменен");
        QTest::newRow("remove code and decode")
            << t_udalit_kod_dostupa_raskodirovat_izobrazheniya
            << QStringLiteral("Удалить код доступа, раскодировать изображения");
        QTest::newRow("coding, access code") << t_kodirovanie_izobrazhenij_kod_dostupa
                                             << QStringLiteral("Кодирование изображений, код доступа");
    }
    void mendedCommas()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // Searches the whole catalogue for the sequence "); ", so that a text outside the rows above
    // cannot bring it back unnoticed.
    void noTextKeepsTheDamagedComma()
    {
        int count = 0;
        const QString *const *texts = all_catalogue_texts(&count);
        // The exceptions are addresses, not contents: contains() compares pointers here. Another
        // constant with the same wording as one of these two would therefore still fail.
        const QList<const QString *> kept{&t_ili_vveden_s_oshibkami_to, &t_redaktirovanie_i_zapis_fajlov_prosmotr};
        for (int i = 0; i < count; ++i)
            QVERIFY2(kept.contains(texts[i]) || !texts[i]->contains(QStringLiteral("); ")), qPrintable(*texts[i]));
    }
};

// This main creates no application object, which is enough because the checks handle strings only.
// A check that needs widgets or fonts would need QTEST_MAIN.
QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
