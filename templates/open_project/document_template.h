#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct TagProject;

// Document templates: ".wzr" files (hidden ones ".~zr") in the "templates" folder of the
// configuration folder. A header names the document and its type; the body is text with
// "@_" tags and repeat blocks "<_name>...</name>", each copied once per item of the
// collection it names. Making a document fills every piece through the tag engine with
// the numbers of the blocks it stands in and writes "<FILE_NAME>.<TYPE>" beside the project
// (see document_output.h for what it refuses), in Windows-1250 with CR LF line breaks.

// The header of a template.
struct head_info {
    QString tytul;                   // "<TITLE>", else the file name without folder
    QString wersja;                  // "<VER>"
    std::optional<int> rozmiar_czcionki; // "<FONT_SIZE>"; nullopt: the rich edit's size
    QString nazwa_czcionki;          // "<FONT_NAME>"; empty: the rich edit's font
    QString typ_dokumentu = QStringLiteral("rtf"); // "<TYPE>", at most three characters
    QString nazwa_dokumentu = QStringLiteral("document"); // "<FILE_NAME>", filled, safe
    QString plik_szablonu;           // the template's full path
    int32_t linie_naglowka = 0;      // lines of the header
    QString blad_czcionki;           // a "<FONT_SIZE>" that is not a whole number, as written
    bool operator==(const head_info &) const = default;
};

// The header of a template file (an unreadable file gives the defaults).
head_info info_plik(const QString &plik);
// The header of a template's text.
head_info info_tekst(const QString &text, const QString &plik);

// The first block of a normalised text: the text before it, its name (lower case), its body
// and the text after its end tag. `zamkniety` is false when the end tag is missing; the
// body then runs to the end of the text.
struct tag_result {
    QString przed;
    QString nazwa_bloku;
    QString tresc_bloku;
    QString reszta;
    bool znaleziony = false;
    bool zamkniety = true;
};
tag_result wyciagnij_tag(const QString &id2);

// A node of the block tree: a text piece (text empty), a block (its name, replaced by its
// item number when repeated) or the rest after a block (text "0").
struct TemplateNode {
    QString text;
    QString block; // the block name as written, lower case; empty for text and rest nodes
    QString opis;  // the text piece filled for this node
    std::vector<TemplateNode> children;
    bool operator==(const TemplateNode &) const = default;
};

// The tree of a normalised text (`podziel_znaczniki`).
std::vector<TemplateNode> drzewo_kreator(const QString &id2);
// Copies every repeat block once per item of its collection in `project`, in ascending
// order.
void drzewo_replikator(std::vector<TemplateNode> &tree, const TagProject &project);

// One filled piece line with its context numbers, for the output pass.
struct FilledPiece {
    QString opis;
    int32_t l1 = 0, l2 = 0, l3 = 0, l4 = 0;
};
// The pieces of the tree in display order with their context numbers; "add_r", "add_m"
// and "add_s" of a position without that extra are left out.
std::vector<FilledPiece> kawalki_drzewa(const std::vector<TemplateNode> &tree);

// What making a document did.
struct DocumentResult {
    bool made = false;
    QString output; // the document's path
    QString error;  // why nothing was written (shown to the user already)
    QStringList warnings;
};

// Makes a document from the template file, beside the project's file (in the projects
// folder while the project is untitled), names it in the status bar and opens it when
// run_it is true; when no program opens it, a notice says where it is. A missing
// template makes nothing and says nothing; every other failure is shown to the user. A name
// or folder of the program's own files is refused with a message, and an existing document
// is replaced only when the user agrees (else nothing is made and nothing said).
DocumentResult wypelnij_wzorzec(const QString &zmienna, bool run_it);
// Makes and opens a document, then puts the template first in the recent-templates menu.
DocumentResult generuj(const QString &plik);

// The templates folder: katalog_konfiguracji + "templates/".
QString templates_folder();
