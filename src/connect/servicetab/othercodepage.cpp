#include "connect/servicetab/othercodepage.h"

#include <QLabel>
#include <QVBoxLayout>

OtherCodePage::OtherCodePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_next_code"));
    Label_FN_new_code = new QLabel(this);
    Label_FN_new_code->setObjectName(QStringLiteral("Label_FN_new_code"));
    (new QVBoxLayout(this))->addWidget(Label_FN_new_code);
}

void OtherCodePage::show_coded_file(const QString &name)
{
    Label_FN_new_code->setText(name);
}
