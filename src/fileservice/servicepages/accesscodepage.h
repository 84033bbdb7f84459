#pragma once

#include <QWidget>

class AccessKey;
class ImageView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ServicePagesState;

// The code page ("Расшифровка", panel PanelSetCOde): a typed code opens the secret photos for
// the rest of the run once one of them decoded with it, and the small photos of the secret
// photos can be written again with it. The code becomes a key only when it is used, never per
// keystroke; a code that opens nothing is told, and nothing is shown or written with it. The
// Album's own code counts as entered, as wherever it is typed (enter_album_code).
class AccessCodePage : public QWidget
{
    Q_OBJECT

public:
    explicit AccessCodePage(ServicePagesState &state, QWidget *parent = nullptr);

    QWidget *PanelSetCOde = nullptr;
    QLabel *Label34 = nullptr;
    QLineEdit *EditCode = nullptr;
    QCheckBox *CB_view_code = nullptr;
    QLabel *LL_view_code = nullptr;
    QPushButton *SB_encode = nullptr;
    QLabel *Label37 = nullptr;
    ImageView *IEVCode = nullptr;
    QPushButton *SB_new_sph = nullptr;

    int last_coded_row = -1; // the last photo row with a coded EIM file; -1 none
    int coded_count = 0;

    void show_code_characters(bool show);
    void EditCodeChange();
    void CB_view_codeClick();
    void LL_view_codeClick();
    void TS_CodeShow();
    // True when the photo decoded with the typed code (secret photos are then allowed).
    bool SB_encodeClick();
    // The number of small photos written again.
    int SB_new_sphClick();
    void IEVCodeDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool show_last_coded_row(const AccessKey &key);
    // True when the key deciphers one of the coded secret photos (the last ones are tried first).
    bool key_opens_a_coded_row(const AccessKey &key) const;
    void allow_secret_files();

    ServicePagesState &state;
};
