#pragma once

#include <QWidget>

class LBIEMV;

// The list editor's main-photo page (TabSheetMainPhoto): the edited row's main photo, chosen
// among the photos it references, which main_photo_view shows on PanelSelectMainPhoto.
class ListEditorMainPhotoPage : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorMainPhotoPage(QWidget *parent = nullptr);

    // Makes main_photo_view inside its panel unless it exists.
    void ensure_main_photo_view();

private:
    QWidget *PanelSelectMainPhoto;
    LBIEMV *main_photo_view = nullptr; // made on first use
};
