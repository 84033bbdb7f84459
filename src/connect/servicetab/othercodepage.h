#pragma once

#include <QString>
#include <QWidget>

class FileListTab;
class ImageView;
class QLabel;
class QLineEdit;
class QToolButton;
struct ConnectionEditorState;

// The service tab's page "Другой код доступа" (TS_next_code): a coded file marked alone in the
// main file list, read with another access code and kept as a plain JPEG file. The service tab
// offers the page only while such a file is marked.
class OtherCodePage final : public QWidget
{
    Q_OBJECT

public:
    // New JPEG files join the main file list through the file list.
    OtherCodePage(ConnectionEditorState &state, FileListTab &files, QWidget *parent = nullptr);

    void SetTexts();
    void show_coded_file(const QString &name);

    // The current file read with the typed code: the picture and the save button, or
    // "Ошибка чтения файла" and no button. True when it was deciphered.
    bool SB_SET_NEW_CODEClick();
    // The picture read written beside the coded file as a JPEG of its own name, made unique;
    // the path written, or empty.
    QString SB_decode_newClick();
    void Edit_Code_1Change();

private:
    QString current_path() const;

    ConnectionEditorState &state;
    FileListTab &files;
    QLabel *Label_FN_new_code = nullptr;
    QLabel *Label49 = nullptr, *Label47 = nullptr, *Label48 = nullptr;
    QLineEdit *Edit_Code_1 = nullptr;
    QToolButton *SB_SET_NEW_CODE = nullptr;
    QToolButton *SB_decode_new = nullptr;
    ImageView *IEV_next_password = nullptr;
    bool picture_read = false; // the view holds a picture deciphered with the typed code
};
