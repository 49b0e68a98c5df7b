/*
 * Gives each grid of the options dialog its editing rules as callbacks in OptionGrid::Rules;
 * grid_rules() sets them all up from the constructor. The layer, font and crossing grids edit
 * their cells in `topcje` directly. The line, band and user-rule grids pass each change on to
 * functions such as line_toggle() or rule_finish_edit() and then fill their cells again, so a
 * change that skips the refill doesn't show. Row 0 holds the titles, so row r stands for entry r -
 * 1 of the list behind the grid.
 */
#include "core/columns/column_model.h"
#include "core/helpers/number_helpers.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "files/options_dialog/option_grids.h"
#include "files/rules/user_rules.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "files/styles/drawing_styles_layers.h"
#include "files/ui/option_grid.h"
#include "files/ui/ttkolory.h"
#include "files/ui/ttmedia.h"
#include "files/ui/ttopcje.h"
#include "platform/colour_text.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include <functional>

// The editing rules of the options dialog's grids, tied to their widgets.

namespace {

const QColor fixed_colour(0xF0, 0xF0, 0xF0); // the node grid's fixed colour: rows not in use

QStringList fixed_line_captions()
{
    static const QStringList captions{
        "Teren istniejący", "Rura",          "Dno wykopu",      "Linia 1",      "Linia 2",
        "Tabela",           "Metryka",       "Komentarze",      "Teren proj.",  "Oś rury",
        "Rury osłonowe",    "Obiekty",       "Symbole obiektów", "Obsypka",     "Kreskowanie"};
    // Only the Polish captions are static. The lookup runs at each call, so a change of language
    // shows at the next refill_lines().
    return caption_table.items(QStringLiteral("topcje"), QStringLiteral("sag_Lines_classes"), captions);
}

// The minus sign is ruled out separately, because the integer filter alone doesn't exclude it.
bool is_digit_or_control(QChar c) { return !filtr_calkowitej(c).isNull() && c != QLatin1Char('-'); }

// The keys of a grid that shows a list, an entry a row: Down on the last row appends an
// entry, Insert puts one before the current row, Delete removes the current one; the grid
// is filled again and follows an appended entry.
bool list_key(StringGridState &grid, GridKey key, void (*add)(int, bool), bool (*remove)(int),
              const std::function<void()> &refill)
{
    // Row 1 is entry 0. On the title row this gives -1, which Insert raises to 0.
    const int index = grid.Row - 1;
    // With a title and four entries row_count() is 5, so Down appends on row 4; on row 3 the
    // function returns false and the key is left to the grid.
    if (key == GridKey::down && grid.Row == grid.row_count() - 1)
        add(0, true);
    else if (key == GridKey::insert)
        add(std::max(index, 0), false);
    else if (key == GridKey::del)
        remove(index);
    else
        return false;
    refill();
    if (key == GridKey::down)
        grid.Row = grid.row_count() - 1;
    return true;
}

} // namespace

void Ttopcje::grid_rules()
{
    layer_rules();
    line_rules();
    font_rules();
    crossing_rules();
    band_rules();
    rule_rules();
    data_table_rules();

    // The sheet, company and staff grids need few rules and have no function of their own, so they
    // are set up here.
    OptionGrid::Rules &sheets = sag_DrawingProperties->rules();
    sheets.column_titles = {QString(), QStringLiteral("Profil"), QStringLiteral("Przekrój"), QStringLiteral("Schemat")};
    sheets.row_titles = {QStringLiteral("Skala X 1:"), QStringLiteral("Skala Y 1:"), QStringLiteral("Nazwa rysunku"),
                         QStringLiteral("Numer rysunku")};
    // Column 1, row 1 is the X scale of "Profil", locked while the drawing is fitted to the page.
    // The box is looked up at each call, so the rule follows its present state, and
    // update_enabling() redraws the grid when it is toggled.
    sheets.cell_read_only = [this](int col, int row) {
        auto *fit = findChild<QCheckBox *>(QStringLiteral("cb_Fit2Page"));
        return col == 1 && row == 1 && fit && fit->isChecked();
    };
    sheets.accepts = [this](int, QChar c) {
        // The callback is told the column but not the row, so the row comes from the grid's
        // current cell. Rows 1 and 2 are scales and take digits; rows 3 and 4, the drawing's name
        // and number, take any text.
        const int row = sag_DrawingProperties->cells().Row;
        return row > 2 || is_digit_or_control(c);
    };

    OptionGrid::Rules &company = sag_Company->rules();
    company.column_titles = {QString(), QStringLiteral("Wartość")};
    company.row_titles = {QStringLiteral("Nazwa firmy"), QStringLiteral("Ulica"),        QStringLiteral("Kod pocztowy"),
                          QStringLiteral("Poczta"),      QStringLiteral("Telefon"),      QStringLiteral("Faks"),
                          QStringLiteral("E-mail"),      QStringLiteral("WWW"),          QStringLiteral("Pole własne 1"),
                          QStringLiteral("Pole własne 2"), QStringLiteral("Pole własne 3")};

    OptionGrid::Rules &workers = sag_Workers->rules();
    workers.column_titles = {QStringLiteral("Lp."), QStringLiteral("Imię i nazwisko"), QStringLiteral("Funkcja"),
                             QStringLiteral("Uprawnienia"), QStringLiteral("Specjalność")};
    for (int row = 1; row <= 10; ++row)
        workers.row_titles << QString::number(row);
    for (OptionGrid *grid : {sag_DrawingProperties, sag_Company, sag_Workers})
        grid->refresh();
}

void Ttopcje::colour_cell(OptionGrid *grid, int col, int row, bool by_layer)
{
    // The cell's present number is handed over as the starting choice, and the grid's name tells
    // the chooser which grid is asking.
    const auto chosen = tkolory->choose(grid->cells().cell(col, row), by_layer, grid->objectName());
    if (!chosen)
        return;
    grid->cells().set_cell(col, row, QString::number(*chosen));
    // set_cell() only changes the text, so `finished` is called by hand to run the same steps as
    // after typing. Without it a colour picked for a line class would never reach
    // line_finish_edit(). Grids without such a rule skip this.
    if (grid->rules().finished)
        grid->rules().finished(col, row);
    grid->refresh();
}

void Ttopcje::layer_rules()
{
    // The lambdas below keep this reference to the cells in `topcje`, so that object must outlive
    // the grid.
    StringGridState &cells = topcje.sag_Layers;
    OptionGrid::Rules &rules = sag_Layers->rules();
    rules.check_columns = {5};
    rules.colour_columns = {2};
    rules.read_only_columns = {0};
    rules.list = [](int col, int) { return col == 3 ? TopcjeState::cb_LineType_items() : QStringList(); };
    rules.accepts = layer_char_allowed;
    rules.finished = [&cells](int col, int row) {
        // The cell holds the text of a line type, while layer_set_line_type() wants its position
        // in the list; a text not in the list gives -1. The usual finishing step follows for this
        // column too.
        if (col == 3)
            layer_set_line_type(cells, int(TopcjeState::cb_LineType_items().indexOf(cells.cell(3, row))));
        layer_finish_edit(cells, col, row);
    };
    rules.key = [&cells](GridKey key) { return layer_key(cells, key); };
    rules.double_click = [this](int col, int row) {
        // A layer's own colour can't be "by layer", so 256 is not offered here, unlike in the
        // other grids.
        if (col == 2)
            colour_cell(sag_Layers, col, row, false);
    };
    // The same tidying runs in page_changed() when the layers page is left, which covers a change
    // of page.
    rules.left = [&cells] { layer_leave(cells); };
    rules.row_moved = [&cells](int from, int to) { layer_move(cells, from, to); };
    sag_Layers->allow_row_moves();

    sag_Layers->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(sag_Layers);
    menu->setObjectName(QStringLiteral("pm_Layers"));
    // Each entry gets a plain function on the layer cells. The grid doesn't notice changes made
    // behind it, hence the refresh after the run.
    const auto item = [this, menu](const char *name, const QString &text, void (*run)(StringGridState &)) {
        auto *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, run] {
            run(topcje.sag_Layers);
            sag_Layers->refresh();
        });
    };
    item("mi_LayerAdd", QStringLiteral("Dodaj"), layer_menu_add);
    item("mi_LayerInsert", QStringLiteral("Wstaw"), layer_menu_insert);
    item("mi_LayerDelete", QStringLiteral("Usuń"), layer_menu_delete);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport and
    // not the grid must map it to the screen.
    connect(sag_Layers, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(sag_Layers->viewport()->mapToGlobal(at)); });
}

void Ttopcje::refill_lines()
{
    RefreshSag_Lines(lines_);
    const QStringList captions = fixed_line_captions();
    // Replaces just the first cell of the fixed classes; the user's own lines below keep what
    // RefreshSag_Lines() wrote. value() gives an empty text should a caption be missing.
    for (int row = 1; row <= fixed_line_class_count && row < lines_.row_count(); ++row)
        lines_.set_cell(0, row, captions.value(row - 1));
}

void Ttopcje::line_rules()
{
    OptionGrid::Rules &rules = sag_Lines->rules();
    rules.check_columns = {1, 4};
    rules.colour_columns = {2};
    rules.network_columns = {5};
    // Column 3 offers the layers. Column 0 offers line names on the user's rows alone, as the
    // fixed classes above them can't be renamed.
    rules.list = [](int col, int row) {
        if (col == 3)
            return layer_names();
        if (col == 0 && row >= first_user_line_row)
            return zaladuj_nazwy_linii();
        return QStringList();
    };
    rules.accepts = [](int col, QChar c) { return col != 2 || is_digit_or_control(c); };
    const auto refill = [this] { refill_lines(); };
    rules.cell_read_only = [](int col, int row) { return col == 0 && row < first_user_line_row; };
    // The callbacks get column then row, but line_toggle() and its kin take row then column. Both
    // are int, so the compiler won't catch a swap.
    rules.toggled = [refill](int col, int row) {
        line_toggle(row, col);
        refill();
    };
    // In column 0 the picked name goes to line_set_band(); the other columns go through
    // line_finish_edit(). The refill then replaces the typed text with what the line class really
    // holds.
    rules.finished = [this, refill](int col, int row) {
        if (col == 0)
            line_set_band(row, lines_.cell(0, row));
        else
            line_finish_edit(row, col, lines_.cell(col, row));
        refill();
    };
    // Differs from list_key() in two ways: Insert isn't handled, and Delete works from
    // first_user_line_row on, which protects the fixed classes.
    rules.key = [this, refill](GridKey key) {
        if (key == GridKey::down && lines_.Row == lines_.row_count() - 1) {
            line_add(0, true);
            refill();
            lines_.Row = lines_.row_count() - 1;
            return true;
        }
        if (key == GridKey::del && lines_.Row >= first_user_line_row) {
            line_delete(lines_.Row - 1);
            refill();
            // Deleting the last line leaves Row one past the end: with 20 rows and Row 19, 19 rows
            // remain and Row becomes 18.
            lines_.Row = std::min(lines_.Row, lines_.row_count() - 1);
            return true;
        }
        return false;
    };
    rules.double_click = [this, refill](int col, int row) {
        if (col == 2) {
            colour_cell(sag_Lines, col, row, true);
        } else if (col == 5) {
            // The test is for Cancel. An empty filter is a valid answer, meaning no type ticked,
            // and is stored like the others.
            if (const auto filter = tMedia->choose(line_media(row)))
                line_set_media(row, *filter);
        }
        refill();
    };
    rules.network_filter = line_media;
    rules.row_background = [](int row) {
        // On the title row, row - 1 wraps round to a huge size_t, so the one comparison with
        // size() rules out both row 0 and rows past the end.
        const size_t index = size_t(row - 1);
        return index < definicje_linii.size() && !definicje_linii[index].rysuj ? fixed_colour : QColor(Qt::white);
    };
    rules.text_colour = [](int col, int row) { return col == 0 && row <= fixed_line_class_count ? QColor(Qt::darkGray) : QColor(Qt::black); };
    // lines_ must be filled before the first refresh.
    refill();
    sag_Lines->refresh();
}

void Ttopcje::font_rules()
{
    StringGridState &cells = topcje.sag_Fonts;
    OptionGrid::Rules &rules = sag_Fonts->rules();
    rules.colour_columns = {2};
    rules.column_titles = {QString(), QStringLiteral("Wysokość"), QStringLiteral("Kolor"), QStringLiteral("Odstęp"),
                           QStringLiteral("Szerokość"), QStringLiteral("Warstwa")};
    rules.row_titles = {QStringLiteral("Profil"),        QStringLiteral("Opisy"),          QStringLiteral("Komentarze"),
                        QStringLiteral("Kolizje"),       QStringLiteral("Kolizje proj."),  QStringLiteral("Rury osłonowe"),
                        QStringLiteral("Opisy terenu"),  QStringLiteral("Schemat")};
    rules.list = [](int col, int) { return col == 5 ? layer_names() : QStringList(); };
    // Column 5 holds a layer name and takes any character; the other columns are left to
    // font_char_allowed().
    rules.accepts = [](int col, QChar c) { return col == 5 || font_char_allowed(c); };
    rules.finished = [&cells](int col, int row) { font_finish_edit(cells, col, row); };
    rules.double_click = [this](int col, int row) {
        if (col == 2)
            colour_cell(sag_Fonts, col, row, true);
    };
    sag_Fonts->refresh();
}

void Ttopcje::crossing_rules()
{
    // The edits go straight into the state's own cells, so no refill is needed, unlike for the
    // lines and bands.
    StringGridState &cells = topcje.sag_CrossingsFonts;
    OptionGrid::Rules &rules = sag_CrossingsFonts->rules();
    rules.check_columns = {1};
    rules.colour_columns = {2};
    rules.accepts = crossing_char_allowed;
    rules.finished = [&cells](int col, int row) { crossing_finish_edit(cells, col, row); };
    rules.key = [&cells](GridKey key) { return crossing_key(cells, key); };
    rules.double_click = [this](int col, int row) {
        if (col == 2)
            colour_cell(sag_CrossingsFonts, col, row, true);
    };
    sag_CrossingsFonts->refresh();
}

void Ttopcje::band_rules()
{
    OptionGrid::Rules &rules = sag_TableContent->rules();
    rules.check_columns = {1, 5, 8};
    rules.read_only_columns = {0};
    rules.list = [](int col, int) { return col == 4 ? TopcjeState::cb_Precision_items() : QStringList(); };
    const auto refill = [this] { RefreshSag_TableContent(bands_); };
    rules.toggled = [refill](int col, int row) {
        band_toggle(row, col);
        refill();
    };
    rules.finished = [this, refill](int col, int row) {
        // The precision is picked as text from the list but set by its position there; a text not
        // in the list gives -1.
        if (col == 4)
            band_set_precision(row, int(TopcjeState::cb_Precision_items().indexOf(bands_.cell(4, row))));
        else
            band_finish_edit(row, col, bands_.cell(col, row));
        refill();
    };
    // title_add() and title_delete() have the signatures list_key() expects, so Down, Insert and
    // Delete work here as in the rule grid.
    rules.key = [this, refill](GridKey key) { return list_key(bands_, key, title_add, title_delete, refill); };
    // A dragged row is moved in the band list first; the refill then shows the new order.
    rules.row_moved = [refill](int from, int to) {
        band_move(from, to);
        refill();
    };
    rules.row_background = [](int row) {
        const size_t index = size_t(row - 1);
        return index < wiersze_pod_profilem.size() && !wiersze_pod_profilem[index].widoczny ? fixed_colour
                                                                                            : QColor(Qt::white);
    };
    rules.text_colour = [](int col, int row) {
        const size_t index = size_t(row - 1);
        // The index is tested before the band is read, so the title row and rows past the end
        // count as not "user". Column 6 is black for "user" bands and grey for the rest.
        const bool user = index < wiersze_pod_profilem.size() && wiersze_pod_profilem[index].klucz == QLatin1String("user");
        return col == 6 && !user ? QColor(Qt::gray) : QColor(Qt::black);
    };
    sag_TableContent->allow_row_moves();
    refill();
    sag_TableContent->refresh();

    sag_TableContent->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(sag_TableContent);
    menu->setObjectName(QStringLiteral("pm_Titles"));
    const auto item = [this, menu, refill](const char *name, const QString &text, const QString &hint, int what) {
        auto *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        // `what` is 0 to append, 1 to insert and 2 to delete. The menu can't simply send Down for
        // the first, because list_key() appends only from the last row. The current row is read
        // when the action runs, not when the menu is built.
        connect(action, &QAction::triggered, this, [this, refill, what] {
            const int index = bands_.Row - 1;
            if (what == 0)
                title_add(0, true);
            else if (what == 1)
                title_add(std::max(index, 0), false);
            else
                title_delete(index);
            refill();
            sag_TableContent->refresh();
        });
    };
    item("a_AddTitle", QStringLiteral("Dodaj"), QStringLiteral("Dodaj nowy tytuł na końcu tabeli"), 0);
    item("a_InsertTitle", QStringLiteral("Wstaw"), QStringLiteral("Wstaw nowy tytuł przed bieżącym"), 1);
    item("a_DeleteTitle", QStringLiteral("Usuń"), QStringLiteral("Usuń bieżący tytuł z tabeli"), 2);
    connect(sag_TableContent, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(sag_TableContent->viewport()->mapToGlobal(at)); });
}

void Ttopcje::rule_rules()
{
    OptionGrid::Rules &rules = sag_Rules->rules();
    rules.check_columns = {1};
    rules.swatch_columns = {2};
    rules.network_columns = {5};
    rules.read_only_columns = {0};
    rules.column_titles = {QString(), QString(), QStringLiteral("Kolor"), QStringLiteral("Opis"), QStringLiteral("Formuła"),
                           QStringLiteral("Media")};
    // Column 1 is the only check column, so the column isn't needed.
    rules.toggled = [](int, int row) {
        rule_toggle(row);
        RefreshSag_Rules();
    };
    // rule_finish_edit() gets the typed text from the state's cells, and RefreshSag_Rules() then
    // rewrites them from the rules.
    rules.finished = [](int col, int row) {
        rule_finish_edit(row, col, topcje.sag_Rules.cell(col, row));
        RefreshSag_Rules();
    };
    rules.double_click = [this](int col, int row) {
        if (col == 2) {
            // A rule keeps a full colour, not a CAD index, as row_swatch shows by converting it to
            // a QColor; so colour_cell() and its index chooser aren't used here.
            rule_choose_colour(row);
        } else if (col == 5) {
            if (const auto filter = tMedia->choose(rule_media(row)))
                rule_set_media(row, *filter);
        }
        RefreshSag_Rules();
    };
    rules.key = [](GridKey key) { return list_key(topcje.sag_Rules, key, rule_add, rule_delete, RefreshSag_Rules); };
    rules.network_filter = rule_media;
    rules.row_swatch = [](int row) {
        const size_t index = size_t(row - 1);
        // A row without a rule gets an invalid QColor. The title row falls out here too, as its
        // index wraps round to a huge number.
        return index < reguly_uzytkownika.size() ? platform::colour_to_qcolor(reguly_uzytkownika[index].kolor) : QColor();
    };
    rules.row_background = [](int row) {
        const size_t index = size_t(row - 1);
        return index < reguly_uzytkownika.size() && !reguly_uzytkownika[index].aktywna ? fixed_colour : QColor(Qt::white);
    };

    sag_Rules->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(sag_Rules);
    menu->setObjectName(QStringLiteral("pm_Rules"));
    const auto item = [this, menu](const char *name, const QString &text, GridKey key) {
        auto *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, key] {
            // "Dodaj" calls rule_add() itself, since Down through the key rule does nothing unless
            // the last row is current. "Wstaw" and "Usuń" reuse the key rule and so act on the
            // current row just as the keys do.
            if (key == GridKey::down)
                rule_add(0, true);
            else
                sag_Rules->rules().key(key);
            RefreshSag_Rules();
            sag_Rules->refresh();
        });
    };
    item("a_AddRule", QStringLiteral("Dodaj"), GridKey::down);
    item("a_InsertRule", QStringLiteral("Wstaw"), GridKey::insert);
    item("a_DeleteRule", QStringLiteral("Usuń"), GridKey::del);
    connect(sag_Rules, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(sag_Rules->viewport()->mapToGlobal(at)); });
    sag_Rules->refresh();
}

void Ttopcje::data_table_rules()
{
    OptionGrid::Rules &rules = sag_DataTable->rules();
    rules.read_only_columns = {0, 1, 3};
    rules.list = [](int col, int) { return col == 4 ? TopcjeState::cb_Precision_items() : QStringList(); };
    // Column 5 takes digits without a minus sign; the others are not restricted here.
    rules.accepts = [](int col, QChar c) { return col != 5 || is_digit_or_control(c); };
    rules.row_background = [](int row) {
        const int slot = row - 1;
        // The range is tested before the cast: the title row gives slot -1, which uint8_t would
        // turn into 255. Slots whose kolejnosc_kolumn value is 100 or more get the colour
        // opcja_kolor_tla_automatu, so 99 stays white and 100 is coloured.
        return slot >= 0 && slot < int(column_count) && kolejnosc_kolumn[GridSlot(uint8_t(slot))] >= 100
                   ? opcja_kolor_tla_automatu
                   : QColor(Qt::white);
    };
    sag_DataTable->refresh();
}
