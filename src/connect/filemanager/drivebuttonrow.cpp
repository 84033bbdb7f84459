/*
 * Builds a fixed set of buttons once, all hidden, and afterwards only shows, captions, presses and
 * colours them. A button is tied to a volume by position alone: button i stands for volumes[i].
 * The row keeps no copy of the list, so showing, colouring and looking up an index must use the
 * same list in the same order, and a click's index is read against that list too.
 */
#include "connect/filemanager/drivebuttonrow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

#include "connect/filemanager/lettercolours.h"
#include "editing/drives/drivelist.h"
#include "model/pathnames.h"

DriveButtonRow::DriveButtonRow(const QString &name, const QString &prefix, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    static const char letters[] = "CDEFGH";
    for (int i = 0; i < connection_drive_buttons; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(prefix + QLatin1Char(letters[i]));
        button->setCheckable(true);
        // Exclusive among the buttons of this parent, so checking one releases the other.
        button->setAutoExclusive(true);
        button->setText(QStringLiteral(" "));
        button->hide();
        row->addWidget(button);
        buttons[size_t(i)] = button;
        // clicked comes from a user's click and not from setChecked, so press() does not come back
        // as drive_clicked.
        connect(button, &QToolButton::clicked, this, [this, i] { emit drive_clicked(i); });
    }
    row->addStretch(1);
}

void DriveButtonRow::show_volumes(const QList<MountedVolume> &volumes)
{
    // Every button is reset first, so a list that shrank from 4 volumes to 2 leaves no old
    // captions or hints. The checked state is not touched.
    for (QToolButton *button : buttons) {
        button->hide();
        button->setText(QStringLiteral(" "));
        button->setToolTip(QString());
    }
    for (int i = 0; i < std::min<int>(int(volumes.size()), buttons_with_drives); ++i) {
        QToolButton *button = buttons[size_t(i)];
        button->setText(drive_button_caption(volumes[i].root));
        button->setToolTip(volumes[i].root);
        button->show();
    }
}

void DriveButtonRow::press(int index)
{
    // An index of -1, as drive_button_of gives for a folder without a button, changes nothing: the
    // button pressed before stays pressed.
    if (index >= 0 && index < connection_drive_buttons)
        buttons[size_t(index)]->setChecked(true);
}

void DriveButtonRow::colour_volumes(const QList<MountedVolume> &volumes, const QString &sys_block_root,
                                    bool by_press)
{
    const int shown = std::min<int>(int(volumes.size()), buttons_with_drives);
    for (int i = 0; i < shown; ++i) {
        // Removable media stand out in blue, as the design's volumes without a label or named
        // "FLASH" did; the others are grey.
        QToolButton *button = buttons[size_t(i)];
        const bool removable = volume_is_removable(volumes[i], sys_block_root);
        // Without by_press each button counts as pressed and gets the strong colour of its group.
        const bool pressed = !by_press || button->isChecked();
        QColor colour;
        if (removable)
            colour = pressed ? QColor(Qt::blue) : design_colour(0xFFC082);
        else if (pressed)
            colour = design_colour(0x808080);
        else
            colour = QApplication::palette(button).color(QPalette::ButtonText);
        set_letter_colour(button, colour);
    }
}

int drive_button_of(const QString &folder, const QList<MountedVolume> &volumes)
{
    // Only volumes that have a button are searched: a folder on the sixth volume gives -1 although
    // its volume is in the list.
    const QString root = volume_root_of(folder, volumes);
    for (int i = 0; i < std::min<int>(int(volumes.size()), buttons_with_drives); ++i)
        if (volumes[i].root == root)
            return i;
    return -1;
}

bool volume_listed(const QString &root, const QList<MountedVolume> &volumes)
{
    // Unlike drive_button_of, this looks through the whole list, including volumes past the last
    // button.
    for (const MountedVolume &volume : volumes)
        if (volume.root == as_folder_text(root))
            return true;
    return false;
}
