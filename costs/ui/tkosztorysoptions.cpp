#include "costs/ui/tkosztorysoptions.h"

#include "core/helpers/file_helpers.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/text_encoding.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *small_button(QWidget *owner, const char *name, const QString &text)
{
    auto *b = new QToolButton(owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    return b;
}

QLineEdit *file_field(QWidget *owner, const char *name)
{
    auto *e = new LineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

TtKosztorysOptions::TtKosztorysOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName("tKosztorysOptions");
    setWindowTitle(QStringLiteral("Opcje"));
    resize(460, 340);
    auto *layout = new QVBoxLayout(this);
    pg_Options = new QTabWidget(this);
    pg_Options->setObjectName("pg_Options");
    layout->addWidget(pg_Options, 1);

    ts_CalcProp = new QWidget(pg_Options);
    ts_CalcProp->setObjectName("ts_CalcProp");
    pg_Options->addTab(ts_CalcProp, QStringLiteral("Opcje"));
    auto *page = new QVBoxLayout(ts_CalcProp);
    gb_Options = new QGroupBox(ts_CalcProp);
    gb_Options->setObjectName("gb_Options");
    gb_Options->setProperty("tag", 100);
    page->addWidget(gb_Options);
    auto *grid = new QGridLayout(gb_Options);
    cb_OnlyActiveTab = new QCheckBox(QString::fromUtf8("Uwzględniaj tylko bieżącą zakładkę"), gb_Options);
    cb_OnlyActiveTab->setObjectName("cb_OnlyActiveTab");
    cb_ContinuousPosNumbering = new QCheckBox(QString::fromUtf8("Ciągła numeracja pozycji"), gb_Options);
    cb_ContinuousPosNumbering->setObjectName("cb_ContinuousPosNumbering");
    grid->addWidget(cb_OnlyActiveTab, 0, 0, 1, 4);
    grid->addWidget(cb_ContinuousPosNumbering, 1, 0, 1, 4);
    e_CalcTemplate = file_field(gb_Options, "e_CalcTemplate");
    sb_ChooseTemplateFile = small_button(gb_Options, "sb_ChooseTemplateFile", QStringLiteral("..."));
    sb_EditTemplateFile = small_button(gb_Options, "sb_EditTemplateFile", QStringLiteral("abc"));
    e_CalcLibrary = file_field(gb_Options, "e_CalcLibrary");
    sb_ChooseLibraryFile = small_button(gb_Options, "sb_ChooseLibraryFile", QStringLiteral("..."));
    sb_EditLibraryFile = small_button(gb_Options, "sb_EditLibraryFile", QStringLiteral("abc"));
    e_Catalog = file_field(gb_Options, "e_Catalog");
    sb_ChooseCatalogFile = small_button(gb_Options, "sb_ChooseCatalogFile", QStringLiteral("..."));
    const auto caption = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, gb_Options);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    grid->addWidget(caption("l_CalcTemplate", QStringLiteral("Szablon: ")), 2, 0);
    grid->addWidget(e_CalcTemplate, 2, 1);
    grid->addWidget(sb_ChooseTemplateFile, 2, 2);
    grid->addWidget(sb_EditTemplateFile, 2, 3);
    grid->addWidget(caption("l_CalcLibrary", QString::fromUtf8("Katalog nakładów:")), 3, 0);
    grid->addWidget(e_CalcLibrary, 3, 1);
    grid->addWidget(sb_ChooseLibraryFile, 3, 2);
    grid->addWidget(sb_EditLibraryFile, 3, 3);
    grid->addWidget(caption("l_Catalog", QStringLiteral("Katalog: ")), 4, 0);
    grid->addWidget(e_Catalog, 4, 1);
    grid->addWidget(sb_ChooseCatalogFile, 4, 2);
    cb_RoundingCorrection = new QCheckBox(QString::fromUtf8("Korekta zaokrągleń"), gb_Options);
    cb_RoundingCorrection->setObjectName("cb_RoundingCorrection");
    grid->addWidget(cb_RoundingCorrection, 5, 0, 1, 4);
    page->addStretch();

    ts_CalcPropIgnoredList = new QWidget(pg_Options);
    ts_CalcPropIgnoredList->setObjectName("ts_CalcPropIgnoredList");
    pg_Options->addTab(ts_CalcPropIgnoredList, QStringLiteral("Pozycje ignorowane"));
    auto *ignored = new QVBoxLayout(ts_CalcPropIgnoredList);
    m_IgnoredList = new PlainTextEdit(ts_CalcPropIgnoredList);
    m_IgnoredList->setObjectName("m_IgnoredList");
    m_IgnoredList->setLineWrapMode(QPlainTextEdit::NoWrap);
    cb_IgnoredPositionMessages = new QCheckBox(QStringLiteral("Informuj o zignorowaniu pozycji"), ts_CalcPropIgnoredList);
    cb_IgnoredPositionMessages->setObjectName("cb_IgnoredPositionMessages");
    ignored->addWidget(m_IgnoredList, 1);
    ignored->addWidget(cb_IgnoredPositionMessages);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName("b_Cancel");
    b_Save = new QPushButton(QStringLiteral("Zapisz"), this);
    b_Save->setObjectName("b_Save");
    b_Save->setDefault(true);
    b_OK = new QPushButton(QStringLiteral("&OK"), this);
    b_OK->setObjectName("b_OK");
    for (QPushButton *b : {b_Cancel, b_Save, b_OK}) {
        b->setAutoDefault(b == b_Save);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_OK, &QPushButton::clicked, this, [this] {
        tKosztorysOptions.b_OKClick(fields());
        accept();
    });
    connect(b_Save, &QPushButton::clicked, this, [this] {
        tKosztorysOptions.b_SaveClick(fields());
        accept();
    });
    for (auto [button, edit] : {std::pair{sb_ChooseTemplateFile, e_CalcTemplate},
                                std::pair{sb_ChooseLibraryFile, e_CalcLibrary},
                                std::pair{sb_ChooseCatalogFile, e_Catalog}})
        connect(button, &QToolButton::clicked, this, [edit = edit] {
            const QString chosen = TtKosztorysOptionsState::wybierz_plik();
            if (!chosen.isEmpty())
                show_file(edit, chosen);
        });
    for (auto [button, edit] :
         {std::pair{sb_EditTemplateFile, e_CalcTemplate}, std::pair{sb_EditLibraryFile, e_CalcLibrary}})
        connect(button, &QToolButton::clicked, this,
                [edit = edit] { TtKosztorysOptionsState::edytuj_plik(edit->toolTip()); });
}

bool TtKosztorysOptions::run()
{
    show_fields(tKosztorysOptions.FormShow());
    return exec() == QDialog::Accepted;
}

void TtKosztorysOptions::show_file(QLineEdit *edit, const QString &path)
{
    const PathDisplay shown = pokaz_nazwe_pliku(path);
    edit->setText(shown.text);
    edit->setToolTip(shown.hint);
}

void TtKosztorysOptions::show_fields(const KosztorysOptionsFields &f)
{
    cb_OnlyActiveTab->setChecked(f.cb_OnlyActiveTab);
    cb_ContinuousPosNumbering->setChecked(f.cb_ContinuousPosNumbering);
    cb_RoundingCorrection->setChecked(f.cb_RoundingCorrection);
    cb_IgnoredPositionMessages->setChecked(f.cb_IgnoredPositionMessages);
    show_file(e_CalcTemplate, f.e_CalcTemplate);
    show_file(e_CalcLibrary, f.e_CalcLibrary);
    show_file(e_Catalog, f.e_Catalog);
    m_IgnoredList->setPlainText(f.m_IgnoredList.join(QLatin1Char('\n')));
}

KosztorysOptionsFields TtKosztorysOptions::fields() const
{
    KosztorysOptionsFields f;
    f.cb_OnlyActiveTab = cb_OnlyActiveTab->isChecked();
    f.cb_ContinuousPosNumbering = cb_ContinuousPosNumbering->isChecked();
    f.cb_RoundingCorrection = cb_RoundingCorrection->isChecked();
    f.cb_IgnoredPositionMessages = cb_IgnoredPositionMessages->isChecked();
    f.e_CalcTemplate = e_CalcTemplate->toolTip();
    f.e_CalcLibrary = e_CalcLibrary->toolTip();
    f.e_Catalog = e_Catalog->toolTip();
    f.m_IgnoredList = platform::split_lines(m_IgnoredList->toPlainText());
    return f;
}
