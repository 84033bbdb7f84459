/*
 * Sets the look of the whole application and gives single widgets a background of their own.
 * apply_program_style() installs the style, then the palette, then the font on the QApplication.
 * fill_background() changes one widget, starting from whatever palette it already has.
 */
#include "services/programstyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

#include "services/fonts.h"

QColor common_background_color(226, 231, 236);

void apply_program_style(QApplication &app)
{
    // The application takes ownership of the style object, so nothing here deletes it.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    const QColor slate_text(30, 41, 52);
    const QColor emerald(0, 133, 96);
    QPalette palette;
    palette.setColor(QPalette::Window, common_background_color);
    palette.setColor(QPalette::WindowText, slate_text);
    palette.setColor(QPalette::Base, QColor(250, 251, 252));
    palette.setColor(QPalette::AlternateBase, QColor(236, 240, 244));
    palette.setColor(QPalette::Text, slate_text);
    palette.setColor(QPalette::Button, QColor(214, 221, 228));
    palette.setColor(QPalette::ButtonText, slate_text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, emerald);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, emerald);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, slate_text);
    palette.setColor(QPalette::PlaceholderText, QColor(112, 124, 136));
    // Set after the calls without a colour group, which write every group and would overwrite
    // these greys.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 150, 160));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(140, 150, 160));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 150, 160));
    app.setPalette(palette);

    QFont font(program_font_family);
    font.setPointSize(9);
    app.setFont(font);
}

void fill_background(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this flag a child widget would leave the new Window colour unpainted.
    widget->setAutoFillBackground(true);
}
