#pragma once
#include "mainwindow/tabs/profile_panel_fields.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The profile panel beside the node grid: `gb_DataPanel` with the active profile's own
// settings (network type, flow direction, kept value and distance, pipe-ordinate
// reference, parallel pipe, comparison level, X scale), and `gb_PreviewPanel`, which the
// preview page shows: the start values of the drawing view at hand, the label lists of the
// scheme (enabled in the scheme view) and the label patterns of crossings and protective
// tubes, each with its "Jak w edytorze" box. The widgets
// show and edit the panel members of `Form1`; a change the user makes is written there
// and its handler run (mainwindow/profile_panel.h, mainwindow/profile_panel_fields.h).
class ProfilePanelWidget : public QWidget {
    Q_OBJECT
public:
    explicit ProfilePanelWidget(QWidget *parent = nullptr);

    // Shows the panel members of Form1 again, with the enabling that follows them.
    void sync();
    // Called after a number field's text was stored (the Save command follows the state).
    std::function<void()> on_field_edited;

    QGroupBox *gb_DataPanel;
    QComboBox *cb_NetworkType;
    QRadioButton *rb_FlowDirectionLR;
    QRadioButton *rb_FlowDirectionRL;
    QGroupBox *rg_ManuallyValue;
    QCheckBox *cb_CalculateTerrainFromDepth;
    QGroupBox *rg_ManuallyValueDistance;
    QGroupBox *rg_PipeOrdinateMode;
    QCheckBox *cb_PipellTerrain;
    QCheckBox *cb_CompareLevel;
    QLineEdit *e_CompareLevel;
    QCheckBox *cb_CustomXScale;
    QLineEdit *e_ProfileXScale;

    QGroupBox *gb_PreviewPanel;
    QLineEdit *e_StartX;
    QLineEdit *e_StartY;
    QLineEdit *e_StartAngle;
    QComboBox *cb_NodeDescription;
    QComboBox *cb_NodeWithSumpDescription;
    QComboBox *cb_SectionDescription;
    QLineEdit *e_CrossingDescription;
    QCheckBox *cb_CrossingDescLikeInEditor;
    QLineEdit *e_ProtectingPipeDescription;
    QCheckBox *cb_ProtectingPipeDescLikeInEditor;

signals:
    // The user's step asks for the keyboard focus in the node grid.
    void grid_focus_wanted();
    // A "Jak w edytorze" box was clicked, or a start value of the drawing confirmed: the
    // preview is made anew, keeping its view.
    void preview_remake_wanted();
    // "dostosuj listę..." of a label list: the options dialog on value list `list`.
    void value_list_customise_wanted(int list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *build_type_and_direction();
    QGroupBox *radio_group(const char *name, const QString &caption, const QStringList &items,
                           QButtonGroup *&buttons, bool horizontal);
    QWidget *build_levels();
    QGroupBox *build_preview_panel();
    void build_descriptions(QGroupBox *group, QGridLayout *grid, int row);
    void connect_descriptions();
    void sync_descriptions();
    // A change of a scheme label list or a label pattern by the user through `control`:
    // one undo step of the settings it changed, named by the caption of `field` (the
    // project then counts as modified).
    void label_step(QWidget *field, QObject *control, const std::function<void()> &change);
    QLineEdit *number_field(const char *name, PanelField field);
    void connect_controls();
    void connect_fields();
    // Runs `exit`, the question a left field asks or the remake of the preview, after the
    // event that took the focus away (a menu bar opened with Alt and a letter must not find
    // the question inside its own key event), while the profile it is about is still the
    // active one.
    void after_leaving(const std::function<void()> &exit);
    // The profile (`idp`) shown as the focus last came into a number field: the field is
    // left for that profile, even when a profile tab chosen meanwhile is what takes the
    // focus from it.
    int field_profile_ = -1;
    void sync_radio(QButtonGroup *buttons, int item);
    void sync_field(QLineEdit *edit, const QString &text);
    PanelField field_of(const QObject *edit) const;

    QButtonGroup *manually_value_ = nullptr;
    QButtonGroup *manually_distance_ = nullptr;
    QButtonGroup *ordinate_mode_ = nullptr;
    int label_typing_ = 0; // counts the label fields left: a new typing, a new step
};
