#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The service tab's page "Другой код доступа" (TS_next_code): a coded file marked alone in the
// main file list, to be read with another access code. The service tab offers the page only
// while such a file is marked.
class OtherCodePage final : public QWidget
{
    Q_OBJECT

public:
    explicit OtherCodePage(QWidget *parent = nullptr);

    void show_coded_file(const QString &name);

private:
    QLabel *Label_FN_new_code = nullptr;
};
