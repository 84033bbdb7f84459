/*
 * Measures how captions are made to fit labels and buttons: by breaking lines, by shrinking the
 * font, or by cutting the text and showing it whole as a hint. Expected font sizes go through one
 * helper that turns a program size into pixels, and expected widths come from Qt's own metrics, so
 * the tests don't depend on the exact font found. The global width allowance is shared by the
 * measuring functions and is reset before each test.
 */
#include <QFontMetricsF>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "services/fonts.h"
#include "services/textfit.h"
#include "services/textwidth.h"

namespace {
// font_height_for_size gives a negative height, while QFont::pixelSize is positive, hence the sign
// change.
int pixels_of(int size)
{
    return -font_height_for_size(size);
}
} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function. One test changes the global allowance, and a
    // failure in it would otherwise leave the changed value to the next.
    void init() { text_width_allowance = 1.1; }

    void widths()
    {
        QFont font(program_font_family);
        font.setPixelSize(16);
        const int advance = QFontMetrics(font).horizontalAdvance(QStringLiteral("Альбом"));
        // With an allowance of 1.0 the result must be the bare advance, which separates the
        // measuring from the margin added to it.
        text_width_allowance = 1.0;
        QCOMPARE(text_width_of(QStringLiteral("Альбом"), font), advance);
        text_width_allowance = 1.1;
        // The widened value is cut to a whole number, not rounded: an advance of 57 gives 62.7 and
        // so 62.
        QCOMPARE(text_width_of(QStringLiteral("Альбом"), font), int(advance * 1.1));
        QCOMPARE(text_width_of(QStringLiteral("а\nАльбом\nб"), font), int(advance * 1.1)); // the widest line

        QLabel label(QStringLiteral("Альбом"));
        label.setFont(font);
        QCOMPARE(control_text_width(&label), int(advance * 1.1));
        // A missing control has width 0 and is not an error.
        QCOMPARE(control_text_width(nullptr), 0);
    }

    void fitByFont()
    {
        QFont font(program_font_family);
        QString text = QStringLiteral("Короткий");
        // Text and font are both changed in place; with room to spare the text stays as it is and
        // the font takes the requested size.
        fit_text_by_font(text, 1000, font, 12);
        QCOMPARE(text, QStringLiteral("Короткий"));
        QCOMPARE(font.pixelSize(), pixels_of(12));

        // Too wide on one line, fits on two.
        QString two = QStringLiteral("Первое слово второе слово");
        // Measured after the call above set the font to size 12, so it is the width at the size
        // the text is meant to keep. If one line takes 300 pixels, the limit is 200: too little
        // for the whole text, enough for either half.
        const int one_line = text_width_of(two, font);
        fit_text_by_font(two, one_line * 2 / 3, font, 12);
        QCOMPARE(two, QStringLiteral("Первое слово\nвторое слово"));
        QCOMPARE(font.pixelSize(), pixels_of(12));

        // Fits nowhere: two lines and the smallest size, 6.
        QString tiny = QStringLiteral("Первое слово второе слово");
        // A width of 3 cannot be met, so this shows where the search ends: the text remains broken
        // and the font remains at the floor, without failing.
        fit_text_by_font(tiny, 3, font, 12);
        QVERIFY(tiny.contains(QLatin1Char('\n')));
        QCOMPARE(font.pixelSize(), pixels_of(6));

        // Size 0 keeps the font and only breaks the line.
        QFont kept(program_font_family);
        // A size different from the others used here, so that any change to the font would show.
        kept.setPixelSize(20);
        QString copy = fit_text_by_font_copy(QStringLiteral("один два"), 3, kept, 0);
        QCOMPARE(copy, QStringLiteral("один\nдва"));
        QCOMPARE(kept.pixelSize(), 20);
    }

    void fitToControls()
    {
        QWidget parent;
        parent.resize(300, 100);
        // The parent owns the label and deletes it, so the test must not.
        auto *label = new QLabel(&parent);
        label->resize(400, 20);
        QCOMPARE(fit_text_to_width(label, QStringLiteral("Текст"), 0, 10), QStringLiteral("Текст"));
        QCOMPARE(label->font().pixelSize(), pixels_of(10));

        // Below 10 pixels the label's own width is taken as not yet set, so 5 becomes the parent's
        // 300 before the caption is fitted.
        label->resize(5, 20);
        QCOMPARE(set_caption_fitted(label, QStringLiteral("Подпись"), 10), QStringLiteral("Подпись"));
        QCOMPARE(label->width(), 300); // a control narrower than 10 takes its parent's width
        // Without a control the answer is an empty string, not the text passed in.
        QCOMPARE(set_caption_fitted(nullptr, QStringLiteral("x"), 10), QString());

        QToolButton button;
        button.resize(200, 30);
        QCOMPARE(fit_text_in_button(&button, QStringLiteral("Кнопка"), 10), QStringLiteral("Кнопка"));
        QCOMPARE(button.text(), QStringLiteral("Кнопка"));
        QCOMPARE(fit_text_in_button(nullptr, QStringLiteral("Кнопка"), 10), QString());
        set_button_caption_enabled(&button, QStringLiteral("Кнопка"), false, 10);
        QVERIFY(!button.isEnabled());
        // This variant takes no size; the check below shows that it uses 14.
        set_button_caption_default_size(&button, QStringLiteral("Кнопка"), true);
        QVERIFY(button.isEnabled());
        QCOMPARE(button.font().pixelSize(), pixels_of(14));
    }

    void shrinking()
    {
        QLabel wide(QStringLiteral("Текст"));
        wide.resize(500, 30);
        // The answer is 1 when the text fits at some size and 0 when it does not fit even at the
        // smallest, in which case the font still stays at size 6.
        QCOMPARE(shrink_font_to_fit(&wide, 14), 1);
        QCOMPARE(wide.font().pixelSize(), pixels_of(14));
        QLabel narrow(QStringLiteral("Очень длинный текст"));
        narrow.resize(10, 30);
        QCOMPARE(shrink_font_to_fit(&narrow, 14), 0);
        QCOMPARE(narrow.font().pixelSize(), pixels_of(6));

        // Down one size at a time, stopping once a size below 9 was set.
        QLabel limited(QStringLiteral("Очень длинный текст"));
        // The sizes go 14, 13 and so on to 9, which is still too wide, then 8, which is below 9
        // and ends the search. The floor thus differs from the 6 of shrink_font_to_fit.
        shrink_font_to_width(&limited, 5, 14);
        QCOMPARE(limited.font().pixelSize(), pixels_of(8));
        // Each call starts again from the size passed in, not from the font the label has now, so
        // a wider limit lets the text grow back.
        shrink_font_to_width(&limited, 5000, 14);
        QCOMPARE(limited.font().pixelSize(), pixels_of(14));
    }

    void shrinkingText()
    {
        QLabel label;
        const int width = set_text_shrinking_font(&label, QStringLiteral("Надпись"), 10000, 12);
        QCOMPARE(label.text(), QStringLiteral("Надпись"));
        QCOMPARE(label.font().pixelSize(), pixels_of(12));
        // The returned width is that of the text at the size finally set.
        QCOMPARE(width, control_text_width(&label));
        // This function goes down to size 5, one lower than shrink_font_to_fit.
        const int smallest = set_text_shrinking_font(&label, QStringLiteral("Надпись"), 1, 12);
        QCOMPARE(label.font().pixelSize(), pixels_of(5));
        QCOMPARE(smallest, control_text_width(&label));
        // A starting size of 4 is already below the floor of 5, and the answer is 0 instead of a
        // width.
        QCOMPARE(set_text_shrinking_font(&label, QStringLiteral("Надпись"), 1, 4), 0);
    }

    void labelText()
    {
        QLabel label;
        // The answer is the number of lines the text ended up in.
        QCOMPARE(fit_label_text(&label, QStringLiteral("Два слова"), 1000, 12, true), 1);
        QCOMPARE(label.text(), QStringLiteral("Два слова"));
        // A new QLabel is aligned left, so the centring comes from the call.
        QCOMPARE(label.alignment(), Qt::AlignCenter);
        // A single word has no place to break, so it counts as one line even at a width of 5.
        QCOMPARE(fit_label_text(&label, QStringLiteral("Однословие"), 5, 12, false), 1);
        QCOMPARE(fit_label_text(&label, QStringLiteral("Первое слово второе слово"), 60, 12, false), 2);
        QCOMPARE(label.text(), QStringLiteral("Первое слово\nвторое слово"));
    }

    // A caption shrinks to fit, never below the readable size; below it, it is cut with "…"
    // and shows its whole text as a hint.
    void readableCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        QTest::newRow("wide button") << QStringLiteral("Классы/коллективы") << 400 << false;
        QTest::newRow("narrow button") << QStringLiteral("Классы/коллективы") << 70 << true;
        QTest::newRow("very narrow button") << QStringLiteral("Классы/коллективы") << 30 << true;
        QTest::newRow("short caption") << QStringLiteral("Личности") << 150 << false;
        QTest::newRow("two lines, narrow") << QStringLiteral("Все строки\nсписков") << 40 << true;
        QTest::newRow("two lines, wide") << QStringLiteral("Все строки\nсписков") << 300 << false;
    }
    void readableCaption()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, cut);
        QToolButton button;
        button.resize(width, 30);
        const int size = fit_caption_readable(&button, text, 12);
        // The returned size is in program units and the font's in pixels; both are checked, so
        // that neither can drift from the other.
        QVERIFY(size >= readable_caption_size);
        QVERIFY(size <= 12);
        QVERIFY(button.font().pixelSize() >= pixels_of(readable_caption_size));
        QCOMPARE(button.font().pixelSize(), pixels_of(size));
        if (cut) {
            QCOMPARE(size, readable_caption_size);
            QVERIFY(button.text() != text);
            // The cut is marked by the single character U+2026, not by three full stops.
            QVERIFY(button.text().contains(QChar(0x2026)));
            QCOMPARE(button.toolTip(), text);
            const QFontMetrics metrics(button.font());
            // Six pixels of the button's width are left free, so at a width of 70 each line has
            // 64. A cut line is held to its bare advance, while the whole caption below is held to
            // the width with the allowance.
            for (const QString &line : button.text().split(QLatin1Char('\n')))
                QVERIFY(metrics.horizontalAdvance(line) <= width - 6);
        } else {
            QCOMPARE(button.text(), text);
            QVERIFY(button.toolTip().isEmpty());
            QVERIFY(control_text_width(&button) <= width - 6);
        }
        // Fitted again wider, the caption is whole and its hint goes.
        button.resize(1000, 30);
        // The search starts from the size passed in, so a button left at the readable size returns
        // to 12.
        fit_caption_readable(&button, text, 12);
        QCOMPARE(button.text(), text);
        QVERIFY(button.toolTip().isEmpty());
        QCOMPARE(button.font().pixelSize(), pixels_of(12));
    }

    // Captions side by side share one size: the one the longest needs, never below readable.
    void evenCaptions_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("roomy") << 300;
        QTest::newRow("tight") << 110;
        QTest::newRow("narrow") << 60;
    }
    void evenCaptions()
    {
        QFETCH(int, width);
        const QStringList texts{QStringLiteral("Личности"), QStringLiteral("Учителя"),
                                QStringLiteral("Классы/коллективы"), QStringLiteral("Учебные годы"),
                                QStringLiteral("События")};
        // Widgets can be neither copied nor moved, so the vector holds pointers. The captions keep
        // raw pointers to the same buttons, which stay valid when the vector grows because only
        // the owning pointers move.
        std::vector<std::unique_ptr<QToolButton>> buttons;
        std::vector<std::pair<QWidget *, QString>> captions;
        for (const QString &text : texts) {
            buttons.push_back(std::make_unique<QToolButton>());
            buttons.back()->resize(width, 30);
            captions.emplace_back(buttons.back().get(), text);
        }
        const int size = fit_captions_evenly(captions, 12);
        QVERIFY(size >= readable_caption_size && size <= 12);
        for (int i = 0; i < int(buttons.size()); ++i) {
            QCOMPARE(buttons[size_t(i)]->font().pixelSize(), pixels_of(size));
            const bool whole = buttons[size_t(i)]->text() == texts[i];
            // The shared size does not mean that all captions are cut: a hint appears only on the
            // buttons whose own text lost something.
            QCOMPARE(buttons[size_t(i)]->toolTip(), whole ? QString() : texts[i]);
        }
        // The size is the largest at which the longest caption fits, or the readable size.
        QToolButton probe;
        // A separate button fitted alone with the longest caption gives the size the whole row
        // should have.
        probe.resize(width, 30);
        QCOMPARE(size, fit_caption_readable(&probe, QStringLiteral("Классы/коллективы"), 12));
    }

    // A caption in a button of a set width reads whole: broken between its words into lines that
    // fit, in at most three lines at the largest size that allows it, never below the readable
    // size; its own lines stay when each fits. Fitted again wider, it is whole as given.
    void captionAtWords_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::newRow("its own lines fit") << QStringLiteral("Создать список\nдоступных ссылок") << 200;
        QTest::newRow("broken anew") << QStringLiteral("Добавить отмеченные в\nсписок доступных ссылок")
                                     << 110;
        QTest::newRow("narrow") << QStringLiteral("Создать\nстроку в списке") << 51;
        QTest::newRow("very narrow") << QStringLiteral("Добавить строку в\nсписок доступных ссылок") << 40;
    }
    void captionAtWords()
    {
        QFETCH(QString, caption);
        QFETCH(int, width);
        QToolButton button;
        QFont font = button.font();
        font.setPixelSize(12);
        button.setFont(font);
        button.setText(caption);
        const QStringList own = caption.split(QLatin1Char('\n'));
        // Worked out with the starting font, before the call changes it, since it decides whether
        // the caption must come back untouched.
        const bool own_lines_fit = std::all_of(own.cbegin(), own.cend(), [&](const QString &line) {
            return QFontMetricsF(font).horizontalAdvance(line) <= width - 6;
        });
        const int lines = fit_caption_at_words(&button, width);
        QCOMPARE(lines, int(button.text().count(QLatin1Char('\n'))) + 1);
        // simplified turns line breaks into single blanks, so only the words and their order are
        // compared, not where the lines end.
        QCOMPARE(button.text().simplified(), caption.simplified()); // every word, in order
        const int pixels = button.font().pixelSize();
        QVERIFY(pixels <= 12 && pixels >= pixels_of(readable_caption_size));
        if (own_lines_fit) {
            QCOMPARE(button.text(), caption);
            QCOMPARE(pixels, 12);
        }
        const QFontMetricsF metrics(button.font());
        // One exception is allowed: a single word too wide for the button may stick out, but only
        // once the font is down to the readable size, when neither breaking nor shrinking can
        // help.
        for (const QString &line : button.text().split(QLatin1Char('\n')))
            QVERIFY2(metrics.horizontalAdvance(line) <= width - 6
                         || (!line.contains(QLatin1Char(' ')) && pixels == pixels_of(readable_caption_size)),
                     qPrintable(line));
        // More than three lines are accepted only at the readable size; at any larger size the
        // font should have shrunk instead.
        QVERIFY(lines <= 3 || pixels == pixels_of(readable_caption_size));
        // Wider again, at the size the button was given, the caption is whole as it was given.
        font.setPixelSize(12);
        // The earlier call may have shrunk the font, and this function starts from the font the
        // button has, so the size is restored by hand.
        button.setFont(font);
        // The button now shows the text with its new breaks, yet the original ones must return, so
        // the caption as given has to be remembered between calls.
        QCOMPARE(fit_caption_at_words(&button, 1000), int(own.size()));
        QCOMPARE(button.text(), caption);
        // A caption given since is fitted, not the one before.
        button.setText(QStringLiteral("Создать\nстроку"));
        fit_caption_at_words(&button, 1000);
        QCOMPARE(button.text(), QStringLiteral("Создать\nстроку"));
    }

    void wrapByWidth()
    {
        QLabel label(QStringLiteral("abcdefgh"));
        label.resize(5, 20);
        // Both widths, 5 and 50, keep five of the eight letters and add three full stops, which
        // are not counted in the five.
        QCOMPARE(wrap_control_text(&label), QStringLiteral("abcde..."));
        label.resize(50, 20);
        QCOMPARE(wrap_control_text(&label), QStringLiteral("abcde..."));
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
