#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include "services/fonts.h"
#include "services/textfit.h"
#include "services/textwidth.h"

namespace {
int pixels_of(int size)
{
    return -font_height_for_size(size);
}
} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT
private slots:
    void init() { text_width_allowance = 1.1; }

    void widths()
    {
        QFont font(program_font_family);
        font.setPixelSize(16);
        const int advance = QFontMetrics(font).horizontalAdvance(QStringLiteral("Альбом"));
        text_width_allowance = 1.0;
        QCOMPARE(text_width_of(QStringLiteral("Альбом"), font), advance);
        text_width_allowance = 1.1;
        QCOMPARE(text_width_of(QStringLiteral("Альбом"), font), int(advance * 1.1));
        QCOMPARE(text_width_of(QStringLiteral("а\nАльбом\nб"), font), int(advance * 1.1)); // the widest line

        QLabel label(QStringLiteral("Альбом"));
        label.setFont(font);
        QCOMPARE(control_text_width(&label), int(advance * 1.1));
        QCOMPARE(control_text_width(nullptr), 0);
    }

    void fitByFont()
    {
        QFont font(program_font_family);
        QString text = QStringLiteral("Короткий");
        fit_text_by_font(text, 1000, font, 12);
        QCOMPARE(text, QStringLiteral("Короткий"));
        QCOMPARE(font.pixelSize(), pixels_of(12));

        // Too wide on one line, fits on two.
        QString two = QStringLiteral("Первое слово второе слово");
        const int one_line = text_width_of(two, font);
        fit_text_by_font(two, one_line * 2 / 3, font, 12);
        QCOMPARE(two, QStringLiteral("Первое слово\nвторое слово"));
        QCOMPARE(font.pixelSize(), pixels_of(12));

        // Fits nowhere: two lines and the smallest size, 6.
        QString tiny = QStringLiteral("Первое слово второе слово");
        fit_text_by_font(tiny, 3, font, 12);
        QVERIFY(tiny.contains(QLatin1Char('\n')));
        QCOMPARE(font.pixelSize(), pixels_of(6));

        // Size 0 keeps the font and only breaks the line.
        QFont kept(program_font_family);
        kept.setPixelSize(20);
        QString copy = fit_text_by_font_copy(QStringLiteral("один два"), 3, kept, 0);
        QCOMPARE(copy, QStringLiteral("один\nдва"));
        QCOMPARE(kept.pixelSize(), 20);
    }

    void fitToControls()
    {
        QWidget parent;
        parent.resize(300, 100);
        auto *label = new QLabel(&parent);
        label->resize(400, 20);
        QCOMPARE(fit_text_to_width(label, QStringLiteral("Текст"), 0, 10), QStringLiteral("Текст"));
        QCOMPARE(label->font().pixelSize(), pixels_of(10));

        label->resize(5, 20);
        QCOMPARE(set_caption_fitted(label, QStringLiteral("Подпись"), 10), QStringLiteral("Подпись"));
        QCOMPARE(label->width(), 300); // a control narrower than 10 takes its parent's width
        QCOMPARE(set_caption_fitted(nullptr, QStringLiteral("x"), 10), QString());

        QToolButton button;
        button.resize(200, 30);
        QCOMPARE(fit_text_in_button(&button, QStringLiteral("Кнопка"), 10), QStringLiteral("Кнопка"));
        QCOMPARE(button.text(), QStringLiteral("Кнопка"));
        QCOMPARE(fit_text_in_button(nullptr, QStringLiteral("Кнопка"), 10), QString());
        set_button_caption_enabled(&button, QStringLiteral("Кнопка"), false, 10);
        QVERIFY(!button.isEnabled());
        set_button_caption_default_size(&button, QStringLiteral("Кнопка"), true);
        QVERIFY(button.isEnabled());
        QCOMPARE(button.font().pixelSize(), pixels_of(14));
    }

    void shrinking()
    {
        QLabel wide(QStringLiteral("Текст"));
        wide.resize(500, 30);
        QCOMPARE(shrink_font_to_fit(&wide, 14), 1);
        QCOMPARE(wide.font().pixelSize(), pixels_of(14));
        QLabel narrow(QStringLiteral("Очень длинный текст"));
        narrow.resize(10, 30);
        QCOMPARE(shrink_font_to_fit(&narrow, 14), 0);
        QCOMPARE(narrow.font().pixelSize(), pixels_of(6));

        // Down one size at a time, stopping once a size below 9 was set.
        QLabel limited(QStringLiteral("Очень длинный текст"));
        shrink_font_to_width(&limited, 5, 14);
        QCOMPARE(limited.font().pixelSize(), pixels_of(8));
        shrink_font_to_width(&limited, 5000, 14);
        QCOMPARE(limited.font().pixelSize(), pixels_of(14));
    }

    void shrinkingText()
    {
        QLabel label;
        const int width = set_text_shrinking_font(&label, QStringLiteral("Надпись"), 10000, 12);
        QCOMPARE(label.text(), QStringLiteral("Надпись"));
        QCOMPARE(label.font().pixelSize(), pixels_of(12));
        QCOMPARE(width, control_text_width(&label));
        const int smallest = set_text_shrinking_font(&label, QStringLiteral("Надпись"), 1, 12);
        QCOMPARE(label.font().pixelSize(), pixels_of(5));
        QCOMPARE(smallest, control_text_width(&label));
        QCOMPARE(set_text_shrinking_font(&label, QStringLiteral("Надпись"), 1, 4), 0);
    }

    void labelText()
    {
        QLabel label;
        QCOMPARE(fit_label_text(&label, QStringLiteral("Два слова"), 1000, 12, true), 1);
        QCOMPARE(label.text(), QStringLiteral("Два слова"));
        QCOMPARE(label.alignment(), Qt::AlignCenter);
        QCOMPARE(fit_label_text(&label, QStringLiteral("Однословие"), 5, 12, false), 1);
        QCOMPARE(fit_label_text(&label, QStringLiteral("Первое слово второе слово"), 60, 12, false), 2);
        QCOMPARE(label.text(), QStringLiteral("Первое слово\nвторое слово"));
    }

    void wrapByWidth()
    {
        QLabel label(QStringLiteral("abcdefgh"));
        label.resize(5, 20);
        QCOMPARE(wrap_control_text(&label), QStringLiteral("abcde..."));
        label.resize(50, 20);
        QCOMPARE(wrap_control_text(&label), QStringLiteral("abcde..."));
    }
};

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
