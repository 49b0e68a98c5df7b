/*
 * A modal dialog that asks for the quantity of a library position and, for an entry with a
 * parameter name, for that parameter's value. ask() refills the widgets from the entry and runs
 * the dialog; the OK handler parses the fields into result_ and accepts, and ask() then hands
 * result_ back. Since the widgets are built once and reused, ask() resets their texts and
 * visibility on each call.
 */
#include "costs/ui/tadd.h"

#include "files/widgets/ui/number_keys.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "core/records/koszt_jednostki.h"
#include "costs/tkosztoryspoz_state.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TtAdd::TtAdd(QWidget *parent) : QDialog(parent)
{
    setObjectName("tAdd");
    setWindowTitle(QString::fromUtf8("Podaj ilość..."));
    auto *layout = new QVBoxLayout(this);
    l_KnrName = new QLabel(this);
    l_KnrName->setObjectName("l_KnrName");
    QFont bold = l_KnrName->font();
    bold.setBold(true);
    l_KnrName->setFont(bold);
    l_KnrDescription = new QLabel(this);
    l_KnrDescription->setObjectName("l_KnrDescription");
    l_KnrDescription->setWordWrap(true);
    l_KnrDescription->setAutoFillBackground(true);
    l_KnrDescription->setBackgroundRole(QPalette::ToolTipBase);
    layout->addWidget(l_KnrName);
    layout->addWidget(l_KnrDescription);
    auto *form = new QFormLayout;
    l_Quantity = new QLabel(this);
    l_Quantity->setObjectName("l_Quantity");
    e_ilosc = new LineEdit(this);
    e_ilosc->setObjectName("e_ilosc");
    e_ilosc->setFont(bold);
    number_keys_only(e_ilosc);
    l_Parameter = new QLabel(QStringLiteral("Parametr"), this);
    l_Parameter->setObjectName("l_Parameter");
    e_par1 = new LineEdit(this);
    e_par1->setObjectName("e_par1");
    number_keys_only(e_par1);
    form->addRow(l_Quantity, e_ilosc);
    form->addRow(l_Parameter, e_par1);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName("b_Cancel");
    b_OK = new QPushButton(QStringLiteral("&OK"), this);
    b_OK->setObjectName("b_OK");
    b_OK->setDefault(true);
    buttons->addWidget(b_Cancel);
    buttons->addWidget(b_OK);
    layout->addLayout(buttons);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_OK, &QPushButton::clicked, this, &TtAdd::b_OKClick);
}

std::optional<TtAdd::Result> TtAdd::ask(const koszt_pozycja &entry)
{
    l_KnrName->setText(koszt_zwroc_knr(entry));
    l_KnrDescription->setText(entry.opis);
    l_Quantity->setText(QStringLiteral("%1 [%2]:").arg(TtKosztorysPozState::row_captions().at(3),
                                                       koszt_jedn2txt(uint8_t(entry.kat_jedn))));
    // The entry's par1 is the caption of the parameter, not its value. When it is empty the row is
    // hidden, and b_OKClick() then skips the field.
    const bool parameter = !entry.par1.isEmpty();
    l_Parameter->setVisible(parameter);
    e_par1->setVisible(parameter);
    l_Parameter->setText(entry.par1);
    e_par1->setText(QStringLiteral("0"));
    e_ilosc->setText(QStringLiteral("1"));
    // With the default 1 selected, the first key typed replaces it: typing 25 gives 25, not 125.
    e_ilosc->selectAll();
    e_ilosc->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return result_;
}

void TtAdd::b_OKClick()
{
    Result r;
    for (auto [edit, out] : {std::pair{e_ilosc, &r.ilosc}, std::pair{e_par1, &r.par1_wart}}) {
        const QString text = edit->text().trimmed();
        // A blank or hidden field keeps the 0 that Result starts with. isVisibleTo() asks about
        // visibility relative to the dialog, so it reflects the setVisible() calls in ask().
        if (text.isEmpty() || !edit->isVisibleTo(this))
            continue;
        // Numbers go into the local r first, so a failure in the second field leaves result_ as it
        // was.
        if (!parse_number_any_separator(text, out)) {
            platform::ui().error(number_format_error_text(text));
            edit->setFocus();
            return;
        }
    }
    result_ = r;
    accept();
}
