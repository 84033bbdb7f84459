#pragma once

#include <QString>

// A person's name as the file service's questionnaire edits it. Lives for the run; not stored
// in the information file.
struct PERSON
{
    QString surname;
    QString first_name;
    QString patronymic;
};

extern PERSON portfolio_person;
