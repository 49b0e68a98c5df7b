#pragma once
#include "annotations/annotation_frame.h"
#include "core/model/project_state.h"
#include "annotations/table_entries.h"

#include <QString>
#include <QStringList>

// The table editors of a profile's protective tubes, terrain descriptions, cross
// sections, extra terrain ordinates and plot boundaries: each the common annotation frame
// configured with its columns, its blank entry and the rules of its cells.

// "Edytor rur osłonowych": diameter, signed length, material, label, node, distance, type.
// A tube reaching beyond the first or last node shows its distance in red bold.
class TubeEditor : public AnnotationList<oslonowa> {
public:
    TubeEditor();
    oslonowa czysty_wpis() const override { return oslonowa{}; }
    // The tube's label with its placeholders filled.
    static QString uzupelnij_opis(const QString &opis, std::size_t nr, uint16_t nr_tab,
                                  const std::vector<odcinek> &profiles);

    void odswiez_1(std::size_t i, int k, uint16_t tab_) override;
    QStringList drop_list_items(int col) const override;
    AnnotationCellStyle cell_style(int col, int row) const override;
    QString cell_hint(int col, int row) const override;

protected:
    bool pusty(uint16_t tab_, std::size_t i) const override;
    void fill_row(std::size_t i, int row, uint16_t tab_) override;
    void commit_cell(std::size_t i, int col, const QString &text) override;
    void after_commit(std::size_t i, int col, int row) override;
    bool copy_field(int col, std::size_t from, std::size_t to) override;
    QString description(uint16_t tab_, std::size_t i) const override;
};

// "Opisy terenu": label, abbreviation, length, node, distance (checked against the
// profile) and the hatching under the stretch.
class TerrainDescEditor : public AnnotationList<teren_opis> {
public:
    TerrainDescEditor();
    teren_opis czysty_wpis() const override { return teren_opis{}; }
    static QString uzupelnij_opis(const QString &opis, std::size_t nr, uint16_t nr_tab,
                                  const std::vector<odcinek> &profiles);

    void odswiez_1(std::size_t i, int k, uint16_t tab_) override;
    QStringList drop_list_items(int col) const override;
    void apply_drop_list(int item) override;
    // The profile's hatching outside the described stretches (0 none, 1 native soil).
    static int default_hatching();
    static void set_default_hatching(int item);

protected:
    bool pusty(uint16_t tab_, std::size_t i) const override;
    void fill_row(std::size_t i, int row, uint16_t tab_) override;
    void commit_cell(std::size_t i, int col, const QString &text) override;
    void after_commit(std::size_t i, int col, int row) override;
    bool copy_field(int col, std::size_t from, std::size_t to) override;
    QString description(uint16_t tab_, std::size_t i) const override;

private:
    CellCommit last_commit_ = CellCommit::unchanged;
};

// "Edytor przekrojów": name, node, distance, and at the place the existing terrain, the
// pipe invert and the trench bottom, and whether soil layers are given ("Geo"). A section
// whose node is gone keeps its reference.
class CrossSectionEditor : public AnnotationList<przekroj> {
public:
    CrossSectionEditor();
    przekroj czysty_wpis() const override { return blank_entry(przekroj{}); }

    void odswiez_1(std::size_t i, int k, uint16_t tab_) override;
    AnnotationCellStyle cell_style(int col, int row) const override;
    // Index of the section shown on the cursor row; none when the row shows none.
    std::optional<std::size_t> current_section() const;

protected:
    bool pusty(uint16_t tab_, std::size_t i) const override;
    void fill_row(std::size_t i, int row, uint16_t tab_) override;
    void commit_cell(std::size_t i, int col, const QString &text) override;
    void after_commit(std::size_t i, int col, int row) override;
    bool copy_field(int col, std::size_t from, std::size_t to) override;
    QString description(uint16_t tab_, std::size_t i) const override;
    void prepare_opening() override;
};

// "Rzędne terenu": the ordinate pair, label, line, node and distance. Closing recomputes
// the profile, which takes the ordinates into its lines.
class OrdinateEditor : public AnnotationList<rzedne_npm> {
public:
    OrdinateEditor();
    rzedne_npm czysty_wpis() const override { return blank_entry(rzedne_npm{}); }

    void odswiez_1(std::size_t i, int k, uint16_t tab_) override;
    QStringList drop_list_items(int col) const override;
    void apply_drop_list(int item) override;
    QChar filtr_klawisza(int col, QChar key, const QString &cell) const override;
    bool holds_measures(int col) const override;
    // What closing does: the profile shown recomputed as after a length edit.
    static void zamknij();

protected:
    bool pusty(uint16_t tab_, std::size_t i) const override;
    void fill_row(std::size_t i, int row, uint16_t tab_) override;
    void commit_cell(std::size_t i, int col, const QString &text) override;
    void after_commit(std::size_t i, int col, int row) override;
    bool copy_field(int col, std::size_t from, std::size_t to) override;
    QString description(uint16_t tab_, std::size_t i) const override;

private:
    mutable bool drugi_separator_dozwolony_ = false;
};

// "Granice działek": left and right designations, node, distance (checked against the
// profile) and angle; boundaries made by the plan import are automatic and shown in
// italics.
class BoundaryEditor : public AnnotationList<granica_opis> {
public:
    BoundaryEditor();
    granica_opis czysty_wpis() const override { return blank_entry(granica_opis{}); }

    void odswiez_1(std::size_t i, int k, uint16_t tab_) override;
    QChar filtr_klawisza(int col, QChar key, const QString &cell) const override;
    AnnotationCellStyle cell_style(int col, int row) const override;
    // "Z automatu": whether the cursor row's boundary is automatic (none: no entry).
    std::optional<bool> automat_of_current() const;
    // Switches the cursor row's boundary between automatic and not.
    void toggle_automat();

protected:
    bool pusty(uint16_t tab_, std::size_t i) const override;
    void fill_row(std::size_t i, int row, uint16_t tab_) override;
    void commit_cell(std::size_t i, int col, const QString &text) override;
    void after_commit(std::size_t i, int col, int row) override;
    bool copy_field(int col, std::size_t from, std::size_t to) override;
    QString description(uint16_t tab_, std::size_t i) const override;
    void prepare_opening() override;

private:
    CellCommit last_commit_ = CellCommit::unchanged;
};

// The text a pasted number must be for the terrain and boundary editors' number columns:
// a number with the system decimal separator, the text as it stands, within the measures
// of a network (beyond_measures). When it is not, the user is told ("Niepoprawny format
// danych: ") and false is returned.
bool paste_is_number(const QString &text);

// The one editor of each kind, alive for the whole run: the windows show them, and the
// drawing and the tag engine reach the labels and purges through them while they are
// hidden.
TubeEditor &toslonowe();
TerrainDescEditor &tTerrainDesc();
CrossSectionEditor &tprzekroje();
OrdinateEditor &tOrdinates();
BoundaryEditor &tBoundaryDesc();
