#pragma once
#include <QWidget>

#include <functional>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// The treatment-plant page `ts_SewageTreatmentPlant` of the main window: the drainage
// field or the sand filter of a small treatment plant, the high ventilation and the
// electric connection. Its controls show and change the page's state in `Form1`; the
// figures come from mainwindow/treatment/treatment_plant.h.
class TreatmentPlantPage : public QWidget {
    Q_OBJECT
public:
    explicit TreatmentPlantPage(QWidget *parent);

    // The name of the page's undo steps (the caption of the command that shows the page);
    // the window sets it.
    std::function<QString()> step_name = [] { return QString(); };

    // Shows the state of `Form1` (after the settings or a project were read).
    void show_state();

    QTabWidget *PageControl2;
    QSlider *tb_DrainageTrenchAmount;
    QSlider *tb_DrainageTrenchLength;
    QSpinBox *se_DrainageBedsAmount;
    QSpinBox *se_DrainageMinLength;
    QCheckBox *cb_IsEndBar;
    QCheckBox *cb_DrainageEndBar;
    QLineEdit *e_DistanceBetweenPipes;
    QLineEdit *e_SandLayerHeight;
    QLineEdit *e_GravelLayerHeight;
    QCheckBox *cb_MarkDrainageLayersOnDrawing;
    QCheckBox *cb_DrainagePiezometer;
    QTableWidget *sg_FirstSump;
    QTableWidget *sg_LastSump;
    QFrame *Shape1;
    QLabel *l_DrainageDimensions;
    QLabel *l_DrainageRealLength;
    QSlider *tb_SandFilterWidth;
    QSlider *tb_SandFilterLength;
    QSpinBox *se_SandFilterMinArea;
    QCheckBox *cb_SandFilterAutoCorrect;
    QFrame *Shape2;
    QLabel *l_SandFilterDimensions;
    QLabel *l_SandFilterRealArea;
    QLineEdit *e_VentLength;
    QRadioButton *rb_VentWallInside;
    QRadioButton *rb_VentWallOutside;
    QCheckBox *cb_VentMast;
    QLineEdit *e_ElectrLength;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *drainage_page();
    QWidget *filter_page();
    void connect_controls();
    // The user's change of a control: one undo step of the values the project keeps that
    // it changed (the project then counts as modified).
    void as_step(QObject *control, const std::function<void()> &change);
    // The controls into `Form1`, the number fields held to the measures (take_plant_controls).
    void take_controls();
    void take_each_control();
    void aktual();
    void filter_changed(int focus);
    void show_sump_grids();
    // A line of a manhole's grid marked or unmarked (clicked, or Space on it).
    void mark_sump(QTableWidget *grid, int row);
    bool sump_grid_key(QTableWidget *grid, QKeyEvent *key);
    bool filling_ = false;
    int typing_ = 0; // counts the focus leaving a control: a new typing, a new step
};
