#pragma once

#include <QFrame>

// A sunken or raised frame drawn around another control; it holds no controls of its own.
class Bevel : public QFrame
{
    Q_OBJECT
public:
    explicit Bevel(QWidget *parent = nullptr, QFrame::Shadow shadow = QFrame::Raised);
};
