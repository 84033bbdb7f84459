// The connection editor's help, hint switch and font-size buttons.

#include "connect/addeimage/addeimageform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>

#include "connect/addeimage/fontsizesteps.h"
#include "services/globalkeys.h"
#include "shell/windows/shellwindows.h"

void TFormADD_EImage::make_font_buttons()
{
    // A child of the menu bar, since it sits in the bar's right corner. The label stays empty here
    // and gets its caption in SetTexts.
    PanelFont = new QWidget(menuBar());
    PanelFont->setObjectName(QStringLiteral("PanelFont"));
    auto *row = new QHBoxLayout(PanelFont);
    row->setContentsMargins(4, 0, 4, 0);
    Label5 = new QLabel(PanelFont);
    Label5->setObjectName(QStringLiteral("Label5"));
    row->addWidget(Label5);
    const auto font_button = [this](const QString &name, Qt::ArrowType arrow) {
        auto *button = new QToolButton(PanelFont);
        button->setObjectName(name);
        button->setArrowType(arrow);
        button->setAutoRaise(true);
        return button;
    };
    SB_up = font_button(QStringLiteral("SB_up"), Qt::UpArrow);
    SB_down = font_button(QStringLiteral("SB_down"), Qt::DownArrow);
    row->addWidget(SB_up);
    row->addWidget(SB_down);
    menuBar()->setCornerWidget(PanelFont, Qt::TopRightCorner);
    connect(SB_up, &QToolButton::clicked, this, [this] { SB_upClick(); });
    connect(SB_down, &QToolButton::clicked, this, [this] { SB_downClick(); });
}

void TFormADD_EImage::N16Click()
{
    shell_windows().show_program_help();
}

void TFormADD_EImage::N17Click()
{
    // Takes the same path as the F11 key, which keyPressEvent hands to this handler, so menu and
    // key cannot drift apart.
    handle_global_key(Qt::Key_F11);
}

void TFormADD_EImage::SB_upClick()
{
    step_fonts(1);
}

void TFormADD_EImage::SB_downClick()
{
    step_fonts(-1);
}

// A step of 1 goes up and -1 goes down. The buttons are looked at again even when no font changed,
// so that a limit just reached greys its button.
void TFormADD_EImage::step_fonts(int step)
{
    if (step_control_fonts(font_step_controls(this), step))
        update();
    update_font_buttons();
}

void TFormADD_EImage::update_font_buttons()
{
    // The controls are gathered afresh at each call and asked once for either direction; FormShow
    // calls this too, so the buttons are right from the first sight.
    const QList<QWidget *> controls = font_step_controls(this);
    SB_up->setEnabled(fonts_can_step(controls, 1));
    SB_down->setEnabled(fonts_can_step(controls, -1));
}
