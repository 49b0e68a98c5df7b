#pragma once
#include <QDialog>

#include <optional>

class QLabel;
class QSpinBox;
class QTableWidget;
class QToolButton;

// The colour chooser (window `tkolory`, "Wybierz kolor:"): a CAD colour index 1 to 255
// from the nine main colours, the 240 hues and the six greys, or 256 ("Jak Warstwa", by
// layer) where the grid allows it.
class Ttkolory : public QDialog {
    Q_OBJECT
public:
    explicit Ttkolory(QWidget *parent = nullptr);

    // Opens the chooser for a colour cell of grid `grid_name` holding `cell` (its number,
    // or empty to keep the last choice); `by_layer` allows 256. The index chosen, or
    // nullopt for Cancel.
    std::optional<int> choose(const QString &cell, bool by_layer, const QString &grid_name);

    QTableWidget *sag_MainColors;
    QTableWidget *sag_Colors;
    QTableWidget *sag_GrayScale;
    QSpinBox *se_kolor;
    QLabel *p_kolor;
    QLabel *st_bylayer;
    QToolButton *sb_ok;
    QToolButton *sb_Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidget *palette_grid(const char *name, int cols, int rows, int (*index)(int col, int row));
    void show_chosen();
};
