#include "mainwindow/editing/info_table_templates.h"

#include "core/helpers/lang_texts.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "files/open_save/info_table_file.h"
#include "mainwindow/editing/info_table_commands.h"
#include "templates/open_project/document_template.h"

#include <QFileInfo>

namespace {

QString filtr()
{
    return lang_file_filter(QStringLiteral("d_InfotableFilter"),
                            QString::fromUtf8("Trasomat - szablon metryki (*.tsm)|*.tsm"));
}

// Tells the user that template `plik` could not be read or written: the message of `klucz`,
// the file and the reason.
void blad_pliku(const char *klucz, const char *domyslny, const QString &plik, const QString &blad)
{
    platform::ui().error(read_lang_msg(QString::fromLatin1(klucz), QString::fromUtf8(domyslny)) + QLatin1Char('\n') +
                         plik + QLatin1Char('\n') + blad);
}

// The template `plik` in place of the boxes, a change of the project the user may take
// back; the user is told when it cannot be read.
bool wczytaj(const QString &plik)
{
    QString blad;
    if (!otworz_tabele(plik, &blad)) {
        blad_pliku("msg_InfotableReadError", "Nie można odczytać szablonu metryki:", plik, blad);
        return false;
    }
    title_block_edited(QStringLiteral("a_it_TemplateOpen"));
    return true;
}

} // namespace

platform::Answer czy_zapis_metryka()
{
    if (first_empty(QStringLiteral("tabs")) < 2)
        return platform::Answer::No;
    const platform::Answer answer = platform::ui().ask(
        read_lang_msg(QStringLiteral("msg_InfotableFileSaveQuestion"),
                      QString::fromUtf8("Czy zapisać bieżącą metrykę jako szablon?")),
        platform::Buttons::YesNoCancel);
    if (answer == platform::Answer::Yes)
        a_it_TemplateSave();
    return answer;
}

bool a_it_TemplateNew()
{
    if (czy_zapis_metryka() == platform::Answer::Cancel)
        return false;
    // The title list goes with the boxes, so that its switch does not bring it back when
    // the layout is saved and read again.
    czysc_tabele();
    lista_tytulow = false;
    title_block_edited(QStringLiteral("a_it_TemplateNew"));
    return true;
}

bool a_it_TemplateOpen()
{
    if (czy_zapis_metryka() == platform::Answer::Cancel)
        return false;
    const QString plik = platform::ui().open_file(
        read_lang_msg(QStringLiteral("d_InfotableOpen"), QString::fromUtf8("Wybierz szablon metryki")), filtr(),
        templates_folder());
    return !plik.isEmpty() && wczytaj(plik);
}

bool a_it_TemplateSave()
{
    QString plik = platform::ui().save_file(
        read_lang_msg(QStringLiteral("d_InfotableSave"), QString::fromUtf8("Zapisz szablon metryki")), filtr(),
        templates_folder(), QString());
    if (plik.isEmpty())
        return false;
    if (QFileInfo(plik).suffix().isEmpty())
        plik += QStringLiteral(".tsm");
    QString blad;
    if (!zapisz_tabele(plik, &blad)) {
        blad_pliku("msg_InfotableSaveError", "Nie można zapisać szablonu metryki:", plik, blad);
        return false;
    }
    platform::ui().notice(
        read_lang_msg(QStringLiteral("msg_InfotableSaveSuccess"), QString::fromUtf8("Szablon zapisany pomyślnie.")));
    return true;
}

bool otworz_ostatni_szablon(int index)
{
    if (index < 0 || std::size_t(index) >= Form1.pm_rec_metryka.Hints.size())
        return false;
    const QString plik = Form1.pm_rec_metryka.Hints[std::size_t(index)];
    if (plik.isEmpty())
        return false;
    if (czy_zapis_metryka() == platform::Answer::Cancel)
        return false;
    if (!QFileInfo(plik).isFile()) {
        platform::ui().notice(file_missing_text(plik));
        return false;
    }
    return wczytaj(plik);
}
