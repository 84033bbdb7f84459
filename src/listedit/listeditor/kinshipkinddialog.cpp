/*
 * Builds a modal dialog with a question, the list of kinship kinds and two buttons, and returns
 * the chosen kind as a number. The constructor fills the list and connects the buttons and a
 * double click to accept or reject; choose() then runs the dialog and reads the current row.
 */
#include "listedit/listeditor/kinshipkinddialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include <cstddef>

#include "model/albumkind.h"
#include "model/kinship.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

KinshipKindDialog::KinshipKindDialog(const QString &question, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KinshipKindDialog"));
    setWindowTitle(program_title());
    auto *column = new QVBoxLayout(this);
    LabelTitle = new QLabel(question, this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setAlignment(Qt::AlignCenter);
    ListBoxKinds = new QListWidget(this);
    ListBoxKinds->setObjectName(QStringLiteral("ListBoxKinds"));
    // The names go in unsorted, so a row's number is its kind; choose() relies on this.
    for (std::size_t kind = 0; kind < kinship_kind_names.size(); ++kind)
        ListBoxKinds->addItem(kinship_kind_names[kind]);
    // With a row current from the start, accepting at once gives 0 and not the -1 that means
    // cancelled.
    ListBoxKinds->setCurrentRow(0);
    SB_Ok = make_tool_button(this, QStringLiteral("SB_Ok"), t_ustanovit_rodstvennuyu_svyaz, text_button_look);
    SB_Cancel = make_tool_button(this, QStringLiteral("SB_Cancel"), t_otmena, text_button_look);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SB_Ok, 1);
    buttons->addWidget(SB_Cancel, 1);
    column->addWidget(LabelTitle);
    column->addWidget(ListBoxKinds, 1);
    column->addLayout(buttons);
    resize(360, 520);

    connect(SB_Ok, &QToolButton::clicked, this, &QDialog::accept);
    connect(SB_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(ListBoxKinds, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int KinshipKindDialog::choose()
{
    if (exec() != QDialog::Accepted)
        return -1;
    return ListBoxKinds->currentRow();
}
