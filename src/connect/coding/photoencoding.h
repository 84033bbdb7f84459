#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class AccessKey;
class QImage;

// What one opening of the coding window keeps of its encodings, and the option that goes with
// them. The connection editor passes a record of its own.
struct EncodingRecord
{
    bool automatic_secret = true; // a coded photo becomes secret ("CheckBox2")
    QList<int> coded_rows; // photo rows coded since the window opened, each once
    QStringList copied_sources; // plain sources copied into the sources folder
};

// Encodes one photo row (an index in list 1), the picture read from its file: the picture is
// enciphered under the run's access code and written as a coded file beside its source
// (upper-cased name with "EIM", or with replace_name the first free "<n>.EIM"), with the source's
// EXIF data enciphered beside it, never over another file. The file is written whole under a
// temporary name and renamed, then read back; only when it holds every byte that was encoded does
// the row take it (coded flag 1, secret flag 1 with automatic_secret, its small photo coded), the
// information file is written, and then the source and its ".THM" go to the trash, with
// copy_source first copied into the sources folder: at every moment the row names a file that
// exists. Otherwise "Проблемы с записью файла" and the row, its source and the folder stay as
// they were. report_flag: 1 tells the first failed deletion of a source and clears it. False when
// nothing was encoded: no code entered, a coded row, an unreadable picture, or a failed write.
bool encode_source_row(int row, bool replace_name, bool copy_source, int &report_flag, EncodingRecord &record);

// The core of encoding: the picture enciphered under the key and written as a coded file beside
// source (named as encode_source_row names it) under a temporary name and renamed, never over
// another file, then read back; the file written when it holds every encoded byte, else empty (a
// file that read back wrongly is removed). A picture too large to be read again is not written.
// exif: the source's EXIF block, carried enciphered in the coded file (none when empty).
QString write_checked_coded_file(const QImage &picture, const QString &source, bool replace_name,
                                 const AccessKey &key, int compression, const QByteArray &exif = QByteArray());


// Before the first encoding of a run that keeps no copy of its sources: one question saying that
// the source files are replaced (sent to the trash) and where a copy would go, and with
// replace_name that the coded files get numbers for names, with "Заменить файлы" and "Отмена".
// asked is the caller's note that it was answered "Заменить файлы" in this run. True when the
// encoding may go on.
bool confirm_replacing_sources(bool copy_source, bool replace_name, bool &asked);

// The information file written now, before a file that rows named until now goes (a source
// replaced by its coded file, a coded file by its decoded one): an end of the program at any
// moment leaves every row at a file that exists. The index of connected files is dropped; the
// secret files and references shown stay shown, and under the code of this run the rows made
// secret are shown too. 1 when written.
int write_rows_before_their_old_files_go();

// The PNG compression of coded files the program writes (0 none .. 9 smallest): the coding
// window's bar, 5 until it moved.
int coding_compression_level();
