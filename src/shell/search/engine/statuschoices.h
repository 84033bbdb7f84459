#pragma once

// Which status and type choices a search over a scope can offer: a status only when the rows
// the scope searches hold rows of that status and the view filters let them be shown, the type
// only when the archive marks any photo or other file as a document copy.
struct StatusChoices
{
    bool type = false; // "Тип фото/документа"
    bool secret = false;
    bool optional = false;
    bool special = false;

    bool status() const { return secret || optional || special; } // "Статус"
};

// The file lists' side for scopes 200, 400 and 2000, the subject lists' side for 300, either
// side for any other scope; read from the current archive and the program's view filters.
StatusChoices status_choices_for_scope(int scope);

// 1 when a row of list 1 or 4 carries the document-copy mark.
int document_copy_indicator();
