/*
 * Builds one small window per table row, each holding a single control whose caption either fits
 * or does not, and checks that cut_captions reports exactly the ones that do not. The table pairs
 * a function that makes the control with the expected verdict, and the test runs once per entry.
 * Most sizes that matter are measured from the caption in the application font instead of being
 * fixed, so the cases do not hang on one particular font.
 */
#include <QtTest>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>
#include <memory>

#include "cutcaptions.h"

namespace {

// A control in a window of 400 by 300 pixels, placed and captioned by the row.
struct Placed
{
    // Names the data row in the test output.
    const char *name;
    // Makes the control inside the given window, which owns it through Qt's parent link. It
    // returns the captioned control itself, not the panel it may sit in.
    std::function<QWidget *(QWidget *window)> make;
    bool cut;
};

const QString long_caption = QStringLiteral("Подключить к Альбому ВСЕ неподключенные файлы");

// Word wrap is off unless asked for, so a narrow label normally loses the end of its line instead
// of growing a second one.
QLabel *label(QWidget *parent, const QString &text, const QRect &geometry, bool wrap = false)
{
    auto *made = new QLabel(text, parent);
    made->setWordWrap(wrap);
    made->setGeometry(geometry);
    return made;
}

// One helper for tool, push, check and radio buttons; they share setText from QAbstractButton.
template<class Button> Button *button(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *made = new Button(parent);
    made->setText(text);
    made->setGeometry(geometry);
    return made;
}

// Width of the bare text in pixels, without the margins or the indicator a control adds around it.
int text_width(const QString &text)
{
    return QFontMetrics(QApplication::font()).horizontalAdvance(text);
}

// Built on the first call, when the application already exists. The text is measured inside the
// functions, at the moment a control is made.
const QList<Placed> &placements()
{
    static const QList<Placed> table{
        {"tool button, room to spare", [](QWidget *w) { return button<QToolButton>(w, long_caption, {10, 10, 380, 40}); },
         false},
        {"tool button, too narrow",
         [](QWidget *w) { return button<QToolButton>(w, long_caption, {10, 10, text_width(long_caption) / 2, 40}); },
         true},
        {"push button of two lines, too low",
         [](QWidget *w) {
             return button<QPushButton>(w, QStringLiteral("Перейти в папку\nфайла"), {10, 10, 200, 14});
         },
         true},
        {"tool button, its key mark not drawn",
         [](QWidget *w) {
             const QString text = QStringLiteral("&Выход");
             // Measured without the "&", which marks the key and is not drawn. Counting it as a
             // letter would wrongly report this button as cut.
             return button<QToolButton>(w, text, {10, 10, text_width(QStringLiteral("Выход")) + 8, 30});
         },
         false},
        {"tool button, past its panel",
         [](QWidget *w) {
             auto *panel = new QFrame(w);
             // The panel is 100 px wide and the button runs from 60 to 180, so the button is wide
             // enough for its text but the panel cuts it.
             panel->setGeometry(0, 0, 100, 60);
             return button<QToolButton>(panel, QStringLiteral("Выход"), {60, 10, 120, 40});
         },
         true},
        {"check box, room to spare",
         [](QWidget *w) { return button<QCheckBox>(w, QStringLiteral("Строка-подсказка ВКЛ."), {10, 10, 380, 24}); },
         false},
        {"check box, its box leaves too little",
         [](QWidget *w) {
             const QString text = QStringLiteral("Строка-подсказка ВКЛ.");
             // The text alone would fit with 2 px to spare, but the check box's square and its gap
             // need more than that.
             return button<QCheckBox>(w, text, {10, 10, text_width(text) + 2, 24});
         },
         true},
        {"radio button, too narrow",
         [](QWidget *w) {
             const QString text = QStringLiteral("Все файлы");
             return button<QRadioButton>(w, text, {10, 10, text_width(text) / 2, 24});
         },
         true},
        {"label, room to spare", [](QWidget *w) { return label(w, long_caption, {10, 10, 380, 24}); }, false},
        {"label, too narrow",
         [](QWidget *w) { return label(w, long_caption, {10, 10, text_width(long_caption) - 10, 24}); }, true},
        {"label of two lines, too low",
         [](QWidget *w) { return label(w, QStringLiteral("Название\nАльбома"), {10, 10, 200, 16}); }, true},
        {"label, right-aligned past its panel",
         [](QWidget *w) {
             auto *panel = new QFrame(w);
             panel->setGeometry(0, 0, 150, 60);
             // The label ends at 300 in a panel 150 px wide. Being right-aligned, its text lies
             // near 300 and so falls outside the panel.
             QLabel *made = label(panel, QStringLiteral("Выход"), {0, 10, 300, 24});
             made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
             return made;
         },
         true},
        {"wrapped label, whole words",
         [](QWidget *w) { return label(w, long_caption, {10, 10, text_width(long_caption) / 2 + 40, 80}, true); },
         false},
        {"wrapped label, a word broken",
         [](QWidget *w) {
             const QString word = QStringLiteral("неподключенные");
             // 10 px narrower than this word, so wrapping between words cannot help; the height of
             // 200 rules out being too low as the cause.
             return label(w, long_caption, {10, 10, text_width(word) - 10, 200}, true);
         },
         true},
        {"wrapped label, too low for its lines",
         [](QWidget *w) { return label(w, long_caption, {10, 10, text_width(long_caption) / 2 + 40, 18}, true); },
         true},
        {"hidden label", [](QWidget *w) {
             // Far too small for its caption, yet it must not be reported, because nobody sees a
             // hidden label. Showing the window does not bring back a child that was hidden
             // explicitly.
             QLabel *made = label(w, long_caption, {10, 10, 20, 20});
             made->hide();
             return made;
         },
         false},
    };
    return table;
}

} // namespace

// The check the window tests use: it finds a caption cut by its own control, in width or in
// height, by a panel it runs past, and a wrapped label that breaks a word or is too low, and
// passes controls whose captions are whole.
class TestCutCaptions : public QObject
{
    Q_OBJECT

private slots:
    void findsCutCaptions_data()
    {
        QTest::addColumn<int>("placement");
        // The row carries an index only, since Placed is not registered as a type that QFETCH
        // could read.
        for (int i = 0; i < placements().size(); ++i)
            QTest::newRow(placements()[i].name) << i;
    }
    void findsCutCaptions()
    {
        QFETCH(int, placement);
        QWidget window;
        window.resize(400, 300);
        QWidget *control = placements()[placement].make(&window);
        // The report starts with the object name, which lets the last check see that the right
        // control was named.
        control->setObjectName(QStringLiteral("control"));
        // Children become visible only with their window, so it has to be shown before the check
        // can tell hidden controls from visible ones.
        window.show();
        const QStringList cut = cut_captions(&window);
        QCOMPARE(cut.size(), placements()[placement].cut ? 1 : 0);
        if (!cut.isEmpty())
            QVERIFY2(cut.first().startsWith(QStringLiteral("control in ")), qPrintable(cut.first()));
    }
};

QTEST_MAIN(TestCutCaptions)

#include "tst_cutcaptions.moc"
