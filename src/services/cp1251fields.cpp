/*
 * Gives a one-line field a validator that judges its whole text, with a message when the field
 * rejects input.
 */
#include "services/cp1251fields.h"

#include <QLineEdit>
#include <QValidator>

#include "model/messagebox.h"
#include "storage/cp1251.h"
#include "texts/catalogue_texts.h"

namespace {

class Cp1251Validator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        return is_cp1251_text(input) ? Acceptable : Invalid;
    }
};

} // namespace

void refuse_letters_outside_cp1251(QLineEdit *field)
{
    // The field becomes the validator's parent, since setValidator takes no ownership itself.
    field->setValidator(new Cp1251Validator(field));
    QObject::connect(field, &QLineEdit::inputRejected, field, [] {
        show_message(t_nedopustimye_simvoly_takih_bukv_net_v_kodirovke_windows_1251);
    });
}
