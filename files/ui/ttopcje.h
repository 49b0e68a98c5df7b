#pragma once
#include "core/state/string_grid_state.h"

#include <QDialog>

#include <functional>
#include <vector>

class OptionGrid;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class Ttkolory;
class TtMedia;

// The options dialog (window `topcje`, "Konfiguracja"): seventeen pages chosen from the
// tree on the left, each control showing and editing a member of the state object
// `topcje` (core/state/topcje_state.h); the grids edit the layer, line, text-class,
// crossing-colour, band, rule, column, sheet, company and staff tables. What the buttons
// do is in files/options_dialog/topcje_actions.h, the grids' editing rules in
// files/options_dialog/option_grids.h.
class Ttopcje : public QDialog {
    Q_OBJECT
public:
    explicit Ttopcje(QWidget *parent = nullptr);
    ~Ttopcje() override;

    // Tree nodes that other windows open the dialog on (counted from 0 in tree order).
    static constexpr int personnel_node = 1;    // "Kadra"
    static constexpr int value_lists_node = 12; // "Listy danych"

    // Shows the dialog modally on the page of tree node `node` (counted from 0 over all
    // nodes in tree order; -1 keeps the page), with value list `value_list` chosen when
    // not -1.
    int execute(int node = -1, int value_list = -1);

    // The state object into the controls, and the controls into the state object.
    void load();
    void store();
    // The names of the controls bound to a member of the state object.
    QStringList bound_controls() const;
    // Selects the tree node at `node` (tree order) and shows its page.
    void select_node(int node);

    QTreeWidget *tv_Config;
    QStackedWidget *PageControl1;
    QPushButton *b_OK;
    QPushButton *b_Cancel;
    QPushButton *b_Default;
    QPushButton *b_PreferencesOpen;
    QPushButton *b_Save;
    QPushButton *b_PreferencesSaveAs;
    OptionGrid *sag_DrawingProperties;
    OptionGrid *sag_TableContent;
    OptionGrid *sag_Lines;
    OptionGrid *sag_Fonts;
    OptionGrid *sag_CrossingsFonts;
    OptionGrid *sag_DataTable;
    OptionGrid *sag_Layers;
    OptionGrid *sag_Company;
    OptionGrid *sag_Rules;
    OptionGrid *sag_Workers;
    QComboBox *cb_listy;
    QPlainTextEdit *mm;
    Ttkolory *tkolory;
    TtMedia *tMedia;

    void done(int result) override;

signals:
    // OK took the values: the main window applies the grid font size, lays out the
    // columns and, with `recompute`, recomputes the active profile.
    void options_applied(bool font_size_changed, bool recompute);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Binding {
        QWidget *widget;
        std::function<void()> load;
        std::function<void()> store;
    };
    enum class NumberKind { text, decimal, integer };

    // Controls bound to members of the state object, added to `layout`.
    QCheckBox *check(QBoxLayout *layout, const char *name, const QString &text, bool &member);
    QLineEdit *edit(QBoxLayout *layout, const char *name, const QString &label, QString &member,
                    NumberKind kind = NumberKind::text, int max_length = 0);
    QComboBox *combo(QBoxLayout *layout, const char *name, const QString &label, int &member, const QStringList &items);
    QGroupBox *radio(QBoxLayout *layout, const char *name, const QString &caption, int &member,
                     const QStringList &items, int columns = 1);
    QSpinBox *spin(QBoxLayout *layout, const char *name, const QString &label, int &member, int min, int max);
    QPushButton *colour_panel(QBoxLayout *layout, const char *name, const QString &label, QColor &member);
    // A label showing what the program sets (a path, a folder), with `caption` before it;
    // shown again by load(), never taken back.
    QLabel *value_label(QBoxLayout *layout, const char *name, const QString &caption,
                        std::function<void(QLabel *)> show);
    QGroupBox *group(QBoxLayout *layout, const char *name, const QString &caption);
    QBoxLayout *row(QBoxLayout *layout);
    QWidget *page(const char *name);

    void build_pages();
    void build_tree();
    void build_buttons(QBoxLayout *layout);
    void page_scale();
    void page_table();
    void page_lines();
    void page_fonts();
    void page_other();
    void page_data_columns();
    void page_cross_section();
    void page_layers();
    void page_auto_fill();
    void page_company();
    void page_value_lists();
    void page_auto_save();
    void page_drawing_params();
    void page_drawing_params2();
    void page_data_table();
    void page_warnings();
    void page_personnel();

    void grid_rules();
    void layer_rules();
    void line_rules();
    // The line grid from the line classes, the fixed classes under their captions.
    void refill_lines();
    void font_rules();
    void crossing_rules();
    void band_rules();
    void rule_rules();
    void data_table_rules();
    void colour_cell(OptionGrid *grid, int col, int row, bool by_layer);
    void refresh_grids();
    void refresh_labels();
    void update_enabling();
    void page_changed(QTreeWidgetItem *item);
    // Tells the first numeric edit whose text is no number and shows it; false then.
    bool numbers_ok();
    void open_clicked();
    void save_clicked();
    void save_as_clicked();
    void default_clicked();
    void clear_settings_clicked();
    void translate_grids();

    std::vector<Binding> bindings_;
    StringGridState lines_;
    StringGridState bands_;
    int shown_page_ = 0;
    bool loading_ = false;
};
