#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QToolButton;

// The kinship kind of person j for person i, chosen from the kinds by name ("Не установлено"
// first). Modal; the kinds do not fit a drop-down menu on any screen, so they are a list.
class KinshipKindDialog : public QDialog
{
    Q_OBJECT
public:
    // question: the lines that say who is whose kin.
    explicit KinshipKindDialog(const QString &question, QWidget *parent = nullptr);

    // Shows the dialog; the chosen kind (0 for "Не установлено"), or -1 when the user cancelled.
    int choose();

    QLabel *LabelTitle;
    QListWidget *ListBoxKinds;
    QToolButton *SB_Ok; // "Установить\nродственную связь"
    QToolButton *SB_Cancel; // "Отмена"
};
